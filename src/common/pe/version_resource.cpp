#include "common/pe/version_resource.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/files/file_ops.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

constexpr std::uint32_t kVersionResourceType = 16;
constexpr std::uint32_t kSubdirectoryFlag = 0x80000000u;

// Little-endian reads that answer nullopt outside the bytes.
struct Bytes {
  std::string_view data;

  std::optional<std::uint16_t> U16(std::size_t at) const {
    if (at > data.size() || data.size() - at < 2) return std::nullopt;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) |
                                      static_cast<unsigned char>(data[at + 1]) << 8);
  }
  std::optional<std::uint32_t> U32(std::size_t at) const {
    const auto low = U16(at), high = U16(at + 2);
    if (!low || !high || at + 2 < at) return std::nullopt;
    return static_cast<std::uint32_t>(*low) | static_cast<std::uint32_t>(*high) << 16;
  }
};

std::size_t Align4(std::size_t offset) { return (offset + 3) & ~static_cast<std::size_t>(3); }

// UTF-16LE units from `at` up to a zero unit or `end` (exclusive), as UTF-8.
std::string Utf16ToUtf8(std::string_view data, std::size_t at, std::size_t end, std::size_t* after = nullptr) {
  std::u32string chars;
  const Bytes bytes{data};
  std::size_t i = at;
  for (; i + 2 <= end; i += 2) {
    std::uint32_t unit = *bytes.U16(i);
    if (unit == 0) {
      i += 2;
      break;
    }
    if (unit >= 0xD800 && unit < 0xDC00 && i + 4 <= end) {
      const std::uint32_t low = *bytes.U16(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (unit >= 0xD800 && unit < 0xE000) unit = '?';  // a lone surrogate
    chars.push_back(unit);
  }
  if (after) *after = i;
  std::string out;
  for (char32_t c : chars) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// One block of the version resource: its key, its value and its children.
struct Block {
  std::string key;
  std::size_t valueAt = 0, valueEnd = 0;
  std::size_t childrenAt = 0, end = 0;
  bool text = false;
};

std::optional<Block> ReadBlock(std::string_view data, std::size_t at, std::size_t limit) {
  const Bytes bytes{data};
  const auto length = bytes.U16(at), valueLength = bytes.U16(at + 2), type = bytes.U16(at + 4);
  if (!length || !valueLength || !type || *length < 6 || at + *length > limit) return std::nullopt;
  Block block;
  block.end = at + *length;
  block.text = *type == 1;
  std::size_t afterKey = 0;
  block.key = Utf16ToUtf8(data, at + 6, block.end, &afterKey);
  block.valueAt = std::min(Align4(afterKey), block.end);
  const std::size_t valueBytes = block.text ? std::size_t{*valueLength} * 2 : *valueLength;
  block.valueEnd = std::min(block.valueAt + valueBytes, block.end);
  block.childrenAt = std::min(Align4(block.valueEnd), block.end);
  return block;
}

std::vector<Block> ChildrenOf(std::string_view data, const Block& parent) {
  std::vector<Block> children;
  for (std::size_t at = parent.childrenAt; at < parent.end;) {
    const std::optional<Block> child = ReadBlock(data, at, parent.end);
    if (!child) break;
    children.push_back(*child);
    at = Align4(child->end);
  }
  return children;
}

const Block* ChildNamed(const std::vector<Block>& children, std::string_view key) {
  const std::string folded = FoldUtf8Case(key);
  for (const Block& child : children)
    if (FoldUtf8Case(child.key) == folded) return &child;
  return nullptr;
}

// Language and code page of the first translation, else of the first string table.
std::optional<std::pair<std::uint32_t, std::uint32_t>> FileTranslation(std::string_view data,
                                                                       const std::vector<Block>& top) {
  if (const Block* vars = ChildNamed(top, "VarFileInfo")) {
    const std::vector<Block> entries = ChildrenOf(data, *vars);
    const Block* translation = ChildNamed(entries, "Translation");
    if (translation && translation->valueEnd - translation->valueAt >= 4) {
      const std::uint32_t pair = *Bytes{data}.U32(translation->valueAt);
      return std::make_pair(pair & 0xFFFF, pair >> 16);
    }
  }
  if (const Block* strings = ChildNamed(top, "StringFileInfo")) {
    const std::vector<Block> tables = ChildrenOf(data, *strings);
    unsigned int language = 0, codePage = 0;
    if (!tables.empty() && tables[0].key.size() == 8 &&
        std::sscanf(tables[0].key.c_str(), "%4x%4x", &language, &codePage) == 2)
      return std::make_pair(language, codePage);
  }
  return std::nullopt;
}

// The file offset of a relative virtual address, through the section table.
std::optional<std::size_t> FileOffsetOf(const Bytes& image, std::size_t sections, unsigned count, std::uint32_t rva) {
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t at = sections + std::size_t{i} * 40;
    const auto virtualSize = image.U32(at + 8), address = image.U32(at + 12), rawSize = image.U32(at + 16),
               rawAt = image.U32(at + 20);
    if (!virtualSize || !address || !rawSize || !rawAt) return std::nullopt;
    const std::uint64_t span = std::max(*virtualSize, *rawSize);
    if (rva >= *address && rva < std::uint64_t{*address} + span) {
      const std::uint64_t delta = rva - *address;
      if (delta >= *rawSize) return std::nullopt;  // only in memory, not in the file
      return static_cast<std::size_t>(*rawAt + delta);
    }
  }
  return std::nullopt;
}

// An entry of a resource directory: the offset it points at (relative to the resource
// base) and whether that is a sub-directory.
struct DirectoryTarget {
  bool found = false;
  std::uint32_t offset = 0;
  bool subdirectory = false;
};

// The first entry of the directory at `at`, or the first with the given id.
DirectoryTarget DirectoryEntry(const Bytes& image, std::size_t base, std::size_t at, std::optional<std::uint32_t> id) {
  const auto named = image.U16(at + 12), ids = image.U16(at + 14);
  if (!named || !ids) return {};
  const unsigned total = unsigned{*named} + *ids;
  for (unsigned i = 0; i < total; ++i) {
    const std::size_t entry = at + 16 + std::size_t{i} * 8;
    const auto name = image.U32(entry), target = image.U32(entry + 4);
    if (!name || !target) return {};
    if (id && ((*name & kSubdirectoryFlag) != 0 || *name != *id)) continue;
    const std::uint32_t offset = *target & ~kSubdirectoryFlag;
    if (base + offset >= image.data.size()) return {};
    return {true, offset, (*target & kSubdirectoryFlag) != 0};
  }
  return {};
}

}  // namespace

std::optional<std::string> VersionResourceString(std::string_view versionInfo, std::string_view name) {
  const std::optional<Block> root = ReadBlock(versionInfo, 0, versionInfo.size());
  if (!root) return std::nullopt;
  const std::vector<Block> top = ChildrenOf(versionInfo, *root);
  const auto translation = FileTranslation(versionInfo, top);
  const Block* strings = ChildNamed(top, "StringFileInfo");
  if (!translation || !strings) return std::nullopt;
  const std::vector<Block> tables = ChildrenOf(versionInfo, *strings);
  for (std::uint32_t language : {0x0804u, 0x0409u, translation->first}) {
    char key[16];
    std::snprintf(key, sizeof key, "%04x%04x", language & 0xFFFF, translation->second & 0xFFFF);
    const Block* table = ChildNamed(tables, key);
    if (!table) continue;
    const std::vector<Block> items = ChildrenOf(versionInfo, *table);
    const Block* item = ChildNamed(items, name);
    if (item) return Utf16ToUtf8(versionInfo, item->valueAt, item->valueEnd);
  }
  return std::nullopt;
}

std::string_view VersionResourceOfImage(std::string_view data) {
  const Bytes image{data};
  if (data.size() < 64 || data[0] != 'M' || data[1] != 'Z') return {};
  const std::size_t pe = *image.U32(0x3C);
  if (data.substr(std::min(pe, data.size()), 4) != std::string_view("PE\0\0", 4)) return {};
  const auto sectionCount = image.U16(pe + 6), optionalSize = image.U16(pe + 20), magic = image.U16(pe + 24);
  if (!sectionCount || !optionalSize || !magic || (*magic != 0x10B && *magic != 0x20B)) return {};
  const std::size_t directories = pe + 24 + (*magic == 0x20B ? 112 : 96);
  const auto directoryCount = image.U32(directories - 4);
  const auto resourceRva = image.U32(directories + 2 * 8);
  if (!directoryCount || *directoryCount < 3 || !resourceRva || *resourceRva == 0) return {};
  const std::size_t sections = pe + 24 + *optionalSize;
  const auto base = FileOffsetOf(image, sections, *sectionCount, *resourceRva);
  if (!base) return {};

  // type RT_VERSION, then the first name, then the first language
  DirectoryTarget entry = DirectoryEntry(image, *base, *base, kVersionResourceType);
  for (int level = 0; level < 2 && entry.found && entry.subdirectory; ++level)
    entry = DirectoryEntry(image, *base, *base + entry.offset, std::nullopt);
  if (!entry.found || entry.subdirectory) return {};
  const auto dataRva = image.U32(*base + entry.offset), size = image.U32(*base + entry.offset + 4);
  if (!dataRva || !size) return {};
  const auto at = FileOffsetOf(image, sections, *sectionCount, *dataRva);
  if (!at || *at >= data.size()) return {};
  return data.substr(*at, std::min<std::size_t>(*size, data.size() - *at));
}

std::string ReadVersionString(const std::string& path, std::string_view name) {
  const std::string image = ReadBytes(path);
  return VersionResourceString(VersionResourceOfImage(image), name).value_or(std::string());
}

}  // namespace qx
