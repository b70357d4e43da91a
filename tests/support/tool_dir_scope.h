#pragma once
// QX_TOOL_DIR pointing at a temporary folder for one test, restored afterwards.
#include <cstdlib>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace qx::test {

class ToolDirScope {
 public:
  ToolDirScope() {
    const char* old = std::getenv("QX_TOOL_DIR");
    if (old) old_ = old;
    ::setenv("QX_TOOL_DIR", dir.path().c_str(), 1);
  }
  ~ToolDirScope() {
    if (old_)
      ::setenv("QX_TOOL_DIR", old_->c_str(), 1);
    else
      ::unsetenv("QX_TOOL_DIR");
  }
  ToolDirScope(const ToolDirScope&) = delete;
  ToolDirScope& operator=(const ToolDirScope&) = delete;

  TempDir dir;

 private:
  std::optional<std::string> old_;
};

}  // namespace qx::test
