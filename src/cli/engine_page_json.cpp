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

// The text a box takes from a JSON value; false for values no box can hold.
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

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

JsonValue JsonString(std::string text) { return JsonValue::String(std::move(text)); }

JsonValue JsonBool(bool value) {
  JsonValue v;
  v.kind = JsonValue::Kind::kBool;
  v.boolean = value;
  return v;
}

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

JsonValue PageToJson(EngineConfigPage& page) {
  JsonValue object = JsonValue::Object();
  for (const PageControl& control : ConfigPageControls(page))
    object.members.emplace_back(control.name,
                                control.box ? JsonString(control.box->text) : JsonBool(control.check->checked));
  return object;
}

std::string PageFromJson(std::string_view text, EngineConfigPage& page) {
  const std::optional<JsonValue> json = ReadJson(text);
  if (!json || json->kind != JsonValue::Kind::kObject) return "a page is a JSON object of control names";
  const std::vector<PageControl> controls = ConfigPageControls(page);
  std::vector<std::string> unknown, misused;
  for (const auto& [name, value] : json->members) {
    const auto control =
        std::find_if(controls.begin(), controls.end(), [&](const PageControl& c) { return c.name == name; });
    if (control == controls.end()) {
      unknown.push_back(name);
    } else if (control->check) {
      if (value.kind == JsonValue::Kind::kBool)
        control->check->checked = value.boolean;
      else
        misused.push_back(name + " (a check takes true or false)");
    } else if (!BoxText(value, control->box->text)) {
      misused.push_back(name + " (a box takes text)");
    }
  }
  ClampGateCount(page);  // as the box does when it is typed into
  std::string error;
  if (!unknown.empty()) error = "unknown controls: " + Joined(unknown);
  if (!misused.empty()) error += (error.empty() ? "" : "; ") + Joined(misused);
  return error;
}

std::string ReadPageFile(const std::string& file, EngineConfigPage& page) {
  std::string bytes;
  if (!ReadBytesChecked(file, bytes)) return "cannot read " + file;
  const std::string error = PageFromJson(DecodeTextBytes(bytes), page);
  return error.empty() ? error : file + ": " + error;
}

}  // namespace qx::cli
