/*
 * Builds the preset configuration page: three columns of group boxes, an optional sections area
 * and an action bar. Each box, check or option made through AddBox, AddCheck or AddOption gets the
 * object name kConfigPrefix plus its name and is registered in controls_ under that name. Buttons
 * get a name too but are not registered, so Button finds them by searching children. Load and
 * Store walk ConfigPageControls(page) and match each entry to a widget by name, skipping names
 * with no widget.
 */
#include "engine/ui/preset_config_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/ui/number_box.h"
#include "common/ui/qt_text.h"
#include "engine/page_controls.h"
#include "tool/ui/page_field_views.h"

namespace qx {
namespace {

// Prepends kConfigPrefix, so every lookup here uses the same full name that is stored as the
// object name.
QString Named(const std::string& name) { return ToQ(kConfigPrefix + name); }

}  // namespace

PresetConfigPanel::PresetConfigPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("预设配置"));
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(BasicGroup());
  left->addWidget(GateGroup(QStringLiteral("登录网关 LoginGate"), "登录网关"));
  left->addWidget(GateGroup(QStringLiteral("角色网关 SelGate"), "角色网关"));
  left->addWidget(LogServerGroup());
  left->addStretch();
  auto* middle = new QVBoxLayout;
  middle->addWidget(GameGateGroup());
  middle->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(ServerGroup(QStringLiteral("登录服务器 LoginSrv"), "登录服务器", true));
  right->addWidget(ServerGroup(QStringLiteral("数据库服务器 DBServer"), "数据库服务器", false));
  right->addWidget(ServerGroup(QStringLiteral("游戏引擎 M2Server"), "游戏引擎服务器", true));
  right->addWidget(OptionsGroup());
  right->addStretch();
  columns->addLayout(left);
  columns->addLayout(middle);
  columns->addLayout(right);
  auto* page = new QVBoxLayout(this);
  page->addLayout(columns);
  // The sections layout starts empty and sits between the columns and the action bar; AddSection
  // places later panels there.
  sections_ = new QVBoxLayout;
  page->addLayout(sections_);
  page->addWidget(ActionBar());
}

void PresetConfigPanel::AddSection(QWidget* section) {
  // Reparenting makes the panel own the section, so the section is deleted with it.
  section->setParent(this);
  sections_->addWidget(section);
}

QLineEdit* PresetConfigPanel::AddBox(const std::string& name, int width) {
  auto* box = new QLineEdit(this);
  box->setObjectName(Named(name));
  // A width of 0 or less leaves the box free to stretch in its layout.
  if (width > 0) box->setFixedWidth(width);
  // A name used twice replaces the earlier entry; the earlier widget stays on screen but Load,
  // Store and Box no longer reach it.
  controls_[box->objectName()] = box;
  return box;
}

QAbstractButton* PresetConfigPanel::AddCheck(const std::string& name, const QString& text) {
  auto* check = new QCheckBox(text, this);
  check->setObjectName(Named(name));
  controls_[check->objectName()] = check;
  return check;
}

QAbstractButton* PresetConfigPanel::AddOption(const std::string& name, const QString& text) {
  auto* option = new QRadioButton(text, this);
  option->setObjectName(Named(name));
  controls_[option->objectName()] = option;
  return option;
}

QPushButton* PresetConfigPanel::AddButton(const std::string& name, const QString& text) {
  // Buttons are kept out of controls_, so Load and Store never touch them.
  auto* button = new QPushButton(text, this);
  button->setObjectName(Named(name));
  return button;
}

void PresetConfigPanel::AddLabelled(QGridLayout* grid, int row, int column, const QString& label, QWidget* field) {
  // A labelled field takes two grid columns, which is why ServerGroup puts its second pair at
  // column 2.
  grid->addWidget(new QLabel(label, this), row, column);
  grid->addWidget(field, row, column + 1);
}

QGroupBox* PresetConfigPanel::BasicGroup() {
  auto* group = new QGroupBox(QStringLiteral("基本设置"), this);
  auto* grid = new QGridLayout(group);
  AddLabelled(grid, 0, 0, QStringLiteral("区名"), AddBox("区名", 0));
  AddLabelled(grid, 1, 0, QStringLiteral("IP"), AddBox("IP", 0));
  auto* switches = new QHBoxLayout;
  switches->addWidget(AddCheck("动态IP", QStringLiteral("动态IP")));
  switches->addWidget(AddCheck("收纳窗口", QStringLiteral("收纳窗口")));
  grid->addLayout(switches, 2, 0, 1, 2);
  return group;
}

QGroupBox* PresetConfigPanel::GateGroup(const QString& title, const std::string& gate) {
  auto* group = new QGroupBox(title, this);
  auto* grid = new QGridLayout(group);
  for (int n = 1; n <= 2; ++n) {
    // For gate 登录网关 and n of 1, this creates the check 登录网关1 and the box 登录网关端口1 on row 0.
    grid->addWidget(AddCheck(gate + std::to_string(n), QStringLiteral("网关%1").arg(n)), n - 1, 0);
    grid->addWidget(AddBox(gate + "端口" + std::to_string(n)), n - 1, 1);
  }
  return group;
}

