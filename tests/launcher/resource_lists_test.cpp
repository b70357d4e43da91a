// The map list and the client resource lists of a launcher folder.
#include "launcher/resource_lists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/text/gbk.h"
#include "launcher/launcher_actions.h"
#include "launcher_fixture.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// Only files directly in Mir200/Map with a .map extension, in any case, are listed: readme.txt and
// sub/9.map are not. The fixture drive already holds 0.map and 3.map. Names are in byte order (0,
// 10, 3, "a b") under client\patch\Map\, joined by "\r\n" with none at the end.
TEST(MapList, OneLinePerMapWithTheClientPathAndNoFinalLineEnd) {
  test::LauncherDrive drive;
  drive.drive().Write("Mir/Mir200/Map/10.MAP", "");
  drive.drive().Write("Mir/Mir200/Map/a b.map", "");
  drive.drive().Write("Mir/Mir200/Map/readme.txt", "");
  drive.drive().Write("Mir/Mir200/Map/sub/9.map", "");
  EXPECT_EQ(MapListText("补丁", "D:\\Mir\\", drive.root),
            "D:\\Mir\\补丁\\Map\\0.map\r\nD:\\Mir\\补丁\\Map\\10.MAP\r\nD:\\Mir\\补丁\\Map\\3.map\r\n"
            "D:\\Mir\\补丁\\Map\\a b.map");
}

TEST(MapList, AnEmptyClientFolderIsTheDefaultOne) {
  test::LauncherDrive drive;
  // With no client folder given, the paths are built under D:\16周年\.
  EXPECT_EQ(MapListText("补丁", "", drive.root), "D:\\16周年\\补丁\\Map\\0.map\r\nD:\\16周年\\补丁\\Map\\3.map");
}

TEST(MapList, AServerWithoutMapsTouchesNothing) {
  test::LauncherDrive drive;
  fs::remove_all(drive.Host("Mir/Mir200/Map"));
  // With no Map folder, or no server root, there is no list. Planning then adds no action, so
  // nothing is written.
  EXPECT_EQ(MapListText("补丁", "D:\\Mir\\", drive.root), std::nullopt);
  EXPECT_EQ(MapListText("补丁", "D:\\Mir\\", ""), std::nullopt);
  LauncherPlan plan;
  PlanMapList("补丁", "D:\\Mir\\", drive.root, "", plan);
  EXPECT_TRUE(plan.actions.empty());
}

TEST(MapList, ReplacesTheResourceMapListAsOneFileAsWindowsDoes) {
  test::LauncherDrive drive;
  drive.WriteLauncherFile("map.txt", "E:\\old\\Data\\map\\0.map\r\n");
  LauncherPlan plan;
  // Both steps write the launcher's map.txt. The resource step rewrites the text the map step
  // produced, not the older file.
  PlanMapList("补丁", "D:\\Data\\", drive.root, "", plan);
  // The resource step reads what the map step wrote: the same file.
  PlanResourceLists("补丁", "D:\\Data\\", drive.launcherDir, "", ResourceListForm::kGee, plan);
  ExecuteLauncherActions(drive.launcherDir, plan.actions);
  std::vector<std::string> names;
  // Only NewopUI.Pak and map.txt remain, so the two steps left a single map list.
  for (const auto& entry : fs::directory_iterator(drive.Host("Mir/登录器"))) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"NewopUI.Pak", "map.txt"}));
  // The map step writes "D:\Data\补丁\Map\0.map". The resource step keeps the tail from the last
  // Data folder ("Data\补丁\Map\0.map") and prefixes client + patch. That gives the doubled
  // "D:\Data\补丁\Data\补丁\…".
  EXPECT_EQ(drive.ReadLauncherFile("map.txt"),
            "D:\\Data\\补丁\\Data\\补丁\\Map\\0.map\r\nD:\\Data\\补丁\\Data\\补丁\\Map\\3.map");
}

struct ListCase {
  // `name` is the list file's name. It picks how each line is rewritten, together with `form`.
  // `expected` is nullopt when no line changes.
  const char* name;  // list file
  ResourceListForm form;
  std::string text;
  std::optional<std::string> expected;
};

class ResourceList : public ::testing::TestWithParam<ListCase> {};

