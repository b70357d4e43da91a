#pragma once
// What Windows tells of an entry, as the file-system layer tells it. A reparse point (a
// symbolic link, a junction) is a link; the read-only attribute is readOnly for files
// (Windows ignores it on folders, so a folder never counts as read-only).
#include <windows.h>

#include <string>

#include "common/filesys/host_entry.h"

namespace qx::windows {

EntryFacts FactsOfAttributes(DWORD attributes, std::int64_t size, const FILETIME& written, const std::string& name);
EntryFacts FactsOfHandle(HANDLE handle, const std::string& name);
// The extensions Windows starts as programs.
bool HasProgramExtension(const std::string& name);

}  // namespace qx::windows
