#pragma once
// The components of a Windows-form path text, split at "\" and "/".
#include <string_view>
#include <vector>

namespace qx {

// Empty components and "." are dropped; with dotDotDropsOne, ".." removes the component
// before it and, at the start, nothing (as Windows resolves a drive path by its text).
std::vector<std::string_view> PathComponents(std::string_view path, bool dotDotDropsOne);

}  // namespace qx
