/*
 * Runs the built qx command line against notice files and loopback servers and checks exit codes,
 * standard output and standard error. The first test reads a GBK note from disk, then a file with
 * no sections and a missing file. The second writes QX.INI items so that one route server answers
 * both the share request and the online count. The third lists eight address services and checks
 * that only the one that answers is named. Each test gets its own tool folder from ToolDirScope,
 * and QX.INI is written there.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/json/json_document.h"
#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "notice_text.h"
#include "route_server.h"
#include "support/run_cli.h"
#include "support/tool_dir_scope.h"

namespace qx {
namespace {

using test::RecordedRequest;
using test::Response;
using test::RunQx;

TEST(RemoteCli, NoticeReadFromAFile) {
  test::ToolDirScope scope;
  const std::string note = test::UpdateSection("39") +
                           test::FileSection(test::FileLine("a.zip", "http://f/a.zip", "md5", "引擎")) +
                           test::AdSection("-标题-官网-https://site.example/-链接-");
  // The note is stored as GBK, so the command has to decode it before the category 引擎 can come
  // back unchanged in the JSON.
  scope.dir.Write("note.txt", Utf8ToGbk(note));
  const auto result = RunQx({"notice", "read", "--file", scope.dir / "note.txt", "--json"});
  EXPECT_EQ(result.code, 0) << result.err;
  JsonDocument json;
  ASSERT_TRUE(json.Parse(result.out)) << result.out;
  EXPECT_EQ(json.GetText("ok"), "true");
  EXPECT_EQ(json.GetText("version"), "39");
  EXPECT_EQ(json.GetText("files[0].category"), "引擎");
  EXPECT_EQ(json.GetText("ads[0].link"), "https://site.example/");
  EXPECT_EQ(json.GetText("updateDigest"), "");

  // Without --json the command prints text. A file with none of the sections still prints the 版本号
  // label but exits with 1, as does a file that does not exist.
  scope.dir.Write("bare.txt", "no sections");
  const auto bare = RunQx({"notice", "read", "--file", scope.dir / "bare.txt"});
  EXPECT_EQ(bare.code, 1);
  EXPECT_NE(bare.out.find("版本号: "), std::string::npos);
  EXPECT_EQ(RunQx({"notice", "read", "--file", scope.dir / "missing.txt"}).code, 1);
}

TEST(RemoteCli, NoticeReadFetchesTheNoteAndTheCount) {
  test::ToolDirScope scope;
  test::RouteServer server([&](const RecordedRequest& request) {
    if (request.target == "/zx") return Response("200 OK", "", R"({"zx":"21"})");
    std::string note = test::UpdateSection("38");
    // The note's announced count address is replaced by this server's /zx route, so the count is
    // fetched from the same loopback server as the note.
    note.replace(note.find(test::kAnnouncedCountAddress), std::strlen(test::kAnnouncedCountAddress), server.Url("/zx"));
    JsonDocument answer;
    answer.Parse(R"({"data":{"rsp_body":{"RspMsg_body":{"note_list":[{"html_content":""}]}}}})");
    std::string html;
    // Each CRLF-separated line becomes one div. For "a\r\nb", find gives 1, so the loop emits
    // <div>a</div> and sets start to 3. The next find returns npos, min clamps end to 4, the loop
    // emits <div>b</div>, and start becomes 6, which ends the loop.
    for (std::size_t start = 0; start < note.size();) {
      const std::size_t end = std::min(note.find("\r\n", start), note.size());
      html += "<div>" + note.substr(start, end - start) + "</div>";
      start = end + 2;
    }
    answer.SetText("data.rsp_body.RspMsg_body.note_list[0].html_content", html);
    return Response("200 OK", "", answer.ToText());
  });
  const std::string ini = scope.dir / "QX.INI";
  EXPECT_EQ(RunQx({"notice", "read"}).code, 1);  // no share link: nothing fetched
  WriteItem(ini, "远程", "公告分享链接", "https://share.example/s/abc");
  // The endpoint is the server root, so every request lands on the route function: /zx answers the
  // count and any other target answers the note.
  WriteItem(ini, "远程", "公告接口", server.Url(""));
  const auto result = RunQx({"notice", "read", "--json"});
  EXPECT_EQ(result.code, 0) << result.err;
  JsonDocument json;
  ASSERT_TRUE(json.Parse(result.out)) << result.out;
  // 21 can only come from the /zx route, so this shows the count address inside the note was
  // followed.
  EXPECT_EQ(json.GetText("onlineCount"), "21");
  EXPECT_EQ(json.GetText("version"), "38");
}

TEST(RemoteCli, PublicIpNamesItsService) {
  test::ToolDirScope scope;
  test::RouteServer server([](const RecordedRequest& request) {
    // Only /s6/ip gives an address, so the command is expected to request /ip below the configured
    // service address; every other target fails with 500.
    return request.target == "/s6/ip" ? Response("200 OK", "", "198.51.100.7\n") : Response("500 Oops", "", "");
  });
  const std::string ini = scope.dir / "QX.INI";
  // The items are 地址服务0 to 地址服务7, and only number 6 points at the answering route.
  for (int service = 0; service < 8; ++service)
    WriteItem(ini, "远程", "地址服务" + std::to_string(service), service == 6 ? server.Url("/s6") : server.Url("/x"));
  const auto found = RunQx({"public-ip"});
  EXPECT_EQ(found.code, 0) << found.err;
  // The address is printed without the server's trailing newline, then a tab, then the name of the
  // item that answered.
  EXPECT_EQ(found.out, "198.51.100.7\t地址服务6\n");
  // Pointing service 6 at the failing route leaves no service that answers. With --json too, the
  // command exits with 1 and reports on standard error.
  WriteItem(ini, "远程", "地址服务6", server.Url("/x"));
  const auto none = RunQx({"public-ip", "--json"});
  EXPECT_EQ(none.code, 1);
  EXPECT_NE(none.err.find("no address service"), std::string::npos);
}

}  // namespace
}  // namespace qx
