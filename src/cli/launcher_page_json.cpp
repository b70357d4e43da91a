/*
 * Converts the launcher page to and from JSON. Each call builds a fresh list of JsonControl
 * entries that point into the page's controls and hands it to the shared ControlsToJson and
 * ControlsFromJson helpers. Reading clamps the client count after the generic fill, and the item
 * export covers only combo boxes.
 */
#include "cli/launcher_page_json.h"

#include "cli/engine_page_json.h"
#include "launcher/launcher_controls.h"

namespace qx::cli {
namespace {

// Each control maps to its box's text or, failing that, its combo's text, plus its check flag. The
// entries point into page, so the vector is only valid while page lives.
std::vector<JsonControl> JsonControls(LauncherPage& page) {
  std::vector<JsonControl> controls;
  for (const LauncherControl& control : LauncherPageControls(page))
    controls.push_back({control.name,
                        control.box     ? &control.box->text
                        : control.combo ? &control.combo->text
                                        : nullptr,
                        control.check ? &control.check->checked : nullptr});
  return controls;
}

}  // namespace

JsonValue LauncherPageToJson(LauncherPage& page) { return ControlsToJson(JsonControls(page)); }

std::string LauncherPageFromJson(std::string_view text, LauncherPage& page) {
  const std::string error = ControlsFromJson(text, JsonControls(page));
  // The clamp runs even when the fill reported an error, so a partly read file still leaves 多开数量
  // clamped. An empty text stays empty, and a value ClampedClientCount returns nothing for is kept
  // as read.
  if (!page.多开数量.text.empty())
    if (const auto clamped = ClampedClientCount(page.多开数量.text)) page.多开数量.text = *clamped;
  return error;
}

std::string ReadLauncherPageFile(const std::string& file, LauncherPage& page) {
  return ReadPageFileWith(file, [&page](std::string_view text) { return LauncherPageFromJson(text, page); });
}

JsonValue LauncherItemsToJson(LauncherPage& page) {
  JsonValue object = JsonValue::Object();
  for (const LauncherControl& control : LauncherPageControls(page))
    if (control.combo) object.members.emplace_back(control.name, JsonStrings(control.combo->items));
  return object;
}

}  // namespace qx::cli
