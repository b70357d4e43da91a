// The new GOM launcher: its record LoginConfig.DB, the parameter folder it names,
// GameList.txt, the copies, the rule folder and the icon of GameLogin.exe.
#include "launcher/new_gom_launcher.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/pe/main_icon.h"
#include "common/pe/resource_tree.h"
#include "common/text/gbk.h"
#include "engine/engine_family.h"
#include "launcher/launcher_icon.h"
#include "launcher/launcher_pages.h"
#include "launcher/launcher_reader.h"
#include "launcher/launcher_writer.h"
#include "launcher/login_record.h"
#include "launcher_fixture.h"
#include "support/pe_maker.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// A record of `size` patterned bytes whose ParamFolderName (2865/21) is `name` (GBK).
std::string Record(std::string_view name, std::size_t size = 3000) {
  // Every byte gets a known value from the pattern (i*7+3)&0xFF. A write that strays outside its
  // field therefore shows up as a mismatch against Record().
  std::string record(size, '\0');
  for (std::size_t i = 0; i < size; ++i) record[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  if (size >= 2886) {
    const std::string gbk = Utf8ToGbk(name);
    record[2865] = static_cast<char>(gbk.size());
    record.replace(2866, 20, gbk + std::string(20 - gbk.size(), '\0'));
  }
  return record;
}

// A text field as the launcher stores it, built by hand.
void PutField(std::string& record, std::size_t offset, std::size_t size, std::string_view gbk) {
  // A text field is one length byte followed by size-1 bytes of text, padded with zeros. For
  // example, offset 50, size 30 and "测试登录器" (10 GBK bytes) give record[50] = 10, text in 51..60,
  // and zeros in 61..79.
  record[offset] = static_cast<char>(gbk.size());
  record.replace(offset + 1, size - 1, std::string(gbk) + std::string(size - 1 - gbk.size(), '\0'));
}

const std::string kParam = "Mir/登录器/登录器参数/abc/我的登录器/";

class NewGomTest : public ::testing::Test {
 protected:
  NewGomTest() {
    page.当前选择目录 = drive.root;
    page.当前登录器 = drive.launcherDir;
    page.选择夹 = kNewGom;
    page.登录器 = test::FullPage();
    drive.drive().Write("Mir/登录器/LoginConfig.DB", Record("abc"));
    drive.drive().Write(kParam + "Config.ini", Utf8ToGbk("[Setup]\r\n游戏光标=old.cur\r\n"));
    for (const char* folder :
         {"登录器皮肤", "登录器参数/abc/我的登录器/游戏启动背景图片", "登录器参数/abc/我的登录器/登录器补丁读取规则"})
      fs::create_directories(drive.Host(std::string("Mir/登录器/") + folder));
  }
  LauncherWriteReport Write() { return WriteLauncherConfiguration(page, context, ui); }
  std::string Launcher(std::string_view name) const { return drive.drive().Read("Mir/登录器/" + std::string(name)); }
  // Every file outside the launcher folder.
  std::map<std::string, std::string> Outside() const {
    auto files = drive.Snapshot();
    // Drops every path under the launcher folder, so comparing two calls proves nothing was
    // written anywhere else.
    std::erase_if(files, [this](const auto& file) { return file.first.starts_with(drive.Host("Mir/登录器/")); });
    return files;
  }

  test::LauncherDrive drive;
  LauncherPages page;
  EngineContext context;
  test::ScriptedUi ui;
};

TEST_F(NewGomTest, OnlyTheFieldBytesChangeAndEveryStepLandsInItsPlace) {
  // A full write of the FullPage values into the pattern record. Success shows up as exactly one
  // notice, "完成".
  const LauncherWriteReport report = Write();
  EXPECT_EQ(ui.notices, std::vector<std::string>{"完成"});
  EXPECT_TRUE(report.Ok());
  std::string expected = Record("abc");
  PutField(expected, 267, 40, Utf8ToGbk("补丁"));
  PutField(expected, 50, 30, Utf8ToGbk("测试登录器"));
  PutField(expected, 2711, 50, Utf8ToGbk("测试[微端]"));
  expected[2762] = 1;
  PutField(expected, 165, 50, "KupT7");
  PutField(expected, 114, 50, "Q3R6");
  expected[390] = 3;
  PutField(expected, 339, 50, Utf8ToGbk("正在加载"));
  expected[411] = 1;
  EXPECT_EQ(Launcher("LoginConfig.DB"), expected);
  // Only the value of 游戏光标 changes: the [Setup] section and the CRLF line ends stay as they were.
  EXPECT_EQ(drive.drive().Read(kParam + "Config.ini"), Utf8ToGbk("[Setup]\r\n游戏光标=D:\\素材\\a.cur\r\n"));
  // The TCP list form: host:port:file followed by a tab, with no line end.
  EXPECT_EQ(Launcher("GameList.txt"), "10.0.0.5:7000:list.txt\t");
  EXPECT_EQ(Launcher("登录器皮肤/a.skin"), "a.skin");
  EXPECT_EQ(drive.drive().Read(kParam + "游戏启动背景图片/游戏背景.BMP"), "bg.bmp");
  // The map list goes into the rule folder under the parameter folder. Its lines are joined by
  // "\r\n" with none at the end.
  EXPECT_EQ(GbkToUtf8(drive.drive().Read(kParam + "登录器补丁读取规则/Map.txt")),
            "D:\\Mir\\补丁\\Map\\0.map\r\nD:\\Mir\\补丁\\Map\\3.map");
  EXPECT_FALSE(fs::exists(drive.Host("Mir/登录器/Map.txt"))) << "the rule folder, not the launcher folder";

  // Reading the launcher folder back must return every written value, so the record layout agrees
  // between writer and reader.
  LauncherPage read;
  ReadLauncherSettings(read, drive.launcherDir, kNewGom);
  for (auto [shown, written] :
       std::vector<std::pair<std::string, std::string>>{{read.补丁目录.text, "补丁"},
                                                        {read.登录器名.text, "测试登录器"},
                                                        {read.微端目录.text, "测试[微端]"},
                                                        {read.登录密码.text, "KupT7"},
                                                        {read.微端密码.text, "Q3R6"},
                                                        {read.多开数量.text, "3"},
                                                        {read.启动文字.text, "正在加载"},
                                                        {read.鼠标光标.text, "D:\\素材\\a.cur"}})
    EXPECT_EQ(shown, written);
  EXPECT_TRUE(read.微端开关.checked && read.默认分辨率.checked);
}

// `size` counts the length byte, so a field of size N holds at most N-1 text bytes. `stored` is
// the length byte expected after the write.
struct TextCase {
  const char* name;
  std::size_t size;
  std::string text;  // UTF-8
  std::size_t stored;
};

class RecordText : public testing::TestWithParam<TextCase> {};

// The text is written at offset 100. The test checks the length byte, the cut GBK text and the
// zero padding, and that bytes before 100 and from 100+size on are unchanged.
TEST_P(RecordText, IsCutAtACharacterAndNeverShiftsTheNextField) {
  const TextCase& c = GetParam();
  std::string record = Record("abc");
  const std::string before = record;
  PutRecordText(record, {100, c.size}, c.text);
  EXPECT_EQ(static_cast<unsigned char>(record[100]), c.stored);
  const std::string gbk = Utf8ToGbk(c.text);
  EXPECT_EQ(record.substr(101, c.stored), gbk.substr(0, c.stored));
  EXPECT_EQ(record.substr(101 + c.stored, c.size - 1 - c.stored), std::string(c.size - 1 - c.stored, '\0'));
  EXPECT_EQ(record.substr(0, 100), before.substr(0, 100));
  EXPECT_EQ(record.substr(100 + c.size), before.substr(100 + c.size));
  EXPECT_EQ(qx::RecordText(record, {100, c.size}), GbkToUtf8(gbk.substr(0, c.stored)));
}

// A 30-byte field holds 29 bytes. Twenty characters are 40 GBK bytes and stop at 28, because a
// 29th byte would split a character. "ab" plus 14 characters is 30 bytes, and byte 29 would be a
// lead byte, so that case also stops at 28. A 21-byte field holds 20 bytes.
INSTANTIATE_TEST_SUITE_P(
    Fields, RecordText,
    testing::Values(TextCase{"Empty", 30, "", 0}, TextCase{"ExactlyNMinusOne", 30, std::string(29, 'a'), 29},
                    TextCase{"ThirtyAsciiBytes", 30, std::string(30, 'b'), 29},
                    TextCase{"TwentyChineseCharactersIn30Bytes", 30,
                             "传奇传奇传奇传奇传奇传奇传奇传奇传奇传奇传奇传奇传奇传奇传奇传奇传奇传奇传奇传奇", 28},
                    TextCase{"LeadByteAtTheCut", 30, "ab传奇传奇传奇传奇传奇传奇传奇", 28},
                    TextCase{"ParamFolderSized", 21, "12345678901234567890x", 20}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The field ends in 0xFF and a lone lead byte. Reading the text and putting it back must leave
// every byte as it was, with no replacement characters.
TEST(RecordText, ATextFieldReadAndWrittenBackKeepsBytesThatAreNotGbk) {
  std::string record = Record("abc");
  const std::string field = "a\xFF\xD6\xD0\x81";  // 0xFF and a lone lead byte at the end
  record.replace(100, 30, std::string(30, '\0'));
  record[100] = static_cast<char>(field.size());
  record.replace(101, field.size(), field);
  const std::string before = record;
  PutRecordText(record, {100, 30}, qx::RecordText(record, {100, 30}));
  EXPECT_EQ(record, before);
}

// Each text maps to a byte from 1 to 8. Values above 8 become 8, and 0, negatives and non-numbers
// become 1.
TEST(ClientCount, IsKeptWithinOneToEight) {
  for (const auto& [text, byte] :
       std::vector<std::pair<const char*, int>>{{"3", 3}, {"300", 8}, {"0", 1}, {"x", 1}, {"-5", 1}, {"8", 8}})
    EXPECT_EQ(ClientCountByte(text), byte) << text;
}

// Only 400 bytes long, so fields at 2711 and 411 lie past the end and read as empty or unchecked.
// The length byte 200 at 50 is larger than the 30-byte field.
TEST(LoginRecordRead, ALengthBeyondTheFieldAndFieldsPastTheEnd) {
  std::string record(400, 'z');
  record[50] = static_cast<char>(200);  // more than the 30-byte field holds
  record[390] = 5;
  LauncherPage page = test::FullPage();
  ReadLoginRecord(record, page);
  // The read is capped at the field's 29 text bytes instead of the length byte's 200.
  EXPECT_EQ(page.登录器名.text, std::string(29, 'z'));
  EXPECT_EQ(page.多开数量.text, "5");
  EXPECT_EQ(page.微端目录.text, "") << "2711 lies past the end";
  EXPECT_FALSE(page.微端开关.checked);
  EXPECT_FALSE(page.默认分辨率.checked) << "411 lies past the end";
  record.resize(420, 'z');
  ReadLoginRecord(record, page);
  // Once the record reaches 420 bytes, byte 411 exists. Any nonzero value there, here 'z', counts
  // as checked.
  EXPECT_TRUE(page.默认分辨率.checked) << "411 is 'z', not zero";
}

struct ParamCase {
  const char* name;
  std::string folderName;  // UTF-8
};

class ParamFolderName : public NewGomTest, public testing::WithParamInterface<ParamCase> {};

// Each unusable name must leave everything outside the launcher folder untouched. The record and
// GameList.txt are still written. The last notice begins with kParamFolderNotice, "完成" never
// appears, and the cursor reads back empty.
TEST_P(ParamFolderName, AnUnusableNameSkipsItsStepsAndNothingLeavesTheLauncherFolder) {
  drive.drive().Write("Mir/登录器/LoginConfig.DB", Record(GetParam().folderName));
  const auto outside = Outside();
  const LauncherWriteReport report = Write();
  EXPECT_EQ(Outside(), outside);
  EXPECT_NE(Launcher("LoginConfig.DB"), Record(GetParam().folderName)) << "the record is written";
  EXPECT_EQ(Launcher("GameList.txt"), "10.0.0.5:7000:list.txt\t") << "the other steps run";
  EXPECT_FALSE(report.Ok());
  ASSERT_FALSE(ui.notices.empty());
  EXPECT_TRUE(ui.notices.back().starts_with(kParamFolderNotice)) << ui.notices.back();
  EXPECT_EQ(std::count(ui.notices.begin(), ui.notices.end(), "完成"), 0);
  LauncherPage read = test::FullPage();
  ReadLauncherSettings(read, drive.launcherDir, kNewGom);
  EXPECT_EQ(read.鼠标光标.text, "") << "the cursor stays at its default";
}

// Empty, parent references, a slash, a drive prefix, a control character and "..": each must be
// refused.
INSTANTIATE_TEST_SUITE_P(Names, ParamFolderName,
                         testing::Values(ParamCase{"Empty", ""}, ParamCase{"Parents", "..\\..\\x"},
                                         ParamCase{"Slash", "a/b"}, ParamCase{"Drive", "C:x"},
                                         ParamCase{"Control", "a\tb"}, ParamCase{"DotDot", ".."}),
                         [](const testing::TestParamInfo<ParamCase>& info) { return std::string(info.param.name); });

TEST_F(NewGomTest, PlainParamFolderNameIsUsed) {
  // A plain name becomes a backslash path relative to the launcher folder, ending in a backslash.
  // A name with ".." yields no folder at all.
  EXPECT_EQ(ParamFolderOf("abc"), "登录器参数\\abc\\我的登录器\\");
  EXPECT_EQ(ParamFolderOf("..\\..\\x"), std::nullopt);
}

struct ListCase {
  const char* name;
  bool tcp;
  std::string defaultList, backupList, line;
};

class GameList : public testing::TestWithParam<ListCase> {};

// GameListText builds the single line written to GameList.txt from the TCP switch and the two list
// addresses.
TEST_P(GameList, IsOneLineWithoutLineEnd) {
  LauncherPage page;
  page.TCP列表.checked = GetParam().tcp;
  page.默认列表.text = GetParam().defaultList;
  page.备用列表.text = GetParam().backupList;
  EXPECT_EQ(GameListText(page), GetParam().line);
}

// With TCP on, each address that splits into host, port and file becomes host:port:file. The
// pieces are joined by a tab, and any address that does not split is left out. With TCP off, both
// addresses are kept as given, followed by a tab and "1".
INSTANTIATE_TEST_SUITE_P(Lists, GameList,
                         testing::Values(ListCase{"BothSplit", true, "http://1.2.3.4:80/a/x.txt",
                                                  "https://b.cn:81/y.txt", "1.2.3.4:80:x.txt\tb.cn:81:y.txt"},
                                         ListCase{"OnlyTheBackup", true, "x.txt", "http://b:81/y.txt", "b:81:y.txt"},
                                         ListCase{"Neither", true, "x.txt", "http://IP:端口/列表.txt", ""},
                                         ListCase{"TcpOff", false, "http://a/x.txt", "http://b/列表.txt",
                                                  "http://a/x.txt\thttp://b/列表.txt\t1"}),
                         [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(NewGomTest, GameListIsWrittenInGbk) {
  page.登录器.TCP列表.checked = false;
  Write();
  // The raw addresses contain Chinese text, so this checks that the file bytes are GBK.
  EXPECT_EQ(Launcher("GameList.txt"), Utf8ToGbk("http://10.0.0.5:7000/a/list.txt\thttp://IP:端口/列表.txt\t1"));
}

TEST_F(NewGomTest, AMissingOrShortRecordRefusesEverything) {
  // No record, then a record one byte short of the 2886 that the parameter-folder name needs. Both
  // must be refused with one notice and an unchanged drive.
  for (const std::string& record : {std::string(), Record("abc", 2885)}) {
    fs::remove(drive.Host("Mir/登录器/LoginConfig.DB"));
    if (!record.empty()) drive.drive().Write("Mir/登录器/LoginConfig.DB", record);
    const auto before = drive.Snapshot();
    ui.notices.clear();
    EXPECT_TRUE(Write().refused);
    EXPECT_EQ(ui.notices, std::vector<std::string>{std::string(kLoginRecordIncompleteNotice)});
    EXPECT_EQ(drive.Snapshot(), before);
  }
}

TEST_F(NewGomTest, AnUnwritableRecordStopsEverythingAfterIt) {
  // A read-only record makes the first write fail. Map listing, client editing and an empty patch
  // folder would each add a notice if their steps ran. The single busy notice therefore proves
  // that nothing after the record ran.
  fs::permissions(drive.Host("Mir/登录器/LoginConfig.DB"), fs::perms::owner_read);
  // Steps that would only report a notice later never run either.
  page.登录器.遍历MAP.checked = true;
  page.登录器.修改文件客户端.checked = true;
  page.登录器.补丁目录.text.clear();
  const auto before = drive.Snapshot();
  EXPECT_FALSE(Write().Ok());
  EXPECT_EQ(ui.notices, std::vector<std::string>{std::string(kLoginRecordBusyNotice)});
  EXPECT_EQ(drive.Snapshot(), before);
}

TEST_F(NewGomTest, AnEmptyParamFolderNameReadsTheCursorWhereWindowsFindsIt) {
  std::string record = Record("");
  drive.drive().Write("Mir/登录器/LoginConfig.DB", record);
  drive.drive().Write("Mir/登录器/登录器参数/我的登录器/Config.ini", Utf8ToGbk("[Setup]\r\n游戏光标=empty.cur\r\n"));
  ReadNewGomLauncher(page.登录器, drive.launcherDir);
  EXPECT_EQ(page.登录器.鼠标光标.text, "empty.cur");
}

// The failures are listed as backslash paths relative to the launcher folder. The skin folder
// stays missing.
TEST_F(NewGomTest, MissingTargetFoldersAreReportedNotMade) {
  fs::remove_all(drive.Host("Mir/登录器/登录器皮肤"));
  fs::remove_all(drive.Host(kParam + "游戏启动背景图片"));
  const LauncherWriteReport report = Write();
  EXPECT_EQ(report.failed, (std::vector<std::string>{"登录器皮肤\\a.skin",
                                                     "登录器参数\\abc\\我的登录器\\游戏启动背景图片\\游戏背景.BMP"}));
  EXPECT_FALSE(fs::exists(drive.Host("Mir/登录器/登录器皮肤")));
  EXPECT_TRUE(ui.notices.back().starts_with("以下文件无法写入")) << ui.notices.back();
}

// The icon step: GameLogin.exe made by the tests' PE maker, the icon a real .ico.
class NewGomIcon : public NewGomTest {
 protected:
  // The icon option is turned on, with a real .ico under 素材 and a PE-maker GameLogin.exe in the
  // launcher folder.
  NewGomIcon() {
    page.登录器.新GOM修改图标.checked = true;
    drive.drive().Write("素材/new.ico", icon);
    page.登录器.LOGO.text = "D:\\素材\\new.ico";
    drive.drive().Write("Mir/登录器/GameLogin.exe", exe);
  }
  const std::string icon = test::MakeIcoFile({{32, 0xFF336699}});
  const std::string exe = test::MakePeFile({test::MakeLauncherResources(1033), false, true});
};

// The first run copies the untouched executable to GameLogin.BF.exe and then puts the new icon in.
// The second run must not overwrite that backup with the iconed file.
TEST_F(NewGomIcon, BacksUpOnceAndPutsTheIconIn) {
  Write();
  EXPECT_EQ(ui.notices, std::vector<std::string>{"完成"});
  EXPECT_EQ(Launcher("GameLogin.BF.exe"), exe);
  const auto resources = ReadResourceTree(Launcher("GameLogin.exe"));
  ASSERT_TRUE(resources);
  EXPECT_EQ(IconGroupFile(*resources), icon);
  Write();
  EXPECT_EQ(Launcher("GameLogin.BF.exe"), exe) << "the second run keeps the first backup";
  EXPECT_EQ(IconGroupFile(*ReadResourceTree(Launcher("GameLogin.exe"))), icon);
}

TEST_F(NewGomIcon, RefusedInputLeavesTheExecutableAlone) {
  struct Case {
    const char* name;
    std::string icon, exe, notice;
  };
  // A PNG signature under an .ico name, an executable cut at 0x500 bytes, and a file that only
  // starts with "MZ". Each gives one notice, no backup, and an executable left byte for byte.
  const std::vector<Case> cases = {
      {"renamed png", "\x89PNG\r\n\x1a\n", exe, "不是有效的图标文件：D:\\素材\\new.ico"},
      {"truncated exe", icon, exe.substr(0, 0x500),
       std::string(kNotAnExecutableNotice) + "D:\\Mir\\登录器\\GameLogin.exe"},
      {"not PE", icon, "MZ not really", std::string(kNotAnExecutableNotice) + "D:\\Mir\\登录器\\GameLogin.exe"}};
  for (const Case& c : cases) {
    drive.drive().Write("素材/new.ico", c.icon);
    drive.drive().Write("Mir/登录器/GameLogin.exe", c.exe);
    ui.notices.clear();
    EXPECT_FALSE(Write().Ok()) << c.name;
    EXPECT_EQ(Launcher("GameLogin.exe"), c.exe) << c.name;
    EXPECT_FALSE(fs::exists(drive.Host("Mir/登录器/GameLogin.BF.exe"))) << c.name;
    EXPECT_EQ(ui.notices, std::vector<std::string>{c.notice}) << c.name;
  }
}

TEST_F(NewGomIcon, AReadOnlyExecutableIsNamedAndUntouched) {
  // The executable cannot be written. It is named in `failed` and in the notice, and keeps its
  // bytes.
  fs::permissions(drive.Host("Mir/登录器/GameLogin.exe"), fs::perms::owner_read);
  EXPECT_EQ(Write().failed, std::vector<std::string>{"GameLogin.exe"});
  EXPECT_EQ(Launcher("GameLogin.exe"), exe);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"以下文件无法写入：GameLogin.exe"});
}

TEST_F(NewGomIcon, AFailedBackupStopsTheIconStep) {
  // a link into a folder that does not exist: no backup yet, and none can be made
  fs::create_symlink("没有/GameLogin.BF.exe", drive.Host("Mir/登录器/GameLogin.BF.exe"));
  EXPECT_EQ(Write().failed, std::vector<std::string>{"GameLogin.BF.exe"});
  EXPECT_EQ(Launcher("GameLogin.exe"), exe);
}

}  // namespace
}  // namespace qx
