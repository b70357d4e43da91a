/*
 * Extracts archives by running the system's 7za through ExtractThroughStaging, which builds the
 * archiver arguments and calls back here to run each one. The callback runs a stoppable child when
 * the request carries a stop token, otherwise a plain child. Either result is repacked as an
 * ArchiverRun. FindProgramOnPath walks a PATH-style list; ArchiverAvailable uses it to check for
 * 7za before any extraction.
 */
#include "common/platform/linux/sevenzip_archive_tool.h"

#include <cstdlib>
#include <memory>

#include "common/archive/staged_extraction.h"
#include "common/filesys/host_entry.h"
#include "common/platform/stop_token.h"

namespace qx {
namespace linux_platform {

ExtractResult SevenZipArchiveTool::Extract(const ExtractRequest& request) {
  return ExtractThroughStaging(request, archiver_, archiver_ + ", package p7zip-full",
                               [this, &request](const std::vector<std::string>& arguments) {
                                 // Both runners send console output to progress_ and keep the
                                 // child's error text for the result.
                                 const ChildResult run = request.stop
                                                             ? RunStoppableChild(arguments, progress_, *request.stop)
                                                             : RunChildKeepingErrors(arguments, progress_);
                                 return ArchiverRun{run.started, run.stopped, run.exitCode, run.errors};
                               });
}

// Folders are tried left to right, and the first regular, executable file wins. Empty segments, as
// in "/usr/bin::/bin", are skipped rather than searched.
std::string FindProgramOnPath(const std::string& program, std::string_view searchPath) {
  std::string_view rest = searchPath;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (folder.empty()) continue;
    const std::string candidate = std::string(folder) + "/" + program;
    if (HostEntryFacts(candidate).IsFile() && CanExecuteHostFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace linux_platform

std::unique_ptr<ArchiveTool> MakeConsoleArchiveTool(bool showProgress) {
  using linux_platform::ChildOutput;
  return std::make_unique<linux_platform::SevenZipArchiveTool>(
      "7za", showProgress ? ChildOutput::kInherit : ChildOutput::kDiscard);
}

bool ArchiverAvailable() {
  const char* path = std::getenv("PATH");
  // The fixed list is used only when PATH is unset.
  return !linux_platform::FindProgramOnPath("7za", path ? path : "/usr/local/bin:/usr/bin:/bin").empty();
}

}  // namespace qx