QGroupBox* PresetConfigPanel::GameGateGroup() {
  auto* group = new QGroupBox(QStringLiteral("游戏网关 RunGate"), this);
  auto* grid = new QGridLayout(group);
  QLineEdit* count = AddBox("游戏网关数量", 40);
  NumberBox::Attach(count);
  AddLabelled(grid, 0, 0, QStringLiteral("数量"), count);
  grid->addWidget(AddCheck("多线程网关", QStringLiteral("多线程")), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("端口"), this), 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("连接"), this), 1, 2);
  // Rows 0 and 1 hold the count and the column headings, so gate 1 goes on row 2 and gate 8 on row
  // 9. Their boxes are 游戏网关端口1 to 8 and 游戏网关连接1 to 8.
  for (int gate = 1; gate <= 8; ++gate) {
    grid->addWidget(new QLabel(QStringLiteral("网关%1").arg(gate), this), gate + 1, 0);
    grid->addWidget(AddBox("游戏网关端口" + std::to_string(gate)), gate + 1, 1);
    grid->addWidget(AddBox("游戏网关连接" + std::to_string(gate)), gate + 1, 2);
  }
  return group;
}

QGroupBox* PresetConfigPanel::ServerGroup(const QString& title, const char* prefix, bool web) {
  auto* group = new QGroupBox(title, this);
  auto* grid = new QGridLayout(group);
  const std::string name = prefix;
  AddLabelled(grid, 0, 0, QStringLiteral("连接端口"), AddBox(name + "连接端口"));
  AddLabelled(grid, 0, 2, QStringLiteral("通讯端口"), AddBox(name + "通讯端口"));
  // Only LoginSrv and M2Server pass web as true, so DBServer has no WEB端口 box.
  if (web) AddLabelled(grid, 1, 0, QStringLiteral("WEB端口"), AddBox(name + "WEB端口"));
  return group;
}

QGroupBox* PresetConfigPanel::LogServerGroup() {
  auto* group = new QGroupBox(QStringLiteral("日志服务器 LogServer"), this);
  auto* grid = new QGridLayout(group);
  grid->addWidget(AddCheck("日志服务器", QStringLiteral("启动")), 0, 0);
  grid->addWidget(AddBox("日志服务器端口"), 0, 1);
  grid->addWidget(AddOption("日志服务器_TCP", QStringLiteral("TCP")), 1, 0);
  grid->addWidget(AddOption("日志服务器_UDP", QStringLiteral("UDP")), 1, 1);
  return group;
}

QGroupBox* PresetConfigPanel::OptionsGroup() {
  auto* group = new QGroupBox(QStringLiteral("其他"), this);
  auto* grid = new QGridLayout(group);
  grid->addWidget(AddCheck("手机网关", QStringLiteral("手机网关")), 0, 0);
  grid->addWidget(AddCheck("无限刀", QStringLiteral("无限刀")), 0, 1);
  grid->addWidget(AddCheck("角色限制", QStringLiteral("角色限制")), 1, 0);
  grid->addWidget(AddCheck("注册限制", QStringLiteral("注册限制")), 1, 1);
  grid->addWidget(AddCheck("严格账密名", QStringLiteral("严格账密名")), 2, 0);
  grid->addWidget(AddCheck("数据备份", QStringLiteral("数据备份")), 2, 1);
  grid->addWidget(AddCheck("登录密码开关", QStringLiteral("登录密码")), 3, 0);
  grid->addWidget(AddBox("登录密码", 0), 3, 1);
  return group;
}

QWidget* PresetConfigPanel::ActionBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  QLineEdit* offset = AddBox("端口修改值", 56);
  NumberBox::Attach(offset);
  row->addWidget(new QLabel(QStringLiteral("端口修改值"), this));
  row->addWidget(offset);
  row->addWidget(AddButton("修改端口", QStringLiteral("修改端口")));
  row->addWidget(AddButton("检测端口", QStringLiteral("检测端口")));
  row->addStretch();
  row->addWidget(AddButton("设置版本路径", QStringLiteral("设置版本路径")));
  row->addWidget(AddButton("读取版本信息", QStringLiteral("读取版本信息")));
  QPushButton* write = AddButton("写入配置", QStringLiteral("写入配置"));
  write->setDefault(true);
  row->addWidget(write);
  return bar;
}

QLineEdit* PresetConfigPanel::Box(const std::string& name) const {
  const auto it = controls_.find(Named(name));
  // qobject_cast yields null when the name belongs to another widget type. For example,
  // Box("动态IP") returns null because that name is a check.
  return it == controls_.end() ? nullptr : qobject_cast<QLineEdit*>(it->second);
}

QAbstractButton* PresetConfigPanel::Check(const std::string& name) const {
  const auto it = controls_.find(Named(name));
  return it == controls_.end() ? nullptr : qobject_cast<QAbstractButton*>(it->second);
}

// findChild searches all descendants, so a button inside a group box or the action bar is found
// too.
QPushButton* PresetConfigPanel::Button(const std::string& name) const { return findChild<QPushButton*>(Named(name)); }

void PresetConfigPanel::Load(EngineConfigPage& page) {
  for (const PageControl& control : ConfigPageControls(page)) {
    // Names from ConfigPageControls are looked up as they are, without Named, so they must already
    // carry the prefix.
    const auto it = controls_.find(ToQ(control.name));
    if (it == controls_.end()) continue;
    if (control.box) ShowBox(qobject_cast<QLineEdit*>(it->second), *control.box);
    if (control.check) ShowCheck(qobject_cast<QAbstractButton*>(it->second), *control.check);
  }
}

void PresetConfigPanel::Store(EngineConfigPage& page) const {
  for (const PageControl& control : ConfigPageControls(page)) {
    const auto it = controls_.find(ToQ(control.name));
    if (it == controls_.end()) continue;
    // Store copies back only the text and the checked state. The control entries point into page,
    // so writing through them changes the page even though this method is const.
    if (control.box) control.box->text = FromQ(qobject_cast<QLineEdit*>(it->second)->text());
    if (control.check) control.check->checked = qobject_cast<QAbstractButton*>(it->second)->isChecked();
  }
}

}  // namespace qx
