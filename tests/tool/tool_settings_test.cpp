/*
 * Tests how QX.INI in the tool folder, stored as GBK text, supplies and saves the main window size
 * and the local address. It also tests how the size is fitted to a screen and where the window is
 * first placed.
 */
#include "tool/tool_settings.h"

#include <gtest/gtest.h>

#include <climits>

#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

TEST(ToolSettings, DefaultsWithoutQxIni) {
  test::TempDir tool;
  EXPECT_EQ(ReadMainWindowSize(tool.path()), (WindowSize{200, 300}));
  EXPECT_EQ(ReadLocalIp(tool.path()), "");
}

struct SizeCase {
  const char* width;
  const char* height;
  WindowSize read;
};

class GarbageSizes : public ::testing::TestWithParam<SizeCase> {};

// Each value is read as an integer prefix: leading blanks are allowed, trailing text and fractions
// are dropped, and overflow saturates to INT_MAX. Each side is then raised to its minimum of 200
// or 300, so garbage read as 0 and negative values end at the minimum.
TEST_P(GarbageSizes, AreReadAsIntegersAndRaisedToTheMinimum) {
  test::TempDir tool;
  tool.Write("QX.INI",
             Utf8ToGbk(std::string("[配置]\r\n宽度=") + GetParam().width + "\r\n高度=" + GetParam().height + "\r\n"));
  EXPECT_EQ(ReadMainWindowSize(tool.path()), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(QxIni, GarbageSizes,
                         ::testing::Values(SizeCase{"150", "250", {200, 300}}, SizeCase{"640", "480", {640, 480}},
                                           SizeCase{"abc", "", {200, 300}}, SizeCase{"-900", "-1", {200, 300}},
                                           SizeCase{" 320px", "400.9", {320, 400}},
                                           SizeCase{"99999999999999", "300", {INT_MAX, 300}}));

// Each side is capped at the screen, then raised to the minimum, so a 150x150 screen still yields
// 200x300. A 0x0 screen means unknown, and no cap applies.
TEST(ToolSettings, FitKeepsTheWindowBetweenTheMinimumAndTheScreen) {
  EXPECT_EQ(FitMainWindowSize({INT_MAX, 5000}, {1920, 1080}), (WindowSize{1920, 1080}));
  EXPECT_EQ(FitMainWindowSize({250, 350}, {1920, 1080}), (WindowSize{250, 350}));
  EXPECT_EQ(FitMainWindowSize({100, 100}, {1920, 1080}), (WindowSize{200, 300}));
  EXPECT_EQ(FitMainWindowSize({100, 100}, {150, 150}), (WindowSize{200, 300}));  // the minimum wins
  EXPECT_EQ(FitMainWindowSize({900, 900}, {0, 0}), (WindowSize{900, 900}));      // screen unknown
}

// The width is rewritten in place, other items are kept, and the missing height is appended.
TEST(ToolSettings, SizeIsWrittenBackAsDecimalText) {
  test::TempDir tool;
  tool.Write("QX.INI", Utf8ToGbk("[配置]\r\n宽度=150\r\n本机IP=1.2.3.4\r\n"));
  ASSERT_TRUE(WriteMainWindowSize(tool.path(), ReadMainWindowSize(tool.path())));
  EXPECT_EQ(GbkToUtf8(tool.Read("QX.INI")), "[配置]\r\n宽度=200\r\n本机IP=1.2.3.4\r\n高度=300\r\n");
}

// The home point is 80% of the width and 10% of the height, rounded. For 1366x768, 1092.8 becomes
// 1093 and 76.8 becomes 77.
TEST(ToolSettings, HomeIsEightyAndTenPercentRounded) {
  EXPECT_EQ(MainWindowHome({1920, 1080}), (ScreenPoint{1536, 108}));
  EXPECT_EQ(MainWindowHome({1366, 768}), (ScreenPoint{1093, 77}));
  EXPECT_EQ(MainWindowHome({1005, 5}), (ScreenPoint{804, 1}));  // 0.5 rounds up
}

TEST(ToolSettings, LocalIpIsSavedAndReadBack) {
  test::TempDir tool;
  EXPECT_EQ(SaveLocalIp(tool.path(), "8.8.4.4"), "8.8.4.4");
  EXPECT_EQ(ReadLocalIp(tool.path()), "8.8.4.4");
  EXPECT_EQ(ReadItem(tool / "QX.INI", "配置", "本机IP"), "8.8.4.4");
}

// A path that is a file cannot hold QX.INI. SaveLocalIp still returns the given address, while
// WriteMainWindowSize reports false.
TEST(ToolSettings, UnwritableSettingsKeepTheAddressOfThisRun) {
  test::TempDir tool;
  tool.Write("file", "");
  EXPECT_EQ(SaveLocalIp(tool / "file", "8.8.4.4"), "8.8.4.4");
  EXPECT_FALSE(WriteMainWindowSize(tool / "file", {200, 300}));
}

}  // namespace
}  // namespace qx
