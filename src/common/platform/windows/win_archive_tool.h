#pragma once
// Extraction on Windows with the 7za.exe beside the program (else one on PATH), the same
// way as on Linux: into a private folder inside the output folder, then merged over it.
#include <string>

#include "common/platform/archive_tool.h"

namespace qx::windows {

class WinArchiveTool : public ArchiveTool {
 public:
  // archiver: the 7za.exe to run; empty: beside the program, else "7za.exe" on PATH.
  explicit WinArchiveTool(std::string archiver = {}) : archiver_(std::move(archiver)) {}
  ExtractResult Extract(const ExtractRequest& request) override;

 private:
  std::string archiver_;
};

}  // namespace qx::windows
