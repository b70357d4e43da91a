#pragma once
// The files an operation could not write, gathered and named in one notice.
#include <string>
#include <vector>

namespace qx {

// The notice for files that could not be written.
std::string WriteFailureNotice(const std::vector<std::string>& failedFiles);

// Adds file to failedFiles (once) when it was not written; returns written.
bool NoteWriteFailure(std::vector<std::string>& failedFiles, bool written, const std::string& file);

}  // namespace qx
