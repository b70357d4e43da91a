/*
 * Runs the built qx command line against the shared nginx test site and in-process loopback
 * servers. It checks stdout, stderr and the exit codes of the http get and download subcommands.
 * Exit code 0 means success, 1 means a failed request or download with a message on stderr, and 2
 * means a usage error. The signal test forks and execs the binary itself so that SIGINT and
 * SIGTERM reach a real process. It then inspects the target file and the directory after the
 * process exits.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "common/json/json_document.h"
#include "http/loopback_server.h"
#include "http/test_site.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using test::LoopbackConnection;
using test::LoopbackServer;
using test::RecordedRequest;
using test::Response;
using test::RunQx;

// With --json the response is printed as one JSON object. With --no-redirect the 302 and its
// Location are reported instead of followed. --object uses the other request facility, whose
// status is a bare number but whose body is still decoded from the page's charset.
TEST(HttpCli, GetPrintsTheBodyOrTheWholeResponseAsJson) {
  const test::NginxServer& nginx = *test::Site().nginx;
  ASSERT_TRUE(nginx.Running()) << nginx.Problem();
  const std::string hello = "<html><body><div>hello</div><div>world</div></body></html>";
  test::CliResult result = RunQx({"http", "get", nginx.Url("/files/hello.html")});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.out, hello);

  result = RunQx({"http", "get", nginx.Url("/redirect"), "--no-redirect", "--cookie", "a=1", "--json"});
  JsonDocument json;
  ASSERT_TRUE(json.Parse(result.out)) << result.out;
  EXPECT_EQ(json.GetText("status"), "302 Moved Temporarily");
  EXPECT_EQ(json.GetText("location"), nginx.Url("/files/hello.html"));
  EXPECT_EQ(json.GetText("cookies"), "a=1");
  EXPECT_TRUE(json.GetText("headers").starts_with("HTTP/1.1 302")) << result.out;

  result = RunQx({"http", "get", nginx.Url("/files/gbk.html"), "--object", "--json"});
  ASSERT_TRUE(json.Parse(result.out)) << result.out;
  EXPECT_EQ(json.GetText("status"), "200");
  EXPECT_EQ(json.GetText("body"), "<meta charset=\"gb2312\"><div>公告</div>");
}

TEST(HttpCli, GetSendsWhatItIsGivenAndFailsWithTheStatus) {
  // The loopback server records each request, so the test can check the method chosen by --method
  // 1, the body, and the headers and cookie passed through.
  LoopbackServer server(
      [](const RecordedRequest&, LoopbackConnection& c) { return c.Send(Response("200 OK", "", "done")); });
  const test::CliResult sent = RunQx({"http", "get", server.Url("/p"), "--method", "1", "--data", "k=v", "--header",
                                      "X-A: 1", "--header", "x-b: 2", "--cookie", "c=3", "--timeout", "5"});
  EXPECT_EQ(sent.code, 0) << sent.err;
  EXPECT_EQ(sent.out, "done");
  const std::vector<RecordedRequest> requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].body, "k=v");
  EXPECT_EQ(requests[0].Header("X-A"), "1");
  EXPECT_EQ(requests[0].Header("X-B"), "2");
  EXPECT_EQ(requests[0].Header("Cookie"), "c=3");

  // A port with nothing listening makes both facilities exit with code 1 and a 703 status in
  // stderr.
  const std::string refused = "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"http", "get", refused}, {"http", "get", refused, "--object"}}) {
    const test::CliResult failed = RunQx(args);
    EXPECT_EQ(failed.code, 1);
    EXPECT_NE(failed.err.find("703"), std::string::npos) << failed.err;
  }
  // A non-numeric --method and a missing URL are both usage errors.
  EXPECT_EQ(RunQx({"http", "get", refused, "--method", "x"}).code, 2);
  EXPECT_EQ(RunQx({"http", "get"}).code, 2);
}

TEST(DownloadCli, WritesTheFileOrSaysWhyNot) {
  const test::NginxServer& nginx = *test::Site().nginx;
  ASSERT_TRUE(nginx.Running()) << nginx.Problem();
  test::TempDir dir;
  const std::string file = dir / "out.bin";
  // Three workers and a block size of 64 fetch the sized file in ranged pieces. The output line is
  // the target path, two spaces and the byte count.
  test::CliResult result =
      RunQx({"download", nginx.Url("/files/" + test::SizedFileName(196609)), file, "--workers", "3", "--block", "64"});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.out, file + "  196609 bytes\n");
  EXPECT_TRUE(dir.Read("out.bin") == test::PatternBytes(196609));

  // A 404 and an MD5 mismatch both exit with 1 and their messages on stderr. A failed check leaves
  // the earlier download's bytes in place.
  result = RunQx({"download", nginx.Url("/files/missing.bin"), file, "--json"});
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.err, "qx: 请求url异常，状态码：404\n");
  result = RunQx({"download", nginx.Url("/files/" + test::SizedFileName(1)), file, "--md5", "0123", "--json"});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("校验失败"), std::string::npos) << result.err;
  EXPECT_TRUE(dir.Read("out.bin") == test::PatternBytes(196609)) << "the old file stays";
  // A download with no target path is a usage error.
  EXPECT_EQ(RunQx({"download", nginx.Url("/x")}).code, 2);
}

// Ctrl-C or SIGTERM in the real program: the download stops, the target stays as it was
// and the temporary file is gone.
TEST(DownloadCli, AnInterruptOrTerminationStopsCleanly) {
  // The handler answers only ranged requests and delays every range except the 0-0 probe. This
  // leaves time to signal the child while blocks are in flight.
  const std::string resource = test::PatternBytes(64 * 1024 * 50);
  LoopbackServer slow([&](const RecordedRequest& request, LoopbackConnection& c) {
    const auto range = request.Range();
    if (!range) return false;
    if (range->second > 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return c.Send(test::PartialResponse(resource, range->first, range->second));
  });
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    test::TempDir dir;
    dir.Write("target.bin", "old bytes");
    const std::string qx = std::string(QX_BINARY_DIR) + "/src/qx";
    const std::string err = dir / "err.txt", target = dir / "target.bin", url = slow.Url("/f");
    const std::size_t asked = slow.Requests().size();
    // The child points its stderr at err.txt and execs qx. _exit(127) runs only if exec fails, so
    // the child never falls back into the test body.
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int out = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(out, STDERR_FILENO);
      ::execl(qx.c_str(), "qx", "download", url.c_str(), target.c_str(), "--workers", "2", "--block", "64",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    // Interrupt once a block has been asked for (the probe asks for bytes 0-0 only).
    for (int i = 0; i < 1000; ++i) {
      // Polls every 10 ms, up to 1,000 times, for a request beyond the probe before signalling.
      if (slow.Requests().size() > asked + 1) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The process must exit normally with code 1 rather than die from the signal. So qx must
    // handle the signal and restore the target itself.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(dir.Read("err.txt"), "qx: 下载已停止\n");
    EXPECT_EQ(dir.Read("target.bin"), "old bytes");
    // Listing the directory shows whether a temporary download file survived.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"err.txt", "target.bin"})) << "no temporary file is left";
  }
}

// A probe answered "bytes 0-0/0": no size to trust, so the download fails and the target
// keeps its bytes.
TEST(DownloadCli, ASizeThatContradictsItsRangeKeepsTheTarget) {
  // Every request, the probe included, gets a 206 whose total of 0 cannot contain byte 0, so the
  // size is refused.
  LoopbackServer liar([](const RecordedRequest&, LoopbackConnection& c) {
    return c.Send(test::Response("206 Partial Content", "Content-Range: bytes 0-0/0\r\n", "x"));
  });
  test::TempDir dir;
  dir.Write("target.bin", "old bytes");
  const test::CliResult result = RunQx({"download", liar.Url("/f"), dir / "target.bin"});
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.err, "qx: 无法得到下载文件大小（Content-Range: bytes 0-0/0）\n");
  EXPECT_EQ(dir.Read("target.bin"), "old bytes");
}

}  // namespace
}  // namespace qx
