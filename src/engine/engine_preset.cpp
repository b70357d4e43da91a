/*
 * Maps the "预设配置" page to and from the items of section 引擎配置. Saving and loading both find
 * controls by their name without the config prefix through ControlsByName, so every item's control
 * and onlyWhenEnabled name must be one of the page's controls, or find() yields end(). Saving
 * reads every item in kItems order. Loading walks kLoadOrder, skips items whose gate control is
 * disabled, sets boxes and checks, then clamps the gate count once. The save and load entry points
 * wrap these in a PresetStore of kind kEngine under the tool folder.
 */
#include "engine/engine_preset.h"

#include <map>

#include "engine/engine_page.h"
#include "engine/page_controls.h"
#include "engine/port_plan.h"
#include "tool/builtin_presets.h"

namespace qx {
namespace {

// The loading defaults skip 7011: game gate 8 defaults to 7012 and everything after it is
// one higher than in the built-in file.
constexpr std::array<EnginePresetItem, kEnginePresetItemCount> kItems = {{
    {"登录网关端口1", "登录网关端口1", "7000", ""},
    {"登录网关端口2", "登录网关端口2", "7001", "登录网关端口2"},
    {"登录网关1", "登录网关1", "真", ""},
    {"登录网关2", "登录网关2", "假", "登录网关端口2"},
    {"角色网关端口1", "角色网关端口1", "7002", ""},
    {"角色网关端口2", "角色网关端口2", "7003", ""},
    {"角色网关1", "角色网关1", "真", ""},
    {"角色网关2", "角色网关2", "假", ""},
    {"游戏网关端口1", "游戏网关端口1", "7004", ""},
    {"游戏网关端口2", "游戏网关端口2", "7005", ""},
    {"游戏网关端口3", "游戏网关端口3", "7006", ""},
    {"游戏网关端口4", "游戏网关端口4", "7007", ""},
    {"游戏网关端口5", "游戏网关端口5", "7008", ""},
    {"游戏网关端口6", "游戏网关端口6", "7009", ""},
    {"游戏网关端口7", "游戏网关端口7", "7010", ""},
    {"游戏网关端口8", "游戏网关端口8", "7012", ""},
    {"游戏网关连接1", "游戏网关连接1", "7013", "游戏网关连接1"},
    {"游戏网关连接2", "游戏网关连接2", "7014", "游戏网关连接1"},
    {"游戏网关连接3", "游戏网关连接3", "7015", "游戏网关连接1"},
    {"游戏网关连接4", "游戏网关连接4", "7016", "游戏网关连接1"},
    {"游戏网关连接5", "游戏网关连接5", "7017", "游戏网关连接1"},
    {"游戏网关连接6", "游戏网关连接6", "7018", "游戏网关连接1"},
    {"游戏网关连接7", "游戏网关连接7", "7019", "游戏网关连接1"},
    {"游戏网关连接8", "游戏网关连接8", "7020", "游戏网关连接1"},
    {"登录服务器连接端口", "登录服务器连接端口", "7021", ""},
    {"登录服务器通讯端口", "登录服务器通讯端口", "7022", ""},
    {"登录服务器WEB端口", "登录服务器WEB端口", "7023", "登录服务器WEB端口"},
    {"数据库服务器连接端口", "数据库服务器连接端口", "7024", ""},
    {"数据库服务器通讯端口", "数据库服务器通讯端口", "7025", ""},
    {"游戏引擎服务器连接端口", "游戏引擎服务器连接端口", "7026", ""},
    {"游戏引擎服务器通讯端口", "游戏引擎服务器通讯端口", "7027", ""},
    {"游戏引擎服务器WEB端口", "游戏引擎服务器WEB端口", "7028", "游戏引擎服务器WEB端口"},
    {"日志服务器端口", "日志服务器端口", "7029", ""},
    {"日志服务器", "日志服务器", "假", ""},
    {"多线程网关", "多线程网关", "假", ""},
    {"游戏网关数量", "游戏网关数量", "1", ""},
    {"登录密码开关", "登录密码开关", "假", ""},
    {"登录密码", "登录密码", "", ""},
    {"数据备份开关", "数据备份", "假", ""},
    {"收纳窗口", "收纳窗口", "假", ""},
    {"角色限制", "角色限制", "假", ""},
    {"注册限制", "注册限制", "假", ""},
    {"严格账密名", "严格账密名", "假", ""},
    {"手机网关", "手机网关", "假", ""},
}};

// Loading order, as indexes into kItems: login gate 1, then login gate 2, then items 5 to
// 33 in file order, then the switches with 收纳窗口 moved up behind 日志服务器.
constexpr std::array<std::size_t, kEnginePresetItemCount> kLoadOrder = {
    0,  2,  3,  1,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
    22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 39, 34, 35, 36, 37, 38, 40, 41, 42, 43};

// The page's controls by name without the prefix.
std::map<std::string, PageControl, std::less<>> ControlsByName(EngineConfigPage& page) {
  // Keyed by the control name with the prefix cut off, so 引擎_配置_区名 becomes 区名. The std::less<>
  // comparator lets lookups use the string_view fields of EnginePresetItem directly. The stored
  // PageControl values are copies whose box or check pointers still reach the page's own controls.
  std::map<std::string, PageControl, std::less<>> controls;
  // substr only drops this many leading characters; it does not check that a name really starts
  // with the prefix.
  const std::size_t prefix = std::string_view(kConfigPrefix).size();
  for (PageControl& control : ConfigPageControls(page)) controls.emplace(control.name.substr(prefix), control);
  return controls;
}

// A control is either a text box or a check box; enabled is read from whichever pointer is set,
// the box first.
bool Enabled(const PageControl& control) { return control.box ? control.box->enabled : control.check->enabled; }

}  // namespace

const std::array<EnginePresetItem, kEnginePresetItemCount>& EnginePresetItems() { return kItems; }

// Disabled controls are saved too. Text boxes give their text unchanged and checks go through
// CheckText. Key and control differ only for 数据备份开关, which reads the 数据备份 check.
std::vector<ProfileItem> EnginePresetFrom(EngineConfigPage& page) {
  const auto controls = ControlsByName(page);
  std::vector<ProfileItem> items;
  items.reserve(kItems.size());
  for (const EnginePresetItem& item : kItems) {
    const PageControl& control = controls.find(item.control)->second;
    items.push_back({std::string(kEnginePresetSection), std::string(item.key),
                     control.box ? control.box->text : CheckText(control.check->checked)});
  }
  return items;
}

// The returned list holds control names, not keys, in loading order, so it tells the caller
// exactly which controls changed.
std::vector<std::string_view> ApplyEnginePreset(EngineConfigPage& page, const PresetValues& values) {
  const auto controls = ControlsByName(page);
  std::vector<std::string_view> loaded;
  for (const std::size_t index : kLoadOrder) {
    const EnginePresetItem& item = kItems[index];
    // A gated item is skipped when its gate is disabled. For example, the eight 游戏网关连接 items all
    // depend on 游戏网关连接1, so with that box disabled none of them changes and none is returned.
    if (!item.onlyWhenEnabled.empty() && !Enabled(controls.find(item.onlyWhenEnabled)->second)) continue;
    // A key missing from the preset takes the item's default; for example, 游戏网关端口8 becomes "7012".
    const std::string value = values.Text(kEnginePresetSection, item.key, item.missingDefault);
    const PageControl& control = controls.find(item.control)->second;
    if (control.box)
      control.box->text = value;
    else
      control.check->checked = IsCheckedText(value);
    loaded.push_back(item.control);
  }
  // Runs once, after every item is set, so 游戏网关数量 is corrected whatever position it had in the
  // loading order.
  ClampGateCount(page);  // as the box does when it is typed into
  return loaded;
}

// The built-in text goes through the same loader, so its gating and clamping apply exactly as for
// a stored preset.
void ApplyBuiltInEnginePreset(EngineConfigPage& page) { ApplyEnginePreset(page, PresetValues(BuiltInEnginePreset())); }

std::optional<std::string> SaveEnginePreset(EnginePage& page, const std::string& toolDir, UiPort& ui) {
  // The suggested name depends on the family in 选择夹. The items come from EnginePresetFrom, so the
  // saved file holds all 44 items.
  return SavePresetAsked(PresetStore(toolDir, PresetKind::kEngine), ui, PresetNameSuggestion(page.选择夹),
                         EnginePresetFrom(page.配置));
}

bool LoadEnginePreset(EnginePage& page, const std::string& toolDir, std::string_view name, UiPort& ui) {
  // When the preset cannot be opened, OpenPresetToLoad gives nullopt and the page is left
  // untouched; the return value mirrors that.
  const std::optional<PresetValues> values = OpenPresetToLoad(PresetStore(toolDir, PresetKind::kEngine), name, ui);
  if (values) ApplyEnginePreset(page.配置, *values);
  return values.has_value();
}

}  // namespace qx
