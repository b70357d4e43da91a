#pragma once
// The program's start-up, in its fixed order: modern TLS, ExeName/ToolDir, relocation out
// of the desktop, single instance, archiver check, remote notice, disclaimer. The GUI's
// main runs it and opens the main window when it says so; tests drive it with a script.
#include <functional>
#include <optional>
#include <string>

#include "common/ui/ui_port.h"
#include "tool/tool_values.h"

namespace qx {

// What start-up needs from the machine. HostStartupSystem binds the real services.
class StartupSystem {
 public:
  virtual ~StartupSystem() = default;

  // Makes the system's HTTP stack accept modern TLS; false when it could not.
  virtual bool EnableModernTls() = 0;
  // Host path of the running program.
  virtual std::string ExecutablePath() = 0;
  // The tool's folder for a program in exeFolder (see ChooseToolDir).
  virtual std::string ToolDirFor(const std::string& exeFolder) = 0;
  // The user's desktop folder; empty when there is none.
  virtual std::string DesktopFolder() = 0;
  // Moves the program file, replacing an existing one; false when it stayed.
  virtual bool MoveProgram(const std::string& from, const std::string& to) = 0;
  // Starts the program from its new place in place of this process. Returns only when
  // that failed (a test's script returns true).
  virtual bool RestartFrom(const std::string& program) = 0;
  // Claims the instance name for this process; false when another process holds it.
  virtual bool ClaimInstance(const std::string& name) = 0;
  // Asks the instance holding the name to bring its main window forward.
  virtual bool ActivateRunningInstance(const std::string& name) = 0;
  // True when the 7-Zip console the archive helpers drive can be run.
  virtual bool ArchiverAvailable() = 0;
};

enum class DisclaimerAnswer { Accepted, Refused, Closed };

struct DisclaimerResult {
  DisclaimerAnswer answer = DisclaimerAnswer::Closed;
  std::string shownText;  // the text of the dialog's edit box when it was accepted
};

struct StartupHooks {
  // Shows the disclaimer window modally with text and reports how it was left.
  std::function<DisclaimerResult(const std::string& text)> showDisclaimer;
  // Reads the remote notice before any window is shown; empty until notices exist.
  std::function<void(const ToolValues&, UiPort&)> readRemoteNotice;
};

enum class StartupEnd { OpenMainWindow, EndProcess };

StartupEnd RunStartup(StartupSystem& system, UiPort& ui, const StartupHooks& hooks, ToolValues& values);

// Where a program started from the desktop moves itself: into desktop\folderName.
struct RelocationPlan {
  std::string folder;  // desktop + folderName
  std::string from;    // ToolDir\ExeName
  std::string to;      // desktop\folderName\ExeName
};

// A plan only when ToolDir is the desktop folder itself (not a folder below it).
std::optional<RelocationPlan> PlanRelocation(const std::string& toolDir, const std::string& desktop,
                                             const std::string& folderName, const std::string& exeName);

// Moves the program out of the desktop and restarts it from there. True when this
// process must end (the new one runs); false when the start goes on.
bool RelocateFromDesktop(StartupSystem& system, const std::string& toolDir, const std::string& folderName,
                         const std::string& exeName);

// True for the first instance. A later one shows message (default "对不起,该进程已打开!")
// under title, asks the running one to show itself when activate is set, and answers
// false: the process must end.
bool EnsureSingleInstance(StartupSystem& system, UiPort& ui, const std::string& name, std::string message,
                          const std::string& title, bool activate);

}  // namespace qx
