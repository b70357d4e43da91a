#pragma once
// The order in which a Windows (NTFS) folder lists its entries, so a listing reads the
// same every time and on every host, whatever order the entries were made in.
#include <string>

namespace qx {

// By name, characters compared as code points with letters taken as upper case (the
// file system's up-case rule; the letters FoldUtf8Case knows); names that differ only in
// letter case (possible on Linux) by their bytes.
bool FileSystemNameLess(const std::string& a, const std::string& b);

// The key of that order: keys compared first, then the names, give FileSystemNameLess.
// For sorts that make each key once.
std::u32string FileSystemOrderKey(const std::string& name);

}  // namespace qx
