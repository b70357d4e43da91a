#pragma once
// An executable's own icon (the group MAINICON) replaced by the images of an .ico file.
#include <string>
#include <string_view>

#include "common/pe/image_bytes.h"

namespace qx {

enum class IconReplacementError {
  kNone,
  kNotAnIcon,        // the icon file is not an ICONDIR with its images inside it
  kNotAnExecutable,  // not a PE32/PE32+ image, or its resource tree is malformed
  kNoRoom,           // sections follow the resources and no section entry can be added
};

struct IconReplacement {
  ImageBytes image;  // the new executable, runs of the one given among them; empty on an error
  IconReplacementError error = IconReplacementError::kNone;
};

// The executable with MAINICON replaced (ReplaceMainIcon) and its resources laid out
// again (ImageWithResources); every other resource keeps its bytes. The result refers to
// executable, which must outlive it.
IconReplacement ReplaceMainIconOfImage(std::string_view executable, std::string_view iconFile);
IconReplacement ReplaceMainIconOfImage(std::string&& executable, std::string_view iconFile) = delete;

}  // namespace qx
