// The 删除 menu: rows removed from the list only, folders and patch folders deleted after
// one question, and the guards that leave a row wholly alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "micro_list_fixture.h"
#include "microclient/micro_registry.h"
#include "microclient/micro_remove.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// Tests RemoveMicroClients, which handles the selected rows of page.微端列表 by the chosen item. 管理列表
// alone drops rows from the list only. Adding 微端目录 and 补丁目录 also deletes each micro-client folder
// and its patch folder inside the client folder, after a single yes/no question. The Remove
// fixture builds GOM samples whose Config.ini points at D:\16周年 with a chosen patch setting. The
// guard suites check that an unusable patch or client setting, the drive root and the tool's own
// folder each make a row refused and left whole. The report counts removed rows, marks a declined
// question and lists refusal texts.
class Remove : public test::MicroList {
 protected:
  // The GOM sample with the patch setting; the client folder D:\16周年 holds the patch
  // folders 补丁 and 补丁2.
  void AddGom(const char* name, const char* patch = "补丁") {
    test::MakeMicroClient(drive, name, "GOM");
    // Overwrites the sample's Config.ini so MirFilePath and Resources are exactly what the test
    // needs. The patch may be empty, relative, rooted, on another drive or 错误.
    test::WriteGbk(drive, std::string(name) + "/UpdateServer/Config.ini",
                   std::string("[Setup]\r\nMirFilePath=D:\\16周年\r\nResources=") + patch + "\r\n");
    drive.Write("16周年/补丁/a.pak", "x");
    drive.Write("16周年/补丁2/a.pak", "x");
  }
  void Load(const std::string& registry) {
    WriteRegistry(registry);
    ASSERT_TRUE(LoadRegistry(page, context, ui));
  }
  bool Exists(const char* name) const { return fs::exists(drive / name); }
};

TEST_F(Remove, ListOnlyRemovesRowsAndRefreshBringsThemBack) {
  AddGom("A");
  AddGom("B");
  Load("D:\\A\r\nD:\\B");
  page.SelectedRows = {0, 1};
  const RemoveReport report = RemoveMicroClients(page, context, ui, "管理列表");
  EXPECT_EQ(report.removed, 2);
  EXPECT_TRUE(page.微端列表.empty());
  EXPECT_TRUE(ui.questions.empty()) << "nothing is deleted, nothing asked";
  EXPECT_TRUE(Exists("A") && Exists("B"));
  EXPECT_EQ(Registry(), "D:\\A\r\nD:\\B") << "the file is not written";
  // The registry file was left unchanged, so reloading brings both rows back.
  ASSERT_TRUE(LoadRegistry(page, context, ui));
  EXPECT_EQ(page.微端列表.size(), 2u);
}

TEST_F(Remove, FolderAndPatchDeletedAfterOneQuestion) {
  AddGom("A");
  AddGom("B", "补丁2");
  Load("D:\\A\r\nD:\\B");
  page.SelectedRows = {0, 1};
  ui.yesNoAnswers = {true};
  const RemoveReport report = RemoveMicroClients(page, context, ui, "管理列表+微端目录+补丁目录");
  // One question covers every row, listed from the last selected row back to the first, each as
  // its patch folder then its micro-client folder. Everything listed is deleted, but the client
  // folder that held the patches is kept.
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(ui.questions[0],
            "删除: 是否删除以下文件夹：\r\nD:\\16周年\\补丁2\r\nD:\\B\\\r\nD:\\16周年\\补丁\r\nD:\\A\\");
  EXPECT_EQ(report.removed, 2);
  EXPECT_FALSE(Exists("A"));
  EXPECT_FALSE(Exists("B"));
  EXPECT_FALSE(Exists("16周年/补丁"));
  EXPECT_FALSE(Exists("16周年/补丁2"));
  EXPECT_TRUE(Exists("16周年")) << "the client folder stays";
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Remove, NoToTheQuestionLeavesEverything) {
  AddGom("A");
  Load("D:\\A");
  page.SelectedRows = {0};
  // No yes/no answer is queued, and the question counts as declined: the row and the folder stay.
  const RemoveReport report = RemoveMicroClients(page, context, ui, "管理列表+微端目录");
  EXPECT_TRUE(report.declined);
  EXPECT_EQ(page.微端列表.size(), 1u);
  EXPECT_TRUE(Exists("A"));
}

