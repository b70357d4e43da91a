#pragma once
// How two folders relate on the host: a whole drive, one inside the other. Destructive
// folder operations use these to refuse drive roots and folders they do not belong to.
#include <string_view>

namespace qx {

// A whole drive: "X:" or "X:\" (any number of separators), the host root "/", or a folder
// that resolves to the host folder a mapped drive stands for (Z:\ is / under Wine), links
// followed. False for empty text.
bool IsDriveRoot(std::string_view folder);

// folder lies below parent (not parent itself), both resolved on the host with links
// followed (a folder that does not exist yet is placed where its deepest existing folder
// leads); false when either cannot be resolved.
bool IsInsideFolder(std::string_view folder, std::string_view parent);

// inner is outer itself or lies below it, both resolved as above; false when either
// cannot be resolved.
bool HoldsFolder(std::string_view outer, std::string_view inner);

// path, taken below the folder base, meets a symbolic link: one of its components after
// base's own, the last one included, is a link on the host (base itself may be one).
// Components that do not exist are no links. True also when path does not lie below base
// by its text or either cannot be resolved, since it cannot be vouched for; false for base
// itself. Deleting, emptying and copying over ask this before they act on path.
bool ReachedThroughLink(std::string_view base, std::string_view path);

}  // namespace qx
