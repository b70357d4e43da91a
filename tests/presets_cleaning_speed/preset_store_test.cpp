// The preset mechanics every kind shares: names, listing, the save dialog, loading.
#include "engine/preset_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// A tool folder with its preset folder.
struct ToolFolder {
  // Each ToolFolder has its own temporary directory, so every one starts with no preset folder.
  test::TempDir dir;
  std::string presets() const { return dir / "预设配置"; }
  // The default bytes are just a section header. Calls on a fresh folder rely on TempDir::Write
  // making the preset folder.
  void Add(const std::string& file, std::string_view bytes = "[引擎配置]\r\n") const {
    dir.Write("预设配置/" + file, bytes);
  }
  PresetStore Store(PresetKind kind) const { return PresetStore(dir.path(), kind); }
};

// FileOf joins the root, the preset folder and "name.<kind name>预设" with backslashes, even when
// the root is written with slashes: "区一" as engine gives "/t/QX\\预设配置\\区一.引擎预设".
TEST(PresetKinds, NamesAndFiles) {
  const struct {
    PresetKind kind;
    const char* name;
    const char* word;
  } kinds[] = {{PresetKind::kEngine, "引擎", "engine"},
               {PresetKind::kLauncher, "登录器", "launcher"},
               {PresetKind::kMicroClient, "微端", "microclient"},
               {PresetKind::kAssistant, "内挂", "assistant"}};
  for (const auto& k : kinds) {
    EXPECT_EQ(PresetKindName(k.kind), k.name);
    EXPECT_EQ(ParsePresetKind(k.name), k.kind);
    EXPECT_EQ(ParsePresetKind(k.word), k.kind);
    EXPECT_EQ(PresetStore("/t/QX", k.kind).FileOf("区一"), std::string("/t/QX\\预设配置\\区一.") + k.name + "预设");
  }
  // Only the bare name or word parses; the suffix form and an empty string give no kind.
  EXPECT_EQ(ParsePresetKind("引擎预设"), std::nullopt);
  EXPECT_EQ(ParsePresetKind(""), std::nullopt);
}

