/*
 * Reads a resource tree into a flat Resource list and writes a list back out as a section's bytes.
 * TreeReader walks directories recursively from the root: three levels of types, names and
 * languages, each leaf a data entry whose bytes a DataFinder locates. A shared visited set rejects
 * any offset reached twice, and a byte budget caps the total data copied. BuildResourceSection
 * sorts the list, finds where the type and name groups start, computes every offset first, then
 * writes into a zero-filled buffer.
 */
#include "common/pe/resource_tree.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "common/pe/pe_resources.h"
#include "common/pe/resource_text.h"

namespace qx {
namespace {

constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::size_t kDirectoryHeader = 16, kDirectoryEntry = 8, kDataEntry = 16;
constexpr int kLevels = 3;  // types, names, languages

// Finds the bytes of a data entry's address and size; nullopt outside.
using DataFinder = std::function<std::optional<std::string_view>(std::uint32_t rva, std::uint32_t size)>;

// A walk of the tree in `tree` (the resource section from its root directory on).
class TreeReader {
 public:
  TreeReader(std::string_view tree, DataFinder findData, std::size_t dataBudget)
      : tree_{tree}, findData_(std::move(findData)), dataBudget_(dataBudget) {}

  // path is one Resource reused through the walk; each leaf pushes a copy of it.
  std::optional<std::vector<Resource>> Read() {
    std::vector<Resource> out;
    Resource path;
    if (!Directory(0, 0, path, out)) return std::nullopt;
    return out;
  }

 private:
  // High bit clear: the field is the id. Set: the low bits give the offset in the tree of a
  // length-prefixed UTF-16 name. A zero length is rejected, since an empty name would read back as
  // an id.
  std::optional<ResourceKey> Key(std::uint32_t field) const {
    if ((field & kHighBit) == 0) return ResourceKey{{}, field};
    const std::size_t at = field & ~kHighBit;
    const auto length = tree_.U16(at);
    if (!length || *length == 0 || at + 2 + std::size_t{*length} * 2 > tree_.data.size()) return std::nullopt;
    ResourceKey key;
    for (std::size_t i = 0; i < *length; ++i) key.name.push_back(static_cast<char16_t>(*tree_.U16(at + 2 + i * 2)));
    return key;
  }

  bool Directory(std::size_t at, int level, Resource& path, std::vector<Resource>& out) {
    // Directory and data entry offsets share one set, so any offset used twice, in either role,
    // fails.
    if (!visited_.insert(at).second) return false;  // reached twice: a loop or a shared directory
    const auto named = tree_.U16(at + 12), ids = tree_.U16(at + 14);
    if (!named || !ids) return false;
    const std::size_t count = std::size_t{*named} + *ids;
    // All entries are bounds-checked here, which is what lets the loop dereference the U32 reads
    // below.
    if (at + kDirectoryHeader + count * kDirectoryEntry > tree_.data.size()) return false;
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t entry = at + kDirectoryHeader + i * kDirectoryEntry;
      const std::optional<ResourceKey> key = Key(*tree_.U32(entry));
      const std::uint32_t target = *tree_.U32(entry + 4);
      if (!key) return false;
      const bool subdirectory = (target & kHighBit) != 0;
      // Levels 0 and 1 must point to subdirectories, level 2 only to data entries.
      if (subdirectory != (level < kLevels - 1)) return false;  // exactly three levels
      if (level == 0) path.type = *key;
      if (level == 1) path.name = *key;
      if (level == 2) {
        if (key->IsNamed()) return false;  // languages are numbers
        path.language = key->id;
        if (!Data(target, path, out)) return false;
      } else if (!Directory(target & ~kHighBit, level + 1, path, out)) {
        return false;
      }
    }
    return true;
  }

  // A data entry holds an RVA, a size and a code page; findData_ maps the RVA to bytes, and the
  // budget drops by every size copied.
  bool Data(std::size_t at, Resource& path, std::vector<Resource>& out) {
    if (!visited_.insert(at).second || at + kDataEntry > tree_.data.size()) return false;
    const std::uint32_t rva = *tree_.U32(at), size = *tree_.U32(at + 4);
    const std::optional<std::string_view> bytes = findData_(rva, size);
    if (!bytes || size > dataBudget_) return false;
    dataBudget_ -= size;
    path.codePage = *tree_.U32(at + 8);
    path.data.assign(*bytes);
    out.push_back(path);
    return true;
  }

