#pragma once
// Small zip archives made byte by byte (stored entries), with names exactly as given:
// GBK names without the UTF-8 flag as Chinese Windows writes them, UTF-8 names with it,
// symbolic links and hostile names.
#include <string>
#include <vector>

namespace qx::test {

struct ZipEntry {
  std::string name;  // raw bytes as stored; a name ending in "/" is a folder
  std::string data;
  bool utf8Flag = false;
  bool symlink = false;  // a Unix symbolic link whose target is data
};

std::string MakeZip(const std::vector<ZipEntry>& entries);

}  // namespace qx::test
