#pragma once
// Micro-client folders of every kind for tests: the engines' INI files, gate lists and
// config.json with sample values, and executables whose version resources name the kind.
#include <string>
#include <string_view>

#include "support/temp_dir.h"

namespace qx::test {

// Writes UTF-8 text into dir/name as GBK bytes, creating folders.
void WriteGbk(const TempDir& dir, std::string_view name, std::string_view text);
// dir/name read and decoded from GBK.
std::string ReadGbk(const TempDir& dir, std::string_view name);

// A PE image whose FileDescription (Chinese and English tables) is description.
std::string ExecutableDescribed(std::u16string_view description);

// The sample micro-client of kind ("GOM", "GEE", "996", "LEG", "HEG", "BLUE") in
// dir/name: client folder D:\16周年\, patch folder 补丁, ports 9100 / 8100 / 8000, the
// kind's default password, host 1.2.3.4 (GOM, GEE) and a gate list with one real line.
void MakeMicroClient(const TempDir& dir, std::string_view name, std::string_view kind);

}  // namespace qx::test
