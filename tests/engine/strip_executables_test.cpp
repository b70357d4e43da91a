/*
 * Exercises StripExecutables, which walks a tree deleting files named with an exe or dll extension
 * in any letter case. It removes symlinks by their own name without following them, restores write
 * permission where needed, reports the final count through an optional callback, names files it
 * could not remove and halts once its StopToken is set. DeleteFailureNotice joins those relative
 * names under a Windows root. PrepareRemoveExecutables guards and asks before returning a HomeTask
 * that deletes only when RunTaskNow runs it.
 */
#include "engine/strip_executables.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/paths/drive_map.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"
#include "engine_fixture.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Lists every entry below folder relative to it, sorted, with a slash after real directories only;
// links get none, and the default iterator does not descend into linked folders.
Names Tree(const std::string& folder) {
  Names paths;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
    paths.push_back(it->path().lexically_relative(folder).string() +
                    (it->is_symlink() || !it->is_directory() ? "" : "/"));
  std::sort(paths.begin(), paths.end());
  return paths;
}

bool OwnerWritable(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
}

TEST(StripExecutables, DeletesProgramsAndLibrariesOfEveryCaseAndNothingElse) {
  test::TempDir root;
  for (const char* name :
       {"Mir200/M2Server.exe", "Mir200/a.DLL", "Mir200/Plug/x.Exe", "登录器/登录器.exe", "DBServer/DBServer.exe",
        "keep.txt", "x.exe.txt", "exe", "a.dll.bak", "Mir200/.exe", "Mir200/notes/readme", "深/层/目/录/t.dll"})
    root.Write(name, "x");
  fs::create_directories(root / "Mir200/y.exe/inner");  // a folder named like a program is walked, never deleted
  root.Write("Mir200/y.exe/inner/z.exe", "x");
  std::vector<std::int64_t> reports;
  const StripResult result = StripExecutables(root.path(), [&reports](std::int64_t n) { reports.push_back(n); });
  // Eight go: M2Server.exe, a.DLL, x.Exe, 登录器.exe, DBServer.exe, Mir200/.exe, t.dll and the z.exe
  // inside the folder y.exe; names merely containing exe or dll stay.
  EXPECT_EQ(result.deleted, 8);
  EXPECT_TRUE(result.failed.empty());
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(reports, std::vector<std::int64_t>{8}) << "the count at the end";
  EXPECT_EQ(Tree(root.path()), (Names{"DBServer/", "Mir200/", "Mir200/Plug/", "Mir200/notes/", "Mir200/notes/readme",
                                      "Mir200/y.exe/", "Mir200/y.exe/inner/", "a.dll.bak", "exe", "keep.txt",
                                      "x.exe.txt", "深/", "深/层/", "深/层/目/", "深/层/目/录/", "登录器/"}));
}

TEST(StripExecutables, LinksAreRemovedNeverFollowed) {
  test::TempDir outside, root;
  outside.Write("keep.exe", "mine");
  outside.Write("dir/inner.dll", "mine");
  root.Write("Mir200/real.exe", "x");
  fs::create_symlink(outside / "keep.exe", root / "Mir200/link.exe");
  fs::create_symlink(outside / "keep.exe", root / "Mir200/named.txt");
  fs::create_directory_symlink(outside / "dir", root / "linked");
  const StripResult result = StripExecutables(root.path());
  // The two are real.exe and link.exe; named.txt is a link whose name does not match, and linked
  // stays as a link without being entered.
  EXPECT_EQ(result.deleted, 2) << "the link named like a program goes, not its target";
  EXPECT_EQ(outside.Read("keep.exe"), "mine");
  EXPECT_EQ(outside.Read("dir/inner.dll"), "mine") << "a linked folder is not entered";
  EXPECT_EQ(Tree(root.path()), (Names{"Mir200/", "Mir200/named.txt", "linked"}));
}

