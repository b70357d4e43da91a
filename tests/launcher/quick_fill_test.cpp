// Quick fill from the zone name, and the list address parts.
#include "launcher/quick_fill.h"

#include <gtest/gtest.h>

#include "common/text/gbk.h"
#include "launcher/brand_blocks.h"
#include "launcher/launcher_pages.h"
#include "launcher/list_address.h"
#include "launcher_fixture.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

// GameName 热血传奇12区 loses its zone mark "12区". The rest fills the launcher name and the client
// folder with "[微端]". It also replaces the file name of both list addresses, keeping the
// extension.
TEST(QuickFill, NameClientFolderAndListsFromTheZoneName) {
  test::LauncherDrive drive;
  drive.drive().Write("Mir/Config.ini", Utf8ToGbk("[GameConf]\r\nGameName=热血传奇12区\r\n"));
  LauncherPages page;
  page.当前选择目录 = drive.root;
  page.登录器.默认列表.text = "http://IP:端口/列表.txt";
  page.登录器.备用列表.text = "http://list.example/list/LIST.txt";
  test::ScriptedUi ui;
  QuickFill(page, {}, ui);
  EXPECT_TRUE(ui.notices.empty());
  EXPECT_EQ(page.登录器.登录器名.text, "热血传奇");
  EXPECT_EQ(page.登录器.微端目录.text, "热血传奇[微端]");
  EXPECT_EQ(page.登录器.默认列表.text, "http://IP:端口/热血传奇.txt");
  EXPECT_EQ(page.登录器.备用列表.text, "http://list.example/list/热血传奇.txt") << "host and folders stay";
}

// With no 当前选择目录, QuickFill returns without a notice. Then an empty Config.ini, an empty GameName
// and a name that is only a zone mark each give the notice "获取不到版本名字" and leave the fields as they
// were.
TEST(QuickFill, WithoutAZoneNameNothingChanges) {
  test::LauncherDrive drive;
  LauncherPages page;
  page.登录器 = test::FullPage();
  const LauncherPage before = page.登录器;
  test::ScriptedUi ui;
  QuickFill(page, {}, ui);  // no ServerRoot: nothing at all
  EXPECT_TRUE(ui.notices.empty());
  page.当前选择目录 = drive.root;
  for (const char* config : {"", "[GameConf]\r\nGameName=\r\n", "[GameConf]\r\nGameName=12区\r\n"}) {
    drive.drive().Write("Mir/Config.ini", Utf8ToGbk(config));
    ui.notices.clear();
    QuickFill(page, {}, ui);
    EXPECT_EQ(ui.notices, std::vector<std::string>{"获取不到版本名字"}) << config;
    EXPECT_EQ(page.登录器.登录器名.text, before.登录器名.text);
    EXPECT_EQ(page.登录器.默认列表.text, before.默认列表.text);
  }
}

// Digits or a Chinese numeral followed by 区 are removed wherever they appear: "1区传奇2区" gives "传奇".
// "7号" is removed only at the end, so "传奇7号区" keeps its final 区.
TEST(QuickFill, ZoneMarks) {
  const std::pair<const char*, const char*> cases[] = {{"热血传奇12区", "热血传奇"}, {"传奇三区", "传奇"},
                                                       {"传奇7号", "传奇"},          {"传奇7号区", "传奇区"},
                                                       {"1区传奇2区", "传奇"},       {"传奇", "传奇"}};
  for (const auto& [zone, name] : cases) EXPECT_EQ(WithoutZoneMark(zone), name) << zone;
}

// The part of the last path element before its first dot is replaced, and the rest from that dot
// is kept. A trailing slash, an empty address or a bare host leaves the address unchanged. The
// query case shows the old name replaced in the query too.
TEST(QuickFill, OnlyTheLastElementsNameIsReplaced) {
  const std::pair<const char*, const char*> cases[] = {{"http://list.example/list.txt", "http://list.example/名.txt"},
                                                       {"http://a.example/dir/", "http://a.example/dir/"},
                                                       {"", ""},
                                                       {"http://list.example", "http://list.example"},
                                                       {"D:\\列表\\列表.txt", "D:\\列表\\名.txt"},
                                                       {"list.v2.txt", "名.txt"},
                                                       {"http://h/ab.txt?ab", "http://h/名.txt?名"}};
  for (const auto& [address, renamed] : cases) EXPECT_EQ(RenamedListAddress(address, "名"), renamed) << address;
}

// Only http or https, in any case, with a host, a port and a file name gives parts. A port written
// as text, a missing port, a missing file and other schemes all give nothing.
TEST(ListAddress, SplitsHostPortAndFile) {
  const auto parts = SplitListAddress("http://10.0.0.5:7000/a/list.txt");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->host, "10.0.0.5");
  EXPECT_EQ(parts->port, "7000");
  EXPECT_EQ(parts->file, "list.txt");
  const auto secure = SplitListAddress("HTTPS://list-1.example:80/列表.txt");
  ASSERT_TRUE(secure);
  EXPECT_EQ(secure->host, "list-1.example");
  EXPECT_EQ(secure->file, "列表.txt");
  for (const char* address :
       {"http://IP:端口/列表.txt", "list.txt", "", "http://host/list.txt", "http://h:1/", "ftp://h:1/a"})
    EXPECT_FALSE(SplitListAddress(address)) << address;
}

// Only the scheme at the very start is replaced, in any case; "http" inside the host or the file
// stays. A scheme with a space, or an empty one, leaves the address as it is.
TEST(TcpScheme, OnlyALeadingSchemeBecomesTcp) {
  EXPECT_EQ(TcpSchemeAddress("http://http.example/http.txt"), "tcp://http.example/http.txt");
  EXPECT_EQ(TcpSchemeAddress("HTTPS://x/y"), "tcp://x/y");
  EXPECT_EQ(TcpSchemeAddress("list.txt"), "list.txt");
  EXPECT_EQ(TcpSchemeAddress("a b://x"), "a b://x");
  EXPECT_EQ(TcpSchemeAddress("://x"), "://x");
}

}  // namespace
}  // namespace qx
