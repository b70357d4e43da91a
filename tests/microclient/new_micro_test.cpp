// The new micro-client wizard: names, creation with the real archiver, drops.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/files/file_ops.h"
#include "common/text/gbk.h"
#include "common/platform/linux/sevenzip_archive_tool.h"
#include "microclient/new_micro_client.h"
#include "microclient/new_micro_drop.h"
#include "microclient/micro_registry.h"
#include "support/micro_clients.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "support/zip_maker.h"

namespace qx::test {
namespace {

// A fixed local time handed to the wizard, so an empty name yields a predictable date-named
// folder.
const LocalDateTime kDay{2026, 12, 11, 10, 0, 0, 0, 5};

// The name is joined to the base, treating / like a backslash, collapsing repeated separators,
// dropping . and resolving .. inside the name. A result at or above the base gives nullopt, as do
// a drive-qualified name, a name of separators only, or a *. An empty name takes kDay's date.
TEST(NewMicroWizard, FolderNames) {
  struct Case {
    const char* name;
    std::optional<std::string> folder;
  };
  for (const Case& c : std::vector<Case>{{"", "D:\\【微端】\\2026-12-11"},
                                         {"a\\\\b", "D:\\【微端】\\a\\b"},
                                         {"a//b/", "D:\\【微端】\\a\\b"},
                                         {"x\\..\\y", "D:\\【微端】\\y"},
                                         {".\\传奇", "D:\\【微端】\\传奇"},
                                         {"..", std::nullopt},
                                         {"..\\..", std::nullopt},
                                         {"a\\..\\..\\b", std::nullopt},
                                         {"a\\..", std::nullopt},
                                         {"\\\\", std::nullopt},
                                         {"E:\\x", std::nullopt},
                                         {"a*b", std::nullopt}}) {
    EXPECT_EQ(NewFolderPath("D:\\【微端】\\", c.name, kDay), c.folder) << c.name;
  }
}

// Every drive kind gets its 【微端】 item. Only files named 微端_ plus a suffix with a zip extension in
// any case are offered, sorted by name, and the first is selected. 微端.zip and 其他_GEE.zip are
// skipped.
TEST(NewMicroWizard, DrivesAndPackages) {
  EXPECT_EQ(WizardDriveItems({{"C:", DriveKind::kFixed}, {"E:", DriveKind::kOptical}, {"F:", DriveKind::kRemovable},
                              {"Z:", DriveKind::kNetwork}}),
            (std::vector<std::string>{"C:\\【微端】\\", "E:\\【微端】\\", "F:\\【微端】\\", "Z:\\【微端】\\"}));
  TempDir tool;
  for (const char* name : {"微端_GOM.zip", "微端_996.ZIP", "微端.zip", "其他_GEE.zip"}) tool.Write(name, "x");
  NewMicroPage page;
  OpenNewMicroWizard(page, {{"D:", DriveKind::kFixed}}, tool.path());
  EXPECT_EQ(page.微端包.items, (std::vector<std::string>{"微端_996.ZIP", "微端_GOM.zip"}));
  EXPECT_EQ(page.微端包.text, "微端_996.ZIP");
  EXPECT_EQ(page.盘符.text, "D:\\【微端】\\");
}

class Creation : public testing::Test {
 protected:
  // Each test opens the wizard on a GEE package holding a folder, its PAK.TXT and a Config.ini.
  Creation() {
    tool.Write("微端_GEE.zip", MakeZip({{"微端程序/", ""}, {"微端程序/PAK.TXT", "original"}, {"Config.ini", "[x]"}}));
    OpenNewMicroWizard(page, {{"D:", DriveKind::kFixed}}, tool.path());
  }
  bool Create() {
    // The registration callback records each folder and reports success, so tests can count
    // registrations without a registry.
    return CreateMicroClient(page, tool.path(), kDay, archives, ui, [&](const std::string& folder) {
      registered.push_back(folder);
      return true;
    });
  }

