#pragma once
// Splits script text (JSON above all) into the tokens the formatter lays out, each with
// the number of line breaks in the white space before it.
#include <string_view>
#include <vector>

namespace qx {

enum class ScriptTokenType { kStartExpr, kEndExpr, kStartBlock, kEndBlock, kWord, kString, kComma, kOperator, kEnd };

struct ScriptToken {
  ScriptTokenType type = ScriptTokenType::kEnd;
  std::string_view text;
  int newlines = 0;
};

// The tokens of text, always closed by one kEnd token.
std::vector<ScriptToken> TokenizeScript(std::string_view text);

}  // namespace qx
