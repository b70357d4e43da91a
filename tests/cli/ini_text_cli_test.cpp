/*
 * Runs the ini and text commands as the qx program and checks its output, its exit status and the
 * bytes left on disk. Most calls pass --drive to map D: to a temporary folder. Status 2 marks a
 * usage error and 1 a failure while working. The last test starts the built binary from a shell.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using test::CliResult;
using test::RunQx;

TEST(IniCli, SetGetAndDeleteThroughDrivePaths) {
  test::TempDir dir;
  const std::string drive = "--drive=D=" + dir.path();
  // The folder Mir does not exist yet, and set fails with status 1 rather than create it.
  EXPECT_EQ(RunQx({drive, "ini", "set", "D:\\Mir\\Config.ini", "登录器配置", "名称", "盛世"}).code, 1)
      << "the folder is not created";
  std::filesystem::create_directory(dir / "Mir");
  EXPECT_EQ(RunQx({drive, "ini", "set", "D:\\Mir\\Config.ini", "登录器配置", "名称", "盛世"}).code, 0);
  // The section header and the item are stored as non-UTF-8 bytes, each line ended by CR LF.
  EXPECT_EQ(dir.Read("Mir/Config.ini"),
            "[\xB5\xC7\xC2\xBC\xC6\xF7\xC5\xE4\xD6\xC3]\r\n\xC3\xFB\xB3\xC6=\xCA\xA2\xCA\xC0\r\n");
  // The lower-case path with forward slashes still finds the file written above.
  EXPECT_EQ(RunQx({drive, "ini", "get", "d:/mir/config.ini", "登录器配置", "名称"}).out, "盛世\n");
  // A missing key, or a missing file below, prints the given default value.
  EXPECT_EQ(RunQx({drive, "ini", "get", "D:\\Mir\\Config.ini", "登录器配置", "Nope", "7000"}).out, "7000\n");
  EXPECT_EQ(RunQx({drive, "ini", "get", "D:\\Mir\\Missing.ini", "S", "K", "dflt"}).out, "dflt\n");
  EXPECT_EQ(RunQx({drive, "ini", "delete", "D:\\Mir\\Config.ini", "登录器配置", "名称"}).code, 0);
  EXPECT_EQ(dir.Read("Mir/Config.ini"), "[\xB5\xC7\xC2\xBC\xC6\xF7\xC5\xE4\xD6\xC3]\r\n");
  // Deleting the whole section removes its header too and leaves an empty file.
  EXPECT_EQ(RunQx({drive, "ini", "delete", "D:\\Mir\\Config.ini", "登录器配置"}).code, 0);
  EXPECT_EQ(dir.Read("Mir/Config.ini"), "");
}

TEST(IniCli, ReportsErrorsOnStandardErrorWithAFailingStatus) {
  test::TempDir dir;
  // A folder named like an ini file can't be read, which makes get and set fail with status 1.
  std::filesystem::create_directory(dir / "folder.ini");
  const std::string folder = dir / "folder.ini";
  // Usage errors (a missing argument, a --drive value without "=", an unknown command) end with 2
  // and name what is wrong. Failures while working end with 1.
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* message;
  } cases[] = {
      {{"ini", "get", folder}, 2, "required"},
      {{"ini", "get", folder, "S", "K"}, 1, "cannot read"},
      {{"ini", "set", folder, "S", "K", "V"}, 1, "cannot read"},
      {{"ini", "delete", dir / "missing.ini", "S"}, 1, "no such file"},
      {{"text", "read", dir / "missing.txt"}, 1, "cannot read"},
      {{"--drive", "D", "ini", "get", "D:\\a.ini", "S", "K"}, 2, "X=FOLDER"},
      {{"nonsense"}, 2, "subcommand"},
  };
  for (const Case& c : cases) {
    const CliResult result = RunQx(c.args);
    // The last argument labels the case when it fails.
    EXPECT_EQ(result.code, c.code) << c.args.back();
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

TEST(TextCli, PrintsGbkAndUtf8FilesAsUtf8) {
  test::TempDir dir;
  dir.Write("gbk.txt", "\xD6\xD0\xCE\xC4\r\n");
  // The UTF-8 file starts with a byte-order mark, which the output does not include.
  dir.Write("utf8.txt", "\xEF\xBB\xBF中文\r\n");
  EXPECT_EQ(RunQx({"text", "read", dir / "gbk.txt"}).out, "中文\r\n");
  EXPECT_EQ(RunQx({"text", "read", dir / "utf8.txt"}).out, "中文\r\n");
  // Bytes valid in neither encoding are shown as U+FFFD: the output is always UTF-8.
  dir.Write("stray.txt", "\xD6\xD0\xFF\x81");
  EXPECT_EQ(RunQx({"text", "read", dir / "stray.txt"}).out, "中\uFFFD\uFFFD");
}

TEST(QxProgram, RunsAsAProcess) {
  test::TempDir dir;
  const std::string qx = std::string(QX_BINARY_DIR) + "/src/qx";
  // Runs in the temporary folder: set writes a.ini, and get with lower-case section and key prints
  // 1. The last get has no arguments and fails as a usage error, so echo prints status=2.
  const std::string command = "cd " + dir.path() + " && " + qx + " ini set a.ini S K 1 && " + qx +
                              " ini get a.ini s k && " + qx + " ini get 2>/dev/null; echo status=$?";
  EXPECT_EQ(test::RunShell(command), "1\nstatus=2\n");
}

}  // namespace
}  // namespace qx
