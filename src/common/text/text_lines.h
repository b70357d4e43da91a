#pragma once
// Line files the tool keeps (history lists, backup lists): split into lines, joined back
// with CR LF.
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// Every line of text, empty ones too; lines end with CR LF or LF alone, and a line end
// after the last line adds no empty line.
std::vector<std::string> AllLines(std::string_view text);

// The non-empty lines of text; lines end with CR LF or LF alone.
std::vector<std::string> NonEmptyLines(std::string_view text);

// The lines with CR LF between them, none after the last.
std::string JoinedWithCrLf(const std::vector<std::string>& lines);

}  // namespace qx
