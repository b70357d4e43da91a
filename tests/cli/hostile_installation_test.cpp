// Every command that reads, writes, deletes or copies, run as the real qx program over the
// hostile installation (links out of it, pipes, /dev/zero, an unreadable folder, bytes
// that are not GBK, read-only files): each ends within its time bound, leaves the folder
// the links lead to byte for byte as it was (but for the files a configuration write
// reaches through a link, as Windows writes them), and reports a failure with exit status
// 1 and without "完成". A new case is one more row.
#include "support/hostile_installation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "support/pe_maker.h"

namespace qx::test {
namespace {

struct HostileCase {
  const char* name;
  std::vector<std::string> args;  // "{home}" stands for the home folder, "{tool}" for the tool folder
  int exitCode = 0;
  std::string says = {};  // a text the output (either stream) holds
  // Files below the outside folder that a configuration write reaches through a link.
  std::set<std::string> writtenThroughLinks = {};
  std::function<void(const HostileInstallation&)> prepare = {};
  std::function<void(const HostileInstallation&)> verify = {};
  // The fault shows only when the command runs as another user than the tree's files.
  bool needsAnotherUser = false;
};

std::ostream& operator<<(std::ostream& out, const HostileCase& c) { return out << c.name; }

std::string Expanded(std::string arg, const HostileInstallation& installation) {
  for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{home}", installation / "home"},
                                    std::pair<std::string, std::string>{"{tool}", installation.ToolDir()}})
    if (const std::size_t at = arg.find(mark); at != std::string::npos) arg.replace(at, mark.size(), value);
  return arg;
}

class OverHostileInstallation : public testing::TestWithParam<HostileCase> {};

TEST_P(OverHostileInstallation, EndsKeepsTheOutsideAndReportsFailures) {
  const HostileCase& c = GetParam();
  HostileInstallation installation;
  if (c.needsAnotherUser && !installation.Unprivileged()) GTEST_SKIP() << "the commands run as the files' owner";
  if (c.prepare) {
    c.prepare(installation);
    installation.HandOver();
  }
  std::map<std::string, std::string> before = installation.OutsideSnapshot();
  std::vector<std::string> args;
  for (const std::string& arg : c.args) args.push_back(Expanded(arg, installation));

  const ProgramResult run = installation.RunQx(args);

  ASSERT_FALSE(run.timedOut) << "hangs";
  const std::string output = run.out + run.err;
  EXPECT_EQ(run.code, c.exitCode) << output;
  if (run.code != 0) {
    EXPECT_EQ(output.find("完成"), std::string::npos) << output;
  }
  if (!c.says.empty()) {
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
  }
  std::map<std::string, std::string> after = installation.OutsideSnapshot();
  for (const std::string& file : c.writtenThroughLinks) {
    EXPECT_NE(before[file], after[file]) << file << " is written through its link";
    before.erase(file);
    after.erase(file);
  }
  EXPECT_EQ(after, before) << "the folder outside changed";
  if (c.verify) c.verify(installation);
}

