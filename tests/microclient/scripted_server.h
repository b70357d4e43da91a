#pragma once
// A micro-server as the watchers see it, on the fake window system: the server window with
// its log memo and menus, the file-list dialog its file menu opens, and the pak dialog its
// "载入pak密码" button opens. Reactions to messages are scripted through the fake's
// message hook; each can be switched off to make one step fail.
#include <string>
#include <vector>

#include "common/platform/fake/fake_platform.h"
#include "common/platform/stop_token.h"
#include "microclient/watch/watch_context.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace qx::test {

class ScriptedServer {
 public:
  static constexpr std::int64_t kStartId = 101, kStopId = 102, kFileListId = 201;
  static constexpr ProcessId kServerProcess = 500;

  struct Script {
    bool fileListOnMenu = true;    // item 0 of menu 1 opens the file list
    bool fileListAnswers = true;   // the file list answers
    bool pakDialogOnClick = true;  // "载入pak密码" opens the pak dialog
    bool editTakesText = true;
    bool closeDestroys = true;     // the close message closes the file list
    bool stopWrites = true;        // the stop command writes "停止服务完成"
    bool startWrites = true;       // the start command writes "启动服务完成"
  };

  // F = D:\GEE微端\ with both package lists, the server's holding the marker.
  explicit ScriptedServer(std::string title = "翎风引擎 微端服务器", std::string className = "TFrmMain");

  // The server window appears (its log holding log), on top of the z-order.
  WindowHandle AddServer(const std::string& log = "");
  void AppendToLog(const std::string& text);
  int Count(std::uint32_t message, std::uintptr_t wParam) const;
  std::string LogText();

  // The watcher's context, and what it posted: lines reach `lines` only when the posted
  // closures run (RunPosted).
  WatchContext Context();
  void RunPosted();

  FakePlatform fake;
  TempDrive drive;
  Script script;
  StopToken stop;
  ScriptedUi ui;
  std::vector<std::string> lines;   // the log box
  std::vector<std::function<void()>> posted;
  std::string folder = "D:\\GEE微端\\";
  std::string title, className;
  WindowHandle server = 0, memo = 0, fileList = 0, saveButton = 0, pakDialog = 0;

 private:
  void React(const FakeWindows::Message& message);
  void OpenFileList();
  void OpenPakDialog();
  WindowHandle Child(WindowHandle parent, std::string className, std::string title = "");
};

// Runs the watcher until it ends or the fake clock reaches limitMs after now; true when it
// ended by itself.
bool RunFor(ScriptedServer& server, void (*watcher)(const WatchContext&), std::int64_t limitMs);

}  // namespace qx::test
