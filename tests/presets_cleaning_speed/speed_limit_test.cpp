// One-click speed limit: the interval values, the tables, the gate's switches.
#include "engine/speed_limit.h"

#include <gtest/gtest.h>

#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "engine/engine_family.h"
#include "server_folder.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

// The cases fit max(1, base + threshold − decrement × speed). Speed 10 gives 700 − 50 − 100 = 550,
// speed 65 reaches 0 and is raised to 1, and speed −999 gives 650 + 9990 = 10640.
TEST(IntervalFor, TheExampleOfAHitFrameTimeOf700) {
  // HitFrameTime 700, IncSpeedDecInterval 10, threshold -50.
  const std::pair<int, std::int64_t> cases[] = {{0, 650}, {10, 550},     {65, 1}, {-10, 750},
                                                {999, 1}, {-999, 10640}, {64, 10}};
  for (const auto& [speed, interval] : cases) EXPECT_EQ(IntervalFor(700, 10, -50, speed), interval) << speed;
}

// With a zero decrement, each of the 1999 speeds gets max(1, base + threshold): 700 − 50 = 650, 51
// − 50 = 1, 52 − 50 = 2, and 30 − 50 is raised to 1.
TEST(IntervalTable, NoDecrementGivesOneValueEverywhere) {
  for (const auto& [base, threshold, value] :
       {std::tuple{700, -50, "650"}, std::tuple{30, -50, "1"}, std::tuple{50, -50, "1"}, std::tuple{51, -50, "1"},
        std::tuple{52, -50, "2"}}) {
    const auto table = IntervalTable(base, 0, threshold);
    ASSERT_EQ(table.size(), 1999u);
    for (const ProfileItem& item : table) ASSERT_EQ(item.value, value) << base;
  }
}

// Entries run upward from −999, so index 999 is speed 0.
TEST(IntervalTable, KeysRunFromMinus999To999) {
  const auto table = IntervalTable(700, 10, -50);
  EXPECT_EQ(table.front().section, "Intervals");
  EXPECT_EQ(table.front().key, "Speed-999");
  EXPECT_EQ(table[999].key, "Speed0");
  EXPECT_EQ(table.back().key, "Speed999");
}

// The arithmetic is 64-bit. The first result is 2 × INT32_MAX minus INT32_MIN × 999; the second
// goes far below zero and is raised to 1.
TEST(IntervalTable, ExtremeNumbersDoNotOverflow) {
  EXPECT_EQ(IntervalFor(INT32_MAX, INT32_MIN, INT32_MAX, 999),
            std::int64_t{INT32_MAX} * 2 + std::int64_t{999} * 2147483648);
  EXPECT_EQ(IntervalFor(INT32_MIN, INT32_MAX, INT32_MIN, 999), 1);
}

struct SwitchCase {
  const char* label;
  std::string before, after;
};

class SwitchOffGateChecksTest : public testing::TestWithParam<SwitchCase> {};

// SwitchOffGateChecks turns "Enabled=1" into "Enabled=0" wherever it occurs in the text, matching
// the key case-insensitively and writing it back as "Enabled".
TEST_P(SwitchOffGateChecksTest, ReplacesEveryEnabledOne) {
  EXPECT_EQ(SwitchOffGateChecks(GetParam().before), GetParam().after);
}

// The key may end another word ("XEnabled=1"), and only the "1" changes, so "=10" becomes "=00".
// Spaces around "=" or a missing value prevent a match. GBK characters and stray bytes around a
// match are kept, and a UTF-8 file with a byte-order mark is switched too.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchOffGateChecksTest,
    testing::Values(SwitchCase{"Plain", "[Hit]\r\nEnabled=1\r\n", "[Hit]\r\nEnabled=0\r\n"},
                    SwitchCase{"LowerCaseInAnotherSection", "[X]\r\nenabled=1\r\n[Y]\r\nENABLED=1\r\n",
                               "[X]\r\nEnabled=0\r\n[Y]\r\nEnabled=0\r\n"},
                    SwitchCase{"InsideLongerText", "Enabled=10\r\nXEnabled=1\r\n", "Enabled=00\r\nXEnabled=0\r\n"},
                    SwitchCase{"SpacedFormUntouched", "Enabled = 1\r\nEnabled=0\r\n", "Enabled = 1\r\nEnabled=0\r\n"},
                    // 0x81 0x45 is one GBK character whose second byte is "E": no match starts there.
                    SwitchCase{"GbkSecondByte",
                               "A=\x81"
                               "Enabled=1\r\n",
                               "A=\x81"
                               "Enabled=1\r\n"},
                    SwitchCase{"GbkTextAround", "\xCC\xE1\xCA\xBE=Enabled=1\xFF", "\xCC\xE1\xCA\xBE=Enabled=0\xFF"},
                    SwitchCase{"Utf8WithMark", "\xEF\xBB\xBF[提示]\r\nEnabled=1", "\xEF\xBB\xBF[提示]\r\nEnabled=0"},
                    SwitchCase{"CutShort", "Enabled=", "Enabled="}),
    [](const auto& info) { return std::string(info.param.label); });

