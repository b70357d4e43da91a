/*
 * Tests the planning and the running of the 安装插件 task for the old GOM family. PlanPluginInstall
 * turns the chosen function and anti-cheat packages into four things: an ordered list of extract
 * jobs, the gate folders those jobs replace whole, the new PlugList text, and a notice when a
 * package is missing. RewritePlugList is checked on its own for how it tidies an existing list.
 * The InstallPlugins fixture runs PrepareInstallPlugins and then RunTaskNow against a sample
 * server, with real zip packages and the 7-Zip archive tool. It checks which folders are merged
 * and which are replaced, what the question and the notices say, and that a failure or a linked
 * folder leaves the server as it was.
 */
#include "engine/plugin_install.h"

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
using Jobs = std::vector<ExtractJob>;

// kRoot and kLauncher are the server and launcher folders the plans use. Z gives the full path of
// a package under T:\QX\插件_GOM.
const std::string kRoot = "D:\\Mir\\";
const std::string kLauncher = "D:\\Mir\\登录器\\";
std::string Z(const std::string& name) { return "T:\\QX\\插件_GOM\\" + name + ".zip"; }

// A pair of choices with the plan it must give. Each job holds the package, the destination, the
// extract mode (as in 7-Zip, X keeps archive paths and E drops them) and the archive path filter.
// gates names the folders that are replaced whole.
struct PlanCase {
  const char* label;
  const char* function;
  const char* antiCheat;
  std::string launcher;
  Jobs jobs;
  Names gates;
  const char* plugList;
};

class PluginPlanTest : public testing::TestWithParam<PlanCase> {
 protected:
  // The packages hold only "PK", which is not a real archive, so planning must only check that
  // each package exists.
  PluginPlanTest() {
    for (const char* name : {"鸿盾", "神盾", "ESPB"}) tool.Write(std::string("QX/插件_GOM/") + name + ".zip", "PK");
  }
  test::TempDrive tool{'T'};
};

TEST_P(PluginPlanTest, JobsInTheirOrder) {
  const PlanCase& c = GetParam();
  // The current list repeats A.dll and ends in a line break. When no function plugin is chosen the
  // plan keeps this list, only tidied. A function plugin replaces it with its own library alone.
  const PluginPlan plan =
      PlanPluginInstall(kRoot, c.launcher, "T:\\QX", c.function, c.antiCheat, "A.dll\r\nB.dll\r\nA.dll\r\n");
  EXPECT_EQ(plan.notice, "");
  EXPECT_EQ(plan.jobs, c.jobs);
  EXPECT_EQ(plan.gates, c.gates);
  EXPECT_EQ(plan.plugList, c.plugList);
}

// Every function plugin takes MIR200 and LoginGate; 神盾 adds DBServer first and ESPB adds the
// launcher patch files first. Without a launcher, the patch files go to the root with their paths
// kept. With a launcher they go flat into its 补丁文件夹\Data\. An anti-cheat plugin adds only RunGate,
// after all function jobs, and its gate follows LoginGate.
INSTANTIATE_TEST_SUITE_P(
    Choices, PluginPlanTest,
    testing::Values(PlanCase{"Nothing", "不安装", "不安装", kLauncher, {}, {}, "A.dll\r\nB.dll"},
                    PlanCase{"Hongdun",
                             "鸿盾",
                             "不安装",
                             kLauncher,
                             {{Z("鸿盾"), kRoot, "X -Y", "MIR200\\*"}, {Z("鸿盾"), kRoot, "X -Y", "LoginGate\\*"}},
                             {"LoginGate"},
                             "HDunPlugin.dll"},
                    PlanCase{"Shendun",
                             "神盾",
                             "不安装",
                             "",
                             {{Z("神盾"), kRoot, "X -Y", "DBServer\\*"},
                              {Z("神盾"), kRoot, "X -Y", "MIR200\\*"},
                              {Z("神盾"), kRoot, "X -Y", "LoginGate\\*"}},
                             {"LoginGate"},
                             "M2Load.dll"},
                    PlanCase{"EspbWithoutLauncher",
                             "ESPB",
                             "不安装",
                             "",
                             {{Z("ESPB"), kRoot, "X -Y", "登录器\\补丁文件夹\\Data\\*"},
                              {Z("ESPB"), kRoot, "X -Y", "MIR200\\*"},
                              {Z("ESPB"), kRoot, "X -Y", "LoginGate\\*"}},
                             {"LoginGate"},
                             "ESP-X32.dll"},
                    PlanCase{"EspbIntoTheLauncher",
                             "ESPB",
                             "不安装",
                             kLauncher,
                             {{Z("ESPB"), kLauncher + "补丁文件夹\\Data\\", "E -Y", "登录器\\补丁文件夹\\Data\\*"},
                              {Z("ESPB"), kRoot, "X -Y", "MIR200\\*"},
                              {Z("ESPB"), kRoot, "X -Y", "LoginGate\\*"}},
                             {"LoginGate"},
                             "ESP-X32.dll"},
                    PlanCase{"AntiCheatOnly",
                             "不安装",
                             "鸿盾",
                             kLauncher,
                             {{Z("鸿盾"), kRoot, "X -Y", "RunGate\\*"}},
                             {"RunGate"},
                             "A.dll\r\nB.dll"},
                    PlanCase{"Both",
                             "神盾",
                             "鸿盾",
                             kLauncher,
                             {{Z("神盾"), kRoot, "X -Y", "DBServer\\*"},
                              {Z("神盾"), kRoot, "X -Y", "MIR200\\*"},
                              {Z("神盾"), kRoot, "X -Y", "LoginGate\\*"},
                              {Z("鸿盾"), kRoot, "X -Y", "RunGate\\*"}},
                             {"LoginGate", "RunGate"},
                             "M2Load.dll"}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.label); });

