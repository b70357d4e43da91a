/*
 * Tests RangedDownloader end to end, against the shared nginx site and against in-process
 * LoopbackServers that misbehave on purpose. RangeServer wraps a LoopbackServer to serve one
 * resource by ranges. It counts how often each block start is requested and lets a test replace
 * the answer for chosen blocks. The tests cover block sizes and progress order, the probe and its
 * headers, and Open errors. They also cover rejected blocks and their error texts, retries, digest
 * checks, stopping, local write failures and TLS with the test CA. Most of them also check that an
 * existing target keeps its old bytes and that no other file remains.
 */
#include "common/http/ranged_downloader.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <mutex>

#include "common/digest/md5.h"
#include "common/http/download_request.h"
#include "common/platform/stop_token.h"
#include "http/loopback_server.h"
#include "http/test_site.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using test::LoopbackConnection;
using test::LoopbackServer;
using test::PartialResponse;
using test::PatternBytes;
using test::RecordedRequest;
using test::Response;

// Matches a blockKiB of 64, the value most tests pass to Download.
constexpr std::int64_t kBlock = 64 * 1024;

// Serves a resource by ranges; odd may answer a request itself (by the block's start and
// how often that start was asked for, from 1); an empty answer means the right 206.
class RangeServer {
 public:
  using OddAnswer = std::function<std::string(std::int64_t first, int asked)>;
  // server_ is declared last, so it is built after resource_, odd_ and asked_, and its handler
  // never sees them unbuilt.
  RangeServer(std::string resource, OddAnswer odd)
      : resource_(std::move(resource)),
        odd_(std::move(odd)),
        server_([this](const RecordedRequest& request, LoopbackConnection& connection) {
          return Answer(request, connection);
        }) {}

  std::string Url() const { return server_.Url("/files/engine.7z?v=2"); }
  // operator[] inserts 0 for a start never asked, so such a start reports 0.
  int Asked(std::int64_t first) {
    std::lock_guard lock(mutex_);
    return asked_[first];
  }
  const LoopbackServer& Server() const { return server_; }

 private:
  // A request without a usable Range gets the whole resource as a 200 and keeps the connection.
  // The 0-0 probe is never given an odd answer, but it still increments asked_[0]. So the first
  // block request for start 0 sees asked 2.
  bool Answer(const RecordedRequest& request, LoopbackConnection& connection) {
    const auto range = request.Range();
    if (!range) return connection.Send(Response("200 OK", "", resource_));
    int asked = 0;
    {
      std::lock_guard lock(mutex_);
      asked = ++asked_[range->first];
    }
    const std::string odd = range->first == 0 && range->second == 0 ? std::string() : odd_(range->first, asked);
    if (odd.empty()) return connection.Send(PartialResponse(resource_, range->first, range->second));
    connection.Send(odd);
    return false;  // an odd answer ends its connection (a cut body ends there)
  }

  std::string resource_;
  OddAnswer odd_;
  std::mutex mutex_;
  std::map<std::int64_t, int> asked_;
  LoopbackServer server_;  // last: stopped before what its handler uses
};

class RangedDownloaderTest : public ::testing::Test {
 protected:
  std::string Target() const { return folder_ / "target.bin"; }
  // The folder holds only the target: no temporary file is left behind.
  void ExpectOnlyTarget() const {
    // Every entry is listed, so any leftover partial file makes the list differ from
    // {"target.bin"}.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"target.bin"});
  }

  test::TempDir folder_;
};