// A GEE server with the engine's frame-time pairs.
void WriteSetup(const test::ServerFolder& server, const std::string& setupItems) {
  // Both speed checks start on. The gate has three "Enabled=1" switches, one of them lower-case in
  // [Other], which gets no table.
  server.Write("Mir200\\!Setup.txt", "[Setup]\r\nSpeedControl=1\r\nCheckActionCount=1\r\n" + setupItems);
  server.Write("RunGate\\Config.ini",
               "[GameGate]\r\nTitle=测试\r\n[Hit]\r\nEnabled=1\r\n[Other]\r\nenabled=1\r\n[Spell]\r\nEnabled=1\r\n");
}

// Hit is 700/10, spell 900/20 and move 600/0; the zero move decrement gives a flat run table.
const std::string kAllPairs =
    "HitFrameTime=700\r\nIncSpeedDecInterval=10\r\nMagicHitFrameTime2=900\r\nIncSpellSpeedDecInterval=20\r\n"
    "MoveFrameTime=600\r\nIncMoveSpeedDecInterval=0\r\n";

TEST(OneClickSpeedLimit, WritesTheTablesTheEngineAndTheGate) {
  test::ServerFolder server;
  WriteSetup(server, kAllPairs);
  test::ScriptedUi ui;
  const SpeedLimitResult result = OneClickSpeedLimit(server.root, kGee, "-50", ui);
  ASSERT_TRUE(result.ran);
  EXPECT_EQ(result.tables, (std::vector<std::string>{"RunGate\\HitIntervals.ini", "RunGate\\SpellIntervals.ini",
                                                     "RunGate\\RunIntervals.ini"}));
  EXPECT_EQ(ui.notices, std::vector<std::string>{"完成"});

  const std::string hit = server.Host("RunGate/HitIntervals.ini");
  for (const auto& [key, value] : {std::pair{"Speed0", "650"}, std::pair{"Speed10", "550"}, std::pair{"Speed65", "1"},
                                   std::pair{"Speed-10", "750"}, std::pair{"Speed999", "1"}})
    EXPECT_EQ(ReadItem(hit, "Intervals", key), value) << key;
  // Spell at speed −1 is 900 − 50 + 20 = 870; run is 600 − 50 = 550 at every speed.
  EXPECT_EQ(ReadItem(server.Host("RunGate/SpellIntervals.ini"), "Intervals", "Speed-1"), "870");
  EXPECT_EQ(ReadItem(server.Host("RunGate/RunIntervals.ini"), "Intervals", "Speed500"), "550");
  const std::string table = server.Read("RunGate\\HitIntervals.ini");
  // 2000 lines: the section header plus one per speed from −999 to 999.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2000);
  EXPECT_TRUE(table.starts_with("[Intervals]\r\nSpeed-999=10640\r\nSpeed-998=10630\r\n"));

  // Both speed checks in !Setup.txt are switched off, and the frame-time pairs are left as they
  // were.
  EXPECT_EQ(server.Read("Mir200\\!Setup.txt"), "[Setup]\r\nSpeedControl=0\r\nCheckActionCount=0\r\n" + kAllPairs);
  // [Other], which has no table, ends switched off. [Hit] and [Spell] stay enabled and gain their
  // frame time as Interval plus fixed settings, and [Run], absent before, is appended. ProcessMode
  // is 4 for hit and spell and 0 for run.
  EXPECT_EQ(server.Read("RunGate\\Config.ini"),
            "[GameGate]\r\nTitle=测试\r\n"
            "[Hit]\r\nEnabled=1\r\nInterval=700\r\nProcessMode=4\r\nShowHint=1\r\n"
            "HintText=[提示]: 您的【攻击】速度出现异常\r\nDebug=0\r\nProcessScript=0\r\nSumProcessMode=0\r\n"
            "[Other]\r\nEnabled=0\r\n"
            "[Spell]\r\nEnabled=1\r\nInterval=900\r\nProcessMode=4\r\nShowHint=1\r\n"
            "HintText=[提示]: 您的【魔法】速度出现异常\r\nDebug=0\r\nProcessScript=0\r\nSumProcessMode=0\r\n"
            "[Run]\r\nEnabled=1\r\nInterval=600\r\nProcessMode=0\r\nShowHint=1\r\n"
            "HintText=[提示]: 您的【跑步】速度出现异常\r\nDebug=0\r\nProcessScript=0\r\nSumProcessMode=0\r\n");
}

// Each file is made read-only in turn. Only that file is reported in result.failed, and the notice
// lists it in place of "完成".
TEST(OneClickSpeedLimit, FilesThatCannotBeWrittenAreNamedInsteadOfDone) {
  for (const char* readOnly : {"Mir200\\!Setup.txt", "RunGate\\Config.ini", "RunGate\\HitIntervals.ini"}) {
    SCOPED_TRACE(readOnly);
    test::ServerFolder server;
    WriteSetup(server, kAllPairs);
    // Created first so that it exists to be made read-only.
    server.Write("RunGate\\HitIntervals.ini", "[Intervals]\r\n");
    server.MakeReadOnly(readOnly);
    test::ScriptedUi ui;
    const SpeedLimitResult result = OneClickSpeedLimit(server.root, kGee, "-50", ui);
    EXPECT_EQ(result.failed, std::vector<std::string>{readOnly});
    EXPECT_EQ(ui.notices, std::vector<std::string>{std::string("以下文件无法写入：") + readOnly});
  }
}

