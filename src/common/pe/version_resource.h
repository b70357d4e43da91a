#pragma once
// Strings of the version resource of a Windows executable (FileDescription, ...), read
// from the file's bytes without the system's help.
#include <optional>
#include <string>
#include <string_view>

namespace qx {

// The named string of a version resource block (VS_VERSIONINFO): the language and code
// page come from the first translation listed (else from the first string table); the
// string is looked up under language 0804, then 0409, then the file's own, each with the
// file's code page. Names compare without letter case. UTF-8; nullopt when absent.
std::optional<std::string> VersionResourceString(std::string_view versionInfo, std::string_view name);

// The version resource block of a PE image (the first RT_VERSION entry); empty when the
// image has none or is not a well-formed PE image.
std::string_view VersionResourceOfImage(std::string_view image);

// Both steps for a file on disk; empty text when the file has no version resource or no
// such string.
std::string ReadVersionString(const std::string& path, std::string_view name);

}  // namespace qx
