/*
 * TempDir makes a unique folder with mkdtemp under the system temporary directory and removes it
 * in its destructor. Write and Read work on host paths built by operator/. TempDrive and
 * ExtraDrive derive from TempDir, so the folder exists before their ScopedDriveMap member is built
 * from path(). TempDrive maps only its own letter, while ExtraDrive adds its letter to the current
 * drive map.
 */
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qx::test {
namespace {

DriveMap MapWith(char letter, const std::string& root, DriveMap map = {}) {
  map.Set(letter, root);
  return map;
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qx-test-XXXXXX").string();
  // mkdtemp replaces XXXXXX in place, so pattern becomes the new folder's path.
  if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Read-only folders left by a test would stop the removal.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  // All errors go to ec, so the destructor never throws.
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

void TempDir::Write(std::string_view name, std::string_view bytes) const {
  const std::filesystem::path file = *this / name;
  std::filesystem::create_directories(file.parent_path());
  // An existing file is truncated.
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string TempDir::Read(std::string_view name) const {
  std::ifstream in(*this / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TempDrive::TempDrive(char letter) : scope_(MapWith(letter, path())) {}

ExtraDrive::ExtraDrive(char letter) : scope_(MapWith(letter, path(), CurrentDriveMap())) {}

}  // namespace qx::test
