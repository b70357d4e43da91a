/*
 * Converts an engine configuration page to and from a JSON object keyed by control name, and
 * builds the small JSON values the engine commands print. JsonControls turns the page's controls
 * into pointers into the page's own text and check fields; ControlsToJson reads through them and
 * ControlsFromJson writes through them, so the page must outlive that vector. ReadPageFileWith
 * reads and decodes a file before handing its text to a parser. PageFromJson clamps the gate count
 * after every load, errors or not.
 */
#include "cli/engine_page_json.h"

#include <algorithm>
#include <optional>

#include "common/files/file_ops.h"
#include "common/json/js_number.h"
#include "common/json/json_reader.h"
#include "common/text/text_file.h"
#include "engine/page_controls.h"
#include "engine/port_plan.h"

namespace qx::cli {
namespace {

// Joins with ", " between names; no names give empty text. {"a","b"} gives "a, b".
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

// Strings are taken as they are and numbers are formatted by FormatJsNumber. Booleans, null,
// arrays and objects return false and leave text untouched.
bool BoxText(const JsonValue& value, std::string& text) {
  if (value.kind == JsonValue::Kind::kString) {
    text = value.text;
    return true;
  }
  if (value.kind == JsonValue::Kind::kNumber) {
    text = FormatJsNumber(value.number);
    return true;
  }
  return false;
}

JsonValue JsonString(std::string text) { return JsonValue::String(std::move(text)); }

JsonValue JsonBool(bool value) {
  JsonValue v;
  v.kind = JsonValue::Kind::kBool;
  v.boolean = value;
  return v;
}

// Takes a double, so integer values such as pids and guide line numbers convert implicitly.
JsonValue JsonNumber(double value) {
  JsonValue v;
  v.kind = JsonValue::Kind::kNumber;
  v.number = value;
  return v;
}

JsonValue JsonStrings(const std::vector<std::string>& texts) {
  JsonValue v;
  v.kind = JsonValue::Kind::kArray;
  for (const std::string& text : texts) v.items.push_back(JsonString(text));
  return v;
}

JsonValue ControlsToJson(const std::vector<JsonControl>& controls) {
  JsonValue object = JsonValue::Object();
  for (const JsonControl& control : controls)
    object.members.emplace_back(control.name, control.text ? JsonString(*control.text) : JsonBool(*control.check));
  return object;
}

std::string ControlsFromJson(std::string_view text, const std::vector<JsonControl>& controls) {
  const std::optional<JsonValue> json = ReadJson(text);
  // Unparsable text or a non-object gives a single message, and no control is changed.
  if (!json || json->kind != JsonValue::Kind::kObject) return "a page is a JSON object of control names";
  std::vector<std::string> unknown, misused;
  // Members are applied in JSON order. A name given twice writes through the same pointer, so the
  // later value wins.
  for (const auto& [name, value] : json->members) {
    const auto control =
        std::find_if(controls.begin(), controls.end(), [&](const JsonControl& c) { return c.name == name; });
    if (control == controls.end()) {
      unknown.push_back(name);
    } else if (control->check) {
      if (value.kind == JsonValue::Kind::kBool)
        *control->check = value.boolean;
      else
        misused.push_back(name + " (a check takes true or false)");
    } else if (!BoxText(value, *control->text)) {
      misused.push_back(name + " (a box takes text)");
    }
  }
  // Valid members are already applied even when others fail. Both lists combine, as "unknown
  // controls: a, b; c (a box takes text)".
  std::string error;
  if (!unknown.empty()) error = "unknown controls: " + Joined(unknown);
  if (!misused.empty()) error += (error.empty() ? "" : "; ") + Joined(misused);
  return error;
}

std::string ReadPageFileWith(const std::string& file, const std::function<std::string(std::string_view)>& fromJson) {
  std::string bytes;
  // On a read failure ReadFailureText's message is returned and fromJson is never called.
  if (const ReadResult read = ReadFileBytes(file, bytes); read != ReadResult::kRead) return ReadFailureText(read, file);
  const std::string error = fromJson(DecodeTextBytes(bytes));
  // A parser error is prefixed with the file path; an empty result stays empty.
  return error.empty() ? error : file + ": " + error;
}

namespace {

// Each entry points at the page's box text or check state, so the vector stays valid only while
// the page lives.
std::vector<JsonControl> JsonControls(EngineConfigPage& page) {
  std::vector<JsonControl> controls;
  for (const PageControl& control : ConfigPageControls(page))
    controls.push_back(
        {control.name, control.box ? &control.box->text : nullptr, control.check ? &control.check->checked : nullptr});
  return controls;
}

}  // namespace

JsonValue PageToJson(EngineConfigPage& page) { return ControlsToJson(JsonControls(page)); }

std::string PageFromJson(std::string_view text, EngineConfigPage& page) {
  const std::string error = ControlsFromJson(text, JsonControls(page));
  // Applied even after errors, since valid members were already written.
  ClampGateCount(page);  // as the box does when it is typed into
  return error;
}

std::string ReadPageFile(const std::string& file, EngineConfigPage& page) {
  return ReadPageFileWith(file, [&page](std::string_view text) { return PageFromJson(text, page); });
}

}  // namespace qx::cli
