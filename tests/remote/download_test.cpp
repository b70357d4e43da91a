/*
 * Exercises the download path end to end against a loopback route server. DownloadLocalPath and
 * DownloadTarget decide where a named file lands. RunDownload fetches the file in ranged blocks
 * and reports each status through a callback. DownloadManager runs orders on its own threads,
 * keyed by DownloadSlot. The DownloadTest fixture shares one generated payload, a temporary tool
 * directory and a server that answers ranges from that payload, with /broken.zip refusing every
 * range past the start. The tests check that a digest mismatch or a server failing midway leaves
 * the old file in place, and that a program without a valid digest is saved under a name that
 * cannot run.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "common/digest/md5.h"
#include "common/files/file_ops.h"
#include "remote/download_manager.h"
#include "remote/download_paths.h"
#include "remote/update_log.h"
#include "route_server.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using test::RecordedRequest;
using test::Response;
using test::ServeRanges;

// Extensions match in any letter case, and only the last one counts, so a.zip.txt is accepted as
// given. The name is joined with a backslash even under a slash-style root, and .exe files go into
// a subfolder. An unknown extension such as .7z gives an empty path, as do parent steps, slashes,
// drive prefixes, tabs and the empty name.
TEST(DownloadPaths, ByNameWithoutLetterCase) {
  EXPECT_EQ(DownloadLocalPath("/t", "引擎.ZIP"), "/t\\引擎.ZIP");
  EXPECT_EQ(DownloadLocalPath("/t", "a.zip.txt"), "/t\\a.zip.txt");
  EXPECT_EQ(DownloadLocalPath("/t", "工具.Exe"), "/t\\扩展功能\\工具.Exe");
  EXPECT_EQ(DownloadLocalPath("/t", "a.7z"), "");
  for (const char* hostile : {"..\\a.zip", "a/b.zip", "..", "C:a.exe", "a\tb.zip", ""})
    EXPECT_EQ(DownloadLocalPath("/t", hostile), "") << hostile;
  EXPECT_EQ(IconKindOf("A.ZIP"), FileIconKind::kZip);
  EXPECT_EQ(IconKindOf("a.EXE"), FileIconKind::kExe);
  EXPECT_EQ(IconKindOf("a.rar"), FileIconKind::kOther);
  // IsMd5Text wants exactly 32 hex digits in either case, so 31 digits or a non-hex g fail.
  EXPECT_TRUE(IsMd5Text("0123456789ABCDEF0123456789abcdef"));
  EXPECT_FALSE(IsMd5Text("0123456789abcdef0123456789abcde"));
  EXPECT_FALSE(IsMd5Text("g123456789abcdef0123456789abcdef"));
}

TEST(UpdateLog, VersionsHeadingsAndDetails) {
  const std::vector<LogRow> rows =
      UpdateLogRows("孤行\r\n【V39】\r\n\r\n细节在前\r\n新增：\r\n一\r\n二\r\n【V38】\r\n跟版本\r\n修复：\r\n三");
  // Each parent is an index into rows. A detail hangs on the latest heading, or on its version
  // when no heading has come yet. A heading hangs on its version, and anything before the first
  // version has -1. Blank lines give no row, so the eleven source lines give ten rows.
  const std::vector<std::tuple<LogRowKind, std::string, int>> expected = {
      {LogRowKind::kDetail, "孤行", -1},     {LogRowKind::kVersion, "【V39】", -1},
      {LogRowKind::kDetail, "细节在前", 1},  {LogRowKind::kHeading, "新增：", 1},
      {LogRowKind::kDetail, "一", 3},        {LogRowKind::kDetail, "二", 3},
      {LogRowKind::kVersion, "【V38】", -1}, {LogRowKind::kDetail, "跟版本", 6},
      {LogRowKind::kHeading, "修复：", 6},   {LogRowKind::kDetail, "三", 8}};
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].kind, std::get<0>(expected[i])) << i;
    EXPECT_EQ(rows[i].text, std::get<1>(expected[i])) << i;
    EXPECT_EQ(rows[i].parent, std::get<2>(expected[i])) << i;
  }
}

// Builds a deterministic payload whose bytes change with position, with one extra step added every
// 251 bytes so the pattern drifts. For example, seed 'a' gives 'a', 'h', 'o' at offsets 0, 1 and
// 2.
std::string Bytes(std::size_t size, char seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7 + i / 251);
  return bytes;
}

class DownloadTest : public ::testing::Test {
 protected:
  // The handler captures this and reads file. Because file is declared before server, it is
  // initialised before the server can call the handler.
  DownloadTest()
      : server([this](const RecordedRequest& request) {
          if (request.target == "/broken.zip") {  // the first block only, then failures
            const auto range = request.Range();
            // Any range that starts past zero gets a 500, so a download of more than one block
            // fails after its first block.
            if (range && range->first > 0) return Response("500 Internal Server Error", "", "");
          }
          return ServeRanges(request, file);
        }) {}

  // Runs the download on the calling thread with a StopToken that is never signalled, and appends
  // each reported status text to statuses in order.
  DownloadStatus Run(const DownloadOrder& order) {
    StopToken stop;
    return RunDownload(order, stop, [this](const DownloadStatus& status) { statuses.push_back(status.status); });
  }

  DownloadOrder Order(const std::string& name, const std::string& md5, const std::string& path = {}) {
    // An empty path makes the local path come from the tool directory, and that path is empty when
    // the name is refused.
    return {name, server.Url("/" + name), md5, path.empty() ? DownloadLocalPath(tool.path(), name) : path, {}};
  }

  // The 321 extra bytes leave the last block partial.
  std::string file = Bytes(2 * 1024 * 1024 + 321, 'a');  // three blocks of 1 MiB
  test::TempDir tool;
  test::RouteServer server;
  std::vector<std::string> statuses;
};

TEST_F(DownloadTest, CompleteFileWithItsDigestReplacesTheOldOne) {
  tool.Write("a.zip", "old");
  const DownloadStatus last = Run(Order("a.zip", Md5OfBytes(file)));
  EXPECT_TRUE(last.complete);
  EXPECT_FALSE(last.running);
  EXPECT_EQ(last.status, "下载完成");
  EXPECT_EQ(last.ProgressText(), "下载完成");
  EXPECT_EQ(last.transport, "[Inet]");
  EXPECT_EQ(tool.Read("a.zip"), file);
  // Beyond the three startup states in order, at least one later status must be reported.
  ASSERT_GE(statuses.size(), 4u);
  EXPECT_EQ(statuses[0], "初始化中");
  EXPECT_EQ(statuses[1], "初始化完成");
  EXPECT_EQ(statuses[2], "开始下载");
}

TEST_F(DownloadTest, ADigestMismatchKeepsTheOldFile) {
  tool.Write("a.zip", "old");
  const DownloadStatus last = Run(Order("a.zip", std::string(32, 'f')));
  EXPECT_FALSE(last.complete);
  EXPECT_EQ(last.status, "MD5校验失败");
  EXPECT_EQ(tool.Read("a.zip"), "old");
}

TEST_F(DownloadTest, AServerFailingHalfWayKeepsTheOldFile) {
  tool.Write("broken.zip", "old");
  // No digest is given, so the failure comes from the 500 on the second block, not from a check.
  const DownloadStatus last = Run(Order("broken.zip", ""));
  EXPECT_FALSE(last.complete);
  EXPECT_NE(last.status, "下载完成");
  EXPECT_FALSE(last.status.empty());
  EXPECT_EQ(tool.Read("broken.zip"), "old");
}

TEST_F(DownloadTest, AProgramWithoutDigestIsNeverRunnable) {
  // A text that is not a 32-digit digest counts as no digest. The download still completes, but
  // the file gets an extra suffix, the plain name is never created, and no execute bit is set.
  const DownloadStatus last = Run(Order("工具.EXE", "not a digest"));
  EXPECT_TRUE(last.complete);
  EXPECT_EQ(last.status, "未校验，已存为 工具.EXE.未校验");
  struct stat info {};
  EXPECT_NE(::stat((tool / "扩展功能/工具.EXE").c_str(), &info), 0);
  ASSERT_EQ(::stat((tool / "扩展功能/工具.EXE.未校验").c_str(), &info), 0);
  // 0111 masks the owner, group and other execute bits.
  EXPECT_EQ(info.st_mode & 0111, 0u);
  // With its digest the program takes its own name; an upper-case digest counts too.
  std::string digest = Md5OfBytes(file);
  for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(Run(Order("工具.EXE", digest)).complete);
  EXPECT_EQ(tool.Read("扩展功能/工具.EXE"), file);
}

TEST_F(DownloadTest, TheTargetIsTheFileTheDownloadWrites) {
  // A .zip goes straight into the tool folder. An .EXE goes into the subfolder with the unverified
  // suffix unless its digest is real. An unlisted extension gives no target.
  EXPECT_EQ(DownloadTarget(Order("a.zip", "")), tool.path() + "\\a.zip");
  EXPECT_EQ(DownloadTarget(Order("t.EXE", "无")), tool.path() + "\\扩展功能\\t.EXE.未校验");
  EXPECT_EQ(DownloadTarget(Order("t.EXE", Md5OfBytes(file))), tool.path() + "\\扩展功能\\t.EXE");
  EXPECT_EQ(DownloadTarget(Order("a.7z", "")), "");
}

TEST_F(DownloadTest, NoLocalPathAndBadAddresses) {
  // With no local path the run ends with the open-failure status. A non-web URL must leave nothing
  // at the derived path.
  EXPECT_EQ(Run(Order("a.7z", "")).status, "打开本地文件失败");
  DownloadOrder local = Order("a.zip", "");
  local.url = "file:///etc/passwd";
  EXPECT_FALSE(Run(local).complete);
  EXPECT_FALSE(FileExists(local.localPath));
}

TEST_F(DownloadTest, OneDownloadPerFileAtATimeAndTheListenerSeesIt) {
  DownloadManager manager;
  std::mutex mutex;
  std::vector<std::string> seen;
  manager.SetListener([&](const std::string& path, const DownloadStatus& status) {
    std::lock_guard lock(mutex);
    seen.push_back(path + " " + status.status);
  });
  const DownloadOrder order = Order("a.zip", Md5OfBytes(file));
  // Start refuses a second order for the same slot while the first one runs. The wait below polls
  // at most 2000 times at 5 ms, about ten seconds.
  ASSERT_TRUE(manager.Start(order));
  EXPECT_FALSE(manager.Start(order));  // still running: the row's cell is inactive meanwhile
  const std::string slot = DownloadSlot(order);
  for (int i = 0; i < 2000 && manager.Running(slot); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(manager.Running(slot));
  EXPECT_EQ(manager.StatusOf(slot).status, "下载完成");
  {
    std::lock_guard lock(mutex);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), slot + " 下载完成");
  }
  manager.SetListener({});
  ASSERT_TRUE(manager.Start(order));  // ended downloads can start again
  // After StopAll, Start returns false even for this order.
  manager.StopAll();
  EXPECT_FALSE(manager.Start(order));
  std::lock_guard lock(mutex);
  EXPECT_EQ(seen.back(), slot + " 下载完成");  // detached: nothing more reported
}

// Orders with no local path (.7z, .rar) still get distinct slots, so y finishes while the server
// holds x until release. Both end with the open-failure status, so the local path is checked only
// after the first request, and x shows its initialising state meanwhile.
TEST_F(DownloadTest, FilesWithoutALocalPathEachHaveTheirOwnSlot) {
  std::atomic<bool> release{false};
  test::LoopbackServer held([&](const RecordedRequest& request, test::LoopbackConnection& connection) {
    // Only requests for x are held, for at most 4000 waits of 5 ms.
    for (int i = 0; i < 4000 && request.target == "/x.7z" && !release; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    connection.Send(ServeRanges(request, file));
    return false;
  });
  DownloadManager manager;
  const DownloadOrder x{"x.7z", held.Url("/x.7z"), "", "", {}}, y{"y.rar", held.Url("/y.rar"), "", "", {}};
  ASSERT_TRUE(manager.Start(x));
  EXPECT_TRUE(manager.Start(y));
  EXPECT_FALSE(manager.Start(x));  // its probe is held
  for (int i = 0; i < 2000 && manager.Running(DownloadSlot(y)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(manager.StatusOf(DownloadSlot(y)).status, "打开本地文件失败");
  EXPECT_TRUE(manager.Running(DownloadSlot(x)));
  EXPECT_EQ(manager.StatusOf(DownloadSlot(x)).status, "初始化中");
  release = true;
  for (int i = 0; i < 2000 && manager.Running(DownloadSlot(x)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(manager.StatusOf(DownloadSlot(x)).status, "打开本地文件失败");
  // Two spellings of one local file share a slot.
  EXPECT_EQ(DownloadSlot(Order("a.zip", "", tool.path() + "\\A.ZIP")), DownloadSlot(Order("a.zip", "")));
}

}  // namespace
}  // namespace qx
