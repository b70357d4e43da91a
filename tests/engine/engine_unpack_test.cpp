/*
 * Tests the choice and unpacking of engine packages. EnginePackageName maps a family, an engine
 * option and an LF version to a package file name. PrepareUnpackEngine checks the page, asks the
 * user and refuses before anything is extracted; it only returns a HomeTask. The extraction
 * happens later, when RunTaskNow runs that task: first into the server root, then flat into the
 * launcher folder. FakeArchives records these extract requests, and SevenZipArchiveTool runs them
 * for real on zips built in memory.
 */
#include "engine/engine_unpack.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/platform/fake/fake_services.h"
#include "common/platform/linux/sevenzip_archive_tool.h"
#include "common/text/gbk.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"
#include "engine_fixture.h"
#include "support/zip_maker.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// One row holds the inputs and the expected package name; an empty name means no package applies.
struct PackageCase {
  int family;
  GeeEngine option;
  const char* lfVersion;
  const char* package;
};

class PackageChoice : public testing::TestWithParam<PackageCase> {};

TEST_P(PackageChoice, FamilyAndOptionsNameThePackage) {
  const PackageCase& c = GetParam();
  EXPECT_EQ(EnginePackageName(c.family, c.option, c.lfVersion), c.package);
}

// The table shows several rules. The old GOM family always takes 引擎_GOM.zip, whatever the option
// or LF version. For GEE, kLf takes the LF version, or 引擎_LF.zip when the version is empty, while
// kGxx and kV8 ignore the version. The new GOM family takes 引擎_新GOM.zip, and the 996 PC family
// gets no name.
INSTANTIATE_TEST_SUITE_P(Packages, PackageChoice,
                         testing::Values(PackageCase{kOldGom, GeeEngine::kV8, "引擎_LF2.zip", "引擎_GOM.zip"},
                                         PackageCase{kGee, GeeEngine::kLf, "", "引擎_LF.zip"},
                                         PackageCase{kGee, GeeEngine::kLf, "引擎_LF2.zip", "引擎_LF2.zip"},
                                         PackageCase{kGee, GeeEngine::kGxx, "引擎_LF2.zip", "引擎_GXX.zip"},
                                         PackageCase{kGee, GeeEngine::kV8, "引擎_LF2.zip", "引擎_V8.zip"},
                                         PackageCase{kNewGom, GeeEngine::kLf, "引擎_LF2.zip", "引擎_新GOM.zip"},
                                         PackageCase{k996Pc, GeeEngine::kLf, "", ""}));

// 解压引擎 on the sample GEE server at D:\Mir\ with the tool folder on T:.
class UnpackEngine : public test::ChosenServer {
 protected:
  UnpackEngine() : ChosenServer(kGee) {}
  // "T:\\QX" is the same folder that the fixture's tool drive writes to through "QX/" paths.
  std::optional<HomeTask> Prepare(ArchiveTool& archives) { return PrepareUnpackEngine(page, "T:\\QX", archives, ui); }

  test::FakeArchives fake;
};

// LF版本 1 picks the second list entry, 引擎_LF2.zip. Preparing only asks the question; no request
// exists until the task runs. Step one extracts with folders (X) into the root while excluding 登录器
// recursively. Step two extracts flat (E), keeping only 登录器\\* and writing into the launcher
// folder.
TEST_F(UnpackEngine, TheChosenLfVersionIntoTheServerThenTheLauncherFolderFlat) {
  tool.Write("QX/引擎_LF.zip", "PK");
  tool.Write("QX/引擎_LF2.zip", "PK");
  page.首页.LF版本列表 = {"引擎_LF.zip", "引擎_LF2.zip"};
  page.首页.LF版本 = 1;
  ui.yesNoAnswers.push_back(true);
  const std::optional<HomeTask> task = Prepare(fake);
  ASSERT_TRUE(task.has_value());
  EXPECT_EQ(ui.questions, Names{"解压引擎: 是否解压【引擎_LF2.zip】覆盖【D:\\Mir\\】"});
  EXPECT_TRUE(fake.requests.empty());
  EXPECT_FALSE(RunTaskNow(*task, ui).failed);
  ASSERT_EQ(fake.requests.size(), 2u);
  const ExtractRequest& server = fake.requests[0];
  EXPECT_EQ(std::tie(server.archive, server.folder, server.command, server.preFilter, server.postFilter),
            std::make_tuple("T:\\QX\\引擎_LF2.zip", "D:\\Mir\\", "X -Y", "", "-xr!登录器"));
  const ExtractRequest& launcher = fake.requests[1];
  EXPECT_EQ(std::tie(launcher.archive, launcher.folder, launcher.command, launcher.preFilter, launcher.postFilter),
            std::make_tuple("T:\\QX\\引擎_LF2.zip", "D:\\Mir\\登录器\\", "E -Y", "登录器\\*", ""));
  EXPECT_EQ(ui.notices, Names{"完成"});
}

