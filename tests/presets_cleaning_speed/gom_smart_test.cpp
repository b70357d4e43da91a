// One-click smart settings for the new GOM family.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/profile/profile_file.h"
#include "engine/engine_family.h"
#include "engine/gom_smart_settings.h"
#include "server_folder.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

// Pairs the four frame-time strings read from the setup file with the strings expected after
// correction.
struct CorrectionCase {
  FrameTimes read, written;
};

// Negative move and attack times become "0", and spell times below 400 ("-5", "300", "399") become
// "400". Values that need no correction keep their exact text, including leading zeros and spaces.
// Per the existing note, non-numeric text counts as 0 and is therefore kept. In the second case an
// item time of "50" is written as "30".
TEST(CorrectedFrameTimes, OnlyWhatNeedsCorrectionChanges) {
  const CorrectionCase cases[] = {
      {{"540", "700", "1200", "30"}, {"540", "700", "1200", "30"}},
      {{"-1", "-700", "300", "50"}, {"0", "0", "400", "30"}},
      {{"0540", " 700", "400", "40"}, {"0540", " 700", "400", "40"}},  // kept exactly as read
      {{"abc", "", "-5", "050"}, {"abc", "", "400", "050"}},           // not numbers: 0, not below 0
      {{"5", "5", "399", "50 "}, {"5", "5", "400", "50 "}},
  };
  for (const auto& c : cases) {
    const FrameTimes got = CorrectedFrameTimes(c.read);
    EXPECT_EQ(got.move, c.written.move);
    EXPECT_EQ(got.attack, c.written.attack);
    EXPECT_EQ(got.spell, c.written.spell) << c.read.spell;
    EXPECT_EQ(got.item, c.written.item);
  }
}

// GOMSpeedControlMode=0 marks the old speed mode. The negative move time and the 300 spell time
// give the correction something to fix during conversion.
const char* const kOldModeSetup =
    "[Server]\r\nHumRunTime=100\r\n[Setup]\r\nGOMSpeedControlMode=0\r\nMoveFrameTime=-20\r\nAttackFrameTime=650\r\n"
    "SpellFrameTime=300\r\nItemSpeedTime=50\r\n";

// The protection ini carries the 当前插件版本 key that every run removes; the other three files hold the
// starting values of the keys the run writes.
void MakeServer(const test::ServerFolder& server, const std::string& setup = kOldModeSetup) {
  server.Write("Mir200\\!Setup.txt", setup);
  server.Write("RunGate\\NtProtectConfig.ini", "[插件版本设置]\r\n当前插件版本=3.1\r\n其他=1\r\n");
  server.Write("RunGate\\RunGate.ini", "[RunGate]\r\nPlugLoadType=0\r\n");
  server.Write("LoginSrv\\Logsrv.ini", "[Server]\r\nRandomCode=0\r\n");
}

