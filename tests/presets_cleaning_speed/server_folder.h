#pragma once
// A server installation on a temporary drive D: for the preset, cleaning and speed tests:
// files named as the tool names them ("Mir200\!Setup.txt"), text given as UTF-8 and
// stored as GBK.
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace qx::test {

class ServerFolder {
 public:
  const std::string root = "D:\\Mir\\";

  // Host path of a file named below the root.
  std::string Host(std::string_view name) const;
  // Writes UTF-8 text as GBK bytes / raw bytes, creating the folders.
  void Write(std::string_view name, std::string_view text) const;
  void WriteBytes(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;  // decoded to UTF-8
  std::string ReadBytes(std::string_view name) const;
  bool Exists(std::string_view name) const;
  void MakeFolder(std::string_view name) const;
  void MakeReadOnly(std::string_view name) const;

  // Every file and folder below the root with its bytes, for "nothing changed" checks.
  std::vector<std::string> Snapshot() const;

 private:
  std::string Relative(std::string_view name) const;
  TempDrive drive_;
};

}  // namespace qx::test
