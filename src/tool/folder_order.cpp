#include "tool/folder_order.h"

#include <algorithm>

#include "common/filesys/folder_entries.h"
#include "common/paths/host_path.h"

namespace qx {
namespace {

// Code points of UTF-8 text with the ASCII letters upper-cased; a malformed byte stands
// for itself.
std::u32string UpperCodePoints(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    if (length == 1 || i + length > text.size()) {
      out += (b >= 'a' && b <= 'z') ? static_cast<char32_t>(b - 0x20) : static_cast<char32_t>(b);
      ++i;
      continue;
    }
    char32_t ch = b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) ch = (ch << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out += ch;
    i += length;
  }
  return out;
}

}  // namespace

std::vector<std::string> SubfolderNames(const std::string& hostFolder) {
  // Each name's sort key is made once, not at every comparison.
  std::vector<std::pair<std::u32string, std::string>> keyed;
  const FolderHandle folder = FolderHandle::Open(hostFolder);
  folder.ForEachEntry([&](const FolderEntry& entry) {
    // A link to a folder lists as the folder it reaches.
    if (!entry.folder && !(entry.link && folder.Facts(entry.name, true).IsFolder())) return;
    std::string name = HostNameText(entry.name);
    keyed.emplace_back(UpperCodePoints(name), std::move(name));
  });
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::string> names;
  names.reserve(keyed.size());
  for (auto& entry : keyed) names.push_back(std::move(entry.second));
  return names;
}

}  // namespace qx