// With 鸿盾 present and 神盾 missing, asking for 神盾 on either side gives the same notice and no job.
// The plan is therefore all or nothing.
TEST(PluginPlan, AMissingPackageStopsBeforeAnyJob) {
  test::TempDrive tool{'T'};
  tool.Write("QX/插件_GOM/鸿盾.zip", "PK");
  const PluginPlan noFunction = PlanPluginInstall(kRoot, "", "T:\\QX", "神盾", "鸿盾", "");
  EXPECT_EQ(noFunction.notice, "神盾文件缺失");
  EXPECT_TRUE(noFunction.jobs.empty());
  const PluginPlan noAntiCheat = PlanPluginInstall(kRoot, "", "T:\\QX", "鸿盾", "神盾", "");
  EXPECT_EQ(noAntiCheat.notice, "神盾文件缺失") << "the anti-cheat package is checked before anything changes";
  EXPECT_TRUE(noAntiCheat.jobs.empty());
}

// Empty lines, whitespace-only lines and later repeats are dropped, and the first-seen order is
// kept. Lines compare with letter case, so A.dll and a.dll both stay. The lines are joined with
// CRLF, with no line break at the end.
TEST(PluginPlan, ThePlugListKeepsEachLineOnceWithoutBlankLines) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"M2Load.dll\r\n", "M2Load.dll"},
      {"A.dll\r\nB.dll\r\nA.dll\r\n\r\nC.dll\r\n", "A.dll\r\nB.dll\r\nC.dll"},
      {"\r\nA.dll\r\n  \r\nB.dll", "A.dll\r\nB.dll"},
      {"A.dll\r\na.dll", "A.dll\r\na.dll"},
      {"\r\n\r\n\r\n", ""},
  };
  for (const auto& [list, rewritten] : cases) EXPECT_EQ(RewritePlugList(list), rewritten) << list;
}

