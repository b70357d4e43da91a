/*
 * Holds one parsed JSON value and reads or writes it by path. ParseJsonPath splits a path into
 * steps, and Step walks objects by member name and arrays by index. GetText renders the value it
 * finds the way a script's String() would. SetText stores a string at the end of a path, creating
 * only the last member or array slot. ToText writes the whole value back as JSON.
 */
#include "common/json/json_document.h"

#include "common/json/js_number.h"
#include "common/json/json_path.h"
#include "common/json/json_reader.h"
#include "common/json/json_writer.h"

namespace qx {
namespace {

// The most null slots SetText will add before a new array element.
constexpr std::size_t kMaxArrayGap = 65536;

// The member of a container named by one path step, or null when there is none.
const JsonValue* Step(const JsonValue& container, const std::string& name) {
  if (container.kind == JsonValue::Kind::kObject) return container.Member(name);
  if (container.kind == JsonValue::Kind::kArray) {
    const std::optional<std::size_t> index = ArrayIndexOf(name);
    // A name works as an array step only when ArrayIndexOf gives an index below the item count.
    if (index && *index < container.items.size()) return &container.items[*index];
  }
  return nullptr;
}

// The text a script gets from String(value).
std::string ScriptText(const JsonValue& value) {
  switch (value.kind) {
    case JsonValue::Kind::kNull:
      // Null and a missing value both read as empty text.
      return {};
    case JsonValue::Kind::kBool:
      return value.boolean ? "true" : "false";
    case JsonValue::Kind::kNumber:
      return FormatJsNumber(value.number);
    case JsonValue::Kind::kString:
      return value.text;
    // Items are joined with commas and nested arrays flatten: [1,[2,3]] gives "1,2,3", and
    // [1,null] gives "1,".
    case JsonValue::Kind::kArray: {
      std::string joined;
      for (std::size_t i = 0; i < value.items.size(); ++i) {
        if (i > 0) joined += ',';
        joined += ScriptText(value.items[i]);
      }
      return joined;
    }
    case JsonValue::Kind::kObject:
      return "[object Object]";
  }
  return {};
}

}  // namespace

bool JsonDocument::Parse(std::string_view text) {
  std::optional<JsonValue> value = ReadJson(text);
  // A failed parse leaves a null root, so GetText finds nothing and SetText ignores the document;
  // text that parses to null also returns false.
  root_ = value ? std::move(*value) : JsonValue{};
  return root_.kind != JsonValue::Kind::kNull;
}

std::string JsonDocument::GetText(std::string_view path) const {
  const std::optional<std::vector<std::string>> steps = ParseJsonPath(path);
  if (!steps) return {};
  const JsonValue* value = &root_;
  for (const std::string& name : *steps) {
    // "length" on an array gives its count ([5,6] gives "2"); on an object it is an ordinary
    // member name.
    if (name == "length" && value->kind == JsonValue::Kind::kArray) return std::to_string(value->items.size());
    value = Step(*value, name);
    if (!value) return {};
  }
  return ScriptText(*value);
}

void JsonDocument::SetText(std::string_view path, std::string_view text) {
  if (root_.kind == JsonValue::Kind::kNull) return;
  const std::optional<std::vector<std::string>> steps = ParseJsonPath(path);
  if (!steps) return;
  JsonValue stored = JsonValue::String(std::string(text), true);
  // An empty path replaces the whole root with the string.
  if (steps->empty()) {
    root_ = std::move(stored);
    return;
  }
  JsonValue* parent = &root_;
  for (std::size_t i = 0; i + 1 < steps->size(); ++i) {
    parent = const_cast<JsonValue*>(Step(*parent, (*steps)[i]));
    // A missing step before the last one sets nothing; only the final member or slot is created.
    if (!parent) return;
  }
  const std::string& last = steps->back();
  // An existing member is replaced in place, keeping its position; a new one is appended at the
  // end. A parent that is neither an object nor an array is left unchanged.
  if (parent->kind == JsonValue::Kind::kObject) {
    if (JsonValue* member = parent->Member(last))
      *member = std::move(stored);
    else
      parent->members.push_back({last, std::move(stored)});
  } else if (parent->kind == JsonValue::Kind::kArray) {
    const std::optional<std::size_t> index = ArrayIndexOf(last);
    if (!index) return;
    // A gap before the new element holds nulls; a far index is refused rather than
    // filling memory with them.
    if (*index > parent->items.size() + kMaxArrayGap) return;
    // With 2 items, index 5 resizes to 6, leaving items 2 to 4 null; index 2 + 65537 is refused.
    if (*index >= parent->items.size()) parent->items.resize(*index + 1);
    parent->items[*index] = std::move(stored);
  }
}

std::string JsonDocument::ToText() const { return WriteJson(root_); }

}  // namespace qx
