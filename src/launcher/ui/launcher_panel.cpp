/*
 * Qt panel for the launcher page. The constructor builds four groups in two columns and an action
 * bar. Every named control is registered in controls_ under its object name, and Load and Store
 * use that map to copy between a LauncherPage and the widgets. Buttons do not act directly: each
 * passes an Operation to run_, which calls it with the page, context and UI. Load blocks each
 * widget's signals, so filling it does not set off handlers such as ClientCountEdited.
 */
#include "launcher/ui/launcher_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/ui/combo_state.h"
#include "common/ui/drop_down_combo.h"
#include "common/ui/hover_tip.h"
#include "common/ui/number_box.h"
#include "common/ui/qt_text.h"
#include "launcher/launcher_controls.h"
#include "launcher/launcher_preset.h"
#include "launcher/launcher_reader.h"
#include "launcher/launcher_writer.h"
#include "launcher/quick_fill.h"

namespace qx {
namespace {

constexpr const char* kReadButton = "引擎_配置_读取登录器配置";

// Adds the launcher prefix; Control finds a name given either with or without it.
QString Named(const char* name) { return ToQ(std::string(kLauncherPrefix) + name); }

}  // namespace

// run_ is stored before the groups are built because every button and the preset combo call it
// later.
LauncherPanel::LauncherPanel(RunOperation run, QWidget* parent) : QWidget(parent), run_(std::move(run)) {
  setObjectName(QStringLiteral("预设登录器"));
  auto* left = new QVBoxLayout;
  left->addWidget(SettingsGroup());
  left->addWidget(OptionsGroup());
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(GeeGroup());
  right->addWidget(BrandGroup());
  right->addStretch();
  auto* columns = new QHBoxLayout;
  // The settings column takes three parts of the width and the GEE/GOM column one.
  columns->addLayout(left, 3);
  columns->addLayout(right, 1);
  auto* page = new QVBoxLayout(this);
  page->addLayout(columns, 1);
  // The action bar sits below the columns, outside their stretch.
  page->addWidget(ActionBar());
}

// Each control is parented to the panel, so Qt deletes it, and a repeated name replaces the map
// entry.
QLineEdit* LauncherPanel::AddBox(const char* name) {
  auto* box = new QLineEdit(this);
  box->setObjectName(Named(name));
  controls_[box->objectName()] = box;
  return box;
}

QAbstractButton* LauncherPanel::AddCheck(const char* name, const char* caption) {
  auto* check = new QCheckBox(ToQ(caption), this);
  check->setObjectName(Named(name));
  controls_[check->objectName()] = check;
  return check;
}

QComboBox* LauncherPanel::AddCombo(const char* name) {
  auto* combo = new QComboBox(this);
  combo->setObjectName(Named(name));
  combo->setEditable(true);
  // Long paths and addresses in the list must not widen the page.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // It keeps at least 12 characters of width.
  combo->setMinimumContentsLength(12);
  controls_[combo->objectName()] = combo;
  return combo;
}

// This takes the full name because the read button's name does not use the launcher prefix.
QPushButton* LauncherPanel::AddButton(const QString& fullName, const char* caption, const Operation& operation) {
  auto* button = new QPushButton(ToQ(caption), this);
  button->setObjectName(fullName);
  controls_[fullName] = button;
  // The lambda holds a copy of the operation and hands it to run_ on each click.
  connect(button, &QPushButton::clicked, this, [this, operation] { run_(operation); });
  return button;
}

QGroupBox* LauncherPanel::SettingsGroup() {
  auto* group = new QGroupBox(QStringLiteral("登录器设置"), this);
  auto* grid = new QGridLayout(group);
  // The label goes in column c and the field in c+1 across span columns, so labels sit in columns
  // 0 and 2.
  const auto labelled = [this, grid](int row, int column, const char* label, QWidget* field, int span = 1) {
    grid->addWidget(new QLabel(ToQ(label), this), row, column);
    grid->addWidget(field, row, column + 1, 1, span);
  };
  labelled(0, 0, "补丁目录", AddBox("补丁目录"));
  labelled(0, 2, "登录器名", AddBox("登录器名"));
  // Kept in a member so ClientCountEdited can read and correct it.
  clientCount_ = AddBox("多开数量");
  clientCount_->setFixedWidth(48);
  NumberBox::Attach(clientCount_);
  // textChanged fires on every change, so each keystroke is checked.
  connect(clientCount_, &QLineEdit::textChanged, this, &LauncherPanel::ClientCountEdited);
  auto* count = new QHBoxLayout;
  count->addWidget(clientCount_);
  count->addWidget(AddCheck("微端开关", "微端开关"));
  count->addStretch();
  grid->addWidget(new QLabel(QStringLiteral("多开数量"), this), 1, 0);
  // Row 1 is built by hand because its field is a layout, not one widget.
  grid->addLayout(count, 1, 1);
  labelled(1, 2, "微端目录", AddBox("微端目录"));
  labelled(2, 0, "登录密码", AddCombo("登录密码"));
  labelled(2, 2, "微端密码", AddCombo("微端密码"));
  // A span of 3 lets the field run from column 1 to 3 across the full width.
  labelled(3, 0, "默认列表", AddCombo("默认列表"), 3);
  labelled(4, 0, "备用列表", AddCombo("备用列表"), 3);
  QAbstractButton* tcp = AddCheck("TCP列表", "使用TCP列表");
  HoverTip::Set(tcp, ToQ("例：http://IP:端口/文件.txt\r\n自动根据所选择，解析成对应的列表格式TCP或非TCP"));
  grid->addWidget(tcp, 5, 1, 1, 3);
  labelled(6, 0, "启动文字", AddCombo("启动文字"), 3);
  labelled(7, 0, "启动背景", AddCombo("启动背景"), 3);
  labelled(8, 0, "LOGO", AddCombo("LOGO"), 3);
  labelled(9, 0, "皮肤", AddCombo("皮肤"), 3);
  labelled(10, 0, "鼠标光标", AddCombo("鼠标光标"), 3);
  // Only the field columns 1 and 3 stretch; the labels keep their size.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return group;
}

QGroupBox* LauncherPanel::OptionsGroup() {
  auto* group = new QGroupBox(QStringLiteral("选项"), this);
  auto* grid = new QGridLayout(group);
  grid->addWidget(AddCheck("默认分辨率", "默认 1024*768"), 0, 0);
  grid->addWidget(AddCheck("新GOM修改图标", "修改图标"), 0, 1);
  grid->addWidget(AddCheck("遍历MAP", "遍历重写MAP"), 0, 2);
  QAbstractButton* clientFiles = AddCheck("修改文件客户端", "修改文件路径");
  HoverTip::Set(clientFiles, ToQ("data.txt\r\nmap.txt\r\npak.txt\r\nwzl.txt"));
  grid->addWidget(clientFiles, 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("文件客户端"), this), 1, 1);
  grid->addWidget(AddBox("文件客户端"), 1, 2);
  return group;
}