TEST_F(UnpackEngine, RefusalsComeBeforeAnyExtraction) {
  tool.Write("QX/引擎_GXX.zip", "PK");
  fs::create_directories(server.drive() / "Fresh");
  struct Case {
    const char* label;
    std::string root;
    GeeEngine option;
    std::string lfVersion;
    bool answer;
    Names notices;
    bool asked;
  } cases[] = {
      {"MissingPackage", "D:\\Mir\\", GeeEngine::kV8, "", true, {"引擎包文件缺失"}, false},
      {"MissingDefaultLf", "D:\\Mir\\", GeeEngine::kLf, "", true, {"引擎包文件缺失"}, false},
      {"UnsafeName",
       "D:\\Mir\\",
       GeeEngine::kLf,
       "..\\引擎_GXX.zip",
       true,
       {"包名不能含有 \\ / : * ? \" < > | 或 .."},
       false},
      {"DriveRoot", "D:\\", GeeEngine::kGxx, "", true, {"不能对磁盘根目录操作：D:\\"}, false},
      {"AnsweredNo", "D:\\Mir\\", GeeEngine::kGxx, "", false, {}, true},
  };
  // Each case gets a fresh ScriptedUi, so its notices and questions are checked alone. LF版本 is -1
  // when the case gives no version and 0 otherwise, which selects the single list entry. Only
  // AnsweredNo reaches the question, and a No leaves no notice.
  for (const Case& c : cases) {
    test::ScriptedUi asked;
    asked.yesNoAnswers.push_back(c.answer);
    page.当前选择目录 = c.root;
    page.首页.引擎选项 = c.option;
    page.首页.LF版本列表 = {c.lfVersion};
    page.首页.LF版本 = c.lfVersion.empty() ? -1 : 0;
    EXPECT_FALSE(PrepareUnpackEngine(page, "T:\\QX", fake, asked).has_value()) << c.label;
    EXPECT_EQ(asked.notices, c.notices) << c.label;
    EXPECT_EQ(asked.questions.size(), c.asked ? 1u : 0u) << c.label;
  }
  // No refusal produced an extract request on the shared fake.
  EXPECT_TRUE(fake.requests.empty());

  page.当前选择目录 = "D:\\Fresh\\";  // no server there yet: nothing to overwrite, nothing asked
  page.首页.引擎选项 = GeeEngine::kGxx;
  test::ScriptedUi fresh;
  // 引擎_GXX.zip exists, so preparing succeeds without the yes/no answer that fresh never got.
  EXPECT_TRUE(PrepareUnpackEngine(page, "T:\\QX", fake, fresh).has_value());
  EXPECT_TRUE(fresh.questions.empty());
}

TEST_F(UnpackEngine, AFailedStepSaysSoAndStops) {
  tool.Write("QX/引擎_LF.zip", "PK");
  ui.yesNoAnswers.push_back(true);
  // Every extraction now fails, so the first step's failure must keep the second from running. The
  // notice joins the package name and the tool's message with "\r\n".
  fake.result = {false, "Headers Error"};
  const std::optional<HomeTask> task = Prepare(fake);
  ASSERT_TRUE(task.has_value());
  EXPECT_TRUE(RunTaskNow(*task, ui).failed);
  EXPECT_EQ(fake.requests.size(), 1u) << "no second step";
  EXPECT_EQ(ui.notices, Names{"解压失败：引擎_LF.zip\r\nHeaders Error"});
}

