#pragma once
// The window 微端管理: the tool bar 微端_工具条 with its 删除, 定位 and 排序 menus, the list
// 超列_微端列表 of the registered micro-clients, the configuration panel of the one
// selected, the log box 日志框, the advertisement list 广告列表 and the drop target
// 微端管理_拖放对象. Each event copies the controls into the page state, runs one core
// operation and shows the state again.
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "microclient/micro_context.h"
#include "microclient/micro_page.h"

class QAction;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QToolBar;

namespace qx {

class MicroListWidget;
class MicroPanelWidget;
class UiPort;

class MicroClientWindow : public QWidget {
  Q_OBJECT

 public:
  using ServerStartedHook = std::function<void(const std::string& folder, const std::string& kind)>;

  // Creation in order: the built-in preset 默认.微端预设 written, the menus, the panel
  // with its client-folder candidates, then LoadRegistry.
  MicroClientWindow(MicroContext context, UiPort& ui, QWidget* parent = nullptr);
  // Closing: SaveRegistry (never of a list cut short by closing while it filled), then
  // the watcher-stop hook.
  ~MicroClientWindow() override;

  // Called after a server program was started successfully, with its micro-client folder
  // (ending in "\") and kind: where the server's watchers begin.
  void SetServerStartedHook(ServerStartedHook hook);
  // Called once when the window closes, after SaveRegistry: where the watchers stop.
  void SetWatcherStopHook(std::function<void()> hook);

  // AppendLog: text + CR LF at the end of 日志框 (user-interface thread only).
  void AppendLog(std::string_view text);

  // The tool bar's button of a text ("新建", "搜索", ...); null for none.
  QAction* ToolBarAction(std::string_view text) const;

  // Runs a core operation on the page state: the controls stored, run, shown again.
  void RunOperation(const std::function<void(MicroPage&, const MicroContext&, UiPort&)>& operation) { Run(operation); }

  MicroPage& page() { return page_; }
  const MicroContext& context() const { return context_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  using Operation = std::function<void(MicroPage&, const MicroContext&, UiPort&)>;
  void Run(const Operation& operation);
  // Operations that rebuild the list from the file (刷新, a sort): the tool bar disabled
  // and the rows added as they come, the redraw frozen until the end.
  void RunFilling(const std::function<bool(MicroPage&, const MicroContext&, UiPort&)>& operation);
  // Adds dropped folders; while the list fills they wait for its end, since each addition
  // saves the list and a half-filled one must never be saved.
  void AddDropped(const std::vector<std::string>& paths);
  void Load();
  void ShowLog();  // what 日志框 gained since it was last shown
  void Build();
  QMenu* BuildMenu(const char* name, std::initializer_list<std::string_view> items,
                   const std::function<void(std::string_view)>& chosen);
  void ButtonClicked(std::string_view button);
  void PopUp(QMenu* menu, std::string_view button);
  void Finish();

  MicroPage page_;
  MicroContext context_;
  UiPort& ui_;
  std::function<void()> watcherStop_;
  bool filling_ = false;
  bool cancelFill_ = false;   // closing was asked for while the list filled
  bool listComplete_ = true;  // false after a fill cut short: never saved
  bool finished_ = false;
  std::vector<std::string> droppedWhileFilling_;
  std::size_t shownLog_ = 0;  // bytes of 日志框 already in the log box

  QToolBar* toolBar_ = nullptr;
  MicroListWidget* list_ = nullptr;
  MicroPanelWidget* panel_ = nullptr;
  QPlainTextEdit* log_ = nullptr;
  QListWidget* adverts_ = nullptr;
  QMenu* removeMenu_ = nullptr;
  QMenu* locateMenu_ = nullptr;
  QMenu* sortMenu_ = nullptr;
};

}  // namespace qx