  TempDrive drive;
  TempDir tool;
  NewMicroPage page;
  ScriptedUi ui;
  linux_platform::SevenZipArchiveTool archives;
  std::vector<std::string> registered;
};

// With no name, 路径 takes the date. The package is extracted, the chosen PAK.TXT is copied to the
// folder's top, and one completion message is shown. A second run over the existing folder
// succeeds and registers the same path again.
TEST_F(Creation, ExtractsCopiesTheListAndRegistersTwiceWhenAskedTwice) {
  WriteGbk(drive, "登录器/PAK.TXT", "list");
  page.需PAK = true;
  page.PAK = "D:\\登录器\\PAK.TXT";
  ASSERT_TRUE(Create());
  EXPECT_EQ(page.路径, "2026-12-11");
  EXPECT_EQ(drive.Read("【微端】/2026-12-11/微端程序/PAK.TXT"), "original");
  EXPECT_EQ(drive.Read("【微端】/2026-12-11/PAK.TXT"), "list");
  EXPECT_EQ(ui.messages, std::vector<std::string>{"新建微端: 完成"});
  ASSERT_TRUE(Create());
  EXPECT_EQ(registered, std::vector<std::string>(2, "D:\\【微端】\\2026-12-11\\"));
}

// A JpkList selection copies four lists from its folder under .TXT names and makes no PAK.TXT.
TEST_F(Creation, AJpkListCopiesFourListsAndNoPak) {
  WriteGbk(drive, "登录器/JpkList.txt", "jpk");
  WriteGbk(drive, "登录器/MapList.txt", "map");
  WriteGbk(drive, "登录器/WzlList.txt", "wzl");
  page.需PAK = true;
  page.PAK = "D:\\登录器\\JpkList.txt";
  page.路径 = "新区";
  ASSERT_TRUE(Create());
  EXPECT_EQ(drive.Read("【微端】/新区/JpkList.TXT"), "jpk");
  EXPECT_EQ(drive.Read("【微端】/新区/MapList.TXT"), "map");
  EXPECT_EQ(drive.Read("【微端】/新区/WavList.TXT"), "");  // a missing source: an empty list
  EXPECT_EQ(drive.Read("【微端】/新区/WzlList.TXT"), "wzl");
  EXPECT_FALSE(std::filesystem::exists(drive / "【微端】/新区/PAK.TXT"));
}

// A package cut to its first 40 bytes fails extraction with one message naming the package path.
// The 【微端】 folder made for it is removed, and nothing is registered.
TEST_F(Creation, ACorruptPackageIsToldAndItsNewFolderRemoved) {
  tool.Write("微端_GEE.zip", MakeZip({{"a.txt", "x"}}).substr(0, 40));
  page.路径 = "坏包";
  EXPECT_FALSE(Create());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].starts_with("解压失败: " + tool.path() + "\\微端_GEE.zip")) << ui.messages[0];
  EXPECT_FALSE(std::filesystem::exists(drive / "【微端】"));
  EXPECT_TRUE(registered.empty());
}

// After a failed extraction only folders the run created are removed; the existing 旧 stays.
TEST_F(Creation, AFailedExtractionKeepsAFolderThatWasThere) {
  std::filesystem::create_directories(drive / "【微端】/旧");
  tool.Write("微端_GEE.zip", "not a zip");
  page.路径 = "旧";
  EXPECT_FALSE(Create());
  EXPECT_TRUE(std::filesystem::exists(drive / "【微端】/旧"));
}

// A link below 【微端】 may lead off the drive: the folder it reaches is not below the item.
TEST_F(Creation, AFolderReachedThroughALinkOffTheDriveIsRefused) {
  TempDir outside;
  std::filesystem::create_directories(drive / "【微端】");
  // The link makes 共享 under 【微端】 point into a folder outside the drive.
  std::filesystem::create_directory_symlink(outside.path(), drive / "【微端】/共享");
  page.路径 = "共享\\新区";
  EXPECT_FALSE(Create());
  EXPECT_EQ(ui.messages, std::vector<std::string>{"路径不规范，禁止在根目录: D:\\【微端】\\共享\\新区"});
  // Nothing reaches the outside folder, and nothing is registered.
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
  EXPECT_TRUE(registered.empty());
}

