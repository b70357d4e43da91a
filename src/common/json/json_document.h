#pragma once
// One JSON document held in memory: parsed from text, read and written by path (see
// json_path.h), and turned back into compact text. Missing values read as empty text; a
// write whose parent does not exist does nothing. Nothing here fails loudly.
#include <string>
#include <string_view>

#include "common/json/json_value.h"

namespace qx {

class JsonDocument {
 public:
  // True when the text is JSON and its value is not null; otherwise false and the root is
  // null.
  bool Parse(std::string_view text);

  // The value at the path as text: a string as it is, a number as a script writes it,
  // "true"/"false", an array as its elements' texts joined by commas, an object as
  // "[object Object]"; empty for null and for a path that does not exist.
  std::string GetText(std::string_view path) const;

  // Stores text as a string at the path, creating or replacing only the last step. When
  // an earlier step does not exist, or the root is null, nothing changes.
  void SetText(std::string_view path, std::string_view text);

  // Compact JSON text of the whole document ("null" for a null root).
  std::string ToText() const;

  // The root becomes an empty object.
  void Clear() { root_ = JsonValue::Object(); }

  const JsonValue& Root() const { return root_; }

 private:
  JsonValue root_;
};

}  // namespace qx