TEST_F(Remove, MissingFolderIsToldAndItsRowStillGoes) {
  AddGom("A");
  Load("D:\\A");
  fs::remove_all(drive / "A");
  page.SelectedRows = {0};
  ui.yesNoAnswers = {true};
  RemoveMicroClients(page, context, ui, "管理列表+微端目录");
  // A folder already gone is reported as a failed delete, but its row is still removed from the
  // list.
  EXPECT_EQ(ui.messages, std::vector<std::string>{"删除失败: D:\\A\\"});
  EXPECT_TRUE(page.微端列表.empty());
}

// One patch setting that must be refused, with the remove item and the text the refusal must start
// with.
struct GuardCase {
  const char* name;
  const char* patch;  // Resources of the GOM sample
  const char* item;
  const char* reason;  // the start of the refusal
};

class RemoveGuard : public Remove, public testing::WithParamInterface<GuardCase> {};

// A refused row fails before the question. Nothing is asked or deleted, the row stays, and a
// message starting 删除失败 is shown.
TEST_P(RemoveGuard, RefusedRowIsLeftWhole) {
  AddGom("A", GetParam().patch);
  // D:\16周年\x is the folder a setting of ..\x would reach, so it must survive.
  drive.Write("16周年/x/keep", "");
  Load("D:\\A");
  page.SelectedRows = {0};
  ui.yesNoAnswers = {true};
  const RemoveReport report = RemoveMicroClients(page, context, ui, GetParam().item);
  ASSERT_EQ(report.refused.size(), 1u);
  EXPECT_EQ(report.refused[0].rfind(GetParam().reason, 0), 0u) << report.refused[0];
  EXPECT_EQ(ui.messages.at(0).rfind("删除失败: ", 0), 0u);
  EXPECT_EQ(page.微端列表.size(), 1u);
  EXPECT_TRUE(Exists("A/UpdateServer/Config.ini"));
  EXPECT_TRUE(Exists("16周年/补丁/a.pak"));
  EXPECT_TRUE(Exists("16周年/x/keep"));
  EXPECT_TRUE(ui.questions.empty());
}

// The patch setting is empty, leaves the client folder through .., names another drive, starts at
// the root, or is 错误 with or without a backslash. All six share the same refusal start.
INSTANTIATE_TEST_SUITE_P(
    Guards, RemoveGuard,
    testing::Values(GuardCase{"EmptyPatchSetting", "", "管理列表+微端目录+补丁目录", "补丁文件夹不是"},
                    GuardCase{"PatchLeavesTheClient", "..\\x", "管理列表+微端目录+补丁目录", "补丁文件夹不是"},
                    GuardCase{"PatchIsADrive", "E:\\x", "管理列表+微端目录+补丁目录", "补丁文件夹不是"},
                    GuardCase{"PatchFromTheRoot", "\\x", "管理列表+微端目录+补丁目录", "补丁文件夹不是"},
                    GuardCase{"PatchReadFailure", "错误", "管理列表+微端目录+补丁目录", "补丁文件夹不是"},
                    GuardCase{"PatchReadFailureAsFolder", "错误\\", "管理列表+微端目录+补丁目录", "补丁文件夹不是"}),
    [](const auto& info) { return std::string(info.param.name); });

// Client settings that do not name a drive path, for every kind: taken as they stand they
// would be resolved against the working folder, which here holds work/补丁 and 错误/补丁.
struct ClientCase {
  // A case name, the kind to sample, and the replacement text for that kind's settings file.
  const char* name;
  const char* kind;
  const char* file;  // the kind's settings file, rewritten whole
  const char* text;
};

class RemoveClientGuard : public Remove, public testing::WithParamInterface<ClientCase> {};

TEST_P(RemoveClientGuard, ClientFolderOutsideADrivePathIsRefused) {
  test::MakeMicroClient(drive, "A", GetParam().kind);
  test::WriteGbk(drive, std::string("A/") + GetParam().file, GetParam().text);
  test::TempDir working;
  working.Write("work/补丁/keep", "x");
  working.Write("错误/补丁/keep", "x");
  // The working folder is switched so that a relative client setting or 错误 would resolve onto
  // folders holding 补丁. It is restored right after the call, before any assertion that could end
  // the test early.
  const fs::path before = fs::current_path();
  fs::current_path(working.path());
  Load("D:\\A");
  page.SelectedRows = {0};
  ui.yesNoAnswers = {true};
  const RemoveReport report = RemoveMicroClients(page, context, ui, "管理列表+微端目录+补丁目录");
  fs::current_path(before);
  ASSERT_EQ(report.refused.size(), 1u);
  EXPECT_EQ(report.refused[0].rfind("客户端文件夹错误：", 0), 0u) << report.refused[0];
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_TRUE(fs::exists(working / "work/补丁/keep"));
  EXPECT_TRUE(fs::exists(working / "错误/补丁/keep"));
  EXPECT_TRUE(Exists("A"));
}

