#pragma once
// Small PE images made in memory, with a version resource built from string tables.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qx::test {

struct StringTable {
  std::u16string key;  // language and code page, "080404b0"
  std::vector<std::pair<std::u16string, std::u16string>> strings;
};

struct VersionInfo {
  std::vector<StringTable> tables;
  std::vector<std::uint32_t> translations;  // language | code page << 16; none: no VarFileInfo
};

// The VS_VERSIONINFO block.
std::string MakeVersionBlock(const VersionInfo& info);

// A PE32 (or PE32+) image with one .rsrc section holding the block as its RT_VERSION
// resource; an empty block gives an image without resources.
std::string MakePeImage(const std::string& versionBlock, bool pe32Plus = false);

}  // namespace qx::test
