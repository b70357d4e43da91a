/*
 * Keeps a table from upper-case drive letters to absolute host folders and turns host paths back
 * into drive form. One table serves the whole process; it is built from the environment on first
 * use and can be replaced later. It is built from the system's own drives where those exist, else
 * from QX_DRIVES, else from the Wine prefix's dosdevices links, with Z: for "/" as the last
 * fallback. ScopedDriveMap saves the current table, installs another, and restores the saved one
 * when it is destroyed.
 */
#include "common/paths/drive_map.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/paths/host_path.h"
#include "common/platform/native_paths.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

char NormalLetter(char letter) {
  const auto c = static_cast<unsigned char>(letter);
  // Non-letters and non-ASCII bytes become '\0', which Set refuses and which is never a key for
  // Remove or RootOf to find.
  return std::isalpha(c) && c < 0x80 ? static_cast<char>(std::toupper(c)) : '\0';
}

std::string TrimSlashes(std::string root) {
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

DriveMap& ProcessDriveMap() {
  // As a function-local static, the map is built on the first call, and the language makes that
  // initialisation thread-safe.
  static DriveMap map = DriveMap::FromEnvironment();
  return map;
}

}  // namespace

bool DriveMap::Set(char letter, std::string hostRoot) {
  const char key = NormalLetter(letter);
  // Absolute: from "/", or a drive of its own where drives are the system's own.
  const bool absolute = !hostRoot.empty() &&
                        (hostRoot.front() == '/' || (DrivesAreNative() && hostRoot.size() >= 2 && hostRoot[1] == ':'));
  if (key == '\0' || !absolute) return false;
  roots_[key] = TrimSlashes(std::move(hostRoot));
  return true;
}

void DriveMap::Remove(char letter) { roots_.erase(NormalLetter(letter)); }

bool DriveMap::ParseAssignments(std::string_view text) {
  // The entries are applied to a copy, so a malformed entry leaves this map untouched; since they
  // apply in order, a later entry for the same letter wins.
  DriveMap updated = *this;
  std::size_t start = 0;
  // Using "<=" lets the text after the last ";" be read; with "D=/a;" the empty trailing entry is
  // skipped.
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view entry = text.substr(start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    const std::size_t eq = entry.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view name = entry.substr(0, eq);
    // "D" and "D:" both name the drive.
    if (name.size() == 2 && name[1] == ':') name.remove_suffix(1);
    if (name.size() != 1 || !updated.Set(name[0], std::string(entry.substr(eq + 1)))) return false;
  }
  *this = std::move(updated);
  return true;
}

std::optional<std::string> DriveMap::RootOf(char letter) const {
  const auto it = roots_.find(NormalLetter(letter));
  if (it == roots_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> DriveMap::Drives() const {
  std::vector<std::string> drives;
  for (const auto& [letter, root] : roots_) drives.push_back(std::string(1, letter) + ":");
  return drives;
}

std::string DriveMap::ToWindows(std::string_view hostPath) const {
  // The longest containing root wins: with D -> "/srv" and E -> "/srv/mir", "/srv/mir/a" becomes
  // "E:\a", while "/srv/mirror" becomes "D:\mirror" because a root must end at a "/".
  const std::pair<const char, std::string>* best = nullptr;
  for (const auto& entry : roots_) {
    const std::string& root = entry.second;
    const bool contains =
        root == "/" ? hostPath.starts_with("/")
                    : hostPath.starts_with(root) && (hostPath.size() == root.size() || hostPath[root.size()] == '/');
    if (contains && (!best || root.size() > best->second.size())) best = &entry;
  }
  if (!best) return {};
  // For the root "/", the whole path is kept with its leading slash, and repeated leading slashes
  // are cut down to one.
  std::string rest(hostPath.substr(best->second == "/" ? 0 : best->second.size()));
  while (rest.starts_with("//")) rest.erase(0, 1);
  std::string out = std::string(1, best->first) + ":";
  if (rest.empty()) return out + "\\";
  // Each component as text: a name that is not UTF-8 reads as GBK.
  std::size_t start = 0;
  // Each "/" closes a component and adds "\"; the leading "/" of rest gives an empty first
  // component, so "/a/b" becomes "\a\b" after the letter.
  for (std::size_t i = 0; i <= rest.size(); ++i) {
    if (i < rest.size() && rest[i] != '/') continue;
    out += HostNameText(std::string_view(rest).substr(start, i - start));
    if (i < rest.size()) out += '\\';
    start = i + 1;
  }
  return out;
}

DriveMap DriveMap::FromWinePrefix() {
  DriveMap map;
  std::string prefix;
  if (const char* env = std::getenv("WINEPREFIX"); env && *env) {
    prefix = env;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    prefix = std::string(home) + "/.wine";
  }
  std::error_code ec;
  const fs::path devices = fs::path(prefix) / "dosdevices";
  // Errors go into ec instead of being thrown, so a missing prefix or dosdevices folder just
  // leaves the map empty.
  if (!prefix.empty() && fs::is_directory(devices, ec)) {
    for (const auto& entry : fs::directory_iterator(devices, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.size() != 2 || name[1] != ':') continue;
      // canonical follows the dosdevices link; links that are broken or lead to anything other
      // than a folder are skipped.
      const fs::path target = fs::canonical(entry.path(), ec);
      if (!ec && fs::is_directory(target, ec)) map.Set(name[0], target.string());
    }
  }
  if (map.Empty()) map.Set('Z', "/");
  return map;
}

DriveMap DriveMap::FromEnvironment() {
  // Where drives are the system's own (Windows), every letter is its own root: "D" -> "D:".
  if (DrivesAreNative()) {
    DriveMap native;
    // Each letter maps to "X:", which Set accepts only because drives are native here.
    for (char letter = 'A'; letter <= 'Z'; ++letter) native.Set(letter, std::string{letter, ':'});
    return native;
  }
  if (const char* env = std::getenv("QX_DRIVES"); env && *env) {
    DriveMap map;
    // A malformed or empty QX_DRIVES falls through to the Wine prefix rather than failing.
    if (map.ParseAssignments(env) && !map.Empty()) return map;
  }
  return FromWinePrefix();
}

const DriveMap& CurrentDriveMap() { return ProcessDriveMap(); }

void InstallDriveMap(DriveMap map) { ProcessDriveMap() = std::move(map); }

// The current table is copied into saved_ before the new one is installed, and the destructor
// moves it back, so these scopes must nest.
ScopedDriveMap::ScopedDriveMap(DriveMap map) : saved_(CurrentDriveMap()) { InstallDriveMap(std::move(map)); }

ScopedDriveMap::~ScopedDriveMap() { InstallDriveMap(std::move(saved_)); }

}  // namespace qx
