/*
 * Carries out the shell services on a Linux desktop by starting outside programs: xdg-open for
 * files, folders and http(s) addresses, a D-Bus ShowItems call to the file manager, and
 * hand-written .desktop files as shortcuts. Paths go through ResolveHostPath first, and an empty
 * result or one stat cannot find is refused before anything starts. Shortcut text is built by
 * DesktopEntryText with two quoting layers, ExecQuoted inside StringValue. DesktopFolder reads
 * user-dirs.dirs and otherwise falls back to ~/Desktop.
 */
#include "common/platform/linux/xdg_shell.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>

#include "common/files/file_ops.h"
#include "common/paths/host_path.h"
#include "common/platform/linux/child_process.h"
#include "common/text/control_characters.h"
#include "common/text/gbk.h"

namespace qx::linux_platform {
namespace {

bool IsAddress(std::string_view path) {
  const std::string folded = FoldUtf8Case(path.substr(0, 8));
  return folded.starts_with("http://") || folded.starts_with("https://");
}

std::string HostFolderOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  // "/a/b" gives "/a"; a name with no slash, or one directly under the root such as "/a", gives
  // "/".
  return slash == std::string::npos || slash == 0 ? std::string("/") : hostPath.substr(0, slash);
}

// Percent-encodes a host path for a file:// address.
std::string FileUri(const std::string& hostPath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char c : hostPath) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      // Every other byte, including each byte of a UTF-8 sequence, becomes % and two uppercase hex
      // digits, so a space becomes %20.
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

// A string value of a desktop entry: backslashes escaped, and the spaces at either end
// (which readers trim) written as \s.
std::string StringValue(std::string_view text) {
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\')
      value += "\\\\";
    else if (text[i] == ' ' && (i == 0 || i + 1 == text.size()))
      value += "\\s";
    else
      value += text[i];
  }
  return value;
}

// One argument of the Exec key, by its quoting rule: in double quotes, a backslash before
// each of " ` $ and the backslash, and "%" doubled (readers expand field codes
// everywhere). The string escaping of the whole value follows (StringValue), so a literal
// backslash ends up as four.
std::string ExecQuoted(std::string_view argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
    // Field codes start with %, so "50%" becomes "50%%"; a quote in a"b becomes a\"b.
    if (c == '%') quoted += '%';
  }
  return quoted + "\"";
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  // With HOME unset the result is empty, so the derived folders become "/.config" and "/Desktop".
  return home ? home : "";
}

}  // namespace

bool XdgShell::Open(const std::string& path, const std::string& workingFolder) {
  // An address gets no existence check and is handed to xdg-open as given.
  if (IsAddress(path)) {
    StartDetached({"xdg-open", path});
    return true;
  }
  const std::string host = ResolveHostPath(path);
  struct stat st;
  // stat only confirms that something exists at the path; files and folders both pass.
  if (host.empty() || ::stat(host.c_str(), &st) != 0) return false;
  StartDetached({"xdg-open", host}, workingFolder.empty() ? std::string() : ResolveHostPath(workingFolder));
  return true;
}

bool XdgShell::ShowInFolder(const std::string& path) {
  const std::string host = ResolveHostPath(path);
  struct stat st;
  if (host.empty() || ::stat(host.c_str(), &st) != 0) return false;
  // ShowItems takes an array of file URIs and a startup id, sent empty here; dbus-send waits up to
  // 3000 ms for the reply.
  const ChildResult shown = RunChild({"dbus-send", "--session", "--print-reply", "--reply-timeout=3000",
                                      "--dest=org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                      "org.freedesktop.FileManager1.ShowItems", "array:string:" + FileUri(host),
                                      "string:"},
                                     ChildOutput::kDiscard);
  // If dbus-send did not start or the call failed, the containing folder is opened instead. The
  // result is true either way, because the file exists.
  if (!shown.started || shown.exitCode != 0) StartDetached({"xdg-open", HostFolderOf(host)});
  return true;
}

std::optional<std::string> DesktopEntryText(const std::string& name, const std::string& hostTarget,
                                            const std::string& arguments) {
  // A line break would end the key and begin another: refused, never cut out.
  for (const std::string* field : {&name, &hostTarget, &arguments})
    if (HasControlCharacter(*field)) return std::nullopt;
  // The suffix test is case-folded, so "SETUP.EXE" also runs through wine.
  const bool windowsProgram = FoldUtf8Case(hostTarget).ends_with(".exe");
  std::string exec = windowsProgram ? "wine " + ExecQuoted(hostTarget) : ExecQuoted(hostTarget);
  // The arguments stay a single quoted argument. For "/g/a b.exe" with "-x", Exec is wine "/g/a
  // b.exe" "-x" before StringValue escapes it.
  if (!arguments.empty()) exec += " " + ExecQuoted(arguments);
  return "[Desktop Entry]\nType=Application\nName=" + StringValue(name) + "\nExec=" + StringValue(exec) +
         "\nPath=" + StringValue(HostFolderOf(hostTarget)) + "\nTerminal=false\n";
}

bool XdgShell::CreateShortcut(const std::string& target, const std::string& shortcutPath,
                              const std::string& arguments) {
  const std::string hostTarget = ResolveHostPath(target);
  std::string file = ResolveHostPath(shortcutPath);
  if (hostTarget.empty() || file.empty()) return false;
  // Only a .lnk suffix is replaced; any other name is written as given.
  if (FoldUtf8Case(file).ends_with(".lnk")) file.replace(file.size() - 4, 4, ".desktop");
  const std::size_t slash = file.rfind('/');
  std::string name = file.substr(slash + 1);
  // The display name is the file name without its last extension: "/home/u/Desktop/Game.lnk" gives
  // "Game". With no slash or no dot, npos leaves the whole string.
  name = name.substr(0, name.rfind('.'));
  const std::optional<std::string> text = DesktopEntryText(name, hostTarget, arguments);
  if (!text || !WriteBytes(file, *text)) return false;
  // A file that was written but could not be made executable still reports false.
  return ::chmod(file.c_str(), 0755) == 0;  // desktops start only executable entries
}

std::string DesktopDirFromUserDirs(std::string_view userDirs, const std::string& home) {
  constexpr std::string_view kKey = "XDG_DESKTOP_DIR=";
  std::size_t start = 0;
  while (start < userDirs.size()) {
    std::size_t end = userDirs.find('\n', start);
    if (end == std::string_view::npos) end = userDirs.size();
    std::string_view line = userDirs.substr(start, end - start);
    start = end + 1;
    // The first line that begins exactly with the key wins; indented or commented lines do not
    // match.
    if (!line.starts_with(kKey)) continue;
    line.remove_prefix(kKey.size());
    // Quotes are stripped only when they stand at both ends.
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    std::string value(line);
    // Only a leading $HOME is expanded: "$HOME/Desktop/" with home "/home/u" becomes
    // "/home/u/Desktop" once the trailing slashes are dropped, and a lone "/" is kept.
    if (value.starts_with("$HOME")) value = home + value.substr(5);
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    // A relative value gives empty and ends the search, so the caller falls back.
    return value.starts_with("/") ? value : std::string();
  }
  return {};
}

std::string XdgShell::DesktopFolder() {
  const std::string home = HomeFolder();
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME counts only when it is an absolute path.
  const std::string configFolder = config && *config == '/' ? config : home + "/.config";
  const std::string fromFile = DesktopDirFromUserDirs(ReadBytes(configFolder + "/user-dirs.dirs"), home);
  return fromFile.empty() ? home + "/Desktop" : fromFile;
}

}  // namespace qx::linux_platform