  LittleEndianBytes tree_;
  DataFinder findData_;
  std::size_t dataBudget_;
  std::set<std::size_t> visited_;
};

// Data of a tree adds up to at most this many times the bytes it was read from: entries
// that all name the same bytes cannot blow a small file up.
constexpr std::size_t kDataBudgetFactor = 4;

std::size_t AlignUp(std::size_t value, std::size_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

}  // namespace

bool ResourceKey::operator<(const ResourceKey& other) const {
  // Named keys sort before ids, e.g. a type named ICON comes before id 1.
  if (IsNamed() != other.IsNamed()) return IsNamed();
  return IsNamed() ? name < other.name : id < other.id;
}

std::optional<std::vector<Resource>> ReadResourceTree(std::string_view image, const PeHeaders& headers) {
  const std::optional<std::size_t> directory = headers.DirectoryAt(kResourceDirectory);
  const LittleEndianBytes bytes{image};
  const auto rva = directory ? bytes.U32(*directory) : std::nullopt;
  // A missing or zero resource directory gives an empty list, not an error.
  if (!rva || *rva == 0) return std::vector<Resource>{};
  const std::optional<std::size_t> root = headers.FileOffsetOf(*rva);
  if (!root) return std::nullopt;
  // The tree lies in the raw data of the section that holds its root.
  std::size_t end = *root;
  for (const PeSection& s : headers.sections)
    if (*root >= s.rawAt && *root < std::size_t{s.rawAt} + s.rawSize)
      end = std::min<std::size_t>(std::size_t{s.rawAt} + s.rawSize, image.size());
  const DataFinder find = [&](std::uint32_t at, std::uint32_t size) -> std::optional<std::string_view> {
    // Empty data needs no address check.
    if (size == 0) return std::string_view{};
    const std::optional<std::size_t> offset = headers.FileOffsetOf(at, size);
    if (!offset) return std::nullopt;
    return image.substr(*offset, size);
  };
  // The budget is four times the image size (kDataBudgetFactor).
  return TreeReader(image.substr(*root, end - *root), find, image.size() * kDataBudgetFactor).Read();
}

std::optional<std::vector<Resource>> ReadResourceTree(std::string_view image) {
  const std::optional<PeHeaders> headers = ReadPeHeaders(image);
  if (!headers) return std::nullopt;
  return ReadResourceTree(image, *headers);
}

std::optional<std::vector<Resource>> ReadResourceSection(std::string_view section, std::uint32_t sectionRva) {
  const DataFinder find = [&](std::uint32_t at, std::uint32_t size) -> std::optional<std::string_view> {
    // The 64-bit sum cannot wrap, so data reaching past the section is rejected.
    if (at < sectionRva || std::uint64_t{at} - sectionRva + size > section.size()) return std::nullopt;
    return section.substr(at - sectionRva, size);
  };
  return TreeReader(section, find, section.size() * kDataBudgetFactor).Read();
}

void SortResources(std::vector<Resource>& resources) {
  // Stable, so resources with equal keys keep their input order.
  std::stable_sort(resources.begin(), resources.end(), [](const Resource& a, const Resource& b) {
    if (!(a.type == b.type)) return a.type < b.type;
    if (!(a.name == b.name)) return a.name < b.name;
    return a.language < b.language;
  });
}

// E.g. two resources of type 3, names 1 and 2: root 24 bytes, type directory at 24 (40 bytes),
// language directories at 64 and 88 (24 each), data entries at 112 (32 bytes), data from 144 on.
std::string BuildResourceSection(std::vector<Resource> resources, std::uint32_t sectionRva) {
  SortResources(resources);
  // Group boundaries: where a type starts, where a (type, name) starts.
  std::vector<std::size_t> typeStarts, nameStarts;
  for (std::size_t i = 0; i < resources.size(); ++i) {
    const bool newType = i == 0 || !(resources[i].type == resources[i - 1].type);
    if (newType) typeStarts.push_back(i);
    // After sorting each group is contiguous, and a new type always starts a new name group.
    if (newType || !(resources[i].name == resources[i - 1].name)) nameStarts.push_back(i);
  }
  const auto directorySize = [](std::size_t entries) { return kDirectoryHeader + entries * kDirectoryEntry; };
  const auto groupEnd = [&resources](const std::vector<std::size_t>& starts, std::size_t k) {
    return k + 1 < starts.size() ? starts[k + 1] : resources.size();
  };
  // Layout: root, type directories, language directories, data entries, names, data.
  std::size_t at = directorySize(typeStarts.size());
  std::vector<std::size_t> typeDirAt, languageDirAt;
  for (std::size_t t = 0; t < typeStarts.size(); ++t) {
    typeDirAt.push_back(at);
    // nameStarts is ascending and holds each type start, so these bounds give the type's name
    // groups.
    const auto first = std::lower_bound(nameStarts.begin(), nameStarts.end(), typeStarts[t]);
    const auto last = std::lower_bound(nameStarts.begin(), nameStarts.end(), groupEnd(typeStarts, t));
    at += directorySize(static_cast<std::size_t>(last - first));
  }
  for (std::size_t n = 0; n < nameStarts.size(); ++n) {
    languageDirAt.push_back(at);
    at += directorySize(groupEnd(nameStarts, n) - nameStarts[n]);
  }
  const std::size_t dataEntriesAt = at;
  at += resources.size() * kDataEntry;
  // Names, each stored once per key.
  std::map<std::u16string, std::size_t> names;
  // The first pass reserves each distinct name once, shared across types and names; keyField calls
  // this again later and gets the same offset back without growing at.
  const auto nameAt = [&names, &at](const ResourceKey& key) -> std::size_t {
    const auto [found, added] = names.try_emplace(key.name, at);
    if (added) at += 2 + key.name.size() * 2;
    return found->second;
  };
  for (const Resource& r : resources) {
    if (r.type.IsNamed()) nameAt(r.type);
    if (r.name.IsNamed()) nameAt(r.name);
  }
  std::vector<std::size_t> dataAt;
  for (const Resource& r : resources) {
    at = AlignUp(at, 8);
    dataAt.push_back(at);
    at += r.data.size();
  }
  // Zero-filled, so all alignment padding stays zero.
  std::string out(AlignUp(at, 8), '\0');

  const auto keyField = [&](const ResourceKey& key) {
    return key.IsNamed() ? static_cast<std::uint32_t>(kHighBit | nameAt(key)) : key.id;
  };
  // A directory header with its counts, then its entries.
  const auto directory = [&](std::size_t dirAt, const std::vector<std::pair<ResourceKey, std::uint32_t>>& entries) {
    // Sorting puts named entries before ids, so the named count covers the leading entries.
    const auto named = std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.first.IsNamed(); });
    StoreLe16(out, dirAt + 12, static_cast<std::uint32_t>(named));
    StoreLe16(out, dirAt + 14, static_cast<std::uint32_t>(entries.size() - named));
    for (std::size_t i = 0; i < entries.size(); ++i) {
      StoreLe32(out, dirAt + kDirectoryHeader + i * kDirectoryEntry, keyField(entries[i].first));
      StoreLe32(out, dirAt + kDirectoryHeader + i * kDirectoryEntry + 4, entries[i].second);
    }
  };
  std::vector<std::pair<ResourceKey, std::uint32_t>> root;
  for (std::size_t t = 0; t < typeStarts.size(); ++t)
    root.emplace_back(resources[typeStarts[t]].type, static_cast<std::uint32_t>(kHighBit | typeDirAt[t]));
  directory(0, root);
  std::size_t n = 0;
  for (std::size_t t = 0; t < typeStarts.size(); ++t) {
    std::vector<std::pair<ResourceKey, std::uint32_t>> entries;
    // n carries over between types, because the name groups of all types are in one ascending
    // list.
    for (; n < nameStarts.size() && nameStarts[n] < groupEnd(typeStarts, t); ++n)
      entries.emplace_back(resources[nameStarts[n]].name, static_cast<std::uint32_t>(kHighBit | languageDirAt[n]));
    directory(typeDirAt[t], entries);
  }
  for (std::size_t k = 0; k < nameStarts.size(); ++k) {
    std::vector<std::pair<ResourceKey, std::uint32_t>> entries;
    for (std::size_t i = nameStarts[k]; i < groupEnd(nameStarts, k); ++i)
      entries.emplace_back(ResourceKey{{}, resources[i].language},
                           static_cast<std::uint32_t>(dataEntriesAt + i * kDataEntry));
    directory(languageDirAt[k], entries);
  }
  for (std::size_t i = 0; i < resources.size(); ++i) {
    const std::size_t entry = dataEntriesAt + i * kDataEntry;
    // Only data entries hold RVAs, which is why the section's address must be known when building.
    StoreLe32(out, entry, static_cast<std::uint32_t>(sectionRva + dataAt[i]));
    StoreLe32(out, entry + 4, static_cast<std::uint32_t>(resources[i].data.size()));
    StoreLe32(out, entry + 8, resources[i].codePage);
    out.replace(dataAt[i], resources[i].data.size(), resources[i].data);
  }
  for (const auto& [name, offset] : names) {
    // The length counts UTF-16 units; no terminator is stored.
    StoreLe16(out, offset, static_cast<std::uint32_t>(name.size()));
    for (std::size_t i = 0; i < name.size(); ++i) StoreLe16(out, offset + 2 + i * 2, name[i]);
  }
  return out;
}

std::string ResourceKeyText(const ResourceKey& key) {
  return key.IsNamed() ? Utf16ToUtf8(key.name) : std::to_string(key.id);
}

}  // namespace qx
