/*
 * Holds the assistant switch and page tables of the old GOM and GEE families and turns them into
 * AssistantSwitch and AssistantTab lists. For old GOM, the first 44 rows take their keys from
 * their position, and the last nine have their keys spelled out. For GEE, keys are counted:
 * launcher keys follow the row, and server keys skip the rows that only the launcher holds. Each
 * public function builds its tables once into function-local statics and returns them by
 * reference; any other family gets an empty list.
 */
#include "engine/assistant/assistant_tables.h"

#include <array>

#include "engine/engine_family.h"

namespace qx {
namespace {

// Old GOM, row order. Rows 1 to 44 use Checked(row - 1) and ClientConfig(row - 1); the
// rows after them are listed with their keys below.
constexpr std::array<std::string_view, 44> kOldGomCommonLabels = {
    "显示血条",     "数字显血",     "职业等级",   "经验过滤",     "顶部信息",     "显示人名",       "隐藏称号",
    "数字飘血",     "物品显示",     "物品过源",   "极品提示",     "稳如泰山",     "免负重",         "魔法锁定",
    "自动捡取",     "自动放药",     "自动关组",   "持久警告",     "免shift键",    "隐藏尸体",       "隐藏翅膀效果",
    "隐藏武器效果", "显示地图标识", "人物高亮显血", "自动隐身",   "毒符互换",     "自动开盾",       "被攻击开盾",
    "刀刀刺杀",     "隔位刺杀",     "走位刺杀",   "智能半月",     "自动烈火",     "逐日剑法",       "双龙斩",
    "龙影剑法",     "背景音乐",     "显示怪名",   "防止石化",     "手动冰咆哮",   "手动爆裂火焰",   "疾光电影锁定目标",
    "手动流星火雨", "红绿毒互换"};

// A row whose keys do not follow the position rule; an empty launcherKey leaves the switch out of
// the launcher list.
struct KeyedRow {
  std::string_view label, launcherKey, serverKey;
};
// The server keys here are not in row order: 智能追踪, the last row, takes ClientConfig47, between
// 屏幕震动's 46 and 背包对比's 48.
constexpr std::array<KeyedRow, 9> kOldGomLastRows = {{
    {"免助跑", "", "ClientConfig44"},
    {"自动开天斩", "Checked44", "ClientConfig45"},
    {"屏幕震动", "Checked45", "ClientConfig46"},
    {"背包对比", "Checked46", "ClientConfig48"},
    {"隐藏其他效果", "Checked47", "ClientConfig49"},
    {"衣服简装", "Checked48", "ClientConfig50"},
    {"NPC血条", "Checked49", "ClientConfig51"},
    {"禁止交易", "Checked50", "ClientConfig52"},
    {"智能追踪", "Checked51", "ClientConfig47"},
}};

// GEE, row order. The launcher key of row r is Checked(r - 1), CheckedEx0 for the last
// row; the server keys count the rows that have one.
constexpr std::array<std::string_view, 112> kGeeLabels = {
    "显示血条",     "数字显血",       "职业等级",       "经验过滤",       "顶部信息",       "显示人名",
    "只显人名",     "数字飘血",       "自动捡取",       "超级不卡",       "武器简装",       "稳如泰山",
    "免负重",       "魔法锁定",       "全部拾取",       "自动放药",       "自动关组",       "持久警告",
    "免shift键",    "Shift开关",      "隐藏尸体",       "隐藏翅膀效果",   "隐藏武器效果",   "显示地图标识",
    "人物高亮显血", "自动隐身",       "自动断空斩",     "自动开盾",       "接近开盾",       "刀刀刺杀",
    "隔位刺杀",     "走位刺杀",       "智能半月",       "自动烈火",       "逐日剑法",       "双龙斩",
    "龙影剑法",     "背景音乐",       "重复音乐",       "显示怪名",       "内功黄条",       "防止石化",
    "手动冰咆哮",   "手动爆裂火焰",   "疾光电影锁定目标", "手动流星火雨", "红绿毒互换",     "免助跑",
    "自动开天斩",   "英雄持续开盾",   "副英雄持续开盾", "主将英雄药品",   "副将英雄药品",   "屏幕震动",
    "NPC名字",      "NPC血条",        "隐藏称号",       "自动凝聚技能",   "隐藏怪物顶戴",   "装备对比",
    "音量",         "持续挖取",       "禁止交易",       "微端状态显示",   "怪物简装",       "外显时装",
    "手动十步一杀", "衣服简装",       "隐藏特效",       "自动合击",       "合击不打怪",     "背包对比",
    "手动控制地狱火", "血量单位",     "显示目标光圈",   "左侧显示组队信息", "宝宝简装",     "自定义技能1",
    "自定义技能2",  "自定义技能3",    "自定义技能4",    "自定义技能5",    "自定义技能6",    "自定义技能7",
    "自定义技能8",  "手动技能预留1",  "手动技能预留2",  "手动技能预留3",  "手动技能预留4",  "手动技能预留5",
    "极品特效",     "自动连击",       "隐藏顶戴花翎",   "物品自动传送",   "遇障碍自动绕行", "主人背包对比英雄",
    "显示技能提示栏", "网络状态显示", "Boss显名",       "显示极品",       "手动死亡之眼",   "自动炎龙波",
    "自动火镰",     "智能霜月",       "自动天神下凡",   "自动恶魔降临",   "自动易筋经",     "自动达摩棍",
    "自动降魔棍",   "刀刀罗汉棍",     "隐藏播放特效",   "自动修复持久"};

// GEE rows (1-based) that only the launcher holds.
bool GeeLauncherOnly(int row) { return row == 20 || row == 75 || (row >= 86 && row <= 90) || row == 112; }

std::vector<AssistantSwitch> OldGomSwitches() {
  std::vector<AssistantSwitch> rows;
  // Example: index 0, 显示血条, gets Checked0 and ClientConfig0; index 43, 红绿毒互换, gets Checked43 and
  // ClientConfig43.
  for (std::size_t i = 0; i < kOldGomCommonLabels.size(); ++i)
    rows.push_back({std::string(kOldGomCommonLabels[i]), "Checked" + std::to_string(i),
                    "ClientConfig" + std::to_string(i)});
  for (const KeyedRow& row : kOldGomLastRows)
    rows.push_back({std::string(row.label), std::string(row.launcherKey), std::string(row.serverKey)});
  return rows;
}

std::vector<AssistantSwitch> GeeSwitches() {
  std::vector<AssistantSwitch> rows;
  // Counts only the rows that get a server key, so after each launcher-only row the server index
  // falls one further behind the row.
  int serverIndex = 0;
  for (int row = 1; row <= static_cast<int>(kGeeLabels.size()); ++row) {
    AssistantSwitch entry{std::string(kGeeLabels[row - 1]),
                          row == static_cast<int>(kGeeLabels.size()) ? "CheckedEx0" : "Checked" + std::to_string(row - 1),
                          {}};
    // Example: row 20 (Shift开关) is launcher-only, so row 21 (隐藏尸体) gets Checked20 but
    // ClientConfig19. Eight rows are skipped in all, which gives ClientConfig0 to ClientConfig103
    // over 112 rows.
    if (!GeeLauncherOnly(row)) entry.serverKey = "ClientConfig" + std::to_string(serverIndex++);
    rows.push_back(std::move(entry));
  }
  return rows;
}

std::vector<AssistantTab> Tabs(std::initializer_list<std::string_view> labels) {
  std::vector<AssistantTab> tabs;
  for (const std::string_view label : labels)
    tabs.push_back({std::string(label), "ClientConfigTabSheetVisible" + std::to_string(tabs.size())});
  return tabs;
}

}  // namespace

const std::vector<AssistantSwitch>& AssistantSwitches(int family) {
  // These function-local statics are built once, on the first call, and the returned references
  // stay valid for the rest of the program.
  static const std::vector<AssistantSwitch> oldGom = OldGomSwitches(), gee = GeeSwitches(), none;
  return family == kOldGom ? oldGom : family == kGee ? gee : none;
}

const std::vector<AssistantTab>& AssistantTabs(int family) {
  static const std::vector<AssistantTab> oldGom =
                                             Tabs({"基本", "技能", "保护", "战斗", "物品", "NPC", "挂机", "发言",
                                                   "英雄", "帮助"}),
                                         gee = Tabs({"基本", "技能", "保护", "战斗", "物品", "NPC", "挂机", "按键",
                                                     "便签", "帮助", "英雄", "发言"}),
                                         none;
  return family == kOldGom ? oldGom : family == kGee ? gee : none;
}

}  // namespace qx
