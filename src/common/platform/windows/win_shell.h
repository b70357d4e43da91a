#pragma once
// The Windows shell: ShellExecuteExW opens and explores, IShellLinkW writes and reads
// .lnk shortcuts, the known-folder functions name the desktop.
#include <optional>

#include "common/platform/shell.h"

namespace qx::windows {

class WinShell : public Shell {
 public:
  bool Open(const std::string& path, const std::string& workingFolder) override;
  bool ShowInFolder(const std::string& path) override;
  bool CreateShortcut(const std::string& target, const std::string& shortcutPath,
                      const std::string& arguments) override;
  std::string DesktopFolder() override;
};

struct ShortcutTarget {
  std::string path, arguments, workingFolder;
  std::string iconFile;  // the file its icon location names; may be empty
};

// What a .lnk file starts; nullopt when it cannot be read.
std::optional<ShortcutTarget> ResolveShortcut(const std::string& shortcutPath);

}  // namespace qx::windows