// Each case pairs the workers and blockKiB passed to Download with the block size expected from
// them. Zero for both is expected to mean 256 KiB blocks, and the 1-byte file with 1024 KiB is one
// block.
TEST_F(RangedDownloaderTest, DownloadsEverySizeInBlocksAndFileOrder) {
  const test::NginxServer& nginx = *test::Site().nginx;
  ASSERT_TRUE(nginx.Running()) << nginx.Problem();
  const struct {
    std::int64_t size;
    int workers, blockKiB;
    std::int64_t blockBytes;  // as used
  } cases[] = {{1, 10, 1024, 1048576},
               {196608, 4, 64, kBlock},
               {196609, 4, 64, kBlock},
               {196609, 0, 0, 256 * 1024},
               {1048576 + 12345, 10, 64, kBlock}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    RangedDownloader downloader;
    ASSERT_TRUE(downloader.Open(nginx.Url("/files/" + test::SizedFileName(c.size)))) << downloader.ErrorText();
    EXPECT_EQ(downloader.TotalSize(), c.size);
    EXPECT_EQ(downloader.FileName(), test::SizedFileName(c.size));
    EXPECT_TRUE(downloader.UsesInet());
    std::vector<std::int64_t> progress;
    std::mutex mutex;
    downloader.SetProgressCallback([&](std::int64_t total, std::int64_t written, const std::string& url) {
      std::lock_guard lock(mutex);
      EXPECT_EQ(total, c.size);
      EXPECT_EQ(url, nginx.Url("/files/" + test::SizedFileName(c.size)));
      progress.push_back(written);
    });
    ASSERT_TRUE(downloader.Download(Target(), c.workers, c.blockKiB)) << downloader.ErrorText();
    EXPECT_TRUE(folder_.Read("target.bin") == PatternBytes(c.size));
    // One progress report per block, in file order, each with the bytes written so far. 196609
    // bytes in 65536-byte blocks make 4 reports: 65536, 131072, 196608 and 196609.
    const std::int64_t blocks = (c.size + c.blockBytes - 1) / c.blockBytes;
    ASSERT_EQ(static_cast<std::int64_t>(progress.size()), blocks);
    for (std::size_t i = 0; i < progress.size(); ++i)
      EXPECT_EQ(progress[i], std::min<std::int64_t>(c.size, static_cast<std::int64_t>(i + 1) * c.blockBytes));
    ExpectOnlyTarget();
  }
}

// Blocks as nginx answers them: exactly the block, the short last one, 416 past the end.
TEST(DownloadBlocks, NginxAnswersAreCheckedByRangeAndLength) {
  const test::NginxServer& nginx = *test::Site().nginx;
  ASSERT_TRUE(nginx.Running()) << nginx.Problem();
  // 196609 is 3*65536+1, so the block at 3*kBlock holds one byte and 3*kBlock+1 is the first start
  // past the end.
  const std::int64_t size = 196609;
  const DownloadSource source{nginx.Url("/files/" + test::SizedFileName(size))};
  const struct {
    std::int64_t start;
    BlockVerdict verdict;
    std::int64_t bytes;
  } cases[] = {{0, BlockVerdict::kGood, kBlock},
               {kBlock, BlockVerdict::kGood, kBlock},
               {3 * kBlock, BlockVerdict::kGood, 1},
               {3 * kBlock + 1, BlockVerdict::kPastEnd, 0},
               {4 * kBlock, BlockVerdict::kPastEnd, 0}};
  HttpSession session;
  HttpOutcome outcome;
  for (const auto& c : cases) {
    // Each exchange asks for a whole block, start to start+kBlock-1, over one reused session.
    RunExchange(RangeExchange(source, c.start, c.start + kBlock - 1), session, outcome);
    const BlockCheck check = CheckBlock(outcome, c.start, kBlock, size);
    EXPECT_EQ(check.verdict, c.verdict) << c.start << " " << check.reason;
    if (c.verdict != BlockVerdict::kGood) continue;
    EXPECT_EQ(static_cast<std::int64_t>(outcome.body.size()), c.bytes);
    // The same answer for a resource of another size does not fit.
    EXPECT_EQ(CheckBlock(outcome, c.start, kBlock, size + 1).verdict, BlockVerdict::kBad);
  }
}

