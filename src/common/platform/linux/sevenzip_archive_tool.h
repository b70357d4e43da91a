#pragma once
// Extraction with the 7-Zip console of the system (7za, Debian package p7zip-full).
#include <string>
#include <string_view>

#include "common/platform/archive_tool.h"
#include "common/platform/linux/child_process.h"

namespace qx::linux_platform {

class SevenZipArchiveTool : public ArchiveTool {
 public:
  // archiver: the program (searched in PATH); progress: where its console output goes.
  explicit SevenZipArchiveTool(std::string archiver = "7za", ChildOutput progress = ChildOutput::kDiscard)
      : archiver_(std::move(archiver)), progress_(progress) {}

  // Extracts through a private folder in the output folder (ExtractThroughStaging). A stop
  // asked while the archiver runs ends it, its whole process group with it.
  ExtractResult Extract(const ExtractRequest& request) override;

 private:
  std::string archiver_;
  ChildOutput progress_;
};

// The first executable file named program in the ":"-separated folders; empty when none.
std::string FindProgramOnPath(const std::string& program, std::string_view searchPath);

}  // namespace qx::linux_platform
