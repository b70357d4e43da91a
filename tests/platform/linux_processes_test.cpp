/*
 * Checks the Linux process layer. ProgramPath turns a /proc exe link and command line into the
 * path a program is known by, mapping host paths to drive letters. LinuxProcessSystem lists and
 * reads a /proc tree given as a folder. A real child started from a drive folder is then found by
 * its path and ended.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "common/platform/linux/linux_process_system.h"
#include "common/platform/linux/proc_processes.h"
#include "common/platform/fake/fake_platform.h"
#include "common/process/process_ops.h"
#include "common/process/running_processes.h"
#include "support/temp_dir.h"

// posix_spawn is handed this process's environment.
extern char** environ;

namespace qx {
namespace {

namespace fs = std::filesystem;
using linux_platform::LinuxProcessSystem;
using linux_platform::ProgramPath;

// D covers /srv/mir and Z the whole host, so every host path falls under some drive.
DriveMap MirDrives() {
  DriveMap map;
  map.Set('D', "/srv/mir");
  map.Set('Z', "/");
  return map;
}

// Under a Wine loader, the first argument that is a Windows path names the program; otherwise a
// host argument or the exe link is mapped through the drives. " (deleted)" is dropped, and with no
// readable link only a Windows argument helps.
TEST(ProcPaths, WineProgramsReportTheirWindowsPath) {
  struct Case {
    const char* label;
    std::string exe;
    std::vector<std::string> argv;
    std::optional<std::string> path;
  } cases[] = {
      {"wine preloader", "/usr/lib/wine/wine64-preloader", {"D:\\Mir\\Mir200\\M2Server.exe", "-x"},
       "D:\\Mir\\Mir200\\M2Server.exe"},
      {"loader before program", "/usr/bin/wine", {"/usr/bin/wine", "C:\\windows\\notepad.exe"},
       "C:\\windows\\notepad.exe"},
      {"host path of a program", "/usr/lib/wine/wine-preloader", {"/srv/mir/LoginSrv.exe"}, "D:\\LoginSrv.exe"},
      {"native program", "/srv/mir/tools/run", {"run"}, "D:\\tools\\run"},
      {"native outside every drive", "/usr/bin/sleep", {"sleep", "5"}, "Z:\\usr\\bin\\sleep"},
      {"replaced executable", "/srv/mir/a.bin (deleted)", {"a"}, "D:\\a.bin"},
      {"unreadable link, Windows argument", "", {"D:\\Mir\\DBServer.exe"}, "D:\\Mir\\DBServer.exe"},
      {"unreadable link, nothing known", "", {"kworker"}, std::nullopt},
      {"kernel thread", "", {}, std::nullopt},
  };
  const DriveMap drives = MirDrives();
  for (const Case& c : cases) EXPECT_EQ(ProgramPath(c.exe, c.argv, drives), c.path) << c.label;
  DriveMap noZ;
  noZ.Set('D', "/srv/mir");
  EXPECT_EQ(ProgramPath("/usr/bin/sleep", {"sleep"}, noZ), "/usr/bin/sleep") << "host path when no drive holds it";
}

// A /proc stand-in with processes that vanished or cannot be read.
TEST(ProcPaths, ListingSurvivesVanishedAndUnreadableEntries) {
  test::TempDir proc;
  proc.Write("12/cmdline", std::string("D:\\Mir\\M2Server.exe\0", 21));
  fs::create_symlink("/usr/lib/wine/wine64-preloader", proc / "12/exe");
  proc.Write("7/comm", "kthreadd\n");  // no exe link, no command line
  // Snapshot skips self and net, so 7, 12 and 300 remain in id order; 300 has no files and keeps
  // an empty name.
  fs::create_directory(proc / "300");  // vanished: an empty folder
  fs::create_directory(proc / "self");
  proc.Write("net/tcp", "");
  LinuxProcessSystem system(proc.path());
  const auto snapshot = system.Snapshot(true);
  ASSERT_EQ(snapshot.size(), 3u);
  EXPECT_EQ(snapshot[0].id, 7u);
  EXPECT_EQ(snapshot[0].name, "kthreadd");
  EXPECT_EQ(snapshot[1].name, "M2Server.exe");
  EXPECT_EQ(snapshot[2].name, "");
  EXPECT_EQ(system.ModulePath(12), "D:\\Mir\\M2Server.exe");
  EXPECT_EQ(system.ModulePath(300), std::nullopt);
  EXPECT_EQ(system.ModulePath(999), std::nullopt);
  // A missing /proc root gives an empty list rather than an error.
  EXPECT_TRUE(LinuxProcessSystem(proc / "missing").Snapshot(true).empty());
}

// A program copied into a drive folder runs, is found by its drive path, and is ended.
TEST(LinuxProcesses, AChildIsFoundByPathAndTerminated) {
  test::TempDrive drive('Q');
  fs::create_directories(drive / "Mir/Mir200");
  // A copy of sleep named M2Server is run for 30 seconds, so the process lives in a folder under
  // drive Q.
  fs::copy_file("/bin/sleep", drive / "Mir/Mir200/M2Server");
  const std::string program = drive / "Mir/Mir200/M2Server";
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("30"), nullptr};
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);

  LinuxProcessSystem system;
  test::FakePlatform fake;
  // The window record carrying the child's id makes its path appear in WindowedPaths too.
  fake.windows.Add({.processId = static_cast<ProcessId>(child), .title = "M2Server"});
  Platform platform{system, fake.windows, fake.commands, fake.archives, fake.shell, fake.registry, fake.machine,
                    fake.clock, fake.programs};
  RefreshRunningProcesses(platform);
  const std::string path = "Q:\\Mir\\Mir200\\M2Server";
  // AllPaths holds one path per CRLF-ended line. A third argument of true counts with case and
  // false without, as the lower-case search shows.
  EXPECT_EQ(CountOccurrences(RunningProcesses()->AllPaths, path + "\r\n", true), 1);
  EXPECT_EQ(CountOccurrences(RunningProcesses()->WindowedPaths, path, true), 1);
  EXPECT_EQ(CountOccurrences(RunningProcesses()->AllPaths, "q:\\mir\\mir200\\m2server", false), 1);

  const ProcessList list = ListProcesses(system, true, true);
  const auto at = std::find(list.ids.begin(), list.ids.end(), static_cast<ProcessId>(child));
  ASSERT_NE(at, list.ids.end());
  // ids and names are parallel vectors, so the index of the child's id finds its name.
  EXPECT_EQ(list.names[static_cast<std::size_t>(at - list.ids.begin())], "M2Server");
  EXPECT_EQ(ProcessModulePath(system, fake.machine, static_cast<ProcessId>(child)), "Q:\\Mir\\Mir200\\M2Server");

  EXPECT_TRUE(TerminateProcessById(system, static_cast<ProcessId>(child)));
  int status = 0;
  // Reaping the child shows a signal ended it; after that the id is gone, so a second terminate
  // fails.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(TerminateProcessById(system, static_cast<ProcessId>(child))) << "already gone";
  EXPECT_FALSE(system.Terminate(static_cast<ProcessId>(::getpid()))) << "the tool never kills itself";
}

}  // namespace
}  // namespace qx
