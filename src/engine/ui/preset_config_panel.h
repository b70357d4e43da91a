#pragma once
// The "预设配置" page of the engine configuration window: one group box per server
// program with its ports and switches, the port tools and the write buttons. Every
// control carries its control name; the page state is copied in and out by those names.
#include <QString>
#include <QWidget>
#include <map>
#include <string>

#include "engine/engine_page.h"

class QAbstractButton;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace qx {

class PresetConfigPanel : public QWidget {
  Q_OBJECT

 public:
  explicit PresetConfigPanel(QWidget* parent = nullptr);

  // Page state -> controls (signals held back) and controls -> page state. Controls the
  // page has no widget for are left alone.
  void Load(EngineConfigPage& page);
  void Store(EngineConfigPage& page) const;

  // Places a panel of further controls of the page above the action bar.
  void AddSection(QWidget* section);

  // The box, check (or option) and button named 引擎_配置_ + name; null when none.
  QLineEdit* Box(const std::string& name) const;
  QAbstractButton* Check(const std::string& name) const;
  QPushButton* Button(const std::string& name) const;

 private:
  // A control named 引擎_配置_ + name; width 0 lets a box stretch.
  QLineEdit* AddBox(const std::string& name, int width = 64);
  QAbstractButton* AddCheck(const std::string& name, const QString& text);
  QAbstractButton* AddOption(const std::string& name, const QString& text);
  QPushButton* AddButton(const std::string& name, const QString& text);
  void AddLabelled(QGridLayout* grid, int row, int column, const QString& label, QWidget* field);

  QGroupBox* BasicGroup();
  // Gates 1 and 2 of the login or role-selection gate: their switches and ports.
  QGroupBox* GateGroup(const QString& title, const std::string& gate);
  QGroupBox* GameGateGroup();
  QGroupBox* ServerGroup(const QString& title, const char* prefix, bool web);
  QGroupBox* LogServerGroup();
  QGroupBox* OptionsGroup();
  QWidget* ActionBar();

  std::map<QString, QWidget*> controls_;  // by control name
  QVBoxLayout* sections_ = nullptr;
};

}  // namespace qx