// Dots and spaces inside a name pass. Separators, "..", a drive prefix, wildcards, "|" and line
// breaks are unsafe, and "..\\默认" counts as unsafe, not built-in.
TEST(PresetNames, WhatASaveAccepts) {
  const std::pair<const char*, PresetNameCheck> cases[] = {
      {"GEE", PresetNameCheck::kOk},
      {"新GOM 一区", PresetNameCheck::kOk},
      {"a.b", PresetNameCheck::kOk},
      {"", PresetNameCheck::kEmpty},
      {"默认", PresetNameCheck::kBuiltIn},
      {"..\\默认", PresetNameCheck::kUnsafe},
      {"..\\..\\QX", PresetNameCheck::kUnsafe},
      {"../x", PresetNameCheck::kUnsafe},
      {"a/b", PresetNameCheck::kUnsafe},
      {"a\\b", PresetNameCheck::kUnsafe},
      {"..", PresetNameCheck::kUnsafe},
      {"C:x", PresetNameCheck::kUnsafe},
      {"a*", PresetNameCheck::kUnsafe},
      {"a|b", PresetNameCheck::kUnsafe},
      {"a\r\nb", PresetNameCheck::kUnsafe},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(CheckPresetName(name), expected) << name;
}

// The built-in name comes first, and only once, even when a file of that name exists. Only the
// kind suffix is stripped, so "b.c" keeps its dot. Other kinds, ".bak" files, a bare suffix,
// folders and files in subfolders are skipped.
TEST(PresetList, BuiltInFirstAndOnceThenTheFolderInFileSystemOrder) {
  ToolFolder tool;
  for (const char* name : {"默认", "GEE", "新GOM", "区三", "b.c", "z"}) tool.Add(std::string(name) + ".引擎预设");
  tool.Add("GOM.登录器预设");
  tool.Add("x.引擎预设.bak");
  tool.Add(".引擎预设");
  fs::create_directories(tool.presets() + "/子目录.引擎预设");
  tool.dir.Write("预设配置/下级/深.引擎预设", "");

  // The file system's name order: letters as upper case, then the Chinese names by code point.
  EXPECT_EQ(tool.Store(PresetKind::kEngine).List(),
            (std::vector<std::string>{"默认", "b.c", "GEE", "z", "区三", "新GOM"}));
}

TEST(PresetList, EveryKindListsOnlyItsOwnFiles) {
  ToolFolder tool;
  tool.Add("A.引擎预设");
  tool.Add("B.登录器预设");
  tool.Add("C.微端预设");
  tool.Add("D.内挂预设");
  tool.Add("默认.内挂预设");
  EXPECT_EQ(tool.Store(PresetKind::kEngine).List(), (std::vector<std::string>{"默认", "A"}));
  EXPECT_EQ(tool.Store(PresetKind::kLauncher).List(), (std::vector<std::string>{"默认", "B"}));
  EXPECT_EQ(tool.Store(PresetKind::kMicroClient).List(), (std::vector<std::string>{"默认", "C"}));
  // The assistant kind has no built-in preset: no "默认" item of its own.
  const auto assistant = tool.Store(PresetKind::kAssistant).List();
  // Without a built-in item, "默认.内挂预设" is an ordinary file, so only the set of names is checked.
  EXPECT_EQ(std::set<std::string>(assistant.begin(), assistant.end()), (std::set<std::string>{"D", "默认"}));
}

// With no preset folder, kinds that have a built-in still offer it; the assistant kind lists
// nothing.
TEST(PresetList, AMissingFolderListsTheBuiltInNameOnly) {
  ToolFolder tool;
  EXPECT_EQ(tool.Store(PresetKind::kEngine).List(), std::vector<std::string>{"默认"});
  EXPECT_TRUE(tool.Store(PresetKind::kAssistant).List().empty());
}

// Saved in this order under one section header, as CRLF lines in GBK.
const std::vector<ProfileItem> kItems = {{"引擎配置", "登录网关端口1", "7100"}, {"引擎配置", "登录网关1", "真"}};

// The prompt shows the suggested name in brackets. The answer names the file and is returned, and
// a successful save shows no notice.
TEST(SavePreset, WritesTheItemsUnderTheAnsweredName) {
  ToolFolder tool;
  test::ScriptedUi ui;
  ui.textAnswers.push_back("一区");
  EXPECT_EQ(SavePresetAsked(tool.Store(PresetKind::kEngine), ui, "GEE", kItems), "一区");
  EXPECT_EQ(ui.prompts, std::vector<std::string>{"是否保存预设？\r\n输入保存的名称 [GEE]"});
  EXPECT_EQ(tool.dir.Read("预设配置/一区.引擎预设"), Utf8ToGbk("[引擎配置]\r\n登录网关端口1=7100\r\n登录网关1=真\r\n"));
  EXPECT_TRUE(ui.notices.empty());
}

// The old values are replaced wholesale, and no yes/no question comes before overwriting.
TEST(SavePreset, OverwritesAnExistingPresetWithoutAsking) {
  ToolFolder tool;
  tool.Add("GEE.引擎预设", Utf8ToGbk("[引擎配置]\r\n登录网关端口1=7000\r\n登录网关1=假\r\n"));
  test::ScriptedUi ui;
  ui.textAnswers.push_back("GEE");
  EXPECT_EQ(SavePresetAsked(tool.Store(PresetKind::kEngine), ui, "GEE", kItems), "GEE");
  EXPECT_EQ(tool.dir.Read("预设配置/GEE.引擎预设"), Utf8ToGbk("[引擎配置]\r\n登录网关端口1=7100\r\n登录网关1=真\r\n"));
  EXPECT_TRUE(ui.questions.empty());
}

// answer is what the prompt returns, with nullopt for a cancel; notices is what the UI must show.
struct RefusedAnswer {
  const char* label;
  std::optional<std::string> answer;
  std::vector<std::string> notices;
};

class SavePresetRefuses : public testing::TestWithParam<RefusedAnswer> {};

// The recursive scan proves that no file besides the pre-placed built-in one, temporary or final,
// was created.
TEST_P(SavePresetRefuses, AndWritesNothing) {
  ToolFolder tool;
  const std::string builtIn = Utf8ToGbk("[引擎配置]\r\n登录网关端口1=7000");
  tool.Add("默认.引擎预设", builtIn);
  test::ScriptedUi ui;
  ui.textAnswers.push_back(GetParam().answer);
  EXPECT_EQ(SavePresetAsked(tool.Store(PresetKind::kEngine), ui, "GOM", kItems), std::nullopt);
  EXPECT_EQ(ui.notices, GetParam().notices);
  EXPECT_EQ(tool.dir.Read("预设配置/默认.引擎预设"), builtIn);
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(tool.dir.path()))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  EXPECT_EQ(files, std::vector<std::string>{tool.presets() + "/默认.引擎预设"});
}

// Empty answers and cancels fail silently; the built-in name and unsafe names each get one notice.
INSTANTIATE_TEST_SUITE_P(
    Answers, SavePresetRefuses,
    testing::Values(RefusedAnswer{"BuiltInName", "默认", {"默认为内置预设，请换个名字"}},
                    RefusedAnswer{"EmptyAnswer", "", {}}, RefusedAnswer{"Cancelled", std::nullopt, {}},
                    RefusedAnswer{"ParentFolder", "..\\默认", {std::string(kUnsafeNameNotice)}},
                    RefusedAnswer{"ParentOfToolDir", "..\\..\\x", {std::string(kUnsafeNameNotice)}},
                    RefusedAnswer{"Slash", "a/b", {std::string(kUnsafeNameNotice)}}),
    [](const auto& info) { return std::string(info.param.label); });

