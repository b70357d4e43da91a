/*
 * Converts the 预设内挂 page to and from JSON by describing its parts as JsonControl lists that point
 * straight at the page's checked flags, so the shared ControlsToJson and ControlsFromJson of
 * engine_page_json do the work. The two top-level checks and the three lists named in kLists each
 * get such a list, and every list item is named by its label. Reading splits the input object:
 * members named after a list go to that list's items, and everything else is gathered and matched
 * against the two checks. Error messages from every part are joined into one text, and an empty
 * text means success.
 */
#include "cli/assistant_page_json.h"

#include <algorithm>
#include <array>
#include <utility>

#include "cli/engine_page_json.h"
#include "common/json/json_reader.h"
#include "common/json/json_writer.h"

namespace qx::cli {
namespace {

using List = std::vector<AssistantItem> AssistantPage::*;
// Member pointers let one loop serve all three lists; this order is also the order of the lists in
// the JSON that is written.
constexpr std::array<std::pair<const char*, List>, 3> kLists = {{{"引擎_内挂_内挂页面", &AssistantPage::内挂页面},
                                                                 {"引擎_内挂_内挂控制", &AssistantPage::内挂控制},
                                                                 {"引擎_内挂_默认内挂", &AssistantPage::默认内挂}}};

// Each control points into the page itself, so when ControlsFromJson sets a control it changes the
// page's own flag.
std::vector<JsonControl> Checks(AssistantPage& page) {
  return {{"引擎_内挂_允许内挂", nullptr, &page.允许内挂.checked}, {"引擎_内挂_仿及时雨", nullptr, &page.仿及时雨.checked}};
}

// One control per item, named by the item's label, in list order; writing through it sets that
// item's checked flag.
std::vector<JsonControl> Items(std::vector<AssistantItem>& list) {
  std::vector<JsonControl> controls;
  for (AssistantItem& item : list) controls.push_back({item.label, nullptr, &item.checked});
  return controls;
}

}  // namespace

JsonValue AssistantListsToJson(AssistantPage& page) {
  JsonValue object = JsonValue::Object();
  for (const auto& [name, list] : kLists) object.members.push_back({name, ControlsToJson(Items(page.*list))});
  return object;
}

JsonValue AssistantPageToJson(AssistantPage& page) {
  // The checks come first and the list members are appended after them, which gives the member
  // order the header shows.
  JsonValue object = ControlsToJson(Checks(page));
  for (JsonMember& member : AssistantListsToJson(page).members) object.members.push_back(std::move(member));
  return object;
}

std::string AssistantPageFromJson(std::string_view text, AssistantPage& page) {
  const std::optional<JsonValue> json = ReadJson(text);
  // Input that is not an object is rejected before any part of the page is changed.
  if (!json || json->kind != JsonValue::Kind::kObject) return "a page is a JSON object of control names";
  // Only the two checks are cleared, so leaving a check out means unchecked; list items are not
  // cleared and keep their read state unless named.
  page.允许内挂.checked = page.仿及时雨.checked = false;
  JsonValue checks = JsonValue::Object();
  std::string error;
  // Joins the non-empty messages with "; ": for example "a: x" and then "b: y" give "a: x; b: y".
  const auto note = [&error](const std::string& text) {
    if (!text.empty()) error += (error.empty() ? "" : "; ") + text;
  };
  for (const JsonMember& member : json->members) {
    const auto list = std::find_if(kLists.begin(), kLists.end(), [&](const auto& l) { return member.name == l.first; });
    if (list == kLists.end())
      checks.members.push_back(member);
    else if (member.value.kind != JsonValue::Kind::kObject)
      note(member.name + " takes an object of labels");
    else if (const std::string e = ControlsFromJson(WriteJson(member.value), Items(page.*list->second)); !e.empty())
      note(member.name + ": " + e);
  }
  // Runs after the loop, on every collected non-list member at once against the two check
  // controls.
  note(ControlsFromJson(WriteJson(checks), Checks(page)));
  return error;
}

std::string ReadAssistantPageFile(const std::string& file, AssistantPage& page) {
  return ReadPageFileWith(file, [&page](std::string_view text) { return AssistantPageFromJson(text, page); });
}

}  // namespace qx::cli