// Each kind gets a relative client setting, and most get a missing one. LEG gives both folders in
// FilePath and BLUE in data_dir, so they only have the relative case.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, RemoveClientGuard,
    testing::Values(ClientCase{"GomRelative", "GOM", "UpdateServer/Config.ini",
                               "[Setup]\r\nMirFilePath=work\r\nResources=补丁\r\n"},
                    ClientCase{"GomMissing", "GOM", "UpdateServer/Config.ini", "[Setup]\r\nResources=补丁\r\n"},
                    ClientCase{"GeeRelative", "GEE", "微端程序/UpdateServer.ini",
                               "[Setup]\r\nMirClientPath=work\r\nResourcesDir=补丁\r\n"},
                    ClientCase{"GeeMissing", "GEE", "微端程序/UpdateServer.ini", "[Setup]\r\nResourcesDir=补丁\r\n"},
                    ClientCase{"N996Relative", "996", "Config.ini", "[Setup]\r\nSearchDir=work\r\nWClientDir=补丁\r\n"},
                    ClientCase{"N996Missing", "996", "Config.ini", "[Setup]\r\nWClientDir=补丁\r\n"},
                    ClientCase{"LegRelative", "LEG", "Config.ini", "[Setup]\r\nFilePath=work\\补丁\r\n"},
                    ClientCase{"HegRelative", "HEG", "Config.ini", "[Config]\r\nClientDir=work\r\nResources=补丁\r\n"},
                    ClientCase{"HegMissing", "HEG", "Config.ini", "[Config]\r\nResources=补丁\r\n"},
                    ClientCase{"BlueRelative", "BLUE", "config.json",
                               "{\"data_dir\": \"work/补丁/DATA/\", \"port\": \"8000\"}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Remove, DriveRootAndTheToolsFolderAreNeverDeleted) {
  drive.Write("keep", "x");
  context.toolDir = drive / "B/Tool";  // the tool lives inside the micro-client folder B
  drive.Write("B/Tool/QX.INI", "x");
  page.微端列表.resize(2);
  page.微端列表[0].cells[kFolderColumn] = "D:\\";  // a registry line naming the drive
  page.微端列表[1].cells[kFolderColumn] = "D:\\B\\";
  page.SelectedRows = {0, 1};
  ui.yesNoAnswers = {true};
  const RemoveReport report = RemoveMicroClients(page, context, ui, "管理列表+微端目录");
  ASSERT_EQ(report.refused.size(), 2u);
  EXPECT_EQ(report.refused[0], "不能删除本工具所在的目录：D:\\B\\");
  EXPECT_EQ(report.refused[1], "不能删除磁盘根目录：D:\\");
  EXPECT_EQ(report.removed, 0);
  EXPECT_EQ(page.微端列表.size(), 2u);
  EXPECT_TRUE(Exists("keep"));
  EXPECT_TRUE(Exists("B/Tool/QX.INI"));
}

TEST_F(Remove, ARefusedRowDoesNotStopTheOthers) {
  AddGom("A", "");
  AddGom("B", "补丁2");
  Load("D:\\A\r\nD:\\B");
  page.SelectedRows = {0, 1};
  ui.yesNoAnswers = {true};
  // Row A, with an empty patch setting, is refused. Row B is removed together with its folder and
  // 补丁2, while A's folder and 补丁 stay.
  const RemoveReport report = RemoveMicroClients(page, context, ui, "管理列表+微端目录+补丁目录");
  EXPECT_EQ(report.refused.size(), 1u);
  EXPECT_EQ(report.removed, 1);
  ASSERT_EQ(page.微端列表.size(), 1u);
  EXPECT_EQ(Folder(0), "D:\\A\\");
  EXPECT_TRUE(Exists("A"));
  EXPECT_TRUE(Exists("16周年/补丁/a.pak"));
  EXPECT_FALSE(Exists("B"));
  EXPECT_FALSE(Exists("16周年/补丁2"));
}

}  // namespace
}  // namespace qx
