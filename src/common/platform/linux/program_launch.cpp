/*
 * Turns a host path plus arguments into a LaunchPlan: an argument vector, a working folder, or an
 * error that refuses the launch. PlanLaunch first checks that the path exists and is not a folder,
 * then classifies it by extension with KindOfProgram. It hands the path to one of three planners:
 * Wine for .exe and batch files, Wine's start for .lnk, or the Exec line for .desktop. Native
 * programs get a direct argument vector. A .desktop entry whose Exec names an absolute Windows
 * program is routed back through PlanWine, so batch checks and drive-path conversion apply there
 * too. The working folder is filled in last and must exist.
 */
#include "common/platform/linux/program_launch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/files/file_ops.h"
#include "common/platform/linux/desktop_entry.h"
#include "common/text/gbk.h"

namespace qx::linux_platform {
namespace {

// stat follows symbolic links, so a link to a folder counts as a folder; a path that cannot be
// stat'ed is not a folder.
bool IsFolder(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The text before the last slash: "/a/b/c.exe" gives "/a/b". A slash at position 0 ("/c.exe") or
// no slash at all gives "/".
std::string FolderOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : hostPath.substr(0, slash);
}

// weakly_canonical resolves links and ".." for the part that exists, so two spellings of one drive
// root compare equal. On error the root is returned as written, and the comparison falls back to
// plain text.
std::string SameFolder(const std::string& root) {
  std::error_code ec;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(root, ec);
  return ec ? root : canonical.string();
}

// Only the error is set; argv and workingFolder stay empty, which PlanLaunch relies on to pass the
// refusal through untouched.
LaunchPlan Refused(std::string error) { return {{}, {}, std::move(error)}; }

// Wine starts a batch file through the command interpreter with its path quoted, so
// blanks and & in the path are safe (a bare "cmd /c" would strip the quotes again).
LaunchPlan PlanWine(const std::string& hostProgram, ProgramKind kind, const std::vector<std::string>& arguments,
                    const DriveMap& toolDrives, const DriveMap& wineDrives) {
  // Batch files are refused when the path holds %, or when any argument fails
  // BatchArgumentProblem. The first failing argument's reason is the one reported.
  if (kind == ProgramKind::kBatchFile) {
    if (hostProgram.find('%') != std::string::npos)
      return Refused("a batch file whose path holds % cannot be started safely: " + hostProgram);
    for (const std::string& argument : arguments)
      if (std::string problem = BatchArgumentProblem(argument); !problem.empty()) return Refused(problem);
  }
  LaunchPlan plan;
  // argv[0] has no slash, so it is looked up in PATH. argv[1] is either a drive path or the host
  // path, depending on WineProgramPath.
  plan.argv = {kWineProgram, WineProgramPath(hostProgram, toolDrives, wineDrives)};
  plan.argv.insert(plan.argv.end(), arguments.begin(), arguments.end());
  return plan;
}

// Wine's start program opens a Windows shortcut (.lnk) as the Windows shell does: the
// program it points at, with the arguments after the shortcut's own.
LaunchPlan PlanWineShortcut(const std::string& hostShortcut, const std::vector<std::string>& arguments,
                            const DriveMap& toolDrives, const DriveMap& wineDrives) {
  const std::string shortcut = WineProgramPath(hostShortcut, toolDrives, wineDrives);
  LaunchPlan plan;
  plan.argv = {kWineProgram, "start"};
  // WineProgramPath returns the host path when the drives disagree; "/unix" tells start that the
  // next word is a host path.
  if (shortcut.starts_with('/')) plan.argv.push_back("/unix");  // a host path, not a drive path
  plan.argv.push_back(shortcut);
  plan.argv.insert(plan.argv.end(), arguments.begin(), arguments.end());
  return plan;
}

LaunchPlan PlanDesktopEntry(const std::string& hostEntry, const std::vector<std::string>& arguments,
                            const std::string& hostWorkingFolder, const DriveMap& toolDrives,
                            const DriveMap& wineDrives) {
  std::string text;
  // An unreadable file is refused here, before any parsing.
  if (!ReadBytesChecked(hostEntry, text)) return Refused("the shortcut cannot be read: " + hostEntry);
  const DesktopEntry entry = ParseDesktopEntry(text);
  // A missing Type key is accepted; only an explicit type other than Application is refused.
  if (!entry.type.empty() && entry.type != "Application")
    return Refused("the shortcut does not start a program: " + hostEntry);
  const auto words = SplitExecWords(entry.exec);
  // SplitExecWords yields no value only for an unclosed quote.
  if (!words) return Refused("the shortcut's Exec line has an unclosed quote: " + hostEntry);
  std::vector<std::string> argv = ExpandExecWords(*words, arguments, entry, hostEntry);
  // Checked after expansion, since field codes can expand to nothing and leave argv or its first
  // word empty.
  if (words->empty() || argv.empty() || argv.front().empty())
    return Refused("the shortcut has no Exec line: " + hostEntry);

  std::string folder = hostWorkingFolder;
  // Order of precedence: the caller's folder, then an absolute Path key, then the entry file's own
  // folder. A relative Path key is ignored.
  if (folder.empty()) folder = entry.path.starts_with("/") ? entry.path : FolderOf(hostEntry);
  const ProgramKind kind = KindOfProgram(argv.front());
  LaunchPlan plan;
  // Only an absolute .exe, .bat or .cmd goes through PlanWine. An Exec line such as "wine
  // /x/a.exe" keeps its words as written, because its first word "wine" is native.
  if (argv.front().starts_with("/") && (kind == ProgramKind::kWindowsProgram || kind == ProgramKind::kBatchFile)) {
    const std::vector<std::string> rest(argv.begin() + 1, argv.end());
    plan = PlanWine(argv.front(), kind, rest, toolDrives, wineDrives);
  } else {
    plan.argv = std::move(argv);
  }
  // Set even on Wine plans, so PlanLaunch never replaces the entry's folder with the .desktop
  // file's folder.
  plan.workingFolder = std::move(folder);
  return plan;
}

}  // namespace

// The extension is taken from the last dot. A slash after that dot means the dot sits in a folder
// name, as in "/opt/app.d/run", which is native. The extension keeps its dot and is case-folded,
// so "SETUP.EXE" gives ".exe".
ProgramKind KindOfProgram(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos) return ProgramKind::kNative;
  const std::string extension = FoldUtf8Case(name.substr(dot));
  if (extension == ".exe") return ProgramKind::kWindowsProgram;
  if (extension == ".bat" || extension == ".cmd") return ProgramKind::kBatchFile;
  if (extension == ".desktop") return ProgramKind::kDesktopEntry;
  if (extension == ".lnk") return ProgramKind::kWindowsShortcut;
  return ProgramKind::kNative;
}

