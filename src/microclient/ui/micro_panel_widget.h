#pragma once
// The configuration panel of the micro-client window: the tab box 微端_配置选择夹 with the
// fields and tools of one micro-client (page 0) and its multi-machine layout (page 1).
// The window lends the panel its page state; each control event copies the controls into
// that state, runs one micro-client operation and copies the state back.
#include <QWidget>
#include <memory>
#include <string>

#include "microclient/micro_context.h"
#include "microclient/micro_page.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace qx {

class DropDownCombo;
class UiPort;

class MicroPanelWidget : public QWidget {
  Q_OBJECT

 public:
  // Fills the client-folder candidates at once, as the window does when it is created.
  // The window's page state is lent; without one the panel keeps its own.
  MicroPanelWidget(MicroPage& page, MicroContext context, UiPort& ui, QWidget* parent = nullptr);
  MicroPanelWidget(MicroContext context, UiPort& ui, QWidget* parent = nullptr);
  ~MicroPanelWidget() override;

  MicroPage& page() { return *page_; }

  // Shows folder as CurrentMicroClient: the panel emptied, then read and filled.
  void ShowMicroClient(const std::string& folder);

  // Page state -> controls (signals held back) and controls -> page state.
  void Load();
  void Store();

 private:
  template <typename Operation>
  void Run(Operation operation);

  void Build();
  QWidget* BuildConfigPage();
  QWidget* BuildLayoutPage();
  QLineEdit* AddBox(const char* name);
  QPushButton* AddButton(const char* name, const char* caption);
  void Connect();

  std::unique_ptr<MicroPage> ownPage_;
  MicroPage* page_;
  MicroContext context_;
  UiPort& ui_;

  QTabWidget* tabs_ = nullptr;
  QLineEdit* folder_ = nullptr;
  QLineEdit* kind_ = nullptr;
  QComboBox* password_ = nullptr;
  QComboBox* client_ = nullptr;
  QLineEdit* patch_ = nullptr;
  QLineEdit* ip_ = nullptr;
  QLineEdit* serverPort_ = nullptr;
  QLineEdit* microPort_ = nullptr;
  QLineEdit* listPort_ = nullptr;
  QPlainTextEdit* gateText_ = nullptr;
  QLineEdit* offset_ = nullptr;
  DropDownCombo* presets_ = nullptr;
  QTreeWidget* layout_ = nullptr;
  QAbstractButton* makeGate_ = nullptr;
  QAbstractButton* makeProgram_ = nullptr;
};

}  // namespace qx