// Conversion zeroes the three frame times and moves their corrected values into the interval keys:
// move -20 becomes RunIntervalTime 0, attack 650 becomes HitIntervalTime, and spell 300 becomes
// MagicHitIntervalTime 400. The Dec*FrameTime keys take the corrected item time, 50 becoming 30,
// while ItemSpeedTime itself stays 50. New keys are appended after the existing ones in [Setup].
TEST(NewGomSmartSettings, EveryOptionOnAnOldModeEngine) {
  test::ServerFolder server;
  MakeServer(server);
  test::ScriptedUi ui;
  const GomSmartOptions options{true, 2, true, true};
  EXPECT_EQ(NewGomSmartSettings(server.root, kNewGom, options, ui).outcome, GomSmartOutcome::kDone);
  EXPECT_TRUE(ui.notices.empty());
  EXPECT_EQ(server.Read("LoginSrv\\Logsrv.ini"), "[Server]\r\nRandomCode=1\r\nIPChangeOpenRandomCode=1\r\n");
  EXPECT_EQ(server.Read("RunGate\\NtProtectConfig.ini"), "[插件版本设置]\r\n其他=1\r\n");
  EXPECT_EQ(server.Read("RunGate\\RunGate.ini"),
            "[RunGate]\r\nPlugLoadType=2\r\nPlugLoadTime=60\r\nSendUserDataLen=20971520\r\n");
  EXPECT_EQ(server.Read("Mir200\\!Setup.txt"),
            "[Server]\r\nHumRunTime=30\r\n"
            "[Setup]\r\nGOMSpeedControlMode=1\r\nMoveFrameTime=0\r\nAttackFrameTime=0\r\nSpellFrameTime=0\r\n"
            "ItemSpeedTime=50\r\n"
            "NewAutoPickUpItem=1\r\nNewAutoPickUpItemHumDie=1\r\nNewAutoPickUpItemHumDorpItem=1\r\n"
            "NewAutoPickUpItemHumDiscardItem=1\r\nAutoPickUpItemNeglectItemWeight=1\r\nAutoPickUpItemDropTick=1000\r\n"
            "AutoPickUpItemDropRange=15\r\n"
            "SpellNotTick=0\r\nAttackNotTick=1\r\nMoveNotTick=0\r\nCheckChrAction=0\r\n"
            "RunIntervalTime=0\r\nWalkIntervalTime=0\r\nHitIntervalTime=650\r\nMagicHitIntervalTime=400\r\n"
            "DecMoveFrameTime=30\r\nDecAttackFrameTime=30\r\nDecSpellFrameTime=30\r\n");
}

// With only ItemSpeedTime present, the missing frame times read as 540, 700 and 1200. The item
// value of 40 is kept, so each Dec*FrameTime is 40.
TEST(NewGomSmartSettings, MissingFrameTimesTakeTheOldModeDefaults) {
  test::ServerFolder server;
  MakeServer(server, "[Setup]\r\nItemSpeedTime=40\r\n");
  test::ScriptedUi ui;
  NewGomSmartSettings(server.root, kNewGom, {false, 0, false, true}, ui);
  const std::string setup = server.Host("Mir200/!Setup.txt");
  EXPECT_EQ(ReadItem(setup, "Setup", "RunIntervalTime"), "540");
  EXPECT_EQ(ReadItem(setup, "Setup", "HitIntervalTime"), "700");
  EXPECT_EQ(ReadItem(setup, "Setup", "MagicHitIntervalTime"), "1200");
  EXPECT_EQ(ReadItem(setup, "Setup", "DecMoveFrameTime"), "40");
  EXPECT_EQ(ReadItem(setup, "Setup", "GOMSpeedControlMode"), "1");
}

// After the first run sets GOMSpeedControlMode=1, a second run reports kAlreadyNewMode, shows its
// notice and leaves the hand-set 800 attack time unconverted, so HitIntervalTime stays 650.
TEST(NewGomSmartSettings, ASecondRunRefusesToConvertAgain) {
  test::ServerFolder server;
  MakeServer(server);
  test::ScriptedUi ui;
  const GomSmartOptions options{false, 1, false, true};
  ASSERT_EQ(NewGomSmartSettings(server.root, kNewGom, options, ui).outcome, GomSmartOutcome::kDone);
  // The operator sets new frame times by hand; a second run must not move them again.
  WriteItem(server.Host("Mir200/!Setup.txt"), "Setup", "AttackFrameTime", "800");
  WriteItem(server.Host("Mir200/!Setup.txt"), "Setup", "CheckChrAction", "1");
  const std::string setup = server.Read("Mir200\\!Setup.txt");
  EXPECT_EQ(NewGomSmartSettings(server.root, kNewGom, options, ui).outcome, GomSmartOutcome::kAlreadyNewMode);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"已经是新GOM速度模式"});
  // The switches before the check are written again; the frame times are untouched.
  std::string expected = setup;
  // 16 is the length of "CheckChrAction=1". Only that switch is written back to 0; every other
  // byte must match the file as it was before the second run.
  expected.replace(expected.find("CheckChrAction=1"), 16, "CheckChrAction=0");
  EXPECT_EQ(server.Read("Mir200\\!Setup.txt"), expected);
  EXPECT_EQ(ReadItem(server.Host("Mir200/!Setup.txt"), "Setup", "HitIntervalTime"), "650");
}

