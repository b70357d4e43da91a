/*
 * Finds one string of a version resource. ReadBlock parses a block header (length, value length,
 * type) and its UTF-16 key, then derives 4-aligned offsets for the value and children. ChildrenOf
 * lists the blocks inside a parent, and ChildNamed matches keys ignoring case.
 * VersionResourceString gets the language and code page, then searches the string tables for the
 * named item.
 */
#include "common/pe/version_resource.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/files/file_ops.h"
#include "common/pe/pe_resources.h"
#include "common/pe/resource_text.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

using Bytes = LittleEndianBytes;

std::size_t Align4(std::size_t offset) { return (offset + 3) & ~static_cast<std::size_t>(3); }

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
  // A block of fewer than 6 bytes cannot hold its own header, and one beyond limit would leave its
  // parent.
  if (!length || !valueLength || !type || *length < 6 || at + *length > limit) return std::nullopt;
  Block block;
  block.end = at + *length;
  block.text = *type == 1;
  std::size_t afterKey = 0;
  block.key = Utf16LeToUtf8(data, at + 6, block.end, &afterKey);
  block.valueAt = std::min(Align4(afterKey), block.end);
  // Text values count UTF-16 units, e.g. a value length of 5 spans 10 bytes.
  const std::size_t valueBytes = block.text ? std::size_t{*valueLength} * 2 : *valueLength;
  block.valueEnd = std::min(block.valueAt + valueBytes, block.end);
  block.childrenAt = std::min(Align4(block.valueEnd), block.end);
  return block;
}

std::vector<Block> ChildrenOf(std::string_view data, const Block& parent) {
  std::vector<Block> children;
  for (std::size_t at = parent.childrenAt; at < parent.end;) {
    const std::optional<Block> child = ReadBlock(data, at, parent.end);
    // Siblings after a malformed block are dropped.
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
      // The first value holds the language in its low word and the code page in its high word:
      // bytes 09 04 B0 04 give 0x0409 and 0x04B0.
      const std::uint32_t pair = *Bytes{data}.U32(translation->valueAt);
      return std::make_pair(pair & 0xFFFF, pair >> 16);
    }
  }
  if (const Block* strings = ChildNamed(top, "StringFileInfo")) {
    const std::vector<Block> tables = ChildrenOf(data, *strings);
    unsigned int language = 0, codePage = 0;
    // A table key is 8 hex digits, language then code page, e.g. 040904b0.
    if (!tables.empty() && tables[0].key.size() == 8 &&
        std::sscanf(tables[0].key.c_str(), "%4x%4x", &language, &codePage) == 2)
      return std::make_pair(language, codePage);
  }
  return std::nullopt;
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
  // 0x0804 is tried first, then 0x0409, then the file's own language, always with the file's code
  // page, e.g. key 080404b0.
  for (std::uint32_t language : {0x0804u, 0x0409u, translation->first}) {
    char key[16];
    std::snprintf(key, sizeof key, "%04x%04x", language & 0xFFFF, translation->second & 0xFFFF);
    const Block* table = ChildNamed(tables, key);
    if (!table) continue;
    const std::vector<Block> items = ChildrenOf(versionInfo, *table);
    const Block* item = ChildNamed(items, name);
    if (item) return Utf16LeToUtf8(versionInfo, item->valueAt, item->valueEnd);
  }
  return std::nullopt;
}

std::string_view VersionResourceOfImage(std::string_view image) { return ResourceOfImage(image, kVersionResourceType); }

std::string ReadVersionString(const std::string& path, std::string_view name) {
  const std::string image = ReadBytes(path);
  // A missing resource or string gives an empty string.
  return VersionResourceString(VersionResourceOfImage(image), name).value_or(std::string());
}

}  // namespace qx
