/*
 * Tests the port boxes of the engine config page. It covers the fixed list PortBoxes returns, and
 * how ModifyPorts shifts enabled numeric ports by the 端口修改值 offset. It checks how CheckPorts
 * colours ports as taken, free or neutral from netstat output, and how ClampedGateCount keeps the
 * gate count within one to eight. ApplyFamilyEnabling is checked for which controls it enables for
 * each engine family.
 */
#include <gtest/gtest.h>

#include "engine/engine_family.h"
#include "engine/page_controls.h"
#include "engine/port_plan.h"
#include "engine_fixture.h"

namespace qx {
namespace {

// Each box name starts with kConfigPrefix, which is stripped before comparing. The fifth entry
// must point at the first 游戏网关端口 element itself.
TEST(PortList, HoldsTheTwentyNineBoxesInTheirFixedOrder) {
  EngineConfigPage page;
  std::vector<std::string> names;
  for (const PortBox& box : PortBoxes(page)) names.push_back(box.name.substr(std::string(kConfigPrefix).size()));
  const std::vector<std::string> expected = {
      "登录网关端口1", "登录网关端口2", "角色网关端口1", "角色网关端口2", "游戏网关端口1", "游戏网关端口2",
      "游戏网关端口3", "游戏网关端口4", "游戏网关端口5", "游戏网关端口6", "游戏网关端口7", "游戏网关端口8",
      "登录服务器连接端口", "登录服务器通讯端口", "数据库服务器连接端口", "数据库服务器通讯端口",
      "游戏引擎服务器连接端口", "游戏引擎服务器通讯端口", "日志服务器端口", "游戏网关连接1", "游戏网关连接2",
      "游戏网关连接3", "游戏网关连接4", "游戏网关连接5", "游戏网关连接6", "游戏网关连接7", "游戏网关连接8",
      "登录服务器WEB端口", "游戏引擎服务器WEB端口"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(PortBoxes(page)[4].box, &page.游戏网关端口[0]);
}

// With an offset of -100, 7000 becomes 6900. " 7100 " is read past its spaces and written back as
// a plain 7000. Empty boxes stay empty, and no notice is raised.
TEST(ModifyPorts, ShiftsEnabledNumbersAndLeavesTheRestAlone) {
  EnginePage page;
  EngineConfigPage& p = page.配置;
  p.登录网关端口1.text = "7000";
  p.角色网关端口1.text = " 7100 ";
  p.游戏网关端口[0].text = "abc";      // not a number: kept
  p.游戏网关端口[1].text = "72x";      // not a number: kept
  p.登录服务器WEB端口.text = "8080";   // disabled below: kept
  p.登录服务器WEB端口.enabled = false;
  p.数据库服务器连接端口.text = "50";  // goes below zero: no range check
  p.端口修改值.text = "-100";
  test::ScriptedUi ui;
  ModifyPorts(page, {}, ui);
  EXPECT_EQ(p.登录网关端口1.text, "6900");
  EXPECT_EQ(p.登录网关端口2.text, "");
  EXPECT_EQ(p.角色网关端口1.text, "7000");
  EXPECT_EQ(p.游戏网关端口[0].text, "abc");
  EXPECT_EQ(p.游戏网关端口[1].text, "72x");
  EXPECT_EQ(p.登录服务器WEB端口.text, "8080");
  EXPECT_EQ(p.数据库服务器连接端口.text, "-50");
  EXPECT_TRUE(ui.notices.empty());
}

// A non-numeric offset leaves every box as it was. A leading plus sign is accepted, so in the
// DistinctPage sample 7000 becomes 7100 and 27308 becomes 27408.
TEST(ModifyPorts, AnOffsetThatIsNoNumberShiftsByNothing) {
  EnginePage page;
  page.配置 = test::DistinctPage();
  page.配置.端口修改值.text = "abc";
  test::ScriptedUi ui;
  ModifyPorts(page, {}, ui);
  EXPECT_EQ(page.配置.登录网关端口1.text, "7000");
  page.配置.端口修改值.text = "+100";
  ModifyPorts(page, {}, ui);
  EXPECT_EQ(page.配置.登录网关端口1.text, "7100");
  EXPECT_EQ(page.配置.游戏网关连接[7].text, "27408");
}

// Output in the Windows netstat layout. It has a listening row, an established row, a time-wait
// row, an IPv6 address in brackets, and a UDP row with no state.
const char* const kNetstat =
    "\r\nActive Connections\r\n\r\n"
    "  Proto  Local Address          Foreign Address        State           PID\r\n"
    "  TCP    0.0.0.0:7000           0.0.0.0:0              LISTENING       1234\r\n"
    "  TCP    127.0.0.1:5100         127.0.0.1:50000        ESTABLISHED     2345\r\n"
    "  TCP    127.0.0.1:6000         127.0.0.1:50001        TIME_WAIT       0\r\n"
    "  TCP    [::]:7100              [::]:0                 LISTENING       1234\r\n"
    "  UDP    0.0.0.0:10000          *:*                                    3456\r\n";

// Only the local address column counts, and a port must match whole. So 700 is not taken by 7000,
// and 50000, seen only as a foreign port, stays free. A box that holds no valid port is marked
// taken. Disabled or empty boxes become neutral, even when they were coloured before.
TEST(CheckPorts, MarksLocalPortsOfEveryRowTakenAndTheOthersFree) {
  EnginePage page;
  EngineConfigPage& p = page.配置;
  p.登录网关端口1.text = "7000";          // listening
  p.数据库服务器连接端口.text = "5100";   // established
  p.数据库服务器通讯端口.text = "6000";   // time-wait
  p.角色网关端口1.text = "7100";          // IPv6
  p.日志服务器端口.text = "10000";        // UDP
  p.游戏网关端口[0].text = "50000";       // only a foreign port
  p.游戏网关端口[1].text = "700";         // a part of 7000
  p.游戏网关端口[2].text = "abc";         // no port at all
  p.游戏网关端口[3].text = "70000";       // beyond the port range
  p.游戏网关连接[0].text = "7000";        // disabled
  p.游戏网关连接[0].enabled = false;
  p.游戏网关连接[1].colour = kFreeColour;  // empty: back to neutral
  test::ScriptedUi ui;
  CheckPorts(page, test::ContextWithNetstat(kNetstat), ui);
  EXPECT_EQ(p.登录网关端口1.colour, kTakenColour);
  EXPECT_EQ(p.数据库服务器连接端口.colour, kTakenColour);
  EXPECT_EQ(p.数据库服务器通讯端口.colour, kTakenColour);
  EXPECT_EQ(p.角色网关端口1.colour, kTakenColour);
  EXPECT_EQ(p.日志服务器端口.colour, kTakenColour);
  EXPECT_EQ(p.游戏网关端口[0].colour, kFreeColour);
  EXPECT_EQ(p.游戏网关端口[1].colour, kFreeColour);
  EXPECT_EQ(p.游戏网关端口[2].colour, kTakenColour);
  EXPECT_EQ(p.游戏网关端口[3].colour, kTakenColour);
  EXPECT_EQ(p.游戏网关连接[0].colour, kNeutralColour);
  EXPECT_EQ(p.游戏网关连接[1].colour, kNeutralColour);
  EXPECT_EQ(p.登录网关端口2.colour, kNeutralColour);
}

// With empty output nothing is taken, so every box in the list turns free.
TEST(CheckPorts, AConsoleThatPrintsNothingLeavesEveryPortFree) {
  EnginePage page;
  page.配置 = test::DistinctPage();
  test::ScriptedUi ui;
  CheckPorts(page, test::ContextWithNetstat(""), ui);
  for (const PortBox& port : PortBoxes(page.配置)) EXPECT_EQ(port.box->colour, kFreeColour) << port.name;
}

// ClampedGateCount gives nullopt when the text is already from 1 to 8, and otherwise the text to
// put in its place. Above 8 gives 8; anything else, including non-numbers and empty text, gives 1.
TEST(GateCountBox, StaysBetweenOneAndEight) {
  const struct {
    const char* typed;
    std::optional<std::string> becomes;
  } cases[] = {{"12", "8"}, {"9", "8"}, {"8", std::nullopt}, {"1", std::nullopt}, {"5", std::nullopt},
               {"0", "1"},  {"-3", "1"}, {"abc", "1"},       {"", "1"}};
  for (const auto& c : cases) EXPECT_EQ(ClampedGateCount(c.typed), c.becomes) << c.typed;
}

// For every family, the GEE-only controls and the new GOM WEB ports follow the family. 登录网关端口1 and
// 手机网关 stay enabled in all of them.
TEST(FamilyEnabling, EnablesGeeAndNewGomControlsOnlyForTheirFamily) {
  for (int family = 0; family < kFamilyCount; ++family) {
    EngineConfigPage p;
    ApplyFamilyEnabling(p, family);
    const bool gee = family == kGee, newGom = family == kNewGom;
    EXPECT_EQ(p.登录网关2.enabled, gee);
    EXPECT_EQ(p.登录网关端口2.enabled, gee);
    for (const TextBox& box : p.游戏网关连接) EXPECT_EQ(box.enabled, gee);
    EXPECT_EQ(p.多线程网关.enabled, gee);
    EXPECT_EQ(p.日志服务器_TCP.enabled, gee);
    EXPECT_EQ(p.日志服务器_UDP.enabled, gee);
    EXPECT_EQ(p.登录服务器WEB端口.enabled, newGom);
    EXPECT_EQ(p.游戏引擎服务器WEB端口.enabled, newGom);
    EXPECT_TRUE(p.登录网关端口1.enabled);
    EXPECT_TRUE(p.手机网关.enabled);
  }
}

}  // namespace
}  // namespace qx