// With threshold −100, each speed gets max(1, 600 − 10 × speed). The case-insensitive match
// "speed5" takes 550 under its own spelling, while the comment, Extra and [Other] stay.
TEST(OneClickSpeedLimit, AnExistingTableIsUpdatedInPlaceAsItemWritesWould) {
  test::ServerFolder server;
  WriteSetup(server, kAllPairs);
  server.Write("RunGate\\HitIntervals.ini", "; gate table\r\n[Intervals]\r\nspeed5=9\r\nExtra=1\r\n[Other]\r\nA=1");
  test::ScriptedUi ui;
  OneClickSpeedLimit(server.root, kGee, "-100", ui);
  // The first match keeps its place and spelling; new keys follow the section's last line.
  std::string expected = "; gate table\r\n[Intervals]\r\nspeed5=550\r\nExtra=1\r\n";
  for (int speed = -999; speed <= 999; ++speed)
    if (speed != 5)
      expected += "Speed" + std::to_string(speed) + "=" + std::to_string(std::max(1, 600 - 10 * speed)) + "\r\n";
  EXPECT_EQ(server.Read("RunGate\\HitIntervals.ini"), expected + "[Other]\r\nA=1");
}

// An empty IncSpeedDecInterval leaves the hit pair incomplete, and spell has no pair at all.
// Neither gets a table and both end with Enabled=0, though [Hit] still gets Interval=700 from its
// frame time. Only run, with both values, is written and enabled.
TEST(OneClickSpeedLimit, AMissingPairWritesNoTableAndLeavesItsCheckOff) {
  test::ServerFolder server;
  WriteSetup(server, "HitFrameTime=700\r\nIncSpeedDecInterval=\r\nMoveFrameTime=600\r\nIncMoveSpeedDecInterval=5\r\n");
  test::ScriptedUi ui;
  EXPECT_EQ(OneClickSpeedLimit(server.root, kGee, "-50", ui).tables,
            std::vector<std::string>{"RunGate\\RunIntervals.ini"});
  EXPECT_FALSE(server.Exists("RunGate\\HitIntervals.ini"));
  EXPECT_FALSE(server.Exists("RunGate\\SpellIntervals.ini"));
  EXPECT_TRUE(server.Exists("RunGate\\RunIntervals.ini"));
  const std::string gate = server.Host("RunGate/Config.ini");
  EXPECT_EQ(ReadItem(gate, "Hit", "Enabled"), "0");
  EXPECT_EQ(ReadItem(gate, "Hit", "Interval"), "700");
  EXPECT_EQ(ReadItem(gate, "Spell", "Enabled"), "0");
  EXPECT_EQ(ReadItem(gate, "Spell", "Interval"), "");
  EXPECT_EQ(ReadItem(gate, "Run", "Enabled"), "1");
}

// A threshold of 0 makes Speed0 equal the frame time, 700.
TEST(OneClickSpeedLimit, AThresholdThatIsNotANumberCountsAsZero) {
  for (const char* threshold : {"abc", "", "--5"}) {
    test::ServerFolder server;
    WriteSetup(server, kAllPairs);
    test::ScriptedUi ui;
    ASSERT_TRUE(OneClickSpeedLimit(server.root, kGee, threshold, ui).ran);
    EXPECT_EQ(ReadItem(server.Host("RunGate/HitIntervals.ini"), "Intervals", "Speed0"), "700") << threshold;
  }
}

// The snapshot shows that other families and an empty root touch no file. A server without
// !Setup.txt is also left alone with its gate file unchanged, and none of these runs shows a
// notice.
TEST(OneClickSpeedLimit, OtherFamiliesNoServerRootOrNoSetupFileDoNothing) {
  test::ServerFolder server;
  WriteSetup(server, kAllPairs);
  const auto before = server.Snapshot();
  test::ScriptedUi ui;
  for (const int family : {kOldGom, kNewGom, k996Pc})
    EXPECT_FALSE(OneClickSpeedLimit(server.root, family, "-50", ui).ran);
  EXPECT_FALSE(OneClickSpeedLimit("", kGee, "-50", ui).ran);
  EXPECT_EQ(server.Snapshot(), before);

  test::ServerFolder bare;
  bare.Write("RunGate\\Config.ini", "[Hit]\r\nEnabled=1\r\n");
  EXPECT_FALSE(OneClickSpeedLimit(bare.root, kGee, "-50", ui).ran);
  EXPECT_EQ(bare.Read("RunGate\\Config.ini"), "[Hit]\r\nEnabled=1\r\n");
  EXPECT_TRUE(ui.notices.empty());
}

}  // namespace
}  // namespace qx
