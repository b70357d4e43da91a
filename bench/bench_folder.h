#pragma once
// Temporary folders for one benchmark, removed with everything in them afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/paths/drive_map.h"

namespace qx::bench {

struct BenchFolder {
  std::string path;
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qx-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
};

// A temporary folder that stands as drive D: while it lives.
struct BenchDrive {
  BenchFolder folder;
  ScopedDriveMap drive{[this] {
    DriveMap map;
    map.Set('D', folder.path);
    return map;
  }()};
};

}  // namespace qx::bench
