/*
 * Answers machine questions for Windows: which drive letters are present and what kind each is,
 * the system folder with a trailing backslash, and a fixed answer that Windows is 64-bit.
 */
#include "common/platform/windows/win_machine.h"

#include <windows.h>

#include "common/platform/windows/wide_text.h"

namespace qx::windows {
namespace {

// Drive types with no matching case become kUnknown.
DriveKind KindOf(UINT type) {
  switch (type) {
    case DRIVE_REMOVABLE:
      return DriveKind::kRemovable;
    case DRIVE_FIXED:
      return DriveKind::kFixed;
    case DRIVE_REMOTE:
      return DriveKind::kNetwork;
    case DRIVE_CDROM:
      return DriveKind::kOptical;
    case DRIVE_RAMDISK:
      return DriveKind::kRamDisk;
    case DRIVE_NO_ROOT_DIR:
      return DriveKind::kNoRootDir;
    default:
      return DriveKind::kUnknown;
  }
}

}  // namespace

std::vector<DriveInfo> WinMachine::Drives() {
  std::vector<DriveInfo> drives;
  const DWORD present = ::GetLogicalDrives();
  // Bit n of the mask is the letter 'A' + n; a mask of 0b1100 gives C: and D:. The root path with
  // its backslash is only used for the query; the name stored is "C:".
  for (int letter = 0; letter < 26; ++letter) {
    if ((present & (1u << letter)) == 0) continue;
    const wchar_t root[4] = {static_cast<wchar_t>(L'A' + letter), L':', L'\\', L'\0'};
    drives.push_back({std::string{static_cast<char>('A' + letter), ':'}, KindOf(::GetDriveTypeW(root))});
  }
  return drives;
}

std::string WinMachine::SystemFolder() {
  wchar_t folder[MAX_PATH];
  const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
  // A return of MAX_PATH or more means the buffer was too small, and zero means failure; both fall
  // back to the literal path.
  if (length == 0 || length >= MAX_PATH) return "C:\\windows\\system32\\";
  std::string text = Utf8(std::wstring_view(folder, length));
  if (!text.ends_with('\\')) text += '\\';
  return text;
}

// The tool itself is a 64-bit program: it runs on 64-bit Windows only.
bool WinMachine::Is64BitWindows() { return true; }

}  // namespace qx::windows
