#pragma once
// One JSON value as the tool holds it: members keep the order in which they were read or
// created, and a string remembers whether it came from SetText, because such a string is
// written back with its backslashes as they stand (see json_writer.h).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qx {

struct JsonMember;

struct JsonValue {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };

  Kind kind = Kind::kNull;
  bool boolean = false;
  double number = 0;
  std::string text;
  bool storedText = false;  // a string stored by SetText
  std::vector<JsonValue> items;
  std::vector<JsonMember> members;

  static JsonValue String(std::string value, bool stored = false);
  static JsonValue Object();

  // The member named key of an object, or null when there is none.
  JsonValue* Member(std::string_view key);
  const JsonValue* Member(std::string_view key) const { return const_cast<JsonValue*>(this)->Member(key); }
};

struct JsonMember {
  std::string name;
  JsonValue value;
};

inline JsonValue JsonValue::String(std::string value, bool stored) {
  JsonValue v;
  v.kind = Kind::kString;
  v.text = std::move(value);
  v.storedText = stored;
  return v;
}

inline JsonValue JsonValue::Object() {
  JsonValue v;
  v.kind = Kind::kObject;
  return v;
}

inline JsonValue* JsonValue::Member(std::string_view key) {
  for (JsonMember& member : members)
    if (member.name == key) return &member.value;
  return nullptr;
}

}  // namespace qx
