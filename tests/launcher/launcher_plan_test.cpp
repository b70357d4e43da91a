// The launcher writer's plans: what a page becomes, action by action, per family.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/engine_family.h"
#include "launcher/launcher_writer.h"
#include "launcher_fixture.h"

namespace qx {
namespace {

using Lines = std::vector<std::string>;

// The lines of a text block, one per line.
Lines Block(std::string_view text) {
  // Empty lines are skipped, so a raw string may start or end with a newline without adding items.
  Lines lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

Lines Joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Number-unit items that the GEE plan writes after its main block, when 默认数字单位 is on.
const Lines kNumberUnits = Block(R"(Config.ini [Setup] HPMPPercentShow=1
Config.ini [Setup] ShowMaxUnit=0
Config.ini [Setup] MainUILevelShowUnit=1
Config.ini [Setup] MainUILevelAttrUnitG=G
Config.ini [Setup] MainUILevelAttrUnitM=M
Config.ini [Setup] MainUILevelAttrUnitE=E
Config.ini [Setup] MainUILevelAttrUnitW=W
Config.ini [Setup] MainUILevelUnitLowValue=100000
Config.ini [Setup] ScreenGreenInfoShowUnit=1
Config.ini [Setup] ScreenGreenInfoAttrUnitG=G
Config.ini [Setup] ScreenGreenInfoAttrUnitM=M
Config.ini [Setup] ScreenGreenInfoAttrUnitE=E
Config.ini [Setup] ScreenGreenInfoAttrUnitW=W
Config.ini [Setup] ScreenGreenInfoUnitLowValue=100000
Config.ini [Setup] UserInfoWinShowUnit=1
Config.ini [Setup] UserInfoWinAttrUnitG=G
Config.ini [Setup] UserInfoWinAttrUnitM=M
Config.ini [Setup] UserInfoWinAttrUnitE=E
Config.ini [Setup] UserInfoWinAttrUnitW=W
Config.ini [Setup] UserInfoWinUnitLowValue=100000
Config.ini [Setup] HintInfoWinShowUnit=1
Config.ini [Setup] HintInfoWinAttrUnitG=G
Config.ini [Setup] HintInfoWinAttrUnitM=M
Config.ini [Setup] HintInfoWinAttrUnitE=E
Config.ini [Setup] HintInfoWinAttrUnitW=W
Config.ini [Setup] HintInfoWinUnitLowValue=100000
Config.ini [Setup] BonusPointShowUnit=1
Config.ini [Setup] BonusPointAttrUnitG=G
Config.ini [Setup] BonusPointAttrUnitM=M
Config.ini [Setup] BonusPointAttrUnitE=E
Config.ini [Setup] BonusPointAttrUnitW=W
Config.ini [Setup] BonusPointUnitLowValue=100000
Config.ini [Setup] BigNumAttrUnitG=G
Config.ini [Setup] BigNumAttrUnitM=M
Config.ini [Setup] BigNumAttrUnitE=E
Config.ini [Setup] BigNumAttrUnitW=W
Config.ini [Setup] BigNumUnitLowValue=100000
Config.ini [Setup] HealthNumberUnitLowValue=100000
Config.ini [Setup] ShowHPUnitLowValue=100000
Config.ini [NumberUnit] ShowMaxUnit=17
Config.ini [NumberUnit] NumUnitText1=万
Config.ini [NumberUnit] NumUnitText2=亿
Config.ini [NumberUnit] NumUnitText3=兆
Config.ini [NumberUnit] NumUnitText4=京
Config.ini [NumberUnit] NumUnitText5=垓
Config.ini [NumberUnit] NumUnitText6=秭
Config.ini [NumberUnit] NumUnitText7=穰
Config.ini [NumberUnit] NumUnitText8=沟
Config.ini [NumberUnit] NumUnitText9=涧
Config.ini [NumberUnit] NumUnitText10=正
Config.ini [NumberUnit] NumUnitText11=载
Config.ini [NumberUnit] NumUnitText12=极
Config.ini [NumberUnit] NumUnitText13=恒河沙
Config.ini [NumberUnit] NumUnitText14=阿僧祇
Config.ini [NumberUnit] NumUnitText15=那由他
Config.ini [NumberUnit] NumUnitText16=不可思议
Config.ini [NumberUnit] NumUnitText17=无量
Config.ini [NumberUnit] NumUnitText18=大数
Config.ini [NumberUnit] MainUINumUnitLowV=10
Config.ini [NumberUnit] MainUINumUnitLowU=0
Config.ini [NumberUnit] ScreenGreenInfoUnitLowV=10
Config.ini [NumberUnit] ScreenGreenInfoUnitLowU=0
Config.ini [NumberUnit] CrownNumUnitLowV=10
Config.ini [NumberUnit] CrownNumUnitLowU=0
Config.ini [NumberUnit] UserInfoWinUnitLowV=10
Config.ini [NumberUnit] UserInfoWinUnitLowU=0
Config.ini [NumberUnit] HintInfoWinUnitLowV=10
Config.ini [NumberUnit] HintInfoWinUnitLowU=0
Config.ini [NumberUnit] BonusPointUnitLowV=10
Config.ini [NumberUnit] BonusPointUnitLowU=0
Config.ini [NumberUnit] BigNumUnitLowV=10
Config.ini [NumberUnit] BigNumUnitLowU=0
Config.ini [NumberUnit] ShowHPUnitLowV=10
Config.ini [NumberUnit] ShowHPUnitLowU=0
)");

const Lines kGeeFullPage = Joined({Block(R"(Config.ini [Setup] Resources目录=补丁
Config.ini [Setup] 快捷方式=测试登录器
Config.ini [Setup] 多开数量=3
Config.ini [Setup] SaveFilePath=D:\桌面
Config.ini [Setup] OnlyUpdateLogin=1
Config.ini [Setup] ClientDirName=测试[微端]
Config.ini [Setup] 游戏光标=D:\素材\a.cur
Config.ini [Setup] 背景图片=D:\素材\bg.bmp
Config.ini [Setup] 快捷方式图标=D:\素材\logo.ico
Config.ini [Setup] 游戏图标=D:\素材\logo.ico
Config.ini [Setup] RunGatePassword=KupT7
Config.ini [Setup] 更新密码=Q3R6
Config.ini [Setup] ScreenWidth=1024
Config.ini [Setup] ScreenHeight=768
Config.ini [Setup] MinPelsWidth=800
Config.ini [Setup] MaxPelsWidth=1920
Config.ini [Setup] MinPelsHeight=600
Config.ini [Setup] MaxPelsHeight=1080
ResolvingPower.txt -
Config.ini [Setup] 主TCP列表服务器=10.0.0.5
Config.ini [Setup] 主TCP端口=7000
Config.ini [Setup] 主TCP配置文件=list.txt
Config.ini [Setup] 配置文件=
Config.ini [Setup] 备用地址=
loginskin <- D:\素材\a.skin
Config.ini [Setup] UpdateHighSpeed=1
Config.ini [Setup] UpdateThreadCount=60
Config.ini [Setup] UpdateQueueCount=10
Config.ini [Setup] LoginCloseAllGame=1
Config.ini [Setup] ShowAniBagCompareImg=1
)"),
                                   kNumberUnits,
                                   {"Map.txt <= D:\\Mir\\补丁\\Map\\0.map\r\nD:\\Mir\\补丁\\Map\\3.map",
                                    "Pak.txt <= D:\\Mir\\补丁\\Data\\NewopUI.Pak|1\r\nD:\\Mir\\补丁\\data\\a.pak|2\r\n",
                                    "data.txt <= D:\\Mir\\补丁\\Data\\hum.wil\r\nno resource here\r\n"}});

const Lines kOldGomFullPage = Joined({Block(R"(Config.ini [Setup] ResourcesDir=补丁
Config.ini [Setup] 快捷方式=测试登录器
Config.ini [Setup] 多开数量=3
Config.ini [Setup] 微端模式=1
Config.ini [Setup] 自命名目录名=1
Config.ini [Setup] 指定客户端目录名=测试[微端]
Config.ini [Setup] RunGatePassword=KupT7
Config.ini [Setup] 更新密码=Q3R6
Config.ini [Setup] ScreenMode=1
Config.ini [Setup] MinPelsWidth=800
Config.ini [Setup] MaxPelsWidth=1920
Config.ini [Setup] MinPelsHeight=600
Config.ini [Setup] MaxPelsHeight=1080
ResolvingPower.txt -
Config.ini [Setup] 背景图片=D:\素材\bg.bmp
Config.ini [Setup] LoadResMsg=正在加载
Config.ini [Setup] 皮肤路径=D:\素材\a.skin
List.txt <= tcp://10.0.0.5:7000/a/list.txt|tcp://IP:端口/列表.txt
Ico.ico <- D:\素材\logo.ico
Config.ini [Setup] 皮肤路径=D:\素材\a.skin
Config.ini [Setup] 主要列表=http://10.0.0.5:7000/a/list.txt
Config.ini [Setup] 备用列表=http://IP:端口/列表.txt
Config.ini [Setup] 读取方式=3
Ico.ico <- D:\素材\logo.ico
Config.ini [Setup] IconFileName=D:\Mir\登录器\Ico.ico
Config.ini [Setup] 随机图标=0
Config.ini [Setup] CustomizeVersionIcon=1
Config.ini [Setup] 皮肤路径=D:\素材\a.skin
Config.ini [Setup] icon=D:\素材\logo.ico
Config.ini [Setup] list1=http://10.0.0.5:7000/a/list.txt
Config.ini [Setup] list2=http://IP:端口/列表.txt
Config.ini [Setup] list10=1
Config.ini [Setup] list11=1
Config.ini [Setup] 皮肤路径=D:\素材\a.skin
Config.ini [Setup] icon=D:\素材\logo.ico
Config.ini [Setup] TCP-IP1=10.0.0.5
Config.ini [Setup] TCP-Port1=7000
Config.ini [Setup] TCP-list1=list.txt
Config.ini [Setup] ListStyleto=1
账号.ini [鸿图] 主列表=http://10.0.0.5:7000/a/list.txt
账号.ini [鸿图] 备列表=http://IP:端口/列表.txt
账号.ini [鸿图] 微端模式=真
账号.ini [鸿图] 微端目录=测试[微端]
账号.pf <- D:\素材\a.skin
账号.Skin <- D:\素材\a.skin
账号.ini [鸿图] 防劫持=真
账号.ini [鸿图] 防劫持1=真
免费账号.ini [AK登陆器] -
免费账号.ini [鸿图] 主列表=http://10.0.0.5:7000/a/list.txt
免费账号.ini [鸿图] 备列表=http://IP:端口/列表.txt
免费账号.ini [鸿图] 微端模式=真
免费账号.ini [鸿图] 微端目录=测试[微端]
免费账号.Skin <- D:\素材\a.skin
免费账号.ini [鸿图] 防劫持=真
免费账号.ini [鸿图] 防劫持1=真
Config.ini [Setup] SkinFile=D:\素材\a.skin
Config.ini [Setup] 自定义图标=D:\素材\logo.ico
Config.ini [Setup] ClientCount=3
Config.ini [Setup] List1Path=http://10.0.0.5:7000/a/list.txt
Config.ini [Setup] List2Path=http://IP:端口/列表.txt
Config.ini [Setup] AntiJicList1=1
Config.ini [Setup] AntiJicList2=1
Config.ini [Setup] 微端自命名目录=1
Config.ini [Setup] 微端指定客户端目录=测试[微端]
)"),
                                      {"Map.txt <= D:\\Mir\\补丁\\Map\\0.map\r\nD:\\Mir\\补丁\\Map\\3.map",
                                       "Pak.txt <= D:\\Mir\\Data\\NewopUI.Pak|1\r\nD:\\Mir\\补丁\\data\\a.pak|2\r\n",
                                       "data.txt <= D:\\Mir\\补丁\\Data\\hum.wil\r\nno resource here\r\n"}});

class LauncherPlanTest : public ::testing::Test {
 protected:
  // Config.ini with ShowAniBagCompareImgIndex=900, plus data.txt and Pak.txt with old E: paths.
  // These are what the Map, Pak and bag steps read.
  LauncherPlanTest() {
    drive.WriteLauncherFile("Config.ini", "[Setup]\r\nShowAniBagCompareImgIndex=900\r\n");
    drive.WriteLauncherFile("data.txt", "E:\\old\\Data\\hum.wil\r\nno resource here\r\n");
    drive.WriteLauncherFile("Pak.txt", "E:\\old\\Data\\NewopUI.Pak|1\r\nE:\\old\\data\\a.pak|2\r\n");
  }
  Lines Plan(const LauncherPage& page, int family) const {
    // The context is launcher folder, server root, family and desktop folder. Every plan made
    // through here must have no refusal.
    const LauncherPlan plan = PlanLauncherWrite(page, {drive.launcherDir, drive.root, family, "D:\\桌面"});
    EXPECT_EQ(plan.refusal, "");
    return plan.Lines();
  }
  test::LauncherDrive drive;
};

TEST_F(LauncherPlanTest, GeeFullPage) { EXPECT_EQ(Plan(test::FullPage(), kGee), kGeeFullPage); }

TEST_F(LauncherPlanTest, OldGomFullPageWithEveryBrand) {
  LauncherPage page = test::FullPage();
  for (CheckBox* brand : {&page._3122, &page.OK, &page.BOX, &page.MIR2, &page.宏图, &page.AK, &page.LG})
    brand->checked = true;
  EXPECT_EQ(Plan(page, kOldGom), kOldGomFullPage);
}

TEST_F(LauncherPlanTest, The996PcFamilyPlansNothing) { EXPECT_TRUE(Plan(test::FullPage(), k996Pc).empty()); }

TEST_F(LauncherPlanTest, RefusalsPlanNothing) {
  const LauncherPage page = test::FullPage();
  EXPECT_EQ(PlanLauncherWrite(page, {"", drive.root, kGee, "D:\\桌面"}).refusal, "请选择登录器目录");
  EXPECT_EQ(PlanLauncherWrite(page, {"D:\\Mir\\无\\", drive.root, kGee, ""}).refusal,
            "登录器目录不存在：D:\\Mir\\无\\");
  EXPECT_EQ(PlanLauncherWrite(page, {drive.launcherDir, drive.root, kNewGom, ""}).refusal,
            "LoginConfig.DB 缺失或不完整，未写入");
}

// One change of the full page, and the plan's lines that hold one of the keys.
struct PlanCase {
  // Also the suffix of the generated test name, via the last argument of INSTANTIATE_TEST_SUITE_P.
  const char* name;
  int family;
  std::function<void(LauncherPage&)> change;
  // Substrings: a plan line is kept if it contains any of them.
  Lines keys;
  // Kept lines in plan order; empty means the plan writes none of these items.
  Lines expected;
};

class PlanCases : public LauncherPlanTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(PlanCases, WriteTheItemsOfTheCase) {
  LauncherPage page = test::FullPage();
  GetParam().change(page);
  Lines picked;
  for (const std::string& line : Plan(page, GetParam().family))
    for (const std::string& key : GetParam().keys)
      if (line.find(key) != std::string::npos) {
        picked.push_back(line);
        // The break keeps a line once even when it matches several keys.
        break;
      }
  EXPECT_EQ(picked, GetParam().expected);
}

// "TCP" matches both the 主TCP and 备用TCP items.
const Lines kListKeys = {"TCP", "配置文件=", "备用地址="};

INSTANTIATE_TEST_SUITE_P(
    Launcher, PlanCases,
    ::testing::Values(PlanCase{"TcpBothListsSplit", kGee,
                               [](LauncherPage& p) { p.备用列表.text = "https://b.example:80/x/y/z.txt"; }, kListKeys,
                               Block(R"(Config.ini [Setup] 主TCP列表服务器=10.0.0.5
Config.ini [Setup] 主TCP端口=7000
Config.ini [Setup] 主TCP配置文件=list.txt
Config.ini [Setup] 备用TCP列表服务器=b.example
Config.ini [Setup] 备用TCP端口=80
Config.ini [Setup] 备用TCP配置文件=z.txt
Config.ini [Setup] 配置文件=
Config.ini [Setup] 备用地址=
)")},
                      PlanCase{"TcpNothingSplitsStillEmptiesTheLists", kGee,
                               [](LauncherPage& p) {
                                 // "list.txt" has no host to split, so no TCP item is written, but
                                 // both address items are still emptied.
                                 p.默认列表.text = "list.txt";
                                 p.备用列表.text = "http://IP:端口/列表.txt";
                               },
                               kListKeys, Block("Config.ini [Setup] 配置文件=\nConfig.ini [Setup] 备用地址=\n")},
                      PlanCase{"TcpOffWritesTheAddressesAndEmptiesTheTcpItems", kGee,
                               [](LauncherPage& p) { p.TCP列表.checked = false; }, kListKeys,
                               Block(R"(Config.ini [Setup] 配置文件=http://10.0.0.5:7000/a/list.txt
Config.ini [Setup] 备用地址=http://IP:端口/列表.txt
Config.ini [Setup] 主TCP列表服务器=
Config.ini [Setup] 主TCP端口=
Config.ini [Setup] 主TCP配置文件=
Config.ini [Setup] 备用TCP列表服务器=
Config.ini [Setup] 备用TCP端口=
Config.ini [Setup] 备用TCP配置文件=
)")},
                      PlanCase{"MicroClientOffLeavesItsItems",
                               kGee,
                               [](LauncherPage& p) { p.微端开关.checked = false; },
                               {"OnlyUpdateLogin", "ClientDirName"},
                               {}},
                      PlanCase{"WindowIconOnlyWithItsCheck",
                               kGee,
                               [](LauncherPage& p) { p.LF窗口图标.checked = false; },
                               {"图标"},
                               {"Config.ini [Setup] 快捷方式图标=D:\\素材\\logo.ico"}},
                      PlanCase{"EmptyPasswordsAreNotWritten",
                               kGee,
                               [](LauncherPage& p) {
                                 p.登录密码.text.clear();
                                 p.微端密码.text.clear();
                               },
                               {"RunGatePassword", "更新密码"},
                               {}},
                      PlanCase{"EnterpriseOff",
                               kGee,
                               [](LauncherPage& p) { p.企业微端.checked = false; },
                               {"UpdateHighSpeed", "UpdateThreadCount", "UpdateQueueCount"},
                               Block(R"(Config.ini [Setup] UpdateHighSpeed=0
Config.ini [Setup] UpdateThreadCount=12
Config.ini [Setup] UpdateQueueCount=2
)")},
                      PlanCase{"SaveFilePathIsTheDesktopInDriveForm",
                               kGee,
                               [](LauncherPage&) {},
                               {"SaveFilePath"},
                               {"Config.ini [Setup] SaveFilePath=D:\\桌面"}},
                      PlanCase{"ResolutionOffKeepsTheResolutionList",
                               kGee,
                               [](LauncherPage& p) { p.默认分辨率.checked = false; },
                               {"Pels", "ScreenWidth", "ScreenHeight", "ResolvingPower"},
                               {}},
                      PlanCase{"OldGomWithoutLoadingTextLeavesIt",
                               kOldGom,
                               [](LauncherPage& p) { p.启动文字.text.clear(); },
                               {"LoadResMsg"},
                               {}},
                      PlanCase{"OldGomMicroClientOffIsWritten",
                               kOldGom,
                               [](LauncherPage& p) { p.微端开关.checked = false; },
                               {"微端模式", "自命名目录名"},
                               Block("Config.ini [Setup] 微端模式=0\nConfig.ini [Setup] 自命名目录名=0\n")},
                      PlanCase{"ASkinThatIsNoFileIsNotCopied",
                               kGee,
                               [](LauncherPage& p) { p.皮肤.text = "D:\\素材\\none.skin"; },
                               {"loginskin"},
                               {}},
                      PlanCase{"ARelativeSkinIsNeverLookedForInTheWorkingFolder",
                               kGee,
                               [](LauncherPage& p) { p.皮肤.text = "a.skin"; },
                               {"loginskin"},
                               {}},
                      PlanCase{"MapStepsNeedThePatchFolder",
                               kGee,
                               [](LauncherPage& p) { p.补丁目录.text.clear(); },
                               {"Map.txt", "data.txt"},
                               {}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

TEST_F(LauncherPlanTest, MapStepNoticesSayWhyAStepIsSkipped) {
  LauncherPage page = test::FullPage();
  page.补丁目录.text.clear();
  // Each skipped step adds its own notice. A missing server gives one notice. An empty desktop
  // gives a notice and drops SaveFilePath.
  EXPECT_EQ(PlanLauncherWrite(page, {drive.launcherDir, drive.root, kGee, "D:\\桌面"}).notices,
            (Lines{"遍历重写map失败，获取不到自定义补丁文件夹", "修改客户端失败，获取不到自定义补丁文件夹"}));
  page = test::FullPage();
  EXPECT_EQ(PlanLauncherWrite(page, {drive.launcherDir, "", kOldGom, "D:\\桌面"}).notices,
            Lines{"遍历重写map失败，没有选择服务端"});
  const LauncherPlan noDesktop = PlanLauncherWrite(page, {drive.launcherDir, drive.root, kGee, ""});
  EXPECT_EQ(noDesktop.notices, Lines{"桌面文件夹不在任何盘符上，SaveFilePath未写入"});
  for (const std::string& line : noDesktop.Lines()) EXPECT_EQ(line.find("SaveFilePath"), std::string::npos);
}

TEST_F(LauncherPlanTest, BagComparisonKeepsWhatTheLauncherHas) {
  LauncherPage page = test::FullPage();
  // Re-plans on each call and captures by reference, so it sees the rewritten Config.ini and page
  // changes.
  const auto bagLines = [&] {
    Lines lines;
    for (const std::string& line : Plan(page, kGee))
      if (line.find("ShowAniBag") != std::string::npos) lines.push_back(line);
    return lines;
  };
  EXPECT_EQ(bagLines(), Lines{"Config.ini [Setup] ShowAniBagCompareImg=1"}) << "index 900 kept";
  // With ShowAniBagCompareImg=2 and index 0 in the file, the plan writes the index, count and play
  // time but no ShowAniBagCompareImg item.
  drive.WriteLauncherFile("Config.ini", "[Setup]\r\nShowAniBagCompareImg=2\r\nShowAniBagCompareImgIndex=0\r\n");
  EXPECT_EQ(bagLines(), Block(R"(Config.ini [Setup] ShowAniBagCompareImgIndex=1182
Config.ini [Setup] ShowAniBagCompareImgCount=1
Config.ini [Setup] ShowAniBagCompareImgPlayTime=1000
)"));
  page.默认背包对比.checked = false;
  // Unchecking 默认背包对比 drops every bag item.
  EXPECT_TRUE(bagLines().empty());
}

// The brand's own lines: what the plan with only that brand adds to the plan without one.
class BrandPlan : public LauncherPlanTest {
 protected:
  // Map and client steps are off so the only differences are the brand's own items. The first
  // common.size() lines are dropped on the assumption that the brand adds its lines at the end.
  // Only the count is used, so a change that also alters the common part shows as shifted lines.
  // std::min keeps the erase in range when the plan is shorter.
  Lines BrandLines(const std::function<void(LauncherPage&)>& change) {
    LauncherPage page = test::FullPage();
    page.遍历MAP.checked = page.修改文件客户端.checked = false;
    const Lines common = Plan(page, kOldGom);
    change(page);
    Lines lines = Plan(page, kOldGom);
    EXPECT_GE(lines.size(), common.size());
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(common.size(), lines.size())));
    return lines;
  }
};

TEST_F(BrandPlan, EachBrandAlone) {
  // The comma operator sets two controls in one expression. BOX with TCP off writes list10 and
  // list11 as 0, where TCP on writes 1.
  EXPECT_EQ(BrandLines([](LauncherPage& p) { p.BOX.checked = true, p.TCP列表.checked = false; }),
            Block(R"(Config.ini [Setup] 皮肤路径=D:\素材\a.skin
Config.ini [Setup] icon=D:\素材\logo.ico
Config.ini [Setup] list1=http://10.0.0.5:7000/a/list.txt
Config.ini [Setup] list2=http://IP:端口/列表.txt
Config.ini [Setup] list10=0
Config.ini [Setup] list11=0
)"));
  EXPECT_EQ(BrandLines([](LauncherPage& p) { p.MIR2.checked = true, p.TCP列表.checked = false; }),
            Block(R"(Config.ini [Setup] 皮肤路径=D:\素材\a.skin
Config.ini [Setup] icon=D:\素材\logo.ico
Config.ini [Setup] liebiao1=http://10.0.0.5:7000/a/list.txt
Config.ini [Setup] liebiao2=http://IP:端口/列表.txt
Config.ini [Setup] ListStyleto=0
)")) << "MIR2 without TCP: the backup list after the default one";
  // With OK and an icon path that is no file, OK's icon items are all left out.
  EXPECT_EQ(BrandLines([](LauncherPage& p) { p.OK.checked = true, p.LOGO.text = "D:\\素材\\none.ico"; }),
            Block(R"(Config.ini [Setup] 皮肤路径=D:\素材\a.skin
Config.ini [Setup] 主要列表=http://10.0.0.5:7000/a/list.txt
Config.ini [Setup] 备用列表=http://IP:端口/列表.txt
Config.ini [Setup] 读取方式=3
)")) << "OK without an icon file: none of the icon items";
  EXPECT_EQ(BrandLines([](LauncherPage& p) { p._3122.checked = true, p.TCP列表.checked = false; }),
            Block(R"(Config.ini [Setup] 皮肤路径=D:\素材\a.skin
List.txt <= http://10.0.0.5:7000/a/list.txt|http://IP:端口/列表.txt
Ico.ico <- D:\素材\logo.ico
)"));
  // LG with micro-client off writes 微端自命名目录=0 but still writes the folder name.
  EXPECT_EQ(BrandLines([](LauncherPage& p) { p.LG.checked = true, p.微端开关.checked = false; }),
            Block(R"(Config.ini [Setup] SkinFile=D:\素材\a.skin
Config.ini [Setup] 自定义图标=D:\素材\logo.ico
Config.ini [Setup] ClientCount=3
Config.ini [Setup] List1Path=http://10.0.0.5:7000/a/list.txt
Config.ini [Setup] List2Path=http://IP:端口/列表.txt
Config.ini [Setup] AntiJicList1=1
Config.ini [Setup] AntiJicList2=1
Config.ini [Setup] 微端自命名目录=0
Config.ini [Setup] 微端指定客户端目录=测试[微端]
)"));
  // 宏图 with no skin copies no .pf or .Skin. With TCP off its 防劫持 items are 假, while AK below, with
  // TCP on, writes 真.
  EXPECT_EQ(BrandLines([](LauncherPage& p) { p.宏图.checked = true, p.皮肤.text.clear(), p.TCP列表.checked = false; }),
            Block(R"(账号.ini [鸿图] 主列表=http://10.0.0.5:7000/a/list.txt
账号.ini [鸿图] 备列表=http://IP:端口/列表.txt
账号.ini [鸿图] 微端模式=真
账号.ini [鸿图] 微端目录=测试[微端]
账号.ini [鸿图] 防劫持=假
账号.ini [鸿图] 防劫持1=假
)"));
  EXPECT_EQ(BrandLines([](LauncherPage& p) { p.AK.checked = true, p.微端开关.checked = false; }),
            Block(R"(免费账号.ini [AK登陆器] -
免费账号.ini [鸿图] 主列表=http://10.0.0.5:7000/a/list.txt
免费账号.ini [鸿图] 备列表=http://IP:端口/列表.txt
免费账号.ini [鸿图] 微端模式=假
免费账号.ini [鸿图] 微端目录=测试[微端]
免费账号.Skin <- D:\素材\a.skin
免费账号.ini [鸿图] 防劫持=真
免费账号.ini [鸿图] 防劫持1=真
)"));
}

TEST_F(BrandPlan, The3122TcpFormChangesOnlyALeadingScheme) {
  EXPECT_EQ(BrandLines([](LauncherPage& p) {
              p._3122.checked = true;
              p.LOGO.text.clear();
              p.默认列表.text = "http://http.example/http.txt";
              p.备用列表.text = "backup.txt?from=http://x";
            }),
            Block(R"(Config.ini [Setup] 皮肤路径=D:\素材\a.skin
List.txt <= tcp://http.example/http.txt|backup.txt?from=http://x
)"));
}

TEST_F(BrandPlan, TheHongTuAccountIsCheckedBeforeAnythingIsPlanned) {
  // An empty account, or one holding a path separator, a colon or "..", is refused.
  for (const auto& [account, notice] : std::vector<std::pair<std::string, std::string>>{
           {"", "请填写宏图账号，否则无法写入配置c"},
           {"..\\x", "宏图账号必须是文件名，不能含有 \\ / : * ? \" < > | 或 .."},
           {"a/b", "宏图账号必须是文件名，不能含有 \\ / : * ? \" < > | 或 .."},
           {"C:x", "宏图账号必须是文件名，不能含有 \\ / : * ? \" < > | 或 .."}}) {
    LauncherPage page = test::FullPage();
    page._3122.checked = page.宏图.checked = page.LG.checked = true;
    page.宏图账号.text = account;
    const LauncherPlan plan = PlanLauncherWrite(page, {drive.launcherDir, drive.root, kOldGom, ""});
    EXPECT_EQ(plan.refusal, notice) << account;
    // Refusal comes first, so there are neither actions nor notices, even with an empty desktop.
    EXPECT_TRUE(plan.actions.empty()) << account;
    EXPECT_TRUE(plan.notices.empty()) << account;
  }
}

}  // namespace
}  // namespace qx
