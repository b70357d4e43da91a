/*
 * Builds, lists, loads and saves micro-client presets. kFields ties four preset keys to their
 * built-in values and panel fields. MicroPresetFrom reads those fields and the password into
 * items. ApplyMicroPreset writes them back from parsed values and then, for a known kind, sets the
 * password and the gate text.
 */
#include "microclient/micro_preset.h"

#include <array>

#include "common/files/file_ops.h"
#include "common/text/gbk.h"
#include "common/ui/ui_port.h"
#include "microclient/multi_machine.h"

namespace qx {
namespace {

struct PresetField {
  std::string_view key, builtIn;
  // A member pointer into the panel. The client folder combo is an EditCombo, not a TextBox, so it
  // takes the null case.
  TextBox MicroConfigPanel::*box;  // null: the client folder combo
};
constexpr std::array<PresetField, 4> kFields = {{
    {"客户端文件夹", "D:\\16周年\\", nullptr},
    {"服务器端口", "9100", &MicroConfigPanel::服务器端口},
    {"微端端口", "8100", &MicroConfigPanel::微端端口},
    {"列表端口", "8000", &MicroConfigPanel::列表端口},
}};
constexpr std::string_view kPasswordKey = "默认密码";

// The password item a kind loads by default; -1: the password is emptied; nullopt: the
// kind's password and gate text are left alone.
std::optional<int> DefaultPasswordItem(std::string_view kind) {
  // These are indexes into kPasswordItems: GOM loads item 1, GEE 2, 996 3 and HEG 7.
  if (kind == kKindGom) return 1;
  if (kind == kKindGee) return 2;
  if (kind == kKind996) return 3;
  if (kind == kKindHeg) return 7;
  if (kind == kKindLeg || kind == kKindBlue) return -1;
  return std::nullopt;
}

// The field's text, of a panel or of a const panel.
template <typename Panel>
auto& FieldText(Panel& panel, const PresetField& field) {
  // Returns a reference, so ApplyMicroPreset assigns through it and MicroPresetFrom reads through
  // it.
  return field.box ? (panel.*field.box).text : panel.客户端文件夹.text;
}

}  // namespace

std::string BuiltInMicroClientPreset() {
  std::string text = "[" + std::string(kMicroPresetSection) + "]\r\n";
  // Only the four fields are written; without the password key, loading this preset gives each
  // kind its default item.
  for (const PresetField& field : kFields) text += std::string(field.key) + "=" + std::string(field.builtIn) + "\r\n";
  return Utf8ToGbk(text);
}

bool WriteBuiltInMicroClientPreset(const std::string& toolDir) {
  const PresetStore store(toolDir, PresetKind::kMicroClient);
  // The folder is made first; the result is false when either step fails.
  return MakeFolderPath(store.Folder()) && WriteBytes(store.FileOf(kBuiltInPresetName), BuiltInMicroClientPreset());
}

std::vector<ProfileItem> MicroPresetFrom(const MicroConfigPanel& panel) {
  std::vector<ProfileItem> items;
  const std::string section(kMicroPresetSection);
  for (const PresetField& field : kFields) items.push_back({section, std::string(field.key), FieldText(panel, field)});
  items.push_back({section, std::string(kPasswordKey), panel.微端密码.text});
  return items;
}

void ApplyMicroPreset(MicroConfigPanel& panel, const PresetValues& values) {
  // A key missing from the preset falls back to the field's built-in value.
  for (const PresetField& field : kFields)
    FieldText(panel, field) = values.Text(kMicroPresetSection, field.key, field.builtIn);
  const std::string_view kind = panel.微端类型.text;
  const std::optional<int> item = DefaultPasswordItem(kind);
  if (!item) return;
  // LEG and BLUE empty the password; the other known kinds take 默认密码, or their default item when
  // that key is absent.
  panel.微端密码.text =
      *item < 0 ? std::string() : values.Text(kMicroPresetSection, kPasswordKey, kPasswordItems[*item]);
  panel.网关文本.text = GateListHeader(kind);
}

void ListMicroPresets(MicroPage& page, const MicroContext& context, UiPort&) {
  page.配置.选择预设.items = PresetStore(context.toolDir, PresetKind::kMicroClient).List();
}

bool LoadMicroPreset(MicroPage& page, const MicroContext& context, UiPort& ui, std::string_view name) {
  const std::optional<std::string> file = PresetStore(context.toolDir, PresetKind::kMicroClient).Find(name);
  std::string bytes;
  if (!file || !ReadBytesChecked(*file, bytes)) {
    // A missing or unreadable preset leaves the panel unchanged and is reported in a message box.
    ui.MessageBox(std::string(kPresetMissingNotice), std::string(kMicroWindowTitle));
    return false;
  }
  ApplyMicroPreset(page.配置, PresetValues(bytes));
  return true;
}

std::optional<std::string> SaveMicroPreset(MicroPage& page, const MicroContext& context, UiPort& ui) {
  const std::string& kind = page.配置.微端类型.text;
  // Without a kind, nothing is asked or saved.
  if (kind.empty()) return std::nullopt;
  return SavePresetAsked(PresetStore(context.toolDir, PresetKind::kMicroClient), ui, kind, MicroPresetFrom(page.配置));
}

}  // namespace qx
