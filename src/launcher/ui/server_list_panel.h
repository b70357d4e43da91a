#pragma once
// The "生成列表" page of the engine configuration window: the five fields with their
// placeholders as grey hints, the template and history combos, the template text and the
// save-template, quick-fill and generate buttons. Each event runs its operation through
// the window, which lends its page state.
#include <QWidget>
#include <functional>

#include "engine/engine_context.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qx {

class UiPort;
struct LauncherPages;
struct ServerListPage;

class ServerListPanel : public QWidget {
  Q_OBJECT

 public:
  using Operation = std::function<void(LauncherPages&, const EngineContext&, UiPort&)>;
  using RunOperation = std::function<void(const Operation&)>;

  explicit ServerListPanel(RunOperation run, QWidget* parent = nullptr);

  // Page state -> controls (signals held back) and controls -> page state. The text box's
  // line breaks are CR LF in the page state, as the template files hold them.
  void Load(const ServerListPage& page);
  void Store(ServerListPage& page) const;

 private:
  QLineEdit* Field(const char* name, const char* placeholder);
  QPushButton* Button(const char* name, const char* caption, const Operation& operation);

  RunOperation run_;
  QLineEdit *name_, *serverIp_, *serverPort_, *microIp_, *microPort_;
  QComboBox *template_, *history_;
  QPlainTextEdit* text_;
};

}  // namespace qx