const HostileCase kCases[] = {
    // The engine page: Config.ini is a link to /dev/zero, RunGate.ini a pipe.
    {"EngineRead", {"engine", "read", "D:\\Mir", "--family", "0"}, 1, "cannot read D:\\Mir\\Config.ini"},
    {"EngineWrite",
     {"engine", "write", "D:\\Mir", "--family", "0", "--page", "{home}/page.json"},
     1,
     "FAILED D:\\Mir\\Config.ini",
     {"LoginSrv/Logsrv.ini", "LoginSrv/!addrtable.txt", "LoginSrv/!UserLimit.txt", "LoginSrv/!serveraddr.txt"}},
    {"EngineClean", {"engine", "clean", "D:\\Mir", "--family", "0", "--yes"}, 1, "以下文件无法清理：D:\\Mir\\LoginSrv"},
    {"EngineStripExe", {"engine", "strip-exe", "D:\\Mir", "--yes"}, 1, "以下文件无法清除只读属性", {}, {}, {}, true},
    {"EngineUnpack", {"engine", "unpack", "D:\\Mir", "--family", "0", "--yes"}, 1, "解压失败"},
    {"EnginePlugins", {"engine", "plugins", "D:\\Mir", "--function", "鸿盾", "--anti", "不安装", "--yes"}, 0},
    // The sync needs the installation's name, so its Config.ini is readable here.
    {"SyncPlan",
     {"sync", "plan", "D:\\Mir\\Mir200"},
     0,
     "D:\\B",
     {},
     [](const HostileInstallation& i) { i.MakeConfigReadable(); }},
    {"SyncRun",
     {"sync", "run", "D:\\Mir\\Mir200"},
     1,
     "以下文件无法读取：",
     {},
     [](const HostileInstallation& i) { i.MakeConfigReadable(); }},
    {"SyncRunForced",
     {"sync", "run", "D:\\Mir\\Mir200", "--force"},
     1,
     "以下文件无法读取：",
     {},
     [](const HostileInstallation& i) { i.MakeConfigReadable(); }},
    // The micro-client: its gate settings are a pipe, its patch folder a link outside.
    {"MicroRead", {"micro", "read", "D:\\mc1"}, 0},
    {"MicroWrite", {"micro", "write", "D:\\mc1", "--page", "{home}/page.json"}, 1},
    {"MicroRemove", {"micro", "remove", "D:\\mc1\\", "--patch", "--yes"}, 1, "补丁文件夹不在客户端文件夹下"},
    {"MicroStop", {"micro", "stop", "D:\\mc1"}, 0},
    {"MicroNew", {"micro", "new", "D:", "共享\\新区", "--package", "微端_GOM.zip"}, 1, "路径不规范"},
    {"MicroSort", {"micro", "sort", "目录"}, 0},
    // The launcher folder: its Config.ini is a pipe.
    {"LauncherRead", {"launcher", "read", "D:\\Mir\\登录器", "--family", "0", "--prepare"}, 0},
    {"LauncherWrite",
     {"launcher", "write", "D:\\Mir\\登录器", "--family", "0", "--page", "{home}/page.json"},
     1,
     "以下文件无法写入"},
    {"LauncherResources", {"launcher", "resources", "--patch", "补丁", "--to", "D:\\Mir\\登录器", "--form", "gee"}, 0},
    {"LauncherIcon", {"launcher", "icon", "D:\\Mir\\登录器", "D:\\Mir\\RunGate\\RunGate.ini"}, 1},
    {"ListGenerate",
     {"list", "generate", "--template", "{tool}/列表备份/模板.TXT", "--out", "D:\\Mir\\登录器\\list.txt"},
     0},
    {"GuideAdd", {"guide", "add", "日志", "D:\\Mir\\Mir200\\Log"}, 0},
    {"GuideDelete", {"guide", "delete", "1"}, 0},
    {"AssistantWrite", {"assistant", "write", "D:\\Mir", "--family", "0", "--page", "{home}/page.json"}, 1},
    // Items: a pipe is unreadable; a file that is a link is written where it leads.
    {"IniGetPipe", {"ini", "get", "D:\\Mir\\RunGate\\RunGate.ini", "RunGate", "X"}, 1, "cannot read"},
    {"IniSetPipe", {"ini", "set", "D:\\Mir\\RunGate\\RunGate.ini", "RunGate", "X", "1"}, 1, "cannot read"},
    {"IniSetThroughAFileLink",
     {"ini", "set", "D:\\Mir\\Mir200\\GlobalVal.ini", "Setup", "GlobalVal1", "5"},
     0,
     {},
     {"GlobalVal.ini"},
     {},
     [](const HostileInstallation& i) {
       EXPECT_EQ(i.Read("outside/GlobalVal.ini"),
                 "[Setup]\r\nGlobalVal0=7\r\n" + std::string(kNonGbkLine) + "GlobalVal1=5\r\n");
       EXPECT_TRUE(std::filesystem::is_symlink(i.OnDrive("Mir/Mir200/GlobalVal.ini")));
     }},
    {"TextReadDevice", {"text", "read", "D:\\Mir\\Config.ini"}, 1, "cannot read"},
};

INSTANTIATE_TEST_SUITE_P(Commands, OverHostileInstallation, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx::test
