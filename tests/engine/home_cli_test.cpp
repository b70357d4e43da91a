#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/text/gbk.h"
#include "engine/engine_family.h"
#include "engine_fixture.h"
#include "support/run_cli.h"
#include "support/tool_dir_scope.h"
#include "support/zip_maker.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using test::RunQx;

// A sample server at D:\Mir\ and the tool folder of QX_TOOL_DIR.
class HomeCli : public testing::Test {
 protected:
  // The default family is old GOM, and ProcessesListsAndEndsTheServersPrograms relies on it.
  explicit HomeCli(int family = kOldGom) : server(family) {}

  // The process list of root, asked again until it is expected (a started child replaces
  // its image a moment later) or a while has passed.
  static test::CliResult ListedUntil(const std::string& root, const std::string& expected) {
    // Tries up to 1000 times, 10 ms apart. It returns the last result even if it never matched, so
    // the caller's expectation shows what was actually listed.
    test::CliResult listed;
    for (int tries = 0; tries < 1000; ++tries) {
      listed = RunQx({"--json", "engine", "processes", root});
      if (listed.out == expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return listed;
  }

  test::SampleServer server;
  test::ToolDirScope tool;
};

TEST_F(HomeCli, StripExeNeedsAnAnswerAndRefusesDriveRoots) {
  server.drive().Write("Mir/登录器/登录器.exe", "MZ");
  // Without --yes nothing is deleted: M2Server.exe is still there afterwards.
  const test::CliResult unanswered = RunQx({"engine", "strip-exe", "D:\\Mir"});
  EXPECT_EQ(unanswered.code, 2);
  EXPECT_NE(unanswered.err.find("是否删除【D:\\Mir\\】下所有exe和dll: pass --yes"), std::string::npos)
      << unanswered.err;
  EXPECT_TRUE(fs::exists(server.Host("Mir200/M2Server.exe")));

  const test::CliResult root = RunQx({"engine", "strip-exe", "D:\\", "--yes"});
  EXPECT_EQ(root.code, 1);
  EXPECT_EQ(root.out, "不能对磁盘根目录操作：D:\\\n");

  // The root is given as the host path of the Mir folder, and the JSON form reports the notices as
  // an array.
  const test::CliResult stripped = RunQx({"--json", "engine", "strip-exe", server.Host(""), "--yes"});
  EXPECT_EQ(stripped.code, 0) << stripped.err;
  EXPECT_EQ(stripped.out, "{\"ok\":true,\"notices\":[\"完成\"]}\n");
  EXPECT_FALSE(fs::exists(server.Host("Mir200/M2Server.exe")));
  EXPECT_FALSE(fs::exists(server.Host("登录器/登录器.exe")));
}

TEST_F(HomeCli, UnpackTakesThePackageOfTheFamilyAndOption) {
  tool.dir.Write("引擎_GXX.zip", test::MakeZip({{"Mir200/M2Server.exe", "gxx"}, {Utf8ToGbk("登录器/a.txt"), "a"}}));
  // Only 引擎_GXX.zip exists, so the GEE family's default choice finds no package. --family accepts
  // the name "GEE系" as well as the digit "1".
  const test::CliResult missing = RunQx({"engine", "unpack", "D:\\Mir", "--family", "GEE系", "--yes"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.out, "引擎包文件缺失\n");
  EXPECT_EQ(RunQx({"engine", "unpack", "D:\\Mir", "--engine", "V9"}).code, 2);
  const test::CliResult unsafe =
      RunQx({"engine", "unpack", "D:\\Mir", "--family", "1", "--package", "..\\引擎_GXX.zip", "--yes"});
  EXPECT_EQ(unsafe.code, 1);
  EXPECT_EQ(unsafe.out, "包名不能含有 \\ / : * ? \" < > | 或 ..\n");

  const test::CliResult unpacked = RunQx(
      {"engine", "unpack", "D:\\Mir", "--family", "1", "--engine", "gxx", "--launcher", "D:\\Mir\\登录器", "--yes"});
  EXPECT_EQ(unpacked.code, 0) << unpacked.err;
  EXPECT_EQ(unpacked.out, "完成\n");
  // Progress lines go to stderr and name both the package and the launcher folder.
  EXPECT_NE(unpacked.err.find("正在解压 引擎_GXX.zip 到 D:\\Mir\\登录器\\"), std::string::npos) << unpacked.err;
  EXPECT_EQ(server.Read("Mir200/M2Server.exe"), "gxx");
  EXPECT_EQ(server.Read("登录器/a.txt"), "a");
}

TEST_F(HomeCli, PluginsAndThePluginCollection) {
  EXPECT_EQ(RunQx({"engine", "plugins", "D:\\Mir", "--function", "金盾", "--anti", "不安装"}).code, 2);
  const test::CliResult missing = RunQx({"engine", "plugin-collection"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.out, "插件_GOM.zip文件缺失\n");

  // The collection is a zip that holds another zip, 鸿盾.zip, with the plugin's server files.
  tool.dir.Write("插件_GOM.zip",
                 test::MakeZip({{Utf8ToGbk("鸿盾.zip"),
                                 test::MakeZip({{"LoginGate/L.exe", "g"}, {"Mir200/HDunPlugin.dll", "p"}})}}));
  const test::CliResult collection = RunQx({"engine", "plugin-collection"});
  EXPECT_EQ(collection.code, 0) << collection.err;
  EXPECT_EQ(collection.out, "unpacked into " + tool.dir.path() + "\\插件_GOM\n");

  const test::CliResult installed =
      RunQx({"engine", "plugins", "D:\\Mir", "--function", "鸿盾", "--anti", "不安装", "--yes"});
  EXPECT_EQ(installed.code, 0) << installed.err << installed.out;
  EXPECT_EQ(installed.out, "完成\n");
  EXPECT_EQ(server.Read("LoginGate/L.exe"), "g");
  // Installing 鸿盾 copies the inner zip's files into the server and lists its dll in PlugList.txt.
  EXPECT_EQ(server.Read("Mir200/PlugList.txt"), "HDunPlugin.dll");
}

TEST_F(HomeCli, ProcessesListsAndEndsTheServersPrograms) {
  // Starts a copy of sleep inside Mir200, so it counts as one of the server's programs. In the
  // JSON output the backslashes of the path are escaped.
  const pid_t pid = test::StartSleepCopy(server.Host("Mir200/sleep"));
  ASSERT_GT(pid, 0);
  const std::string expected =
      "[{\"name\":\"sleep\",\"pid\":" + std::to_string(pid) + ",\"path\":\"D:\\\\Mir\\\\Mir200\\\\sleep\"}]\n";
  const test::CliResult listed = ListedUntil("D:\\Mir", expected);
  EXPECT_EQ(listed.code, 0);
  EXPECT_EQ(listed.out, expected);
  EXPECT_EQ(RunQx({"engine", "processes", "D:\\Mir", "--kill"}).code, 2) << "the question needs --yes";

  const test::CliResult killed = RunQx({"engine", "processes", "D:\\Mir", "--kill", "--yes"});
  EXPECT_EQ(killed.code, 0) << killed.err;
  EXPECT_EQ(killed.out, "完成\n");
  int status = 0;
  // Reaping the child confirms it was ended by a signal. It also keeps a zombie from showing up in
  // the last listing.
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(RunQx({"--json", "engine", "processes", "D:\\Mir"}).out, "[]\n");
}

// "Mir200\\.." resolves to D:\Mir, both for listing and for ending.
TEST_F(HomeCli, ProcessesOfARootGivenWithDotDot) {
  const pid_t pid = test::StartSleepCopy(server.Host("Mir200/sleep"), 20);
  ASSERT_GT(pid, 0);
  const std::string expected =
      "[{\"name\":\"sleep\",\"pid\":" + std::to_string(pid) + ",\"path\":\"D:\\\\Mir\\\\Mir200\\\\sleep\"}]\n";
  const test::CliResult listed = ListedUntil("D:\\Mir\\Mir200\\..", expected);
  EXPECT_EQ(listed.out, expected);
  const test::CliResult killed = RunQx({"engine", "processes", "D:\\Mir\\Mir200\\..", "--kill", "--yes"});
  EXPECT_EQ(killed.code, 0) << killed.err;
  EXPECT_EQ(killed.out, "完成\n");
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status));
  // A root that does not exist fails with code 1 and "no such folder" on stderr.
  const test::CliResult missing = RunQx({"engine", "processes", "D:\\Mir\\gone", "--kill", "--yes"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("no such folder"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace qx
