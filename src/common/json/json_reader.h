#pragma once
// Reads JSON text with the grammar and results of the script engine's JSON.parse: strict
// syntax, numbers as doubles (too large reads as Infinity), a repeated member name keeps
// its first place and takes the last value. Nesting deeper than kMaxJsonDepth is refused,
// so hostile input cannot exhaust the stack.
#include <optional>
#include <string_view>

#include "common/json/json_value.h"

namespace qx {

inline constexpr int kMaxJsonDepth = 1000;

// Empty on any syntax error.
std::optional<JsonValue> ReadJson(std::string_view text);

}  // namespace qx