QGroupBox* LauncherPanel::GeeGroup() {
  auto* group = new QGroupBox(QStringLiteral("GEE系配置器设置"), this);
  group->setObjectName(QStringLiteral("分组框EX16"));
  HoverTip::Set(group, ToQ("不启用企业微端会自动写入最大线程\r\n关闭登录器后关闭所有这个登录器启动的游戏\r\n"
                           "默认背包对比自动检测，没有配置背包对比会写入默认配置"));
  auto* column = new QVBoxLayout(group);
  column->addWidget(AddCheck("LF窗口图标", "LF窗口图标"));
  column->addWidget(AddCheck("默认数字单位", "LF默认单位"));
  column->addWidget(AddCheck("默认背包对比", "LF默认对比"));
  column->addWidget(AddCheck("企业微端", "LF企业微端"));
  column->addWidget(AddCheck("关闭所有游戏", "LF关闭游戏"));
  return group;
}

QGroupBox* LauncherPanel::BrandGroup() {
  auto* group = new QGroupBox(QStringLiteral("GOM配置器选择"), this);
  group->setObjectName(QStringLiteral("分组框EX15"));
  HoverTip::Set(group, ToQ("可以写入多个配置器的配置，可能会冲突\r\n宏图需要填写账号，因为宏图的配置是在 账号.ini"));
  auto* grid = new QGridLayout(group);
  const char* brands[] = {"3122", "OK", "BOX", "MIR2", "宏图", "AK", "LG"};
  // The seven brands fill rows 0 to 3 two per row, so the account row goes in row 4.
  for (int i = 0; i < 7; ++i) grid->addWidget(AddCheck(brands[i], brands[i]), i / 2, i % 2);
  auto* account = new QHBoxLayout;
  account->addWidget(new QLabel(QStringLiteral("账号"), this));
  account->addWidget(AddBox("宏图账号"));
  grid->addLayout(account, 4, 0, 1, 2);
  return group;
}

