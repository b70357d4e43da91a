/*
 * Reads processes from a /proc-style tree. Numeric folders give ids, each id's exe link and
 * NUL-separated cmdline give a program path, comm gives a short name, and fd links give the
 * processes holding each socket inode. ProgramPath works only on its arguments, and ProgramPathOf
 * feeds it from the tree. Files that cannot be read produce empty strings, not errors, because a
 * process can vanish between listing and reading.
 */
#include "common/platform/linux/proc_processes.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>

#include "common/filesys/path_names.h"
#include "common/paths/host_path.h"
#include "common/text/gbk.h"

namespace qx::linux_platform {
namespace {

// Digits only, and at least one. This rules out ".", ".." and "self".
bool IsNumber(const char* name) {
  if (!*name) return false;
  for (; *name; ++name)
    if (*name < '0' || *name > '9') return false;
  return true;
}

std::string ReadLink(const std::string& path) {
  std::array<char, PATH_MAX> buffer;
  // readlink adds no terminator, so n alone bounds the text. An error or an empty target gives "".
  const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
  return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

// A small /proc file; empty when unreadable (the process may be gone).
std::string ReadSmallFile(const std::string& path, std::size_t limit = 1 << 16) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  // Reads until limit bytes or end of file. Anything past limit is dropped, and a read error ends
  // the loop like end of file, keeping what arrived.
  std::string bytes(limit, '\0');
  std::size_t used = 0;
  while (used < limit) {
    const ssize_t n = ::read(fd, bytes.data() + used, limit - used);
    if (n <= 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(used);
  return bytes;
}

// "wine\0C:\\a.exe\0" gives {"wine", "C:\\a.exe"}: a final NUL adds no empty part, but two NULs in
// a row give one.
std::vector<std::string> SplitZeros(const std::string& bytes) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\0', start);
    if (end == std::string::npos) end = bytes.size();
    parts.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string_view BaseName(std::string_view path) {
  // Both separators are accepted because arguments may hold Windows paths.
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool IsWineLoader(std::string_view path) {
  const std::string_view name = BaseName(path);
  return name == "wine" || name == "wine64" || name == "wine-preloader" || name == "wine64-preloader";
}

std::string InDriveForm(const std::string& hostPath, const DriveMap& drives) {
  std::string windows = drives.ToWindows(hostPath);
  return windows.empty() ? hostPath : windows;
}

}  // namespace

std::vector<ProcessId> ListProcessIds(const std::string& procRoot) {
  std::vector<ProcessId> ids;
  DIR* dir = ::opendir(procRoot.c_str());
  if (!dir) return ids;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsNumber(entry->d_name)) continue;
    const unsigned long id = std::strtoul(entry->d_name, nullptr, 10);
    // Ids that do not fit in 32 bits are skipped.
    if (id <= UINT32_MAX) ids.push_back(static_cast<ProcessId>(id));
  }
  ::closedir(dir);
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::optional<std::string> ProgramPath(const std::string& exeTarget, const std::vector<std::string>& argv,
                                       const DriveMap& drives) {
  std::string exe = exeTarget;
  constexpr std::string_view kDeleted = " (deleted)";
  // The kernel appends " (deleted)" to the exe link of a removed file, and that suffix is stripped
  // here. The size test keeps a name that is nothing but the suffix.
  if (exe.size() > kDeleted.size() && exe.ends_with(kDeleted)) exe.resize(exe.size() - kDeleted.size());

  // With exe "/usr/bin/wine64" and argv {"wine64", "C:\\app\\a.exe"}, the first non-loader
  // argument is a drive path and is returned unchanged. If that argument were "/home/u/a.exe", it
  // would go through the drive map instead. An unreadable exe with no drive-path argument gives
  // nullopt, and a loader with no other argument falls through to the loader's own path.
  if (exe.empty() || IsWineLoader(exe)) {
    // Wine shows the Windows path of the program as the first argument after its loaders.
    auto program = std::find_if(argv.begin(), argv.end(), [](const std::string& a) { return !IsWineLoader(a); });
    if (program != argv.end() && IsDrivePath(*program)) return *program;
    if (!exe.empty() && program != argv.end() && !program->empty())
      return program->front() == '/' ? InDriveForm(*program, drives) : *program;
    if (exe.empty()) return std::nullopt;
  }
  return InDriveForm(exe, drives);
}

std::optional<std::string> ProgramPathOf(const std::string& procRoot, ProcessId id, const DriveMap& drives) {
  const std::string folder = procRoot + "/" + std::to_string(id);
  return ProgramPath(ReadLink(folder + "/exe"), SplitZeros(ReadSmallFile(folder + "/cmdline")), drives);
}

std::string CommandNameOf(const std::string& procRoot, ProcessId id) {
  // comm ends with a newline, which the loop below removes.
  std::string name = ReadSmallFile(procRoot + "/" + std::to_string(id) + "/comm", 64);
  while (!name.empty() && (name.back() == '\n' || name.back() == '\0')) name.pop_back();
  return name;
}

std::vector<std::pair<std::uint64_t, ProcessId>> SocketOwners(const std::string& procRoot) {
  std::vector<std::pair<std::uint64_t, ProcessId>> owners;
  constexpr std::string_view kSocket = "socket:[";
  for (ProcessId id : ListProcessIds(procRoot)) {
    const std::string fdFolder = procRoot + "/" + std::to_string(id) + "/fd";
    DIR* dir = ::opendir(fdFolder.c_str());
    if (!dir) continue;  // another user's process, or gone
    while (const dirent* entry = ::readdir(dir)) {
      if (!IsNumber(entry->d_name)) continue;
      const std::string target = ReadLink(fdFolder + "/" + entry->d_name);
      if (!target.starts_with(kSocket)) continue;
      // strtoull stops at the closing bracket, leaving only the inode number.
      owners.emplace_back(std::strtoull(target.c_str() + kSocket.size(), nullptr, 10), id);
    }
    ::closedir(dir);
  }
  // Sorted by inode and then id, so all holders of one socket sit together. A process holding a
  // socket in several descriptors appears once per descriptor.
  std::sort(owners.begin(), owners.end());
  return owners;
}

}  // namespace qx::linux_platform
