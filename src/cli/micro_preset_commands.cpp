/*
 * Shows and saves micro-client presets from the command line. Show checks the kind, applies the
 * named preset's bytes to an empty panel with that kind set, renders the whole panel as JSON and
 * keeps only the controls that loading sets. Save reads a page file without checking its kind and
 * writes the preset built from its panel.
 */
#include "cli/micro_preset_commands.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "cli/micro_page_json.h"
#include "common/files/file_ops.h"
#include "common/json/json_writer.h"
#include "microclient/micro_preset.h"

namespace qx::cli {
namespace {

// These are the kinds --kind accepts; an empty kind is also allowed and skips the check.
constexpr std::array<std::string_view, 7> kKinds = {kKindGom, kKindGee,  kKind996,    kKindLeg,
                                                    kKindHeg, kKindBlue, kKindUnknown};

// The controls loading always sets, then those it sets for a kind.
constexpr std::array<const char*, 4> kAlwaysLoaded = {"微端配置_客户端文件夹", "微端配置_服务器端口",
                                                      "微端配置_微端端口", "微端配置_列表端口"};
constexpr std::array<const char*, 2> kLoadedForAKind = {"微端配置_微端密码", "微端配置_网关文本"};

}  // namespace

void ShowMicroPresetCommand(CliContext& context, const PresetStore& store, const std::string& name,
                            const std::string& kind) {
  if (!kind.empty() && std::find(kKinds.begin(), kKinds.end(), kind) == kKinds.end())
    return context.Fail("--kind takes GOM, GEE, 996, LEG, HEG, BLUE or 未知; got " + kind, 2);
  std::string bytes;
  const auto file = store.Find(name);
  if (!file || !ReadBytesChecked(*file, bytes)) return context.Fail(std::string(kPresetMissingNotice) + ": " + name);
  MicroPage page;
  // The kind is set before the preset is applied, so the preset is applied to a panel of that
  // kind.
  page.配置.微端类型.text = kind;
  ApplyMicroPreset(page.配置, PresetValues(bytes));
  const JsonValue all = MicroPageToJson(page);
  JsonValue values = JsonValue::Object();
  std::vector<const char*> loaded(kAlwaysLoaded.begin(), kAlwaysLoaded.end());
  // An empty kind or 未知 prints only the four always-loaded controls; any other listed kind adds
  // the password and gate text.
  if (!kind.empty() && kind != kKindUnknown)
    loaded.insert(loaded.end(), kLoadedForAKind.begin(), kLoadedForAKind.end());
  // Member is dereferenced without a check; each listed name is one of the controls
  // MicroPageToJson emits.
  for (const char* control : loaded) values.members.push_back({control, *all.Member(control)});
  context.out << WriteJson(values) << "\n";
}

void SaveMicroPresetCommand(CliContext& context, const PresetStore& store, const std::string& name,
                            const std::string& pageFile) {
  MicroPage page;
  // kindFromFolder is false because the fresh page has no folder kind to protect, so the file's
  // kind is taken as given.
  if (const MicroPageError error = ReadMicroPageFile(pageFile, page, false); error.exitCode != 0)
    return context.Fail(error.message, error.exitCode);
  if (!store.Write(name, MicroPresetFrom(page.配置))) return context.Fail("cannot write " + store.FileOf(name));
  if (!context.json) context.out << "saved " << store.FileOf(name) << "\n";
}

}  // namespace qx::cli
