#pragma once
// Extraction with the 7-Zip console of the system (7za, Debian package p7zip-full).
#include <string>
#include <string_view>

#include "common/platform/archive_tool.h"
#include "common/platform/linux/child_process.h"

namespace qx::linux_platform {

inline constexpr std::string_view kExtractStoppedMessage = "解压已停止";

class SevenZipArchiveTool : public ArchiveTool {
 public:
  // archiver: the program (searched in PATH); progress: where its console output goes.
  explicit SevenZipArchiveTool(std::string archiver = "7za", ChildOutput progress = ChildOutput::kDiscard)
      : archiver_(std::move(archiver)), progress_(progress) {}

  // The archiver extracts into a private folder inside the output folder; what it wrote
  // is then moved over the output folder (see MergeExtractedTree), so names stored in
  // GBK arrive as readable names and no entry can land outside the output folder. A
  // read-only output folder is refused before the archiver runs; an archiver that fails
  // or extracts nothing moves nothing, and the message is its own error output. Output
  // folders made for the extraction are removed again when it fails. A stop asked while
  // the archiver runs ends it (its whole process group) and removes the private folder:
  // "解压已停止".
  ExtractResult Extract(const ExtractRequest& request) override;

 private:
  std::string archiver_;
  ChildOutput progress_;
};

}  // namespace qx::linux_platform