// The window's registration: AddMicroClient on the list, then the registry written.
TEST_F(Creation, RegistersInTheListAndTheFileOnlyWhenExtracted) {
  MicroContext context;
  context.toolDir = tool.path();
  MicroPage list;
  const auto add = [&](const std::string& folder) { return AddMicroClient(list, context, ui, folder); };
  page.路径 = "一区";
  ASSERT_TRUE(CreateMicroClient(page, tool.path(), kDay, archives, ui, add));
  ASSERT_TRUE(CreateMicroClient(page, tool.path(), kDay, archives, ui, add));
  const std::string registry = ReadBytes(RegistryPath(tool.path()));
  EXPECT_EQ(registry, Utf8ToGbk("D:\\【微端】\\一区\\\r\nD:\\【微端】\\一区\\"));
  EXPECT_EQ(list.微端列表.size(), 2u);

  tool.Write("微端_GEE.zip", "PK\x03\x04 cut short");
  page.路径 = "二区";
  EXPECT_FALSE(CreateMicroClient(page, tool.path(), kDay, archives, ui, add));
  EXPECT_EQ(ReadBytes(RegistryPath(tool.path())), registry);
  EXPECT_EQ(list.微端列表.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(drive / "【微端】/二区"));
}

// Each case spoils one field of a copy of the page. Since 【微端】 is never created, every check runs
// before extraction.
TEST_F(Creation, RefusalsStopBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    void (*set)(NewMicroPage&);
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           {"pak", [](NewMicroPage& p) { p.需PAK = true, p.PAK = "D:\\无\\PAK.TXT"; }, "PAK不存在: D:\\无\\PAK.TXT"},
           {"root", [](NewMicroPage& p) { p.路径 = "..\\\\.."; }, "路径不规范，禁止在根目录: D:\\【微端】\\..\\.."},
           {"drive", [](NewMicroPage& p) { p.路径 = "E:\\x"; }, "路径不规范，禁止在根目录: D:\\【微端】\\E:\\x"},
           {"package", [](NewMicroPage& p) { p.微端包.text.clear(); }, "解压文件缺失: "}}) {
    NewMicroPage spoilt = page;
    c.set(spoilt);
    ScriptedUi refusing;
    EXPECT_FALSE(CreateMicroClient(spoilt, tool.path(), kDay, archives, refusing, [](const std::string&) {
      return true;
    }));
    ASSERT_EQ(refusing.messages.size(), 1u) << c.name;
    EXPECT_TRUE(refusing.messages[0].starts_with(c.message)) << refusing.messages[0];
    EXPECT_FALSE(std::filesystem::exists(drive / "【微端】")) << c.name;
  }
}

class Drop : public testing::Test {
 protected:
  bool DropPath(const std::string& path) { return DropOnWizard(page, ui, path); }
  TempDrive drive;
  // The page starts with 路径 旧名 and PAK 旧表, so each test sees which field a drop changed.
  NewMicroPage page{{}, "旧名", {}, false, "旧表"};
  ScriptedUi ui;
};

TEST_F(Drop, FilesSetOnlyThePackageList) {
  drive.Write("l/pak.txt", "");
  drive.Write("l/Map.txt", "");
  drive.Write("l/JPKLIST.TXT", "");
  EXPECT_FALSE(DropPath("D:\\l\\Map.txt"));
  EXPECT_EQ(page.PAK, "旧表");
  EXPECT_TRUE(DropPath("D:\\l\\pak.txt"));
  EXPECT_EQ(page.PAK, "D:\\l\\pak.txt");
  EXPECT_TRUE(DropPath("D:\\l\\JPKLIST.TXT"));
  EXPECT_EQ(page.PAK, "D:\\l\\JPKLIST.TXT");
  EXPECT_EQ(page.路径, "旧名");
  EXPECT_FALSE(DropPath("D:\\l\\无.txt"));
  EXPECT_EQ(ui.messages, std::vector<std::string>{"新建微端: 错误"});
}