// ToWindows returns empty when no tool drive covers the path. Otherwise the drive letter
// windows[0] must map to the same folder in both maps. For example, if both map C: to
// /home/u/.wine/drive_c, the drive form is returned; if Wine's C: points elsewhere, the host path
// is kept.
std::string WineProgramPath(const std::string& hostPath, const DriveMap& toolDrives, const DriveMap& wineDrives) {
  const std::string windows = toolDrives.ToWindows(hostPath);
  if (windows.empty()) return hostPath;
  const auto toolRoot = toolDrives.RootOf(windows[0]);
  const auto wineRoot = wineDrives.RootOf(windows[0]);
  if (!toolRoot || !wineRoot || SameFolder(*toolRoot) != SameFolder(*wineRoot)) return hostPath;
  return windows;
}

std::string BatchArgumentProblem(std::string_view argument) {
  // Wine quotes an empty argument or one holding a blank or tab, which shields & | < > ^ from the
  // command interpreter.
  const bool quotedByWine = argument.empty() || argument.find_first_of(" \t") != std::string_view::npos;
  const std::string_view never = "\"%\r\n";
  const std::string_view unquoted = "&|<>^";
  // " % CR LF are refused in every argument; & | < > ^ only in unquoted ones. So "a&b" is refused
  // and "a & b" passes.
  if (argument.find_first_of(never) != std::string_view::npos ||
      (!quotedByWine && argument.find_first_of(unquoted) != std::string_view::npos))
    return "an argument with \" % or (without blanks) & | < > ^ cannot be passed to a batch file safely: " +
           std::string(argument);
  return {};
}

LaunchPlan PlanLaunch(const std::string& hostProgram, const std::vector<std::string>& arguments,
                      const std::string& hostWorkingFolder, const DriveMap& toolDrives, const DriveMap& wineDrives) {
  struct stat st;
  // An empty path and a path stat cannot reach both count as not found.
  if (hostProgram.empty() || ::stat(hostProgram.c_str(), &st) != 0) return Refused("program not found: " + hostProgram);
  if (S_ISDIR(st.st_mode)) return Refused("a folder, not a program: " + hostProgram);

  LaunchPlan plan;
  const ProgramKind kind = KindOfProgram(hostProgram);
  switch (kind) {
    case ProgramKind::kWindowsShortcut:
      plan = PlanWineShortcut(hostProgram, arguments, toolDrives, wineDrives);
      break;
    case ProgramKind::kDesktopEntry:
      plan = PlanDesktopEntry(hostProgram, arguments, hostWorkingFolder, toolDrives, wineDrives);
      break;
    case ProgramKind::kWindowsProgram:
    case ProgramKind::kBatchFile:
      plan = PlanWine(hostProgram, kind, arguments, toolDrives, wineDrives);
      break;
    case ProgramKind::kNative:
      // Only native programs need the execute bit; Wine reads .exe and batch files itself.
      if (::access(hostProgram.c_str(), X_OK) != 0) return Refused("not executable: " + hostProgram);
      plan.argv = {hostProgram};
      plan.argv.insert(plan.argv.end(), arguments.begin(), arguments.end());
      break;
  }
  // Planner refusals are returned as built, without a working folder.
  if (!plan.error.empty()) return plan;
  // Only .desktop plans arrive here with a folder already set; every other kind takes the caller's
  // folder, else the program's own folder.
  if (plan.workingFolder.empty())
    plan.workingFolder = hostWorkingFolder.empty() ? FolderOf(hostProgram) : hostWorkingFolder;
  // Applied to every kind, including a folder taken from a .desktop Path key.
  if (!IsFolder(plan.workingFolder)) return Refused("working folder not found: " + plan.workingFolder);
  return plan;
}

}  // namespace qx::linux_platform
