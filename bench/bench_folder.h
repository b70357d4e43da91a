#pragma once
// A temporary folder for one benchmark, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace qx::bench
