#pragma once
// The desktop shell on Linux: xdg-open, the file manager's ShowItems over D-Bus, .desktop
// files for shortcuts, and the XDG desktop folder.
#include <optional>
#include <string>
#include <string_view>

#include "common/platform/shell.h"

namespace qx::linux_platform {

class XdgShell : public Shell {
 public:
  bool Open(const std::string& path, const std::string& workingFolder) override;
  bool ShowInFolder(const std::string& path) override;
  // A ".lnk" name becomes a ".desktop" file beside it; false (nothing written) when a
  // name, path or argument holds a line break or another control character.
  bool CreateShortcut(const std::string& target, const std::string& shortcutPath,
                      const std::string& arguments) override;
  std::string DesktopFolder() override;
};

// XDG_DESKTOP_DIR of a user-dirs.dirs file with $HOME expanded; empty when not set.
std::string DesktopDirFromUserDirs(std::string_view userDirs, const std::string& home);

// The text of a .desktop file that starts hostTarget with the arguments, every value
// escaped as the desktop entry format requires; nullopt when a field holds a line break
// or another control character.
std::optional<std::string> DesktopEntryText(const std::string& name, const std::string& hostTarget,
                                            const std::string& arguments);

}  // namespace qx::linux_platform
