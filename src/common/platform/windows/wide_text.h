#pragma once
// Text at the Windows boundary: UTF-8 inside the tool, UTF-16 for every W function.
#include <string>
#include <string_view>

namespace qx::windows {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// A host path for the W functions: "/" becomes "\"; a long path gets the "\\?\" prefix,
// so folders deeper than MAX_PATH are reached as on the Linux build.
std::wstring WidePath(const std::string& hostPath);

// The system's message for an error code (GetLastError), as UTF-8 without the line end.
std::string ErrorText(unsigned long error);

// errno for the last Windows error, so callers that tell a full disk apart (ENOSPC) work
// the same on both systems.
void SetErrnoFromLastError();

}  // namespace qx::windows