// 安装插件 on the sample old GOM server at D:\Mir\ with real packages in T:\QX\插件_GOM\.
class InstallPlugins : public test::ChosenServer {
 protected:
  // Adds an extra LoginGate file, a RunGate config and a PlugList with a repeat and a blank line.
  // These show which folders are replaced and how the list is rewritten.
  InstallPlugins() : ChosenServer(kOldGom) {
    server.drive().Write("Mir/LoginGate/old.txt", "old gate file");
    server.drive().Write("Mir/RunGate/Config.ini", "old run gate");
    server.drive().Write("Mir/Mir200/PlugList.txt", "Old.dll\r\nOld.dll\r\n\r\nOther.dll\r\n");
  }
  // Writes a real zip built from the entries into the tool drive's QX\插件_GOM folder.
  void Package(const std::string& name, const std::vector<test::ZipEntry>& entries) {
    tool.Write("QX/插件_GOM/" + name + ".zip", test::MakeZip(entries));
  }
  // Sets both choices, scripts the single yes/no answer and runs the prepared task at once. When
  // preparation refuses, this returns the marker "(refused)" with failed set, so tests can tell a
  // refusal from a task that ran.
  TaskOutcome Install(const char* function, const char* antiCheat, bool answer = true) {
    page.首页.老GOM功能插件 = function;
    page.首页.老GOM反挂插件 = antiCheat;
    ui.yesNoAnswers = {answer};
    const std::optional<HomeTask> task = PrepareInstallPlugins(page, "T:\\QX", archives, ui);
    if (!task) return {"(refused)", true};
    return RunTaskNow(*task, ui);
  }
  // The sorted names of the server root's entries. Comparing them before and after shows whether a
  // staging folder was left.
  Names Root() const {
    Names names;
    for (const auto& entry : fs::directory_iterator(server.Host(""))) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  linux_platform::SevenZipArchiveTool archives;
};

// 鸿盾's jobs cover MIR200\* and LoginGate\*. Mir200 is merged, so M2Server.exe stays, while
// LoginGate is replaced whole. RunGate is untouched, and readme.txt matches no filter, so it never
// arrives.
TEST_F(InstallPlugins, TheGateIsReplacedWholeAndTheRestMerged) {
  Package("鸿盾", {{"Mir200/HDunPlugin.dll", "plugin"}, {"LoginGate/LoginGate.exe", "new gate"}, {"readme.txt", "x"}});
  const Names before = Root();
  const TaskOutcome outcome = Install("鸿盾", "不安装");
  EXPECT_FALSE(outcome.failed) << outcome.notice;
  EXPECT_EQ(ui.questions, Names{"安装插件: 是否安装【鸿盾】到【D:\\Mir\\】"});
  EXPECT_EQ(ui.notices, Names{"完成"});
  EXPECT_EQ(server.Read("Mir200/HDunPlugin.dll"), "plugin") << "MIR200\\* reaches the package's Mir200";
  EXPECT_TRUE(fs::exists(server.Host("Mir200/M2Server.exe"))) << "the rest of Mir200 stays";
  EXPECT_EQ(server.Read("LoginGate/LoginGate.exe"), "new gate");
  EXPECT_FALSE(fs::exists(server.Host("LoginGate/old.txt"))) << "the old gate folder is gone whole";
  EXPECT_EQ(server.Read("RunGate/Config.ini"), "old run gate");
  EXPECT_FALSE(fs::exists(server.Host("readme.txt"))) << "only the jobs' folders arrive";
  EXPECT_EQ(server.Read("Mir200/PlugList.txt"), "HDunPlugin.dll");
  EXPECT_EQ(Root(), before) << "no staging folder is left behind";
}

// An anti-cheat alone replaces RunGate whole, so Config.ini is gone, and it leaves LoginGate as it
// was. It keeps the old list, losing only the repeated Old.dll and the blank line.
TEST_F(InstallPlugins, AntiCheatOnlyRefillsRunGateAndTidiesTheList) {
  Package("神盾", {{"RunGate/RunGate.exe", "shield gate"}});
  EXPECT_FALSE(Install("不安装", "神盾").failed);
  EXPECT_EQ(server.Read("RunGate/RunGate.exe"), "shield gate");
  EXPECT_FALSE(fs::exists(server.Host("RunGate/Config.ini")));
  EXPECT_EQ(server.Read("LoginGate/old.txt"), "old gate file");
  EXPECT_EQ(server.Read("Mir200/PlugList.txt"), "Old.dll\r\nOther.dll");
}

// 神盾 adds the DBServer job, and its library alone replaces both Old.dll and Other.dll in PlugList.
TEST_F(InstallPlugins, ShendunWritesItsLibraryAloneAndItsDatabaseFiles) {
  Package("神盾", {{"DBServer/M2Load.cfg", "db"}, {"MIR200/M2Load.dll", "lib"}, {"LoginGate/LoginGate.exe", "g"}});
  EXPECT_FALSE(Install("神盾", "不安装").failed);
  EXPECT_EQ(server.Read("DBServer/M2Load.cfg"), "db");
  EXPECT_EQ(server.Read("Mir200/M2Load.dll"), "lib");
  EXPECT_EQ(server.Read("Mir200/PlugList.txt"), "M2Load.dll");
}

TEST_F(InstallPlugins, EspbPatchFilesLandFlatInTheLauncherFolder) {
  // The patch entry's name is stored in GBK, as Utf8ToGbk makes it, and must still arrive under
  // its decoded name.
  Package("ESPB", {{Utf8ToGbk("登录器/补丁文件夹/Data/esp.pak"), "patch"},
                   {"Mir200/ESP-X32.dll", "lib"},
                   {"LoginGate/LoginGate.exe", "g"}});
  EXPECT_FALSE(Install("ESPB", "不安装").failed) << ui.notices.back();
  EXPECT_EQ(server.Read("登录器/补丁文件夹/Data/esp.pak"), "patch");
  EXPECT_EQ(server.Read("Mir200/PlugList.txt"), "ESP-X32.dll");
}

// The launcher folder is the user's own choice: outside the server the patch files go
// there all the same, and the question names where.
TEST_F(InstallPlugins, EspbPatchFilesReachALauncherFolderOutsideTheServer) {
  Package("ESPB", {{Utf8ToGbk("登录器/补丁文件夹/Data/esp.pak"), "patch"},
                   {"Mir200/ESP-X32.dll", "lib"},
                   {"LoginGate/LoginGate.exe", "g"}});
  server.drive().Write("我的登录器/补丁文件夹/Data/old.pak", "kept");
  // This launcher path has no trailing backslash. Both the question and the destination show one
  // added.
  page.当前登录器 = "D:\\我的登录器";
  const TaskOutcome outcome = Install("ESPB", "不安装");
  EXPECT_FALSE(outcome.failed) << outcome.notice;
  EXPECT_EQ(ui.questions,
            Names{"安装插件: 是否安装【ESPB】到【D:\\Mir\\】\r\n补丁文件放入【D:\\我的登录器\\补丁文件夹\\Data\\】"});
  EXPECT_EQ(ui.notices, Names{"完成"});
  EXPECT_EQ(server.drive().Read("我的登录器/补丁文件夹/Data/esp.pak"), "patch");
  // The patch folder is merged, not replaced, so a file already there survives.
  EXPECT_EQ(server.drive().Read("我的登录器/补丁文件夹/Data/old.pak"), "kept");
  EXPECT_FALSE(fs::exists(server.Host("登录器/补丁文件夹/Data/esp.pak")));
  EXPECT_EQ(server.Read("Mir200/ESP-X32.dll"), "lib");
  Names launcher;
  for (const auto& entry : fs::directory_iterator(server.drive() / "我的登录器"))
    launcher.push_back(entry.path().filename());
  EXPECT_EQ(launcher, Names{"补丁文件夹"}) << "no staging folder is left behind";
}

// A folder of the server that is a link leads to another server's files: nothing is
// installed through it and the installation fails whole.
TEST_F(InstallPlugins, NothingIsInstalledThroughALinkedFolder) {
  Package("ESPB", {{Utf8ToGbk("登录器/补丁文件夹/Data/esp.pak"), "patch"},
                   {"Mir200/ESP-X32.dll", "lib"},
                   {"LoginGate/LoginGate.exe", "g"}});
  test::TempDir outside;
  outside.Write("Data/keep.pak", "shared");
  // The server's own patch folder becomes a link to a folder outside the server. Installing ESPB
  // must then fail with a notice naming ESPB.zip.
  fs::create_directory_symlink(outside.path(), server.Host("登录器/补丁文件夹"));
  const TaskOutcome patch = Install("ESPB", "不安装");
  EXPECT_TRUE(patch.failed) << patch.notice;
  EXPECT_TRUE(patch.notice.starts_with("安装失败：ESPB.zip")) << patch.notice;
  fs::remove(server.Host("登录器/补丁文件夹"));
  // Mir200 is moved outside and linked back, so that 鸿盾's MIR200 job would write through the link.
  // It must fail as well.
  fs::rename(server.Host("Mir200"), outside / "Mir200");
  fs::create_directory_symlink(outside / "Mir200", server.Host("Mir200"));
  Package("鸿盾", {{"Mir200/HDunPlugin.dll", "plugin"}, {"LoginGate/LoginGate.exe", "new gate"}});
  EXPECT_TRUE(Install("鸿盾", "不安装").failed);
  EXPECT_FALSE(fs::exists(outside / "Mir200/HDunPlugin.dll"));
  EXPECT_FALSE(fs::exists(outside / "Data/esp.pak"));
  EXPECT_EQ(outside.Read("Data/keep.pak"), "shared");
  EXPECT_EQ(server.Read("LoginGate/old.txt"), "old gate file");
}

// With neither plugin chosen there is no question, yet 完成 is still shown. The list stays exactly
// as it was, unsorted repeats included.
TEST_F(InstallPlugins, BothNotInstalledTouchesNothing) {
  const std::string list = server.Read("Mir200/PlugList.txt");
  EXPECT_FALSE(Install("不安装", "不安装").failed);
  EXPECT_EQ(ui.notices, Names{"完成"});
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(server.Read("Mir200/PlugList.txt"), list);
  EXPECT_EQ(server.Read("LoginGate/old.txt"), "old gate file");
}

// There are two failures. The first 鸿盾 package has no LoginGate entries and fails on that job.
// Then a 神盾 zip cut in half fails on RunGate, even though its job comes after 鸿盾's. Both times no
// earlier job's files remain, the gates and the list are as before, and no staging folder is left.
TEST_F(InstallPlugins, AFailedJobChangesNothing) {
  Package("鸿盾", {{"Mir200/HDunPlugin.dll", "plugin"}, {"readme.txt", "no LoginGate in this one"}});
  std::string corrupt = test::MakeZip({{"RunGate/RunGate.exe", std::string(4096, 'x')}});
  // Cutting the archive in half loses the zip's central directory at its end, so the zip cannot be
  // read.
  corrupt.resize(corrupt.size() / 2);
  tool.Write("QX/插件_GOM/神盾.zip", corrupt);
  const std::string list = server.Read("Mir200/PlugList.txt");
  const Names before = Root();

  const TaskOutcome noGate = Install("鸿盾", "不安装");
  EXPECT_TRUE(noGate.failed);
  EXPECT_TRUE(noGate.notice.starts_with("安装失败：鸿盾.zip LoginGate\\*")) << noGate.notice;

  Package("鸿盾", {{"Mir200/HDunPlugin.dll", "plugin"}, {"LoginGate/LoginGate.exe", "new gate"}});
  const TaskOutcome corruptAntiCheat = Install("鸿盾", "神盾");
  EXPECT_TRUE(corruptAntiCheat.failed);
  EXPECT_TRUE(corruptAntiCheat.notice.starts_with("安装失败：神盾.zip RunGate\\*")) << corruptAntiCheat.notice;

  EXPECT_FALSE(fs::exists(server.Host("Mir200/HDunPlugin.dll")));
  EXPECT_EQ(server.Read("LoginGate/old.txt"), "old gate file");
  EXPECT_EQ(server.Read("RunGate/Config.ini"), "old run gate");
  EXPECT_EQ(server.Read("Mir200/PlugList.txt"), list);
  EXPECT_EQ(Root(), before) << "the staging folder is always removed";
}

// The refusals are checked one by one: a missing package with its notice, a No answer, the drive
// root D:\, and a folder without M2Server.exe. None of them touches LoginGate.
TEST_F(InstallPlugins, GuardsAndAMissingPackage) {
  EXPECT_EQ(Install("鸿盾", "不安装").notice, "(refused)");
  EXPECT_EQ(ui.notices, Names{"鸿盾文件缺失"});
  Package("鸿盾", {{"LoginGate/LoginGate.exe", "g"}});
  EXPECT_EQ(Install("鸿盾", "不安装", false).notice, "(refused)") << "answered No";
  page.当前选择目录 = "D:\\";
  EXPECT_EQ(Install("鸿盾", "不安装").notice, "(refused)");
  EXPECT_EQ(ui.notices.back(), "不能对磁盘根目录操作：D:\\");
  fs::create_directories(server.drive() / "Empty");
  page.当前选择目录 = "D:\\Empty\\";
  EXPECT_EQ(Install("鸿盾", "不安装").notice, "(refused)");
  EXPECT_EQ(ui.notices.back(), "该目录下无M2Server.exe");
  EXPECT_EQ(server.Read("LoginGate/old.txt"), "old gate file");
}

}  // namespace
}  // namespace qx
