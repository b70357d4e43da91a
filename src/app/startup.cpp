/*
 * Runs the start-up sequence against a StartupSystem and a UiPort. It splits the executable path,
 * picks the tool folder, moves the program off the desktop and restarts, claims the single
 * instance, warns about a missing archiver or an unwritable tool folder, runs the remote-notice
 * hook, and asks for the disclaimer. Several of these steps can end the process before the main
 * window opens. Relocation comes before the instance claim, and the setup warning decides whether
 * a later failure to record the disclaimer is reported again.
 */
#include "app/startup.h"

#include "app/disclaimer.h"
#include "common/files/file_ops.h"
#include "tool/tool_folders.h"

namespace qx {
namespace {

constexpr const char* kInstanceMessage = "重复运行";
constexpr const char* kNoticeTitle = "友情提醒:";

// Keeps at least one character, so "/" stays "/" and "home//" becomes "home".
std::string TrimSeparators(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

void SplitProgramPath(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.find_last_of("/\\");
  // A slash at index 0 keeps the root as the folder: "/qx" gives folder "/" and name "qx". A path
  // with no slash gives an empty folder and the whole path as the name.
  folder = slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

struct SetupCheck {
  bool archiverMissing = false;
  bool toolDirUnwritable = false;
};

// Tells the user what would otherwise fail silently later; says nothing when all is well.
SetupCheck CheckToolSetup(StartupSystem& system, UiPort& ui, const std::string& toolDir) {
  // Both checks run before any message is shown, so one box can report both problems.
  SetupCheck check{!system.ArchiverAvailable(), !ToolDirWritable(toolDir)};
  std::string text;
  if (check.archiverMissing)
    text += "未找到 7-Zip 命令行程序 7za，解压功能无法使用。\n请安装 Debian 软件包 p7zip-full。";
  if (check.toolDirUnwritable) {
    // A blank line separates the two notices when both apply.
    if (!text.empty()) text += "\n\n";
    text += "无法写入工具目录：" + toolDir + "\n设置、预设和免责声明不会被保存。";
  }
  if (!text.empty()) ui.MessageBox(text, kNoticeTitle);
  return check;
}

// False when the user left the disclaimer without accepting it.
bool AskDisclaimer(UiPort& ui, const StartupHooks& hooks, ToolValues& values, bool toolDirReported) {
  // Without a disclaimer hook, start-up ends as if the user had declined.
  if (!hooks.showDisclaimer) return false;
  const DisclaimerResult result = hooks.showDisclaimer(DisclaimerText());
  if (result.answer != DisclaimerAnswer::Accepted) return false;
  // The user did accept: when the file cannot be written this run still goes on, and the
  // next start asks again.
  if (!RecordDisclaimer(values.toolDir, result.shownText) && !toolDirReported)
    ui.MessageBox("无法写入 " + DisclaimerFile(values.toolDir) + "\n下次启动仍会显示免责声明。", kNoticeTitle);
  values.disclaimerAccepted = true;
  return true;
}

}  // namespace

std::optional<RelocationPlan> PlanRelocation(const std::string& toolDir, const std::string& desktop,
                                             const std::string& folderName, const std::string& exeName) {
  if (desktop.empty() || toolDir.empty()) return std::nullopt;
  const std::string home = TrimSeparators(desktop);
  // Relocation applies only when the tool folder equals the desktop after the desktop's trailing
  // separators are trimmed. For example, desktop "/home/u/Desktop/" and tool folder
  // "/home/u/Desktop" match.
  if (toolDir + "\\" != home + "\\" && toolDir + "/" != home + "/") return std::nullopt;
  RelocationPlan plan;
  plan.folder = home + "\\" + folderName;
  plan.from = ToolFile(toolDir, exeName);
  plan.to = plan.folder + "\\" + exeName;
  return plan;
}

bool RelocateFromDesktop(StartupSystem& system, const std::string& toolDir, const std::string& folderName,
                         const std::string& exeName) {
  const std::optional<RelocationPlan> plan = PlanRelocation(toolDir, system.DesktopFolder(), folderName, exeName);
  if (!plan) return false;
  // The folder must exist before the move. Any failure returns false, and start-up continues from
  // the current location.
  if (!MakeFolderPath(plan->folder) || !system.MoveProgram(plan->from, plan->to)) return false;
  // A failed restart returns false, so this run carries on from the moved program's old process.
  return system.RestartFrom(plan->to);
}

bool EnsureSingleInstance(StartupSystem& system, UiPort& ui, const std::string& name, std::string message,
                          const std::string& title, bool activate) {
  if (system.ClaimInstance(name)) return true;
  if (message.empty()) message = "对不起,该进程已打开!";
  ui.MessageBox(message, title);
  // The result of the activation is ignored; this process ends either way.
  if (activate) system.ActivateRunningInstance(name);
  return false;
}

StartupEnd RunStartup(StartupSystem& system, UiPort& ui, const StartupHooks& hooks, ToolValues& values) {
  const std::string toolName(kToolName);
  system.EnableModernTls();  // a failure changes nothing here

  std::string exeFolder;
  // exeName is filled here and used by the relocation below.
  SplitProgramPath(system.ExecutablePath(), exeFolder, values.exeName);
  values.toolDir = system.ToolDirFor(exeFolder);

  // After a successful relocation and restart, this process ends before claiming the instance, so
  // the lock stays free for the new process.
  if (RelocateFromDesktop(system, values.toolDir, toolName, values.exeName)) return StartupEnd::EndProcess;
  if (!EnsureSingleInstance(system, ui, toolName, kInstanceMessage, kNoticeTitle, true)) return StartupEnd::EndProcess;

  const SetupCheck setup = CheckToolSetup(system, ui, values.toolDir);

  // The hook is optional and runs whether or not the disclaimer was accepted earlier.
  if (hooks.readRemoteNotice) hooks.readRemoteNotice(values, ui);

  // Only the file's presence counts; the user is asked only when the file is missing.
  values.disclaimerAccepted = DisclaimerOnFile(values.toolDir);
  if (!values.disclaimerAccepted && !AskDisclaimer(ui, hooks, values, setup.toolDirUnwritable))
    return StartupEnd::EndProcess;
  return StartupEnd::OpenMainWindow;
}

}  // namespace qx
