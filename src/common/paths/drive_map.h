#pragma once
// Windows-form paths ("D:\Mir\Config.ini") mapped onto the host file system.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// Drive letter -> host folder. The process uses one map (the drive table of the machine),
// installed at start-up from QX_DRIVES, --drive and the Wine prefix.
class DriveMap {
 public:
  // Maps letter (A-Z, either case) to an absolute host folder; replaces an earlier entry.
  // False for a bad letter or a root that is not absolute.
  bool Set(char letter, std::string hostRoot);
  void Remove(char letter);

  // "D=/srv/mir;E=/data" (also "D:=/srv/mir"); false and no change on a malformed entry.
  bool ParseAssignments(std::string_view text);

  // Host folder of a drive letter, or nullopt when the drive is not mapped.
  std::optional<std::string> RootOf(char letter) const;

  // Mapped drives in letter order, as "C:", "D:".
  std::vector<std::string> Drives() const;
  bool Empty() const { return roots_.empty(); }

  // Host path -> drive form by the longest matching root ("/srv/mir/a" -> "D:\a");
  // empty text when no root contains it.
  std::string ToWindows(std::string_view hostPath) const;

  // Default map: the Wine prefix's dosdevices links ($WINEPREFIX, else ~/.wine) when
  // present, else Z: -> "/", as Wine does.
  static DriveMap FromWinePrefix();

  // The assignments of QX_DRIVES when it is set and well-formed, else FromWinePrefix().
  static DriveMap FromEnvironment();

 private:
  std::map<char, std::string> roots_;  // upper-case letter -> host folder without trailing "/"
};

// The process-wide drive table. Set once at start-up (and by tests through
// ScopedDriveMap); read by every path resolution.
const DriveMap& CurrentDriveMap();
void InstallDriveMap(DriveMap map);

class ScopedDriveMap {
 public:
  explicit ScopedDriveMap(DriveMap map);
  ~ScopedDriveMap();
  ScopedDriveMap(const ScopedDriveMap&) = delete;
  ScopedDriveMap& operator=(const ScopedDriveMap&) = delete;

 private:
  DriveMap saved_;
};

}  // namespace qx
