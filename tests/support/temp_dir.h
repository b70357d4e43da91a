#pragma once
// A temporary folder removed with everything in it when the test ends, optionally
// mapped as a drive so tests can use Windows-form paths ("D:\Mir\Config.ini").
#include <string>
#include <string_view>

#include "common/paths/drive_map.h"

namespace qx::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Host path of a name inside the folder ("a/b.ini").
  std::string operator/(std::string_view name) const;
  // Writes bytes to a host file inside the folder, creating its folders.
  void Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;

 private:
  std::string path_;
};

// A temporary folder mapped as drive `letter` for the lifetime of the object.
class TempDrive : public TempDir {
 public:
  explicit TempDrive(char letter = 'D');

 private:
  ScopedDriveMap scope_;
};

// A temporary folder mapped as drive `letter` beside the drives mapped already, for the
// lifetime of the object.
class ExtraDrive : public TempDir {
 public:
  explicit ExtraDrive(char letter);

 private:
  ScopedDriveMap scope_;
};

}  // namespace qx::test
