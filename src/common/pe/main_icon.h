#pragma once
// The icon group an executable shows as its own (named "MAINICON"): replaced by the
// images of an icon file, or read back as an .ico file.
#include <cstdint>
#include <string>
#include <vector>

#include "common/pe/icon_file.h"
#include "common/pe/resource_tree.h"

namespace qx {

inline constexpr std::uint32_t kMainIconLanguage = 2052;  // zh-CN

// The resources with every "MAINICON" group (the name compared without letter case, in
// every language) replaced by one group of the images in language 2052; the images take
// ids no remaining group or icon uses, and icons only the old groups named are dropped.
// A missing MAINICON is added. Every other resource stays as it was.
void ReplaceMainIcon(std::vector<Resource>& resources, const std::vector<IconImage>& images);

// The .ico file of an icon group: "MAINICON" (its first language), else the first group;
// every image the group names, in its order. Empty when there is no group, the group is
// malformed or names an icon that is missing.
std::string IconGroupFile(const std::vector<Resource>& resources);

// Whether the resource is the icon group MAINICON.
bool IsMainIconGroup(const Resource& resource);

}  // namespace qx