// A save onto a read-only preset returns nullopt, names the preset in the failure notice and keeps
// the old bytes.
TEST(SavePreset, AFailedWriteIsReported) {
  ToolFolder tool;
  tool.Add("只读.引擎预设");
  fs::permissions(tool.presets() + "/只读.引擎预设", fs::perms::owner_read, fs::perm_options::replace);
  test::ScriptedUi ui;
  ui.textAnswers.push_back("只读");
  EXPECT_EQ(SavePresetAsked(tool.Store(PresetKind::kEngine), ui, "", kItems), std::nullopt);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"预设保存失败：只读"});
  EXPECT_EQ(tool.dir.Read("预设配置/只读.引擎预设"), "[引擎配置]\r\n");
}

// Write makes the missing folder itself and refuses built-in and unsafe names without the dialog.
// "..\\GOM" must not land in the tool folder.
TEST(SavePreset, MakesAMissingPresetFolder) {
  ToolFolder tool;
  EXPECT_TRUE(tool.Store(PresetKind::kLauncher).Write("GOM", {{"登录器配置", "多开数量", "3"}}));
  EXPECT_EQ(tool.dir.Read("预设配置/GOM.登录器预设"), Utf8ToGbk("[登录器配置]\r\n多开数量=3\r\n"));
  EXPECT_FALSE(tool.Store(PresetKind::kLauncher).Write("默认", {{"登录器配置", "多开数量", "3"}}));
  EXPECT_FALSE(tool.Store(PresetKind::kLauncher).Write("..\\GOM", {{"登录器配置", "多开数量", "3"}}));
  EXPECT_FALSE(fs::exists(tool.dir / "GOM.登录器预设"));
}

// One store serves before and after the removal, so existence is checked when OpenPresetToLoad
// runs. A missing file gives no values and one notice.
TEST(LoadPreset, AMissingFileSaysSoAndFindsNothing) {
  ToolFolder tool;
  tool.Add("GEE.引擎预设", Utf8ToGbk("[引擎配置]\r\n登录网关端口1=7100\r\n"));
  const PresetStore store = tool.Store(PresetKind::kEngine);
  test::ScriptedUi ui;
  const auto values = OpenPresetToLoad(store, "GEE", ui);
  ASSERT_TRUE(values);
  EXPECT_EQ(values->Text("引擎配置", "登录网关端口1", "7000"), "7100");
  EXPECT_TRUE(ui.notices.empty());
  fs::remove(tool.presets() + "/GEE.引擎预设");  // removed since the list was shown
  EXPECT_FALSE(OpenPresetToLoad(store, "GEE", ui));
  EXPECT_EQ(ui.notices, std::vector<std::string>{"配置不存在"});
}

// These lines show the parsing rules. Comments, lines without "=" and lines with an empty key are
// skipped. Keys and values are trimmed and unquoted, and the first of two equal keys wins (真, not
// 假). Keys of other sections are not found, and an empty value gives "" rather than the default.
TEST(PresetValues, ReadLikeItemsOfTheFile) {
  const std::string bytes = Utf8ToGbk(
      "; 注释\r\n[引擎配置]\r\n登录网关1 = 真 \r\nIP=\r\n登录密码=\"a b\"\r\n垃圾行\r\n=无名\r\n登录网关1=假\r\n"
      "[其他]\r\n登录网关端口1=1\r\n[引擎配置]\r\n游戏网关数量=3\r\nIP=\r\n");
  const PresetValues values(bytes);
  for (const auto& [key, expected] : {std::pair{"登录网关1", "真"}, std::pair{"登录密码", "a b"},
                                      std::pair{"登录网关端口1", "缺"}, std::pair{"垃圾行", "缺"}, std::pair{"IP", ""}})
    EXPECT_EQ(values.Text("引擎配置", key, "缺"), expected) << key;
  test::TempDir dir;
  dir.Write("p.ini", bytes);
  // A second section of the same name is not read, as by ReadItem.
  for (const auto& [section, key] : {std::pair{"引擎配置", "游戏网关数量"}, std::pair{"其他", "登录网关端口1"}})
    EXPECT_EQ(values.Text(section, key, "缺"), ReadItem(dir / "p.ini", section, key, "缺")) << key;
  // After a UTF-8 byte-order mark the bytes are taken as UTF-8, not GBK.
  EXPECT_EQ(PresetValues("\xEF\xBB\xBF[引擎配置]\r\n登录密码=密\r\n").Text("引擎配置", "登录密码", ""), "密");
}

// Names that climb out are refused even though x.引擎预设 exists where "..\\x" would reach; a name
// inside gives FileOf's path.
TEST(LoadPreset, NamesThatLeaveTheFolderFindNothing) {
  ToolFolder tool;
  tool.dir.Write("x.引擎预设", "[引擎配置]\r\n");
  tool.Add("默认.引擎预设");
  const PresetStore store = tool.Store(PresetKind::kEngine);
  EXPECT_EQ(store.Find("..\\x"), std::nullopt);
  EXPECT_EQ(store.Find("../x"), std::nullopt);
  EXPECT_EQ(store.Find("默认"), store.FileOf("默认"));
}

}  // namespace
}  // namespace qx