QWidget* LauncherPanel::ActionBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  // This button is registered under kReadButton without the prefix, and Control's first, exact
  // lookup finds it.
  row->addWidget(AddButton(ToQ(kReadButton), "读取登录器配置", ReadLauncherConfiguration));
  QPushButton* fill = AddButton(Named("快速填入"), "快速填入", QuickFill);
  HoverTip::Set(fill, ToQ("自动识别版本名字，快速填入修改 名字 微端 列表，需选择版本目录"));
  row->addWidget(fill);
  row->addStretch();
  row->addWidget(PresetCombo());
  QPushButton* save = AddButton(
      Named("保存预设"), "保存预设",
      [](LauncherPages& page, const EngineContext& c, UiPort& ui) { SaveLauncherPreset(page, c.toolDir, ui); });
  HoverTip::Set(save, ToQ(kLauncherPresetSaveTip));
  row->addWidget(save);
  QPushButton* write = AddButton(Named("写入登录器配置"), "写入登录器配置",
                                 [](LauncherPages& page, const EngineContext& context, UiPort& ui) {
                                   WriteLauncherConfiguration(page, context, ui);
                                 });
  // As the default button it is the one Enter presses.
  write->setDefault(true);
  row->addWidget(write);
  return bar;
}

QComboBox* LauncherPanel::PresetCombo() {
  auto* presets = new DropDownCombo(this);
  presets->setObjectName(Named("选择预设"));
  presets->setMinimumContentsLength(8);
  HoverTip::Set(presets, ToQ(kLauncherPresetListTip));
  // Before every drop-down the items are rebuilt from the names the operation collected from the
  // preset store.
  presets->beforeDropDown = [this, presets] {
    std::vector<std::string> names;
    run_([&names](LauncherPages&, const EngineContext& c, UiPort&) {
      names = PresetStore(c.toolDir, PresetKind::kLauncher).List();
    });
    presets->clear();
    for (const std::string& name : names) presets->addItem(ToQ(name));
  };
  // activated fires only on a user choice; the text is copied out before the operation, so it no
  // longer depends on the combo.
  connect(presets, &QComboBox::activated, this, [this, presets](int index) {
    const std::string name = FromQ(presets->itemText(index));
    run_([name](LauncherPages& page, const EngineContext& c, UiPort& ui) {
      LoadLauncherPreset(page, c.toolDir, name, ui);
    });
  });
  return presets;
}

void LauncherPanel::ClientCountEdited() {
  // When ClampedClientCount gives a value, the box shows it in place of the typed text.
  if (const auto clamped = ClampedClientCount(FromQ(clientCount_->text()))) clientCount_->setText(ToQ(*clamped));
}

QWidget* LauncherPanel::Control(const std::string& name) const {
  // The exact name is tried first, then the prefixed one; when neither is registered the result is
  // nullptr.
  auto it = controls_.find(ToQ(name));
  if (it == controls_.end()) it = controls_.find(ToQ(std::string(kLauncherPrefix) + name));
  return it == controls_.end() ? nullptr : it->second;
}

void LauncherPanel::Load(LauncherPage& page) {
  for (const LauncherControl& control : LauncherPageControls(page)) {
    QWidget* widget = Control(control.name);
    if (!widget) continue;
    // The blocker lasts for this one widget and this one pass of the loop.
    const QSignalBlocker hold(widget);
    if (control.box) {
      // The static casts rely on LauncherPageControls pairing boxes with line edits, checks with
      // buttons and combos with combo boxes.
      auto* edit = static_cast<QLineEdit*>(widget);
      // Equal text is not set again, so the cursor is not moved to the end.
      if (edit->text() != ToQ(control.box->text)) edit->setText(ToQ(control.box->text));
      edit->setEnabled(control.box->enabled);
    } else if (control.check) {
      static_cast<QAbstractButton*>(widget)->setChecked(control.check->checked);
      widget->setEnabled(control.check->enabled);
    } else {
      ShowComboState(static_cast<QComboBox*>(widget), *control.combo);
    }
  }
}

void LauncherPanel::Store(LauncherPage& page) const {
  for (const LauncherControl& control : LauncherPageControls(page)) {
    const QWidget* widget = Control(control.name);
    if (!widget) continue;
    // Store copies only text and checked state; it never changes the enabled flags or the combos'
    // item lists.
    if (control.box) control.box->text = FromQ(static_cast<const QLineEdit*>(widget)->text());
    if (control.check) control.check->checked = static_cast<const QAbstractButton*>(widget)->isChecked();
    if (control.combo) control.combo->text = FromQ(static_cast<const QComboBox*>(widget)->currentText());
  }
}

}  // namespace qx