TEST_F(UnpackEngine, ThePluginCollectionGoesNextToTheTool) {
  // Without 插件_GOM.zip, preparing refuses with a notice. With it, the zip is extracted next to
  // itself into a folder named after it without ".zip".
  EXPECT_FALSE(PrepareUnpackPluginCollection("T:\\QX", fake, ui).has_value());
  EXPECT_EQ(ui.notices, Names{"插件_GOM.zip文件缺失"});
  tool.Write("QX/插件_GOM.zip", "PK");
  const std::optional<HomeTask> task = PrepareUnpackPluginCollection("T:\\QX", fake, ui);
  ASSERT_TRUE(task.has_value());
  EXPECT_FALSE(RunTaskNow(*task, ui).failed);
  ASSERT_EQ(fake.requests.size(), 1u);
  EXPECT_EQ(fake.requests[0].archive, "T:\\QX\\插件_GOM.zip");
  EXPECT_EQ(fake.requests[0].folder, "T:\\QX\\插件_GOM");
  EXPECT_EQ(fake.requests[0].command, "X -Y");
  // The one notice is the earlier refusal.
  EXPECT_EQ(ui.notices.size(), 1u) << "a good extraction is not announced";
}

// An engine package as Chinese Windows zips it: the server folders and the launcher files.
std::string EnginePackage() {
  // The launcher names are stored GBK-encoded, while the ASCII names need no conversion.
  return test::MakeZip({{"Mir200/M2Server.exe", "new engine"},
                        {"Mir200/Envir/MapInfo.txt", "maps"},
                        {"LoginGate/LoginGate.exe", "gate"},
                        {Utf8ToGbk("登录器/登录器.exe"), "launcher"},
                        {Utf8ToGbk("登录器/皮肤/skin.bmp"), "skin"}});
}

// Real 7-Zip run: the server files are overwritten, and the launcher files land directly in 登录器
// while the package's 皮肤 folder is not recreated.
TEST_F(UnpackEngine, RealPackagesLeaveTheLauncherFilesOutOfTheServerAndFlattenThem) {
  tool.Write("QX/引擎_LF.zip", EnginePackage());
  ui.yesNoAnswers.push_back(true);
  linux_platform::SevenZipArchiveTool archives;
  const std::optional<HomeTask> task = Prepare(archives);
  ASSERT_TRUE(task.has_value());
  EXPECT_FALSE(RunTaskNow(*task, ui).failed) << ui.notices.back();
  EXPECT_EQ(server.Read("Mir200/M2Server.exe"), "new engine");
  EXPECT_EQ(server.Read("LoginGate/LoginGate.exe"), "gate");
  EXPECT_EQ(server.Read("登录器/登录器.exe"), "launcher");
  EXPECT_EQ(server.Read("登录器/skin.bmp"), "skin") << "flat: the package's folders are dropped";
  EXPECT_FALSE(fs::exists(server.Host("登录器/皮肤"))) << "the launcher folder never arrives with its folders";
  EXPECT_EQ(ui.notices, Names{"完成"});
}

// Half of a valid zip. The failure in the first step leaves the old M2Server.exe and Config.ini in
// place, and no gate or launcher file appears.
TEST_F(UnpackEngine, ACorruptPackageChangesNothing) {
  std::string corrupt = EnginePackage();
  corrupt.resize(corrupt.size() / 2);
  tool.Write("QX/引擎_LF.zip", corrupt);
  const std::string before = server.Read("Config.ini");
  ui.yesNoAnswers.push_back(true);
  linux_platform::SevenZipArchiveTool archives;
  const std::optional<HomeTask> task = Prepare(archives);
  ASSERT_TRUE(task.has_value());
  EXPECT_TRUE(RunTaskNow(*task, ui).failed);
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_TRUE(ui.notices[0].starts_with("解压失败：引擎_LF.zip")) << ui.notices[0];
  EXPECT_NE(server.Read("Mir200/M2Server.exe"), "new engine");
  EXPECT_FALSE(fs::exists(server.Host("LoginGate/LoginGate.exe")));
  EXPECT_FALSE(fs::exists(server.Host("登录器/登录器.exe")));
  EXPECT_EQ(server.Read("Config.ini"), before);
}

}  // namespace
}  // namespace qx
