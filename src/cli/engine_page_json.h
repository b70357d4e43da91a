#pragma once
// The "预设配置" page as JSON for the command line: an object from control names
// (引擎_配置_区名) to texts, checks as true/false.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/json_value.h"
#include "engine/engine_page.h"

namespace qx::cli {

// One control of a page as a page file holds it: a text (boxes, and combo boxes by their
// text) or a check.
struct JsonControl {
  std::string name;
  std::string* text = nullptr;
  bool* check = nullptr;
};

// The controls as one object, in their order.
JsonValue ControlsToJson(const std::vector<JsonControl>& controls);

// Sets the controls from JSON text; controls the text leaves out keep their state, a
// number may stand for a text. An error message naming every unknown control or misused
// value; empty text when the text was read.
std::string ControlsFromJson(std::string_view text, const std::vector<JsonControl>& controls);

// Reads a page file (UTF-8 or GBK) and hands its text to fromJson; an error message
// naming the file, or empty text.
std::string ReadPageFileWith(const std::string& file, const std::function<std::string(std::string_view)>& fromJson);

// Every control of the page, in the page's order.
JsonValue PageToJson(EngineConfigPage& page);

// Fills page from JSON text. Controls the text leaves out keep their state; a number may
// stand for a box's text. Returns an error message naming every unknown control or
// misused value; empty text when the page was read.
std::string PageFromJson(std::string_view text, EngineConfigPage& page);

// Reads a page file (UTF-8 or GBK); an error message, or empty text.
std::string ReadPageFile(const std::string& file, EngineConfigPage& page);

// The text a box takes from a JSON value: a string, or a number as a script writes it;
// false for values no box can hold.
bool BoxText(const JsonValue& value, std::string& text);

// JSON helpers for the engine commands' output.
JsonValue JsonString(std::string text);
JsonValue JsonBool(bool value);
JsonValue JsonNumber(double value);
JsonValue JsonStrings(const std::vector<std::string>& texts);

}  // namespace qx::cli
