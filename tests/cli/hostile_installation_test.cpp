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
  std::string neverSays = {};  // a text neither stream may hold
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
  if (!c.neverSays.empty()) {
    EXPECT_EQ(output.find(c.neverSays), std::string::npos) << output;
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

// The line of bytes that are not GBK is still in the file, byte for byte (name relative to
// the temporary folder: "D/Mir/..." or "tool/...").
std::function<void(const HostileInstallation&)> KeepsNonGbkLine(std::string name) {
  return [name](const HostileInstallation& i) {
    const std::string_view line = kNonGbkLine.substr(0, kNonGbkLine.size() - 2);
    EXPECT_NE(i.Read(name).find(line), std::string::npos) << name << " lost its bytes";
  };
}

// The sync finds installations by their names, so its rows make Config.ini readable.
void ReadableConfig(const HostileInstallation& installation) { installation.MakeConfigReadable(); }

const HostileCase kCases[] = {
    // The engine page: Config.ini is a link to /dev/zero, RunGate.ini a pipe.
    {.name = "EngineRead",
     .args = {"engine", "read", "D:\\Mir", "--family", "0"},
     .exitCode = 1,
     .says = "cannot read D:\\Mir\\Config.ini"},
    {.name = "EngineWrite",
     .args = {"engine", "write", "D:\\Mir", "--family", "0", "--page", "{home}/page.json"},
     .exitCode = 1,
     .says = "FAILED D:\\Mir\\Config.ini",
     .writtenThroughLinks = {"LoginSrv/Logsrv.ini", "LoginSrv/!addrtable.txt", "LoginSrv/!UserLimit.txt",
                             "LoginSrv/!serveraddr.txt"},
     .verify = KeepsNonGbkLine("D/Mir/LoginGate/Config.ini")},
    {.name = "EngineClean",
     .args = {"engine", "clean", "D:\\Mir", "--family", "0", "--yes"},
     .exitCode = 1,
     .says = "以下文件无法清理：D:\\Mir\\LoginSrv\\IDDB\\"},
    {.name = "EngineStripExe",
     .args = {"engine", "strip-exe", "D:\\Mir", "--yes"},
     .exitCode = 1,
     .says = "以下文件无法清除只读属性：D:\\Mir\\Mir200\\Envir\\readonly.txt",
     .needsAnotherUser = true},
    {.name = "EngineUnpack",
     .args = {"engine", "unpack", "D:\\Mir", "--family", "0", "--yes"},
     .exitCode = 1,
     .says = "\"LoginSrv\" is in the way"},
    {.name = "EnginePlugins",
     .args = {"engine", "plugins", "D:\\Mir", "--function", "鸿盾", "--anti", "不安装", "--yes"}},
    // The sync: a linked installation (C), a copy's linked folder (B's Envir), a pipe and an
    // unreadable folder in the source.
    {.name = "SyncPlan",
     .args = {"sync", "plan", "D:\\Mir\\Mir200"},
     .says = "D:\\B",
     .prepare = ReadableConfig,
     .neverSays = "D:\\C"},
    {.name = "SyncRun",
     .args = {"sync", "run", "D:\\Mir\\Mir200"},
     .exitCode = 1,
     .says = "以下文件无法读取：",
     .prepare = ReadableConfig},
    {.name = "SyncRunForced",
     .args = {"sync", "run", "D:\\Mir\\Mir200", "--force"},
     .exitCode = 1,
     .says = "以下文件无法读取：",
     .prepare = ReadableConfig},
    // The micro-client: its gate settings are a pipe, its patch folder a link outside.
    {.name = "MicroRead", .args = {"micro", "read", "D:\\mc1"}},
    {.name = "MicroWrite",
     .args = {"micro", "write", "D:\\mc1", "--page", "{home}/page.json"},
     .exitCode = 1,
     .says = "以下文件无法写入"},
    {.name = "MicroRemoveWithPatch",
     .args = {"micro", "remove", "D:\\mc1\\", "--patch", "--yes"},
     .exitCode = 1,
     .says = "补丁文件夹不在客户端文件夹下"},
    {.name = "MicroRemoveWithFolder", .args = {"micro", "remove", "D:\\mc1\\", "--folder", "--yes"}},
    {.name = "MicroStop", .args = {"micro", "stop", "D:\\mc1"}},
    {.name = "MicroNew",
     .args = {"micro", "new", "D:", "共享\\新区", "--package", "微端_GOM.zip"},
     .exitCode = 1,
     .says = "路径不规范"},
    {.name = "MicroSort", .args = {"micro", "sort", "目录"}},
    // The launcher folder: its Config.ini is a pipe.
    {.name = "LauncherRead", .args = {"launcher", "read", "D:\\Mir\\登录器", "--family", "0", "--prepare"}},
    {.name = "LauncherWrite",
     .args = {"launcher", "write", "D:\\Mir\\登录器", "--family", "0", "--page", "{home}/page.json"},
     .exitCode = 1,
     .says = "以下文件无法写入"},
    {.name = "LauncherResources",
     .args = {"launcher", "resources", "--patch", "补丁", "--to", "D:\\Mir\\登录器", "--form", "gee"},
     .prepare =
         [](const HostileInstallation& i) {
           i.Write("D/Mir/登录器/data.txt", std::string(kNonGbkLine) + "E:\\old\\Data\\a.wil\r\n");
         },
     .verify = KeepsNonGbkLine("D/Mir/登录器/data.txt")},
    {.name = "LauncherIconFromAPipe",
     .args = {"launcher", "icon", "D:\\Mir\\登录器", "D:\\Mir\\RunGate\\RunGate.ini"},
     .exitCode = 1},
    {.name = "ListGenerate",
     .args = {"list", "generate", "--template", "{tool}/列表备份/模板.TXT", "--out", "D:\\Mir\\登录器\\list.txt"},
     .verify = KeepsNonGbkLine("D/Mir/登录器/list.txt")},
    {.name = "GuideAdd",
     .args = {"guide", "add", "日志", "D:\\Mir\\Mir200\\Log"},
     .verify = KeepsNonGbkLine("tool/QX引导列表.TXT")},
    {.name = "GuideDelete", .args = {"guide", "delete", "1"}, .verify = KeepsNonGbkLine("tool/QX引导列表.TXT")},
    {.name = "AssistantWrite",
     .args = {"assistant", "write", "D:\\Mir", "--family", "0", "--page", "{home}/page.json"},
     .exitCode = 1,
     .says = "以下文件无法写入",
     .verify = KeepsNonGbkLine("D/Mir/Mir200/!Setup.txt")},
    // Items and text: a pipe or a device is unreadable; a file that is a link is written
    // where it leads, its other lines kept.
    {.name = "IniGetFromAPipe",
     .args = {"ini", "get", "D:\\Mir\\RunGate\\RunGate.ini", "RunGate", "X"},
     .exitCode = 1,
     .says = "cannot read"},
    {.name = "IniSetIntoAPipe",
     .args = {"ini", "set", "D:\\Mir\\RunGate\\RunGate.ini", "RunGate", "X", "1"},
     .exitCode = 1,
     .says = "cannot read"},
    {.name = "IniSetThroughAFileLink",
     .args = {"ini", "set", "D:\\Mir\\Mir200\\GlobalVal.ini", "Setup", "GlobalVal1", "5"},
     .writtenThroughLinks = {"GlobalVal.ini"},
     .verify =
         [](const HostileInstallation& i) {
           EXPECT_EQ(i.Read("outside/GlobalVal.ini"),
                     "[Setup]\r\nGlobalVal0=7\r\n" + std::string(kNonGbkLine) + "GlobalVal1=5\r\n");
           EXPECT_TRUE(std::filesystem::is_symlink(i.OnDrive("Mir/Mir200/GlobalVal.ini")));
         }},
    {.name = "TextReadFromDevZero",
     .args = {"text", "read", "D:\\Mir\\Config.ini"},
     .exitCode = 1,
     .says = "cannot read"},
};

INSTANTIATE_TEST_SUITE_P(Commands, OverHostileInstallation, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx::test
