#pragma once
// Extracts (part of) an archive with the 7-Zip console.
#include <string>

namespace qx {

struct ExtractRequest {
  std::string archive;     // archive path
  std::string folder;      // output folder
  std::string command;     // "X -Y" (with stored folders) or "E -Y" (flat)
  std::string preFilter;   // a path pattern inside the archive ("登录器\*"), may be empty
  std::string postFilter;  // an exclusion switch ("-xr!登录器"), may be empty
};

class ArchiveTool {
 public:
  virtual ~ArchiveTool() = default;

  // Runs the archiver and waits for it to end; true when it could be started. Its exit
  // code and output are not examined.
  virtual bool Extract(const ExtractRequest& request) = 0;
};

}  // namespace qx