TEST_P(ResourceList, KeepsTheTailFromTheLastResourceFolder) {
  EXPECT_EQ(RewrittenResourceList(GetParam().name, GetParam().text, "补丁", "D:\\客户端\\", GetParam().form),
            GetParam().expected);
}

// data.txt lines go under client\patch, while wil.txt and wzl.txt lines go under the client folder
// itself. In map.txt the last resource folder on a line decides the tail, lines without one stay,
// and each line keeps its own line end. With kGom, NewopUI.Pak stays in client\Data. "database" is
// not a Data folder. "$1" and "$&" are copied literally.
INSTANTIATE_TEST_SUITE_P(
    Launcher, ResourceList,
    ::testing::Values(
        ListCase{"data.txt", ResourceListForm::kGee, "E:\\old\\Data\\hum.wil", "D:\\客户端\\补丁\\Data\\hum.wil"},
        ListCase{"wil.txt", ResourceListForm::kGee, "E:\\old\\Data\\hum.wil", "D:\\客户端\\Data\\hum.wil"},
        ListCase{"wzl.txt", ResourceListForm::kGom, "x\\graphics\\HUMAN\\1.wzl\r\n",
                 "D:\\客户端\\graphics\\HUMAN\\1.wzl\r\n"},
        ListCase{"map.txt", ResourceListForm::kGee, "a\\data\\b\\Data\\c.map\r\nno folder\r\nGraphics\\Weapon\\w.wil\n",
                 "D:\\客户端\\补丁\\Data\\c.map\r\nno folder\r\nD:\\客户端\\补丁\\Graphics\\Weapon\\w.wil\n"},
        ListCase{"Pak.txt", ResourceListForm::kGom, "E:\\x\\data\\NewopUI.Pak|5\r\nE:\\x\\Data\\Other.Pak|6\r\n",
                 "D:\\客户端\\Data\\NewopUI.Pak|5\r\nD:\\客户端\\补丁\\Data\\Other.Pak|6\r\n"},
        ListCase{"Pak.txt", ResourceListForm::kGee, "E:\\x\\Data\\NewopUI.Pak|5",
                 "D:\\客户端\\补丁\\Data\\NewopUI.Pak|5"},
        ListCase{"data.txt", ResourceListForm::kGee, "nothing to change\r\nE:\\database\\x\r\n", std::nullopt},
        ListCase{"data.txt", ResourceListForm::kGee, "E:\\$1\\Data\\$&.wil", "D:\\客户端\\补丁\\Data\\$&.wil"}),
    [](const testing::TestParamInfo<ListCase>& info) { return "Case" + std::to_string(info.index); });

TEST(ResourceLists, AreRewrittenInGbkNeverCreatedAndLeftWithoutAMatch) {
  test::LauncherDrive drive;
  // A UTF-8 list with a byte-order mark. After the rewrite it must be GBK with no mark.
  drive.drive().Write("Mir/登录器/data.txt",
                      "\xEF\xBB\xBF"
                      "E:\\旧\\Data\\人物.wil\r\n");  // UTF-8
  drive.WriteLauncherFile("wil.txt", "plain\r\n");
  LauncherPlan plan;
  PlanResourceLists("补丁", "D:\\客户端\\", drive.launcherDir, "", ResourceListForm::kGom, plan);
  // Only data.txt has a line to change, so it is the only file planned. Each plan line shows the
  // file name and its new text.
  EXPECT_EQ(plan.Lines(), std::vector<std::string>{"data.txt <= D:\\客户端\\补丁\\Data\\人物.wil\r\n"});
  ExecuteLauncherActions(drive.launcherDir, plan.actions);
  EXPECT_EQ(drive.drive().Read("Mir/登录器/data.txt"), Utf8ToGbk("D:\\客户端\\补丁\\Data\\人物.wil\r\n"));
  // wil.txt has no match and keeps its bytes. Lists that did not exist are not created.
  EXPECT_EQ(drive.ReadLauncherFile("wil.txt"), "plain\r\n");
  for (const char* name : {"Pak.txt", "map.txt", "wzl.txt"})
    EXPECT_FALSE(fs::exists(drive.Host(std::string("Mir/登录器/") + name)));
}

}  // namespace
}  // namespace qx
