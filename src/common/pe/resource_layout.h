#pragma once
// An executable with a rebuilt resource section: the new tree is laid out where the
// loader finds it and every header field that describes the layout is fixed.
#include <string>
#include <string_view>
#include <vector>

#include "common/pe/image_bytes.h"
#include "common/pe/resource_tree.h"

namespace qx {

enum class ResourceLayoutError {
  kNone,
  kNotAnImage,  // not a PE32/PE32+ image, or its sections do not fit the file
  kNoRoom,      // sections follow the resources and the header has no room for another
};

struct ResourceLayoutResult {
  ImageBytes image;  // the new image, runs of the image given among them; empty on an error
  ResourceLayoutError error = ResourceLayoutError::kNone;
};

// The image with its resources replaced by `resources`:
// - a resource section that is the last section (and starts with the tree) is rebuilt in
//   place and grows or shrinks;
// - when only a relocation section follows it, that section moves behind it (the
//   relocation directory follows it);
// - otherwise (or when the image has no resources) the tree goes into a new last section
//   named .rsrc, when the section table has room for one more entry; else kNoRoom.
// SizeOfRawData (FileAlignment), VirtualSize, SizeOfImage (SectionAlignment),
// NumberOfSections, SizeOfInitializedData, the resource directory and a non-zero
// CheckSum are fixed; the bytes behind the last section (an overlay, a certificate) stay
// behind it and the certificate directory's offset follows them.
// The result refers to image, which must outlive it.
ResourceLayoutResult ImageWithResources(std::string_view image, const std::vector<Resource>& resources);
ResourceLayoutResult ImageWithResources(std::string&& image, const std::vector<Resource>& resources) = delete;

}  // namespace qx
