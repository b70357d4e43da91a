#pragma once
// Whether the system's own paths are drive paths (Windows). There the drive map is the
// identity: every letter is the system's own drive, and the map cannot be changed.
#include <string_view>

namespace qx {

bool DrivesAreNative();

inline constexpr std::string_view kNativeDrivesNotice =
    "--drive and QX_DRIVES are not used on Windows: drive letters are the system's own";

}  // namespace qx
