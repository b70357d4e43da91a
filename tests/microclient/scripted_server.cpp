/*
 * Fakes a running micro-server on top of FakeWindows for watcher tests. The constructor writes the
 * PAK.TXT samples, registers the server process and routes every message sent to a fake window
 * into React, which opens or closes windows and appends log lines as the script fields allow.
 * AddServer builds the main window with its service and file-list menus and a log memo.
 * OpenFileList and OpenPakDialog build the windows a watcher clicks through. Posted closures wait
 * until RunPosted, and RunFor runs a watcher until it returns or the fake clock passes a limit.
 */
#include "microclient/scripted_server.h"

#include "support/micro_clients.h"

namespace qx::test {
namespace {

// The message numbers React tells apart, by name: command, close and button release.
constexpr std::uint32_t kCommand = 0x0111, kClose = 0x0010, kButtonUp = 0x0202;

}  // namespace

ScriptedServer::ScriptedServer(std::string title, std::string className)
    : title(std::move(title)), className(std::move(className)) {
  // PAK.TXT samples for the GEE微端 folder and its 微端程序 folder.
  WriteGbk(drive, "GEE微端/PAK.TXT", "登录器\\PAK.pak\r\n");
  WriteGbk(drive, "GEE微端/微端程序/PAK.TXT", "data\\a.pak\r\n【原版PAK】\r\n");
  fake.processes.Add(kServerProcess, folder + "微端程序\\UpdateServer_x64.exe");
  // Each message sent to a fake window reaches React. Windows and log lines therefore appear in
  // response to the watcher's own menu commands and clicks.
  fake.windows.onMessage = [this](const FakeWindows::Message& message) { React(message); };
  // Closures posted to the UI are only queued. They run when RunPosted is called, after the
  // watcher returns.
  ui.post = [this](std::function<void()> closure) { posted.push_back(std::move(closure)); };
}

// Each child gets the server's process id, so lookups by process find it as well.
WindowHandle ScriptedServer::Child(WindowHandle parent, std::string childClass, std::string childTitle) {
  FakeWindows::Window window;
  window.parent = parent;
  window.processId = kServerProcess;
  window.className = std::move(childClass);
  window.title = std::move(childTitle);
  return fake.windows.Add(window);
}

// The menu bar holds two entries with id -1 that carry sub-menus: the first has start and stop,
// the second the file list. The memo under the 信息日志 sheet keeps the log as its title text.
WindowHandle ScriptedServer::AddServer(const std::string& log) {
  const MenuHandle service = fake.windows.AddMenu({{kStartId, 0}, {kStopId, 0}});
  const MenuHandle files = fake.windows.AddMenu({{kFileListId, 0}});
  FakeWindows::Window window;
  window.processId = kServerProcess;
  window.className = className;
  window.title = title;
  window.menu = fake.windows.AddMenu({{-1, service}, {-1, files}});
  server = fake.windows.Add(window);
  const WindowHandle pages = Child(server, "TPageControl");
  const WindowHandle sheet = Child(pages, "TTabSheet", "信息日志");
  memo = Child(sheet, "TMemo", log);
  return server;
}

// Each appended line ends in CR LF, just as the log is read back by LogText.
void ScriptedServer::AppendToLog(const std::string& text) { fake.windows.Find(memo)->title += text + "\r\n"; }

std::string ScriptedServer::LogText() { return fake.windows.Find(memo)->title; }

// Counts the recorded messages with this number and wParam, for example how often a menu id was
// sent as a command.
int ScriptedServer::Count(std::uint32_t message, std::uintptr_t wParam) const {
  int count = 0;
  for (const auto& m : fake.windows.messages) count += m.message == message && m.wParam == wParam;
  return count;
}

void ScriptedServer::OpenFileList() {
  FakeWindows::Window window;
  window.processId = kServerProcess;
  window.className = "TFrmFileList";
  window.title = "所有文件";
  // Whether the file list responds is taken from the script at the moment it opens.
  window.responsive = script.fileListAnswers;
  fileList = fake.windows.Add(window);
  Child(fileList, "TPageControl");
  const WindowHandle panel = Child(fileList, "TPanel");
  Child(panel, "TButton", "载入pak密码");
  saveButton = Child(panel, "TButton", "保存");
}

void ScriptedServer::OpenPakDialog() {
  FakeWindows::Window window;
  window.processId = kServerProcess;
  window.className = "#32770";
  window.title = "选择登录器配置器下的 【pak.txt】 文件";
  pakDialog = fake.windows.Add(window);
  Child(pakDialog, "Button", "打开(&O)");
  const WindowHandle comboEx = Child(pakDialog, "ComboBoxEx32");
  const WindowHandle combo = Child(comboEx, "ComboBox");
  Child(combo, "Edit");
  // The Edit is looked up again by class under the combo box, and its takesText comes from the
  // script so tests can make typed text be ignored.
  fake.windows.Find(fake.windows.FindChildWindow(combo, 0, "Edit", std::nullopt))->takesText = script.editTakesText;
}

void ScriptedServer::React(const FakeWindows::Message& message) {
  // Commands on the server window. The file list opens only if scripted and not already open; stop
  // and start append their completion lines only when scripted.
  if (message.message == kCommand && message.window == server) {
    if (message.wParam == kFileListId && script.fileListOnMenu && !fake.windows.Find(fileList)) OpenFileList();
    if (message.wParam == kStopId && script.stopWrites) AppendToLog("停止服务完成");
    if (message.wParam == kStartId && script.startWrites) AppendToLog("启动服务完成");
  }
  // Closing the file list destroys it only when the script says so; otherwise it stays open.
  if (message.message == kClose && message.window == fileList && script.closeDestroys) fake.windows.Destroy(fileList);
  if (message.message != kButtonUp) return;
  const FakeWindows::Window* button = fake.windows.Find(message.window);
  if (!button) return;
  const std::string title = button->title;  // opening the dialog adds windows and moves this one
  // The pak dialog opens only on a posted button-up on 载入pak密码, and 打开(&O) closes it only on a
  // sent one.
  if (title == "载入pak密码" && message.posted && script.pakDialogOnClick) OpenPakDialog();
  if (title == "打开(&O)" && !message.posted) fake.windows.Destroy(pakDialog);
}

WatchContext ScriptedServer::Context() {
  // Each line the watcher reports through the context is collected in lines.
  return WatchContext{fake.platform, stop, folder, ui, [this](const std::string& line) { lines.push_back(line); }};
}

void ScriptedServer::RunPosted() {
  for (auto& closure : posted) closure();
  posted.clear();
}

bool RunFor(ScriptedServer& server, void (*watcher)(const WatchContext&), std::int64_t limitMs) {
  const std::int64_t end = server.fake.clock.now + limitMs;
  // Chains onto any earlier sleep hook and requests a stop once the fake clock reaches the end.
  // With the clock at 1000 and limitMs 500, the first sleep at 1500 or later stops the watcher.
  server.fake.clock.onSleep = [&server, end, previous = server.fake.clock.onSleep](std::int64_t now) {
    if (previous) previous(now);
    if (now >= end) server.stop.RequestStop();
  };
  watcher(server.Context());
  server.RunPosted();
  // True only when no stop was requested, that is, when the watcher returned before the limit.
  return !server.stop.StopRequested();
}

}  // namespace qx::test
