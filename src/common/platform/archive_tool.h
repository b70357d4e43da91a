#pragma once
// Extracts (part of) an archive with the 7-Zip console.
#include <memory>
#include <string>

namespace qx {

class StopToken;

struct ExtractRequest {
  std::string archive;     // archive path
  std::string folder;      // output folder
  std::string command;     // "X -Y" (with stored folders) or "E -Y" (flat)
  std::string preFilter;   // a path pattern inside the archive ("登录器\*"), may be empty
  std::string postFilter;  // an exclusion switch ("-xr!登录器"), may be empty
  // Asked to stop while the archiver runs: it is ended and the extraction fails with
  // nothing moved (the output folder as it was). None: it runs to its end.
  const StopToken* stop = nullptr;
};

// What an extraction came to: done, or why not, in words a user can be shown (the
// archiver's own error output when the archiver failed).
struct ExtractResult {
  bool ok = false;
  std::string message;
};

class ArchiveTool {
 public:
  virtual ~ArchiveTool() = default;

  // Runs the archiver and waits for it to end. Fails when the archiver cannot be started,
  // ends with an error code or extracts nothing, or when what it extracted cannot all be
  // put in place, or when it was stopped; a failed extraction leaves the output folder as
  // it was.
  virtual ExtractResult Extract(const ExtractRequest& request) = 0;
};

// The system's 7-Zip console (on Windows the 7za.exe beside the program first), its
// console output shown (a command's progress) or thrown away.
std::unique_ptr<ArchiveTool> MakeConsoleArchiveTool(bool showProgress);

// Whether that console can be found.
bool ArchiverAvailable();

}  // namespace qx