TEST(StripExecutables, ReadOnlyFilesAndFoldersLoseTheirFlag) {
  test::TempDir root;
  root.Write("Mir200/Envir/data.txt", "x");
  root.Write("Mir200/Envir/old.exe", "x");
  root.Write("Mir200/locked.dll", "x");
  ::chmod((root / "Mir200/Envir/data.txt").c_str(), 0444);
  ::chmod((root / "Mir200/locked.dll").c_str(), 0444);
  ::chmod((root / "Mir200/Envir").c_str(), 0555);
  ::chmod((root / "Mir200").c_str(), 0555);
  // Both folders are read-only, so old.exe and locked.dll can only go once write permission on
  // their folders is given back; the kept file and folders stay writable afterwards.
  const StripResult result = StripExecutables(root.path());
  EXPECT_EQ(result.deleted, 2);
  EXPECT_TRUE(result.failed.empty());
  for (const char* path : {"Mir200", "Mir200/Envir", "Mir200/Envir/data.txt"})
    EXPECT_TRUE(OwnerWritable(root / path)) << path;
  EXPECT_EQ(Tree(root.path()), (Names{"Mir200/", "Mir200/Envir/", "Mir200/Envir/data.txt"}));
}

TEST(StripExecutables, FilesThatStayAreNamedAndAStopEndsTheWalk) {
  test::TempDir root;
  root.Write("Mir200/stuck.exe", "x");
  root.Write("Mir200/fine.dll", "x");
  const std::string stuck = root / "Mir200/stuck.exe";
  // The descriptor stays open so the immutable flag can be cleared after the walk, letting the
  // temporary folder be removed.
  const int fd = ::open(stuck.c_str(), O_RDONLY);
  int flags = FS_IMMUTABLE_FL;
  // Setting FS_IMMUTABLE_FL needs privilege and filesystem support; without them the test skips
  // rather than fails.
  if (fd < 0 || ::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) {
    if (fd >= 0) ::close(fd);
    GTEST_SKIP() << "an undeletable file needs the immutable flag (root on ext4)";
  }
  const StripResult result = StripExecutables(root.path());
  flags = 0;
  ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  ::close(fd);
  EXPECT_EQ(result.deleted, 1);
  EXPECT_EQ(result.failed, Names{"Mir200/stuck.exe"});
  // The relative name Mir200/stuck.exe is joined to the root with backslashes.
  EXPECT_EQ(DeleteFailureNotice("D:\\Mir\\", result.failed), "以下文件无法删除：D:\\Mir\\Mir200\\stuck.exe");

  // The token is stopped before the call, so neither the new later.exe nor the now-deletable
  // stuck.exe is removed and the count stays 0.
  StopToken stop;
  stop.RequestStop();
  root.Write("Mir200/later.exe", "x");
  const StripResult stopped = StripExecutables(root.path(), {}, &stop);
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(stopped.deleted, 0);
}

TEST(StripExecutables, ManyFailuresAreCountedAfterTheFirstTen) {
  Names failed;
  // With twelve names the notice lists f0 through f9 joined by 、 and ends with the total, 12.
  for (int i = 0; i < 12; ++i) failed.push_back("f" + std::to_string(i) + ".exe");
  const std::string notice = DeleteFailureNotice("D:\\Mir\\", failed);
  EXPECT_TRUE(notice.starts_with("以下文件无法删除：D:\\Mir\\f0.exe、D:\\Mir\\f1.exe")) << notice;
  EXPECT_TRUE(notice.ends_with("D:\\Mir\\f9.exe等12个")) << notice;
}

// The 删除exedll item on a sample server at D:\Mir\.
class RemoveExecutables : public test::ChosenServer {
 protected:
  // Adds a launcher executable under the server root so the task's effect on the launcher folder
  // can be checked.
  RemoveExecutables() : ChosenServer(kGee) { server.drive().Write("Mir/登录器/登录器.exe", "MZ"); }
  // Queues the yes/no answer the confirmation consumes, then builds the task; nullopt means
  // refused or declined.
  std::optional<HomeTask> Prepare(bool answer) {
    ui.yesNoAnswers.push_back(answer);
    return PrepareRemoveExecutables(page, ui);
  }
};