// The 1000-byte resource is fetched with 2 workers and 1 KiB blocks. The first recorded request is
// the 0-0 probe, sent with the URL itself as Referer. The last is a block request carrying the
// referer set after Open.
TEST_F(RangedDownloaderTest, ProbesWithTheDownloadersHeaders) {
  RangeServer server(PatternBytes(1000), [](std::int64_t, int) { return std::string(); });
  RangedDownloader downloader;
  // Opened with false as the second argument, and UsesInet then reports false, unlike the nginx
  // test with the default.
  ASSERT_TRUE(downloader.Open(server.Url(), false));
  EXPECT_FALSE(downloader.UsesInet());
  EXPECT_EQ(downloader.FileName(), "engine.7z");
  downloader.SetReferer("http://127.0.0.1/from");
  ASSERT_TRUE(downloader.Download(Target(), 2, 1));
  const std::vector<RecordedRequest> requests = server.Server().Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].Header("Range"), "bytes=0-0");
  EXPECT_EQ(requests[0].Header("Referer"), server.Url());
  EXPECT_EQ(requests.back().Header("Referer"), "http://127.0.0.1/from");
  // The probe and every block request carry the same fixed set of header values.
  for (const RecordedRequest& request : requests) {
    EXPECT_EQ(request.Header("Accept"), "*/*");
    EXPECT_EQ(request.Header("Accept-Language"), "zh-cn");
    EXPECT_EQ(request.Header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
    EXPECT_EQ(request.Header("Content-Type"), "*/*");
  }
}

// Each failed Open leaves its own error text: a 404, a path whose answer gives no size, a non-HTTP
// scheme, and a port nobody listens on.
TEST_F(RangedDownloaderTest, OpenFailsWithTheStatusOrAMissingSize) {
  const test::NginxServer& nginx = *test::Site().nginx;
  ASSERT_TRUE(nginx.Running()) << nginx.Problem();
  RangedDownloader downloader;
  EXPECT_FALSE(downloader.Open(nginx.Url("/files/missing.bin")));
  EXPECT_EQ(downloader.ErrorText(), "请求url异常，状态码：404");
  EXPECT_FALSE(downloader.Open(nginx.Url("/norange/size-196609.bin")));
  EXPECT_EQ(downloader.ErrorText(), "无法得到下载文件大小");
  EXPECT_FALSE(downloader.Open("ftp://127.0.0.1/x"));
  EXPECT_FALSE(downloader.Open("http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/x"));
  EXPECT_TRUE(downloader.ErrorText().starts_with("请求url异常，状态码：0，703")) << downloader.ErrorText();
  EXPECT_FALSE(downloader.Download(Target(), 1, 1)) << "nothing is open";

  LoopbackServer missing(
      [](const RecordedRequest&, LoopbackConnection& c) { return c.Send(Response("404 Not Found", "", "none")); });
  EXPECT_FALSE(downloader.Open(missing.Url("/x")));
  EXPECT_EQ(missing.Requests().size(), 2u) << "the second transport is tried too";

  ASSERT_TRUE(downloader.Open(nginx.Url("/named")));
  EXPECT_EQ(downloader.FileName(), "引擎.zip");
  ASSERT_TRUE(downloader.Open(nginx.Url("/named-evil")));
  EXPECT_EQ(downloader.FileName(), "") << "a name that leaves its folder is not offered";
}

// The 206 claims a total of 0 while its range 0-0 needs at least one byte. Open therefore rejects
// it, and the Download that follows fails without touching the existing target.
TEST_F(RangedDownloaderTest, ASizeThatContradictsTheProbesRangeIsNoSize) {
  LoopbackServer liar([](const RecordedRequest&, LoopbackConnection& c) {
    return c.Send(Response("206 Partial Content", "Content-Range: bytes 0-0/0\r\n", "x"));
  });
  folder_.Write("target.bin", "old bytes");
  RangedDownloader downloader;
  EXPECT_FALSE(downloader.Open(liar.Url("/empty")));
  EXPECT_EQ(downloader.ErrorText(), "无法得到下载文件大小（Content-Range: bytes 0-0/0）");
  EXPECT_FALSE(downloader.Download(Target(), 1, 64));
  EXPECT_EQ(folder_.Read("target.bin"), "old bytes");
  ExpectOnlyTarget();
}

// The handler ignores Range and starts a 64 MiB body in 1024 chunks of 64 KiB. With the small send
// buffer, BytesSent stays near what the client read, so a total under 1 MiB shows the probe
// stopped reading after the headers.
TEST_F(RangedDownloaderTest, AServerIgnoringRangesIsLeftAfterItsHeaders) {
  LoopbackServer server([](const RecordedRequest&, LoopbackConnection& c) {
    if (!c.Send("HTTP/1.1 200 OK\r\nContent-Length: 67108864\r\n\r\n")) return false;
    const std::string chunk(65536, 'z');
    // Stops at the first failed send, that is, once the client has closed or the server stops.
    for (int i = 0; i < 1024 && c.Send(chunk); ++i) {
    }
    return false;
  });
  RangedDownloader downloader;
  EXPECT_FALSE(downloader.Open(server.Url("/big")));
  EXPECT_EQ(downloader.ErrorText(), "无法得到下载文件大小");
  EXPECT_LT(server.BytesSent(), 1024 * 1024) << "the probe read no whole body";
}