// A folder holding NewopUI.Jpk is itself the launcher. Its JpkList.txt becomes PAK, and the name
// is emptied, so creation falls back to the date name.
TEST_F(Drop, AJpkFolderEmptiesTheName) {
  drive.Write("jpk/NewopUI.Jpk", "");
  drive.Write("jpk/JpkList.txt", "");
  EXPECT_TRUE(DropPath("D:\\jpk"));
  EXPECT_EQ(page.路径, "");
  EXPECT_EQ(page.PAK, "D:\\jpk\\JpkList.txt");
}

// A folder is searched before its children, and children in name order, with NewopUI.Pak matched
// in any case, so a\x\y wins over a\z and b. The name comes from that folder's Config.ini 快捷方式,
// and PAK.TXT is found in its list subfolder.
TEST_F(Drop, TheFirstLauncherDepthFirstInNameOrder) {
  drive.Write("srv/b/NewopUI.Pak", "");
  drive.Write("srv/a/x/y/newopui.pak", "");
  drive.Write("srv/a/x/y/list/PAK.TXT", "");
  drive.Write("srv/a/z/NewopUI.Pak", "");
  WriteGbk(drive, "srv/a/x/y/Config.ini", "[Setup]\r\n快捷方式=传奇一区\r\n");
  EXPECT_EQ(FirstLauncherFolder("D:\\srv"), "D:\\srv\\a\\x\\y");
  EXPECT_TRUE(DropPath("D:\\srv"));
  EXPECT_EQ(page.路径, "传奇一区");
  EXPECT_EQ(page.PAK, "D:\\srv\\a\\x\\y\\list\\PAK.TXT");
  drive.Write("srv/NewopUI.PAK", "");  // the folder itself comes first
  EXPECT_EQ(FirstLauncherFolder("D:\\srv"), "D:\\srv");
}

// The symlinked directory is not entered, so the only launcher is never reached. The drop fails
// with a message, and the name stays.
TEST_F(Drop, LinksAreNotFollowed) {
  drive.Write("real/NewopUI.Pak", "");
  std::filesystem::create_directories(drive / "srv");
  std::filesystem::create_directory_symlink(drive / "real", drive / "srv/link");
  EXPECT_FALSE(DropPath("D:\\srv"));
  EXPECT_EQ(ui.messages, std::vector<std::string>{"新建微端: 该目录下无登录器文件夹，无法配置"});
  EXPECT_EQ(page.路径, "旧名");
}

// Name sources in rising priority: the dropped folder's own name, then GameName under [GameConf]
// in its Config.ini, then 快捷方式 under [Setup] in the launcher's Config.ini. With no list found, PAK
// is set empty.
TEST_F(Drop, TheNameChain) {
  drive.Write("区服/登录器/NewopUI.Pak", "");
  EXPECT_TRUE(DropPath("D:\\区服"));
  EXPECT_EQ(page.路径, "区服");  // the display name
  EXPECT_EQ(page.PAK, "");
  WriteGbk(drive, "区服/Config.ini", "[GameConf]\r\nGameName=七区\r\n");
  EXPECT_TRUE(DropPath("D:\\区服"));
  EXPECT_EQ(page.路径, "七区");
  WriteGbk(drive, "区服/登录器/Config.ini", "[Setup]\r\n快捷方式=八区\r\n");
  EXPECT_TRUE(DropPath("D:\\区服"));
  EXPECT_EQ(page.路径, "八区");
}

}  // namespace
}  // namespace qx::test
