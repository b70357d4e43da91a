#pragma once
// INI files with the Windows private-profile semantics: names compared without letter
// case (by character), first match wins, values replaced in place, new keys appended at
// the end of their section and new sections at the end of the file, empty values kept.
// Text is UTF-8 here and GBK in the file. Lines an operation does not change keep every
// byte (comments, odd lines, bytes that are not valid GBK, LF or CR LF endings).
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// The value of key in section: after the first "=", blanks around it and one pair of
// enclosing quotes removed, at most 10,239 bytes of GBK. Leading characters 0x01-0x20
// of path, section and key are skipped; if one of them is then empty the result is
// empty text. A missing file, section or key gives defaultValue.
std::string ReadItem(const std::string& path, std::string_view section, std::string_view key,
                     std::string_view defaultValue = {});

// Writes key=value (value exactly as given) and replaces the file at once. Creates the
// file (not its folder). False when nothing could be written.
bool WriteItem(const std::string& path, std::string_view section, std::string_view key,
               std::string_view value);

// Removes the key's line (the section stays) / the section with all its lines.
// A missing file, section or key changes nothing.
bool DeleteItem(const std::string& path, std::string_view section, std::string_view key);
bool DeleteSection(const std::string& path, std::string_view section);

struct ProfileItem {
  std::string section;
  std::string key;
  std::string value;
};

// Many writes to one file in one pass, with the same result as the same WriteItem calls
// one after the other.
bool WriteItems(const std::string& path, const std::vector<ProfileItem>& items);

}  // namespace qx