// Servers that answer a block wrongly: the download fails, with its reason, and an
// existing target keeps its bytes.
TEST_F(RangedDownloaderTest, AWrongBlockFailsTheDownloadAndKeepsTheTarget) {
  // Six blocks, the last holding only 100 bytes, so a short final block is correct and only the
  // chosen odd answers are wrong.
  const std::string resource = PatternBytes(5 * kBlock + 100, 7);
  const struct {
    std::string_view name;
    RangeServer::OddAnswer odd;
    std::string_view reason;
  } cases[] = {
      {"200 to a later block",
       [&](std::int64_t first, int) { return first == 2 * kBlock ? Response("200 OK", "", resource) : ""; },
       "下载失败，状态码：200"},
      {"fails three times",
       [](std::int64_t first, int) { return first == kBlock ? Response("500 Internal Server Error", "", "no") : ""; },
       "下载失败，状态码：500"},
      {"a short block that is not the last",
       [&](std::int64_t first, int) { return first == kBlock ? PartialResponse(resource, first, first + 99) : ""; },
       "下载失败，数据块不符"},
      {"a block from elsewhere",
       [&](std::int64_t first, int) { return first == 3 * kBlock ? PartialResponse(resource, 0, kBlock - 1) : ""; },
       "下载失败，数据块不符"},
      {"the resource ends early",
       [&](std::int64_t first, int) {
         // A 416 for the blocks at 4*kBlock and 5*kBlock claims the resource ends before the size
         // Open found.
         return first >= 4 * kBlock ? Response("416 Range Not Satisfiable", "", "") : "";
       },
       "下载的文件大小不符"},
      {"a body cut short",
       [&](std::int64_t first, int) {
         // Only the first 1000 bytes of a valid 206 reach the client, then Answer returns false
         // and the connection closes.
         return first == kBlock ? PartialResponse(resource, first, first + kBlock - 1).substr(0, 1000) : "";
       },
       "下载失败，713 接收数据失败!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.Write("target.bin", "old bytes");
    // A fresh server per case resets the ask counts.
    RangeServer server(resource, c.odd);
    RangedDownloader downloader;
    ASSERT_TRUE(downloader.Open(server.Url()));
    EXPECT_FALSE(downloader.Download(Target(), 3, 64));
    EXPECT_TRUE(downloader.ErrorText().starts_with(c.reason)) << downloader.ErrorText();
    EXPECT_EQ(folder_.Read("target.bin"), "old bytes");
    ExpectOnlyTarget();
  }
}

TEST_F(RangedDownloaderTest, ABlockIsTriedThreeTimes) {
  const std::string resource = PatternBytes(3 * kBlock, 3);
  for (int failures : {2, 3}) {
    SCOPED_TRACE(failures);
    RangeServer server(resource, [&](std::int64_t first, int asked) {
      return first == kBlock && asked <= failures ? Response("503 Service Unavailable", "", "") : "";
    });
    RangedDownloader downloader;
    ASSERT_TRUE(downloader.Open(server.Url()));
    EXPECT_EQ(downloader.Download(Target(), 10, 64), failures < 3) << downloader.ErrorText();
    // With 2 failures the third try succeeds after 3 asks. With 3 failures all three tries fail,
    // also after 3 asks and never a fourth, hence min(failures + 1, 3).
    EXPECT_EQ(server.Asked(kBlock), std::min(failures + 1, 3));
  }
}

TEST_F(RangedDownloaderTest, ChecksTheDigestWhenOneIsGiven) {
  const std::string resource = PatternBytes(2 * kBlock + 1, 5);
  RangeServer server(resource, [](std::int64_t, int) { return std::string(); });
  RangedDownloader downloader;
  ASSERT_TRUE(downloader.Open(server.Url()));
  folder_.Write("target.bin", "old bytes");
  // A digest that does not match fails the download and leaves the old target bytes in place.
  EXPECT_FALSE(downloader.Download(Target(), 2, 64, "00000000000000000000000000000000"));
  EXPECT_TRUE(downloader.ErrorText().starts_with("下载的文件校验失败")) << downloader.ErrorText();
  EXPECT_EQ(folder_.Read("target.bin"), "old bytes");
  std::string digest = Md5OfBytes(resource);
  // The real MD5 is passed in upper case, so the check must ignore letter case.
  for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(downloader.Download(Target(), 2, 64, digest)) << downloader.ErrorText();
  EXPECT_TRUE(folder_.Read("target.bin") == resource);
  ExpectOnlyTarget();
}

TEST_F(RangedDownloaderTest, AStopLeavesTheTargetAsItWas) {
  const std::string resource = PatternBytes(8 * kBlock, 9);
  RangeServer server(resource, [](std::int64_t, int) { return std::string(); });
  folder_.Write("target.bin", "old bytes");
  StopToken stop;
  RangedDownloader downloader;
  downloader.SetStopToken(&stop);
  ASSERT_TRUE(downloader.Open(server.Url()));
  // The first progress report requests a stop, so the download ends stopped after at most a few
  // blocks.
  downloader.SetProgressCallback([&](std::int64_t, std::int64_t, const std::string&) { stop.RequestStop(); });
  EXPECT_FALSE(downloader.Download(Target(), 2, 64));
  EXPECT_EQ(downloader.ErrorText(), "下载已停止");
  EXPECT_EQ(folder_.Read("target.bin"), "old bytes");
  ExpectOnlyTarget();
}

TEST_F(RangedDownloaderTest, LocalFileProblemsAreReported) {
  RangeServer server(PatternBytes(3 * kBlock, 4), [](std::int64_t, int) { return std::string(); });
  RangedDownloader downloader;
  ASSERT_TRUE(downloader.Open(server.Url()));
  // A target inside a folder that does not exist fails when the file is opened.
  EXPECT_FALSE(downloader.Download(folder_ / "no/such/folder.bin", 2, 64));
  EXPECT_EQ(downloader.ErrorText(), "打开本地文件失败");

  // A file-size limit makes the writes fail part-way, as a full disk does.
  std::signal(SIGXFSZ, SIG_IGN);
  // The limit of kBlock+10 bytes lets the first block be written but not the second. SIGXFSZ is
  // ignored above, so the oversized write fails with an error instead of ending the test process.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit limit = old;
  limit.rlim_cur = kBlock + 10;
  setrlimit(RLIMIT_FSIZE, &limit);
  const bool written = downloader.Download(Target(), 2, 64);
  // The old limit is restored before any expectation runs, so a failed check cannot leave it in
  // place.
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(written);
  EXPECT_TRUE(downloader.ErrorText().starts_with("写入文件失败")) << downloader.ErrorText();
  // After the write failure neither the target nor any temporary file remains.
  EXPECT_FALSE(std::filesystem::exists(Target()));
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

// Without the test CA, nginx's certificate cannot be verified, so Open fails with 703 in its error
// text. After SetCaFile the same URL opens and downloads all 196609 bytes.
TEST_F(RangedDownloaderTest, DownloadsOverVerifiedTls) {
  const test::TestSite& site = test::Site();
  ASSERT_TRUE(site.nginx->Running()) << site.nginx->Problem();
  const std::string url = site.nginx->TlsUrl("/files/" + test::SizedFileName(196609));
  RangedDownloader downloader;
  EXPECT_FALSE(downloader.Open(url));
  EXPECT_NE(downloader.ErrorText().find("703"), std::string::npos) << downloader.ErrorText();
  downloader.SetCaFile(site.certificates.caFile);
  ASSERT_TRUE(downloader.Open(url)) << downloader.ErrorText();
  ASSERT_TRUE(downloader.Download(Target(), 3, 64)) << downloader.ErrorText();
  EXPECT_TRUE(folder_.Read("target.bin") == PatternBytes(196609));
}

}  // namespace
}  // namespace qx
