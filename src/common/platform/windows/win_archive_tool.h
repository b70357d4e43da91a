#pragma once
// Extraction on Windows with the 7za.exe beside the program (else one on PATH), the same
// way as on Linux: into a private folder inside the output folder, then merged over it.
#include <string>

#include "common/platform/archive_tool.h"

namespace qx::windows {

class WinArchiveTool : public ArchiveTool {
 public:
  // archiver: the 7za.exe to run; empty: beside the program, else "7za.exe" on PATH.
  // showProgress: its console output goes on to the tool's own.
  explicit WinArchiveTool(std::string archiver = {}, bool showProgress = false)
      : archiver_(std::move(archiver)), showProgress_(showProgress) {}
  ExtractResult Extract(const ExtractRequest& request) override;

 private:
  std::string archiver_;
  bool showProgress_ = false;
};

}  // namespace qx::windows
