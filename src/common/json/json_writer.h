#pragma once
// Compact JSON text exactly as the json2 reference JSON.stringify writes it: no white
// space, members in order, non-finite numbers as null, and inside strings the escapes of
// its set (quote, backslash, \b \t \n \f \r, other control and invisible format characters
// as \u with four lower-case hex digits); every other character as itself.
#include <string>
#include <string_view>

#include "common/json/json_value.h"

namespace qx {

// A string in double quotes. With keepBackslashes a backslash is written as it stands
// (the form of strings stored by SetText); otherwise as two backslashes.
std::string QuoteJsonString(std::string_view text, bool keepBackslashes = false);

std::string WriteJson(const JsonValue& value);

}  // namespace qx
