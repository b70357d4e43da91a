#pragma once
// The "预设登录器" page of the engine configuration window: the launcher's settings, the
// GEE options (分组框EX16), the old GOM launcher brands (分组框EX15) and the read, quick
// fill and write buttons. Every control carries its control name; the page state is
// copied in and out by those names, and the buttons run their operation through the
// window, which lends its page state.
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "engine/engine_context.h"

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qx {

class UiPort;
struct LauncherPages;
struct LauncherPage;

class LauncherPanel : public QWidget {
  Q_OBJECT

 public:
  using Operation = std::function<void(LauncherPages&, const EngineContext&, UiPort&)>;
  // Runs an operation on the window's page state: controls stored, run, controls shown.
  using RunOperation = std::function<void(const Operation&)>;

  explicit LauncherPanel(RunOperation run, QWidget* parent = nullptr);

  // Page state -> controls (signals held back, so a read is shown as read) and controls
  // -> page state.
  void Load(LauncherPage& page);
  void Store(LauncherPage& page) const;

  // The control named 引擎_登录器_ + name (or the button 引擎_配置_读取登录器配置 by its
  // full name); null when none.
  QWidget* Control(const std::string& name) const;

 private:
  QLineEdit* AddBox(const char* name);
  QAbstractButton* AddCheck(const char* name, const char* caption);
  QComboBox* AddCombo(const char* name);
  QPushButton* AddButton(const QString& fullName, const char* caption, const Operation& operation);

  QGroupBox* SettingsGroup();
  QGroupBox* OptionsGroup();
  QGroupBox* GeeGroup();
  QGroupBox* BrandGroup();
  QWidget* ActionBar();
  QComboBox* PresetCombo();  // 引擎_登录器_选择预设: listed on drop-down, loads on choice
  void ClientCountEdited();

  RunOperation run_;
  std::map<QString, QWidget*> controls_;  // by control name
  QLineEdit* clientCount_ = nullptr;
};

}  // namespace qx
