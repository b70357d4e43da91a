#pragma once
// Installations on a temporary drive D: for the sync tests: each a top-level folder with
// a Config.ini naming its version.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/text/gbk.h"
#include "support/temp_dir.h"

namespace qx::test {

class SyncDrive : public TempDrive {
 public:
  // folder\Config.ini with GameName (GBK, CR LF).
  void Installation(const std::string& folder, const std::string& gameName) const {
    Write(folder + "/Config.ini", Utf8ToGbk("[GameConf]\r\nGameName=" + gameName + "\r\n"));
  }
  // A file with its last write set to seconds after 2020-01-01, so times differ on purpose.
  void File(const std::string& name, const std::string& bytes, long seconds = 0) const {
    Write(name, bytes);
    const timespec times[2] = {{1577836800 + seconds, 0}, {1577836800 + seconds, 0}};
    ::utimensat(AT_FDCWD, (*this / name).c_str(), times, 0);
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(*this / name); }
};

// A drive D: in memory (/dev/shm where there is one) for trees of thousands of folders,
// which a disk takes seconds to remove.
class MemoryDrive {
 public:
  MemoryDrive() : scope_(Map(path_)) {}
  ~MemoryDrive() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  MemoryDrive(const MemoryDrive&) = delete;
  MemoryDrive& operator=(const MemoryDrive&) = delete;

  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  static std::string MakeFolder() {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "qx-test-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  static DriveMap Map(const std::string& root) {
    DriveMap map;
    map.Set('D', root);
    return map;
  }

  std::string path_ = MakeFolder();
  ScopedDriveMap scope_;
};

}  // namespace qx::test
