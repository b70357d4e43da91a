#pragma once
// The whole resource tree of a PE image as a flat list (type, name or id, language, code
// page, bytes), read from an image and laid out again as the bytes of a resource section.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/pe/pe_headers.h"

namespace qx {

// A directory entry's key: a name (UTF-16, as stored) or a numeric id.
struct ResourceKey {
  std::u16string name;  // not empty: a named entry
  std::uint32_t id = 0;

  bool IsNamed() const { return !name.empty(); }
  bool operator==(const ResourceKey&) const = default;
  // The loader's order: names (by their UTF-16 units) before ids, each ascending.
  bool operator<(const ResourceKey& other) const;
};

struct Resource {
  ResourceKey type, name;
  std::uint32_t language = 0;
  std::uint32_t codePage = 0;
  std::string data;
  bool operator==(const Resource&) const = default;
};

// The resources of an image in the tree's order; an image without a resource directory
// has none. nullopt when the tree is not well formed: not three levels (types, names,
// languages), a directory reached twice (a loop), a name, directory or data entry outside
// the resource section, data outside the file.
std::optional<std::vector<Resource>> ReadResourceTree(std::string_view image, const PeHeaders& headers);
std::optional<std::vector<Resource>> ReadResourceTree(std::string_view image);

// The resources sorted as the loader searches them (types, then names, then languages,
// each: names before ids, ascending); equal keys keep their order.
void SortResources(std::vector<Resource>& resources);

// The bytes of a resource section placed at sectionRva: the directories, the data
// entries, the names, then the data (8-byte aligned). The resources are sorted first.
std::string BuildResourceSection(std::vector<Resource> resources, std::uint32_t sectionRva);

// The resources of a section built at sectionRva (as BuildResourceSection lays it out, or
// any well-formed tree whose data lies in the section); nullopt when malformed.
std::optional<std::vector<Resource>> ReadResourceSection(std::string_view section, std::uint32_t sectionRva);

// A key as text: the name as UTF-8, or the decimal id.
std::string ResourceKeyText(const ResourceKey& key);

}  // namespace qx
