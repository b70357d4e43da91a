/*
 * Splits a path text in one pass into views of that text, so the text must outlive the result;
 * separators at either end or doubled add no component.
 */
#include "common/paths/path_components.h"

namespace qx {

std::vector<std::string_view> PathComponents(std::string_view path, bool dotDotDropsOne) {
  std::vector<std::string_view> components;
  for (std::size_t i = 0; i < path.size();) {
    std::size_t j = i;
    while (j < path.size() && path[j] != '\\' && path[j] != '/') ++j;
    const std::string_view component = path.substr(i, j - i);
    i = j + 1;
    if (component.empty() || component == ".") continue;
    // With dotDotDropsOne, "a\..\..\b" gives only "b": the first ".." drops "a" and the second
    // finds nothing to drop. Without it, ".." is kept as a component.
    if (dotDotDropsOne && component == "..") {
      if (!components.empty()) components.pop_back();
      continue;
    }
    components.push_back(component);
  }
  return components;
}

}  // namespace qx