// With default options, !Setup.txt is unchanged byte for byte. Every run still appends
// IPChangeOpenRandomCode and PlugLoadTime=60 and removes 当前插件版本.
TEST(NewGomSmartSettings, UncheckedOptionsWriteOnlyTheAlwaysItems) {
  test::ServerFolder server;
  MakeServer(server);
  test::ScriptedUi ui;
  EXPECT_EQ(NewGomSmartSettings(server.root, kNewGom, {}, ui).outcome, GomSmartOutcome::kDone);
  EXPECT_EQ(server.Read("Mir200\\!Setup.txt"), kOldModeSetup);
  EXPECT_EQ(server.Read("LoginSrv\\Logsrv.ini"), "[Server]\r\nRandomCode=0\r\nIPChangeOpenRandomCode=0\r\n");
  EXPECT_EQ(server.Read("RunGate\\RunGate.ini"), "[RunGate]\r\nPlugLoadType=0\r\nPlugLoadTime=60\r\n");
  EXPECT_EQ(server.Read("RunGate\\NtProtectConfig.ini"), "[插件版本设置]\r\n其他=1\r\n");
  EXPECT_TRUE(ui.notices.empty());
}

// Each of the three files is made read-only in turn. The result and the notice name just that file
// by its path relative to the server root, with no root prefix, and the writable Logsrv.ini never
// appears.
TEST(NewGomSmartSettings, FilesThatCannotBeWrittenAreNamed) {
  for (const char* readOnly : {"Mir200\\!Setup.txt", "RunGate\\RunGate.ini", "RunGate\\NtProtectConfig.ini"}) {
    SCOPED_TRACE(readOnly);
    test::ServerFolder server;
    MakeServer(server);
    server.MakeReadOnly(readOnly);
    test::ScriptedUi ui;
    const GomSmartResult result = NewGomSmartSettings(server.root, kNewGom, {false, 0, true, true}, ui);
    EXPECT_EQ(result.failed, std::vector<std::string>{readOnly});
    EXPECT_EQ(ui.notices, std::vector<std::string>{std::string("以下文件无法写入：") + readOnly});
  }
}

// For other families and for an empty root, the outcome is kNotRun, nothing is written and no
// notice is shown, even with every option on.
TEST(NewGomSmartSettings, OtherFamiliesAndNoServerRootDoNothing) {
  test::ServerFolder server;
  MakeServer(server);
  const auto before = server.Snapshot();
  test::ScriptedUi ui;
  const GomSmartOptions all{true, 2, true, true};
  for (const int family : {kOldGom, kGee, k996Pc})
    EXPECT_EQ(NewGomSmartSettings(server.root, family, all, ui).outcome, GomSmartOutcome::kNotRun);
  EXPECT_EQ(NewGomSmartSettings("", kNewGom, all, ui).outcome, GomSmartOutcome::kNotRun);
  EXPECT_EQ(server.Snapshot(), before);
  EXPECT_TRUE(ui.notices.empty());
}

// Removing the plugin-version key from an absent protection file must not create that file.
TEST(NewGomSmartSettings, AMissingProtectionFileIsNotCreated) {
  test::ServerFolder server;
  MakeServer(server);
  std::filesystem::remove(server.Host("RunGate/NtProtectConfig.ini"));
  test::ScriptedUi ui;
  NewGomSmartSettings(server.root, kNewGom, {}, ui);
  EXPECT_FALSE(server.Exists("RunGate\\NtProtectConfig.ini"));
}

}  // namespace
}  // namespace qx