TEST_F(RemoveExecutables, AsksThenStripsTheServerWithItsLauncherFolder) {
  const std::optional<HomeTask> task = Prepare(true);
  ASSERT_TRUE(task.has_value());
  EXPECT_EQ(ui.questions, Names{"删除exedll: 是否删除【D:\\Mir\\】下所有exe和dll"});
  EXPECT_TRUE(fs::exists(server.Host("Mir200/M2Server.exe"))) << "nothing before the task runs";
  const TaskOutcome outcome = RunTaskNow(*task, ui);
  EXPECT_FALSE(outcome.failed);
  EXPECT_EQ(ui.notices, Names{"完成"});
  EXPECT_FALSE(fs::exists(server.Host("Mir200/M2Server.exe")));
  EXPECT_FALSE(fs::exists(server.Host("登录器/登录器.exe")));
  EXPECT_TRUE(fs::exists(server.Host("Config.ini")));
}

TEST_F(RemoveExecutables, GuardsRefuseBeforeAnythingIsDeleted) {
  test::ExtraDrive other('E');
  other.Write("Tool/keep.exe", "MZ");
  fs::create_directories(server.drive() / "Empty");
  server.drive().Write("Empty/a.exe", "MZ");
  struct Case {
    std::string root;
    bool answer;
    Names notices;
    Names questions;
  } cases[] = {
      {"D:\\", true, {"不能对磁盘根目录操作：D:\\"}, {}},
      {"E:\\", true, {"不能对磁盘根目录操作：E:\\"}, {}},
      {"D:\\Mir\\..\\", true, {"不能对磁盘根目录操作：D:\\Mir\\..\\"}, {}},
      {"/", true, {"不能对磁盘根目录操作：/"}, {}},
      {"D:\\Empty\\", true, {"该目录下无M2Server.exe"}, {}},
      {"D:\\Mir\\", false, {}, {"删除exedll: 是否删除【D:\\Mir\\】下所有exe和dll"}},
  };
  // Each case gets its own ScriptedUi so notices and questions do not carry over. Drive roots,
  // including one reached through .. and a bare /, are refused before any question, as is a folder
  // without M2Server.exe. Only the last case asks, and it is declined.
  for (const Case& c : cases) {
    test::ScriptedUi asked;
    asked.yesNoAnswers.push_back(c.answer);
    page.当前选择目录 = c.root;
    EXPECT_FALSE(PrepareRemoveExecutables(page, asked).has_value()) << c.root;
    EXPECT_EQ(asked.notices, c.notices) << c.root;
    EXPECT_EQ(asked.questions, c.questions) << c.root;
  }
  EXPECT_TRUE(fs::exists(server.Host("Mir200/M2Server.exe")));
  EXPECT_TRUE(fs::exists(server.drive() / "Empty/a.exe"));
  EXPECT_TRUE(fs::exists(other / "Tool/keep.exe"));
}

TEST_F(RemoveExecutables, AStaleLauncherFolderElsewhereIsLeftAloneAndSaidSo) {
  test::ExtraDrive old('E');
  old.Write("Old/登录器/登录器.exe", "MZ");
  // The launcher folder named on the page lies on another drive, outside the server root.
  page.当前登录器 = "E:\\Old\\登录器\\";
  const std::optional<HomeTask> task = Prepare(true);
  ASSERT_TRUE(task.has_value());
  RunTaskNow(*task, ui);
  // The completion notice gains a CRLF and a second line naming the untouched launcher folder,
  // while the server itself is still stripped.
  EXPECT_EQ(ui.notices, Names{"完成\r\n登录器目录不在版本目录下，未改动：E:\\Old\\登录器\\"});
  EXPECT_TRUE(fs::exists(old / "Old/登录器/登录器.exe"));
  EXPECT_FALSE(fs::exists(server.Host("Mir200/M2Server.exe")));
}

}  // namespace
}  // namespace qx
