// Starting real programs: a shell script, a .desktop shortcut, a batch file through Wine,
// and input that must not start anything else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "common/files/file_ops.h"
#include "common/platform/linux/child_process.h"
#include "common/platform/linux/linux_program_starter.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

// The started program writes its report and then the file "done"; waits for that file, a
// bounded number of rounds (a slow start fails the test instead of hanging it).
std::string WaitForReport(const std::string& folder, int rounds = 1200) {
  for (int i = 0; i < rounds && !fs::exists(folder + "/done"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return ReadBytes(folder + "/report.txt");
}

// Writes its working folder and each argument in brackets, one a line, beside itself.
constexpr const char* kReportScript =
    "#!/bin/sh\n"
    "dir=$(dirname \"$0\")\n"
    "{ pwd -P; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"$dir/report.txt\"\n"
    ": > \"$dir/done\"\n";

std::string Executable(const test::TempDir& folder, const std::string& name, const std::string& text) {
  folder.Write(name, text);
  ::chmod((folder / name).c_str(), 0755);
  return folder / name;
}

TEST(ProgramStarter, AScriptGetsEachArgumentWholeInItsWorkingFolder) {
  test::TempDrive drive('D');
  Executable(drive, "Tools/report.sh", kReportScript);
  fs::create_directories(drive / "Work Dir");
  linux_platform::LinuxProgramStarter starter;
  const Words arguments = {"two words", "say \"hi\"", "it's", "", "$(touch injected)", "a;b"};
  const StartResult started = starter.StartProgram("d:\\tools\\REPORT.sh", arguments, "D:\\Work Dir");
  ASSERT_TRUE(started.started()) << started.error;
  EXPECT_TRUE(started.error.empty());
  EXPECT_EQ(WaitForReport(drive / "Tools"),
            fs::canonical(drive / "Work Dir").string() +
                "\n[two words]\n[say \"hi\"]\n[it's]\n[]\n[$(touch injected)]\n[a;b]\n");
  EXPECT_FALSE(fs::exists(drive / "Work Dir/injected"));
}

TEST(ProgramStarter, ADesktopShortcutStartsByItsExecLine) {
  test::TempDir folder;
  const std::string script = Executable(folder, "bin/report.sh", kReportScript);
  folder.Write("Report.desktop", "[Desktop Entry]\nType=Application\nName=Report\nExec=\"" + script +
                                     "\" --first \"quoted arg\" %F --last\nPath=" + folder.path() + "\n");
  linux_platform::LinuxProgramStarter starter;
  const StartResult started = starter.StartProgram(folder / "Report.desktop", {"D:\\Mir\\", "x y"}, "");
  ASSERT_TRUE(started.started()) << started.error;
  EXPECT_EQ(WaitForReport(folder / "bin"),
            fs::canonical(folder.path()).string() + "\n[--first]\n[quoted arg]\n[D:\\Mir\\]\n[x y]\n[--last]\n");
}

// Names a shell would read as commands are file names here: started as they are, or
// refused, never interpreted.
TEST(ProgramStarter, BadInputStartsNothingElse) {
  test::TempDir folder;
  const std::string odd = Executable(folder, "odd/a;touch semi $(touch sub).sh", kReportScript);
  linux_platform::LinuxProgramStarter starter;
  const StartResult started = starter.StartProgram(odd, {"x"}, folder.path());
  ASSERT_TRUE(started.started()) << started.error;
  EXPECT_EQ(WaitForReport(folder / "odd"), fs::canonical(folder.path()).string() + "\n[x]\n");
  EXPECT_FALSE(fs::exists(folder / "semi") || fs::exists(folder / "sub") || fs::exists(folder / "odd/semi"));

  folder.Write("notes.txt", "x");
  struct Case {
    std::string program;
    std::string cwd;
    const char* reason;
  } cases[] = {
      {"", "", "no program given"},
      {folder / "missing", "", "program not found"},
      {"Q:\\unmapped.exe", "", "program not found"},
      {folder / "notes.txt", "", "not executable"},
      {folder / "$(touch sub2)", "", "program not found"},
      {odd, folder / "no such folder", "working folder not found"},
  };
  for (const Case& c : cases) {
    const StartResult refused = starter.StartProgram(c.program, {}, c.cwd);
    EXPECT_EQ(refused.processId, -1) << c.program;
    EXPECT_NE(refused.error.find(c.reason), std::string::npos) << c.program << ": " << refused.error;
  }
  EXPECT_FALSE(fs::exists(folder / "sub2"));
}

bool WineInstalled() {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  for (std::size_t start = 0; start <= folders.size();) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    if (::access((folders.substr(start, end - start) + "/wine").c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Sets an environment variable for the test's lifetime.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A Wine prefix of the test's own, made once (wineboot takes a while the first time) and
// shut down with its server at the end.
class WinePrefix {
 public:
  WinePrefix() : prefix_(folder_ / "prefix"), env_("WINEPREFIX", prefix_), debug_("WINEDEBUG", "-all") {
    booted_ = linux_platform::RunChild({"wineboot", "--init"}, linux_platform::ChildOutput::kDiscard).exitCode == 0;
  }
  ~WinePrefix() { linux_platform::RunChild({"wineserver", "--kill"}, linux_platform::ChildOutput::kDiscard); }
  bool booted() const { return booted_; }

 private:
  test::TempDir folder_;
  std::string prefix_;
  ScopedEnvironment env_;
  ScopedEnvironment debug_;
  bool booted_ = false;
};

// The batch file sits in a folder Wine knows only as a host path (its D: is not Wine's).
TEST(ProgramStarterWine, ABatchFileGetsItsArgumentsAndWorkingFolder) {
  if (!WineInstalled()) GTEST_SKIP() << "wine is not installed (scripts/install-deps.sh installs it)";
  WinePrefix wine;
  ASSERT_TRUE(wine.booted());
  test::TempDrive drive('D');
  drive.Write("Mir Tools/Report.BAT",
              "@echo off\r\n"
              "echo [%~1]> \"%~dp0report.txt\"\r\n"
              "echo [%~2]>> \"%~dp0report.txt\"\r\n"
              "cd>> \"%~dp0report.txt\"\r\n"
              "echo.> \"%~dp0done\"\r\n");
  fs::create_directories(drive / "Work Dir");
  linux_platform::LinuxProgramStarter starter;
  const StartResult started = starter.StartProgram("D:\\Mir Tools\\Report.BAT", {"two words", "it's"}, "D:\\Work Dir");
  ASSERT_TRUE(started.started()) << started.error;
  std::string workWindows = "Z:" + fs::canonical(drive / "Work Dir").string();
  std::replace(workWindows.begin(), workWindows.end(), '/', '\\');
  EXPECT_EQ(WaitForReport(drive / "Mir Tools"), "[two words]\r\n[it's]\r\n" + workWindows + "\r\n");
}

}  // namespace
}  // namespace qx
