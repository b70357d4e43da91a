#pragma once
// The extraction both systems share: the archiver writes into a private folder inside the
// output folder, and only what it wrote in full is merged over the output folder.
#include <functional>
#include <string>
#include <string_view>

#include "common/platform/archive_tool.h"

namespace qx {

inline constexpr std::string_view kExtractStoppedMessage = "解压已停止";

// What one run of the archiver came to.
struct ArchiverRun {
  bool started = false;
  bool stopped = false;  // ended because a stop was asked
  long exitCode = 0;
  std::string errors;  // its error output
};

// Starts the archiver with its argument list (the program first) and waits for it.
using RunArchiver = std::function<ArchiverRun(const std::vector<std::string>& arguments)>;

// Extracts with archiver (named in messages and as the list's first word) through run: a
// read-only output folder is refused before the archiver runs; an archiver that fails or
// extracts nothing moves nothing, and the message is its own error output; output folders
// made for the extraction are removed again when it fails; after a stop nothing is moved
// ("解压已停止"). Names stored in GBK arrive as readable names, and no entry lands outside
// the output folder (MergeExtractedTree).
ExtractResult ExtractThroughStaging(const ExtractRequest& request, const std::string& archiver,
                                    const std::string& archiverLabel, const RunArchiver& run);

}  // namespace qx
