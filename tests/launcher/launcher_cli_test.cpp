// qx launcher: read, write, quick-fill, maps, resources.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/json/json_reader.h"
#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "launcher_fixture.h"
#include "support/pe_maker.h"
#include "support/run_cli.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using test::RunQx;

// Each test gets a fresh LauncherDrive, because gtest builds a new fixture object per test. The
// CLI is given both drive-form paths (D:\Mir\...) and host paths from drive.Host.
class LauncherCli : public ::testing::Test {
 protected:
  // Every call overwrites the same page.json at the drive root and returns its host path for
  // --page.
  std::string PageFile(const std::string& json) const {
    drive.drive().Write("page.json", json);
    return drive.Host("page.json");
  }
  std::string Item(const char* key, const char* file = "Mir/登录器/Config.ini") {
    return ReadItem(drive.Host(file), "Setup", key, "<none>");
  }
  test::LauncherDrive drive;
};

TEST_F(LauncherCli, ReadPrintsThePageAsAPageFile) {
  drive.WriteLauncherFile("Config.ini", "[Setup]\r\n快捷方式=名字\r\n");
  // The family is given here by name and below by number. --json makes the output one JSON object
  // keyed by control name.
  const test::CliResult result = RunQx({"--json", "launcher", "read", "D:\\Mir\\登录器", "--family", "GEE系"});
  ASSERT_EQ(result.code, 0) << result.err;
  const std::optional<JsonValue> json = ReadJson(result.out);
  ASSERT_TRUE(json);
  ASSERT_NE(json->Member("引擎_登录器_登录器名"), nullptr);
  EXPECT_EQ(json->Member("引擎_登录器_登录器名")->text, "名字");
  // Config.ini only holds 快捷方式, yet read still reports the password KupT7 and 关闭所有游戏 on. Controls
  // the file lacks therefore still come back with a value.
  EXPECT_EQ(json->Member("引擎_登录器_登录密码")->text, "KupT7");
  EXPECT_TRUE(json->Member("引擎_登录器_关闭所有游戏")->boolean);
  const test::CliResult text = RunQx({"launcher", "read", drive.Host("Mir/登录器"), "--family", "0"});
  // Without --json, each control prints as "name = value" on its own line.
  EXPECT_NE(text.out.find("引擎_登录器_登录器名 = 名字\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("引擎_登录器_多开数量 = 1\n"), std::string::npos);
}

TEST_F(LauncherCli, ReadRefusals) {
  // A missing launcher folder exits 1, while an unknown family number exits 2.
  EXPECT_EQ(RunQx({"launcher", "read", "D:\\Mir\\无", "--family", "1"}).code, 1);
  EXPECT_EQ(RunQx({"launcher", "read", "D:\\Mir\\登录器", "--family", "7"}).code, 2);
}

TEST_F(LauncherCli, ReadPrepareListsTheBackupMaterial) {
  test::TempDir tool;
  tool.Write("登录器备份/a.ico", "");
  tool.Write("登录器备份/默认列表.TXT", "http://a/1.txt\n");
  // QX_TOOL_DIR points the run at a temporary tool folder. It is unset right after the run so
  // later tests do not inherit it.
  setenv("QX_TOOL_DIR", tool.path().c_str(), 1);
  const test::CliResult result = RunQx({"--json", "launcher", "read", "D:\\Mir\\登录器", "--family", "1", "--prepare"});
  unsetenv("QX_TOOL_DIR");
  ASSERT_EQ(result.code, 0) << result.err;
  const std::optional<JsonValue> json = ReadJson(result.out);
  // With --prepare the JSON splits into "items" (the listed material) and "page".
  ASSERT_TRUE(json && json->Member("items") && json->Member("page"));
  const JsonValue* logo = json->Member("items")->Member("引擎_登录器_LOGO");
  ASSERT_TRUE(logo);
  ASSERT_EQ(logo->items.size(), 1u);
  EXPECT_EQ(logo->items[0].text, tool.path() + "/登录器备份/a.ico") << "a host folder outside every drive";
  EXPECT_EQ(json->Member("items")->Member("引擎_登录器_默认列表")->items[0].text, "http://a/1.txt");
  EXPECT_EQ(tool.Read("登录器备份/默认列表.TXT"), "http://a/1.txt");
}

// Writes a page with an out-of-range count and a patch folder. The JSON report lists each written,
// deleted and failed file plus the notices.
TEST_F(LauncherCli, WriteFromAPageFile) {
  const std::string page =
      PageFile(R"({"引擎_登录器_补丁目录":"补丁","引擎_登录器_登录器名":"名","引擎_登录器_多开数量":"12",)"
               R"("引擎_登录器_默认列表":"http://a/1.txt","引擎_登录器_遍历MAP":true})");
  const test::CliResult result =
      RunQx({"--json", "launcher", "write", "D:\\Mir\\登录器", "--family", "0", "--page", page, "--root", "D:\\Mir"});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.out,
            "{\"folder\":\"D:\\\\Mir\\\\登录器\\\\\",\"written\":[\"Config.ini\",\"Map.txt\"],\"deleted\":[],\"failed\":[],"
            "\"notices\":[\"完成\"],\"ok\":true}\n");
  EXPECT_EQ(Item("多开数量"), "8") << "a typed count stays within 1 to 8";
  EXPECT_EQ(Item("ResourcesDir"), "补丁");
  EXPECT_EQ(drive.ReadLauncherFile("Map.txt"), "D:\\16周年\\补丁\\Map\\0.map\r\nD:\\16周年\\补丁\\Map\\3.map");
}

TEST_F(LauncherCli, WriteFailuresAndRefusalsExitOne) {
  const std::string page = PageFile(R"({"引擎_登录器_登录器名":"名"})");
  drive.WriteLauncherFile("Config.ini", "");
  // Making Config.ini owner-read-only forces the write to fail. The run then exits 1, prints
  // FAILED with the full path and a notice naming the file, and omits 完成.
  fs::permissions(drive.Host("Mir/登录器/Config.ini"), fs::perms::owner_read, fs::perm_options::replace);
  const test::CliResult readOnly = RunQx({"launcher", "write", "D:\\Mir\\登录器", "--family", "1", "--page", page});
  EXPECT_EQ(readOnly.code, 1);
  EXPECT_NE(readOnly.out.find("FAILED D:\\Mir\\登录器\\Config.ini"), std::string::npos) << readOnly.out;
  EXPECT_NE(readOnly.out.find("以下文件无法写入：Config.ini"), std::string::npos);
  EXPECT_EQ(readOnly.out.find("完成"), std::string::npos);

  // A 宏图 account holding ".." is refused before writing, which also exits 1.
  const std::string hongTu = PageFile(R"({"引擎_登录器_宏图":true,"引擎_登录器_宏图账号":"..\\x"})");
  EXPECT_EQ(RunQx({"launcher", "write", "D:\\Mir\\登录器", "--family", "0", "--page", hongTu}).code, 1);
  EXPECT_EQ(RunQx({"launcher", "write", "D:\\Mir\\没有", "--family", "0", "--page", page}).code, 1);
  // A missing launcher folder is refused, not created.
  EXPECT_FALSE(fs::exists(drive.Host("Mir/没有")));
  // Family 2 needs LoginConfig.DB, which LauncherDrive does not create.
  EXPECT_EQ(RunQx({"launcher", "write", "D:\\Mir\\登录器", "--family", "2", "--page", page}).code, 1)
      << "no LoginConfig.DB";
}

// Unknown control names and a check given a string are both reported on stderr. Config.ini is
// checked afterwards because the fixture never creates it, so its absence proves nothing was
// written.
TEST_F(LauncherCli, APageFileWithUnknownControlsIsRefused) {
  const std::string page =
      PageFile(R"({"引擎_登录器_登录器名":"名","引擎_登录器_不存在":"x","引擎_登录器_TCP列表":"yes"})");
  const test::CliResult result = RunQx({"launcher", "write", "D:\\Mir\\登录器", "--family", "1", "--page", page});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("unknown controls: 引擎_登录器_不存在"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("引擎_登录器_TCP列表 (a check takes true or false)"), std::string::npos);
  EXPECT_FALSE(fs::exists(drive.Host("Mir/登录器/Config.ini")));
}

TEST_F(LauncherCli, QuickFill) {
  // The server's Config.ini is GBK with GameName 热血传奇12区.
  drive.drive().Write("Mir/Config.ini", Utf8ToGbk("[GameConf]\r\nGameName=热血传奇12区\r\n"));
  const std::string page = PageFile(R"({"引擎_登录器_默认列表":"http://list.example/list.txt"})");
  const test::CliResult result =
      RunQx({"launcher", "quick-fill", "D:\\Mir", "--page", page, "-o", drive.Host("filled.json")});
  ASSERT_EQ(result.code, 0) << result.err;
  // Output is "name: old -> new" per changed control. The trailing 12区 is dropped from the name,
  // the micro-client folder becomes name plus [微端], and the list file name becomes the name plus
  // .txt.
  EXPECT_EQ(result.out,
            "引擎_登录器_登录器名:  -> 热血传奇\n引擎_登录器_微端目录:  -> 热血传奇[微端]\n"
            "引擎_登录器_默认列表: http://list.example/list.txt -> http://list.example/热血传奇.txt\n");
  EXPECT_NE(drive.drive().Read("filled.json").find("\"引擎_登录器_登录器名\":\"热血传奇\""), std::string::npos);
  // With an empty server Config.ini there is no name to derive, so quick-fill exits 1.
  drive.drive().Write("Mir/Config.ini", "");
  const test::CliResult none = RunQx({"launcher", "quick-fill", "D:\\Mir", "--page", page});
  EXPECT_EQ(none.code, 1);
  EXPECT_NE(none.err.find("获取不到版本名字"), std::string::npos);
}

TEST_F(LauncherCli, MapsAndResources) {
  // data.txt starts with an old E: path, which resources rewrites under client\patch\Data.
  drive.WriteLauncherFile("data.txt", "E:\\old\\Data\\a.wil\r\n");
  const test::CliResult maps =
      RunQx({"launcher", "maps", "D:\\Mir", "--client", "D:\\客户端", "--patch", "补丁", "--to", "D:\\Mir\\登录器"});
  ASSERT_EQ(maps.code, 0) << maps.err;
  EXPECT_EQ(maps.out, "wrote D:\\Mir\\登录器\\Map.txt\n");
  const test::CliResult resources = RunQx({"--json", "launcher", "resources", "--client", "D:\\客户端", "--patch",
                                           "补丁", "--to", "D:\\Mir\\登录器", "--form", "gom"});
  ASSERT_EQ(resources.code, 0) << resources.err;
  EXPECT_NE(resources.out.find("\"written\":[\"data.txt\"]"), std::string::npos) << resources.out;
  EXPECT_EQ(drive.ReadLauncherFile("data.txt"), "D:\\客户端\\补丁\\Data\\a.wil\r\n");
  // A comment line holding bytes that are not GBK is written back as it was.
  drive.WriteLauncherFile("data.txt", GbkToUtf8("; \xFF\xFF old \x81\r\nE:\\old\\Data\\a.wil\r\n"));
  ASSERT_EQ(RunQx({"launcher", "resources", "--client", "D:\\客户端", "--patch", "补丁", "--to", "D:\\Mir\\登录器",
                   "--form", "gom"})
                .code,
            0);
  // Compared as raw bytes: the non-GBK comment line keeps its bytes, and only the path line is
  // re-encoded.
  EXPECT_EQ(drive.drive().Read("Mir/登录器/data.txt"),
            "; \xFF\xFF old \x81\r\n" + Utf8ToGbk("D:\\客户端\\补丁\\Data\\a.wil\r\n"));
  // A run with an empty patch folder or an unknown --form is a usage error and exits 2.
  EXPECT_EQ(RunQx({"launcher", "resources", "--patch", "", "--to", "D:\\Mir\\登录器", "--form", "gee"}).code, 2);
  EXPECT_EQ(RunQx({"launcher", "resources", "--patch", "p", "--to", "D:\\Mir\\登录器", "--form", "xx"}).code, 2);
  // With the server's Map folder gone, maps still exits 0 but reports that nothing was written.
  fs::remove_all(drive.Host("Mir/Mir200/Map"));
  const test::CliResult noMaps = RunQx({"launcher", "maps", "D:\\Mir", "--patch", "补丁", "--to", "D:\\Mir\\登录器"});
  EXPECT_EQ(noMaps.code, 0);
  EXPECT_NE(noMaps.out.find("nothing written"), std::string::npos);
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

// qx launcher read|write --family 2, qx launcher icon, qx pe resources.
class NewGomCli : public ::testing::Test {
 protected:
  // Members are built in declaration order (drive, exe, icon) before this body runs, so exe and
  // icon are ready here.
  NewGomCli() {
    // A 2886-byte record of zeros with the count 3 at offset 2865, followed by the bytes abc. abc
    // is also the name of the folder 登录器参数/abc/我的登录器 created next.
    std::string record(2886, '\0');
    record[2865] = 3;
    record.replace(2866, 3, "abc");
    drive.drive().Write("Mir/登录器/LoginConfig.DB", record);
    fs::create_directories(drive.Host("Mir/登录器/登录器参数/abc/我的登录器"));
    drive.drive().Write("Mir/登录器/GameLogin.exe", exe);
    drive.drive().Write("素材/new.ico", icon);
  }
  test::LauncherDrive drive;
  const std::string exe = test::MakePeFile({test::MakeLauncherResources(), false, true});
  const std::string icon = test::MakeIcoFile({{16, 0xFF00AA00}});
};

// Writes with family 2, then reads back with the family name 新GOM; the three values must
// round-trip through LoginConfig.DB.
TEST_F(NewGomCli, WriteThenReadTheRecord) {
  drive.drive().Write("page.json", R"({"引擎_登录器_登录器名": "新名字", "引擎_登录器_多开数量": "5",
                                        "引擎_登录器_鼠标光标": "a.cur"})");
  const test::CliResult write =
      RunQx({"launcher", "write", "D:\\Mir\\登录器", "--family", "2", "--page", drive.Host("page.json")});
  EXPECT_EQ(write.code, 0) << write.out << write.err;
  const test::CliResult read = RunQx({"--json", "launcher", "read", "D:\\Mir\\登录器", "--family", "新GOM"});
  ASSERT_EQ(read.code, 0) << read.err;
  const std::optional<JsonValue> json = ReadJson(read.out);
  ASSERT_TRUE(json);
  EXPECT_EQ(json->Member("引擎_登录器_登录器名")->text, "新名字");
  EXPECT_EQ(json->Member("引擎_登录器_多开数量")->text, "5");
  EXPECT_EQ(json->Member("引擎_登录器_鼠标光标")->text, "a.cur");
}

TEST_F(NewGomCli, AShortRecordIsRefusedWithExitOne) {
  // Overwriting the fixture's record with five bytes makes the write refuse. The notice goes to
  // stdout with exit 1.
  drive.drive().Write("Mir/登录器/LoginConfig.DB", "short");
  drive.drive().Write("page.json", "{}");
  const test::CliResult write =
      RunQx({"launcher", "write", "D:\\Mir\\登录器", "--family", "2", "--page", drive.Host("page.json")});
  EXPECT_EQ(write.code, 1);
  EXPECT_NE(write.out.find("LoginConfig.DB 缺失或不完整，未写入"), std::string::npos) << write.out;
}

TEST_F(NewGomCli, IconAndResources) {
  const test::CliResult icon = RunQx({"launcher", "icon", "D:\\Mir\\登录器", drive.Host("素材/new.ico")});
  EXPECT_EQ(icon.code, 0) << icon.out << icon.err;
  // The icon command keeps a backup GameLogin.BF.exe holding the original executable bytes.
  EXPECT_EQ(drive.drive().Read("Mir/登录器/GameLogin.BF.exe"), exe);
  const test::CliResult listing = RunQx({"pe", "resources", drive.Host("Mir/登录器/GameLogin.exe")});
  ASSERT_EQ(listing.code, 0) << listing.err;
  // Listing lines are tab-separated, starting with type, name and language; the test matches only
  // this prefix of each line.
  EXPECT_NE(listing.out.find("14\tMAINICON\t2052\t20\t"), std::string::npos) << listing.out;
  EXPECT_NE(listing.out.find("10\tCONFIG\t2052\t17\t"), std::string::npos) << listing.out;

  // An executable given as the icon is refused with exit 1. Likewise, pe resources on an .ico file
  // exits 1.
  const test::CliResult notIcon =
      RunQx({"launcher", "icon", "D:\\Mir\\登录器", drive.Host("Mir/登录器/GameLogin.exe")});
  EXPECT_EQ(notIcon.code, 1);
  EXPECT_NE(notIcon.out.find("不是有效的图标文件"), std::string::npos) << notIcon.out;
  EXPECT_EQ(RunQx({"pe", "resources", drive.Host("素材/new.ico")}).code, 1);
}

}  // namespace
}  // namespace qx
