/*
 * Chains the steps of an icon replacement. The .ico is parsed first, so a bad icon is reported
 * before the executable is read. Then the resource tree is read, MAINICON is replaced in that
 * list, and the image is laid out again with it.
 */
#include "common/pe/icon_replacement.h"

#include "common/pe/main_icon.h"
#include "common/pe/resource_layout.h"

namespace qx {

IconReplacement ReplaceMainIconOfImage(std::string_view executable, std::string_view iconFile) {
  const std::optional<std::vector<IconImage>> images = ParseIconFile(iconFile);
  if (!images) return {{}, IconReplacementError::kNotAnIcon};
  std::optional<std::vector<Resource>> resources = ReadResourceTree(executable);
  if (!resources) return {{}, IconReplacementError::kNotAnExecutable};
  ReplaceMainIcon(*resources, *images);
  ResourceLayoutResult laid = ImageWithResources(executable, *resources);
  switch (laid.error) {
    case ResourceLayoutError::kNone:
      return {std::move(laid.image), IconReplacementError::kNone};
    case ResourceLayoutError::kNoRoom:
      return {{}, IconReplacementError::kNoRoom};
    // A layout that finds no PE image is reported as kNotAnExecutable after the switch.
    case ResourceLayoutError::kNotAnImage:
      break;
  }
  return {{}, IconReplacementError::kNotAnExecutable};
}

}  // namespace qx
