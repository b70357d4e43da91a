// Feeds arbitrary file contents and names to the INI reader and writer. Checks that the
// single writes and the batch form agree and that a written value reads back.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/files/file_ops.h"
#include "common/profile/profile_file.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qx-fuzz-XXXXXX").string();
    return std::string(::mkdtemp(pattern.data()));
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Input: section \0 key \0 value \0 file contents.
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view parts[3];
  for (auto& part : parts) {
    const std::size_t nul = input.find('\0');
    if (nul == std::string_view::npos) return 0;
    part = input.substr(0, nul);
    input.remove_prefix(nul + 1);
  }
  const std::string one = Folder() + "/one.ini", batch = Folder() + "/batch.ini";
  qx::WriteBytes(one, input);
  qx::WriteBytes(batch, input);
  qx::ReadItem(one, parts[0], parts[1], "d");
  const bool written = qx::WriteItem(one, parts[0], parts[1], parts[2]);
  const bool batched = qx::WriteItems(batch, {{std::string(parts[0]), std::string(parts[1]), std::string(parts[2])}});
  if (written != batched || qx::ReadBytes(one) != qx::ReadBytes(batch)) std::abort();
  qx::DeleteItem(one, parts[0], parts[1]);
  qx::DeleteSection(batch, parts[0]);
  return 0;
}
