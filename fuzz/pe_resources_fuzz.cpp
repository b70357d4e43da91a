// Feeds arbitrary bytes to the resource reader as a PE image. Whatever it accepts must
// rebuild into a resource section, and into a whole image, that read back as the same
// resources (in the loader's order).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/pe/resource_layout.h"
#include "common/pe/resource_tree.h"

namespace {

void Same(const std::optional<std::vector<qx::Resource>>& read, const std::vector<qx::Resource>& expected) {
  if (!read) std::abort();
  std::vector<qx::Resource> sorted = *read;
  qx::SortResources(sorted);
  if (sorted != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view image(reinterpret_cast<const char*>(data), size);
  std::optional<std::vector<qx::Resource>> resources = qx::ReadResourceTree(image);
  if (!resources) return 0;
  qx::SortResources(*resources);
  constexpr std::uint32_t kRva = 0x3000;
  Same(qx::ReadResourceSection(qx::BuildResourceSection(*resources, kRva), kRva), *resources);
  const qx::ResourceLayoutResult laid = qx::ImageWithResources(image, *resources);
  if (laid.error == qx::ResourceLayoutError::kNone) Same(qx::ReadResourceTree(laid.image.Joined()), *resources);
  return 0;
}
