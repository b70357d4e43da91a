/*
 * Builds and drives the two-tab micro-client configuration panel: one tab holds a micro-client's
 * fields and tools, the other its multi-machine layout table. The panel either borrows a caller's
 * MicroPage or owns its own, and that page is the only state the operations see. Every button,
 * combo activation and public entry goes through Run, which copies the controls into the page
 * (Store), calls one free operation with the page, context and UI port, then rebuilds the controls
 * from the page (Load). Controls are found again by their object names, so a name given here must
 * match the one looked up in Connect or Load.
 */
#include "microclient/ui/micro_panel_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/paths/host_path.h"
#include "common/ui/combo_state.h"
#include "common/ui/drop_down_combo.h"
#include "common/ui/named_widget.h"
#include "common/ui/number_box.h"
#include "common/ui/qt_text.h"
#include "microclient/micro_preset.h"
#include "microclient/micro_read.h"
#include "microclient/micro_write.h"
#include "microclient/multi_machine.h"
#include "microclient/panel_tools.h"
#include "tool/ui/page_field_views.h"

namespace qx {
namespace {

// The edit control shows line breaks as LF; the files and the page hold CR LF.
QString ToEditText(const std::string& text) { return ToQ(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
// Normalises in two steps so text that already holds CR LF is not doubled: "a\r\nb\nc" becomes
// "a\nb\nc" and then "a\r\nb\r\nc".
std::string FromEditText(const QString& text) {
  QString crlf = text;
  crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return FromQ(crlf);
}

}  // namespace

// Borrows page: the caller's MicroPage must outlive the panel, since every Run and Load goes
// through page_.
MicroPanelWidget::MicroPanelWidget(MicroPage& page, MicroContext context, UiPort& ui, QWidget* parent)
    : QWidget(parent), page_(&page), context_(std::move(context)), ui_(ui) {
  Build();
}

// Owns a fresh MicroPage; ownPage_ is declared before page_, so it already exists when page_ takes
// its address.
MicroPanelWidget::MicroPanelWidget(MicroContext context, UiPort& ui, QWidget* parent)
    : QWidget(parent),
      ownPage_(std::make_unique<MicroPage>()),
      page_(ownPage_.get()),
      context_(std::move(context)),
      ui_(ui) {
  Build();
}

MicroPanelWidget::~MicroPanelWidget() = default;

// Connect runs before Load, and that order is safe: Load blocks the tab and tree signals, and the
// combos react only to activated, which user choices emit and programmatic changes do not.
void MicroPanelWidget::Build() {
  setObjectName(QStringLiteral("微端_配置面板"));
  tabs_ = Named(new QTabWidget(this), "微端_配置选择夹");
  tabs_->addTab(BuildConfigPage(), QStringLiteral("微端配置"));
  tabs_->addTab(BuildLayoutPage(), QStringLiteral("多机配置"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(tabs_);
  Connect();
  Load();  // the controls start as the page does
  // Goes through Run, so the controls just loaded are stored back, the client-folder candidates
  // are filled, and the result is shown.
  Run(FillClientFolderCandidates);
}

QLineEdit* MicroPanelWidget::AddBox(const char* name) { return Named(new QLineEdit(this), name); }

QPushButton* MicroPanelWidget::AddButton(const char* name, const char* caption) {
  return Named(new QPushButton(QString::fromUtf8(caption), this), name);
}

// Six-column grid, one row per group of fields and the tool row last; each object name is later
// used by Connect, Load and the page state.
QWidget* MicroPanelWidget::BuildConfigPage() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);
  const auto label = [page](const char* text) { return new QLabel(QString::fromUtf8(text), page); };

  folder_ = AddBox("微端配置_微端目录");
  // Folder and kind are only ever written by Load; Store never reads them back.
  folder_->setReadOnly(true);
  kind_ = AddBox("微端配置_微端类型");
  kind_->setReadOnly(true);
  kind_->setMaximumWidth(80);
  grid->addWidget(label("微端目录"), 0, 0);
  grid->addWidget(folder_, 0, 1, 1, 3);
  grid->addWidget(label("类型"), 0, 4);
  grid->addWidget(kind_, 0, 5);

  password_ = Named(new QComboBox(this), "微端配置_微端密码");
  password_->setEditable(true);
  client_ = Named(new QComboBox(this), "微端配置_客户端文件夹");
  client_->setEditable(true);
  client_->setMinimumContentsLength(16);
  grid->addWidget(label("微端密码"), 1, 0);
  grid->addWidget(password_, 1, 1);
  grid->addWidget(label("客户端"), 1, 2);
  grid->addWidget(client_, 1, 3, 1, 3);

  patch_ = AddBox("微端配置_补丁文件夹");
  ip_ = AddBox("微端配置_IP");
  grid->addWidget(label("补丁文件夹"), 2, 0);
  grid->addWidget(patch_, 2, 1);
  grid->addWidget(AddButton("微端配置_补丁", "补丁"), 2, 2);
  grid->addWidget(label("IP"), 2, 3);
  grid->addWidget(ip_, 2, 4);
  grid->addWidget(AddButton("微端配置_外网IP", "外网IP"), 2, 5);

  serverPort_ = AddBox("微端配置_服务器端口");
  microPort_ = AddBox("微端配置_微端端口");
  listPort_ = AddBox("微端配置_列表端口");
  grid->addWidget(label("服务器端口"), 3, 0);
  grid->addWidget(serverPort_, 3, 1);
  grid->addWidget(label("微端端口"), 3, 2);
  grid->addWidget(microPort_, 3, 3);
  grid->addWidget(label("列表端口"), 3, 4);
  grid->addWidget(listPort_, 3, 5);

  gateText_ = Named(new QPlainTextEdit(this), "微端配置_网关文本");
  grid->addWidget(label("网关文本"), 4, 0, Qt::AlignTop);
  grid->addWidget(gateText_, 4, 1, 1, 5);

  auto* tools = new QHBoxLayout;
  offset_ = AddBox("微端配置_端口修改值");
  offset_->setFixedWidth(56);
  // NumberBox::Attach is applied only to the offset box; the port boxes stay free text.
  NumberBox::Attach(offset_);
  tools->addWidget(label("端口修改值"));
  tools->addWidget(offset_);
  tools->addWidget(AddButton("微端配置_修改端口", "修改端口"));
  tools->addWidget(AddButton("微端配置_检测端口", "检测端口"));
  tools->addStretch();
  presets_ = Named(new DropDownCombo(this), "微端配置_选择预设");
  presets_->setMinimumContentsLength(8);
  tools->addWidget(presets_);
  tools->addWidget(AddButton("微端配置_保存预设", "保存预设"));
  QPushButton* write = AddButton("微端配置_写入配置", "写入配置");
  // As the default button, it is the one Enter triggers inside the panel.
  write->setDefault(true);
  tools->addWidget(write);
  grid->addLayout(tools, 5, 0, 1, 6);
  return page;
}

QWidget* MicroPanelWidget::BuildLayoutPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->addWidget(new QLabel(ToQ(kLayoutLabel), page));
  // Each LayoutRow maps onto these four columns in order: IP, program, connection, keyword.
  layout_ = Named(new QTreeWidget(this), "微端_多机_树形框");
  layout_->setColumnCount(4);
  layout_->setHeaderLabels(
      {QStringLiteral("IP"), QStringLiteral("程序"), QStringLiteral("连接"), QStringLiteral("关键字")});
  layout_->setRootIsDecorated(false);
  layout_->header()->setSectionResizeMode(QHeaderView::Stretch);
  column->addWidget(layout_, 1);
  auto* row = new QHBoxLayout;
  makeGate_ = Named(new QCheckBox(QStringLiteral("做网关"), this), "微端_多机_做网关");
  makeProgram_ = Named(new QCheckBox(QStringLiteral("做程序"), this), "微端_多机_做程序");
  row->addWidget(makeGate_);
  row->addWidget(makeProgram_);
  row->addStretch();
  row->addWidget(AddButton("微端配置_多机_添加", "添加"));
  row->addWidget(AddButton("微端配置_多机_删除", "删除"));
  row->addWidget(AddButton("微端配置_写入配置_多机", "写入配置"));
  column->addLayout(row);
  return page;
}

void MicroPanelWidget::Connect() {
  // Looks buttons up by object name, so the names here must match those given to AddButton in the
  // page builders.
  const auto button = [this](const char* name) { return findChild<QPushButton*>(QString::fromUtf8(name)); };
  const auto onClick = [this, &button](const char* name, auto operation) {
    // The operation is copied into the slot, and each click runs it through Run with a fresh Store
    // and Load around it.
    connect(button(name), &QPushButton::clicked, this, [this, operation] { Run(operation); });
  };
  onClick("微端配置_补丁", FindPatchFolder);
  onClick("微端配置_外网IP", UseLocalIp);
  onClick("微端配置_修改端口", ModifyMicroPorts);
  onClick("微端配置_检测端口", CheckMicroPorts);
  onClick("微端配置_保存预设", SaveMicroPreset);
  onClick("微端配置_写入配置", WriteMicroClientConfig);
  onClick("微端配置_多机_添加", AddServerRow);
  onClick("微端配置_多机_删除", RemoveServerRow);
  onClick("微端配置_写入配置_多机", WriteMultiMachineLayout);
  connect(makeGate_, &QAbstractButton::clicked, this, [this] { Run(MakeGateClicked); });
  // The activated index is passed on unchanged, so ChoosePasswordItem relies on the combo's items
  // matching the password items the page last loaded.
  connect(password_, &QComboBox::activated, this, [this](int index) {
    Run([index](MicroPage& page, const MicroContext& context, UiPort& ui) {
      ChoosePasswordItem(page, context, ui, index);
    });
  });
  // The preset list is refilled through Run each time it is about to open, so it reflects what
  // exists at that moment.
  presets_->beforeDropDown = [this] { Run(ListMicroPresets); };
  connect(presets_, &QComboBox::activated, this, [this](int index) {
    // The name is read before Run, because Run's Load refills presets_, and itemText(index) could
    // point at a different item afterwards.
    const std::string name = FromQ(presets_->itemText(index));
    Run([&name](MicroPage& page, const MicroContext& context, UiPort& ui) {
      LoadMicroPreset(page, context, ui, name);
    });
  });
}

// Store comes first so the operation sees the user's unsaved edits; Load comes last so whatever
// the operation changed is shown.
template <typename Operation>
void MicroPanelWidget::Run(Operation operation) {
  Store();
  operation(*page_, context_, ui_);
  Load();
}

void MicroPanelWidget::ShowMicroClient(const std::string& folder) {
  // The folder gets its trailing backslash and the panel is cleared before reading, so no field
  // from the previous micro-client survives a partial read.
  Run([&folder](MicroPage& page, const MicroContext& context, UiPort& ui) {
    page.CurrentMicroClient = WithTrailingBackslash(folder);
    ClearConfigPanel(page);
    ReadMicroClient(page, context, ui, page.CurrentMicroClient, page.当前行, true);
  });
}

void MicroPanelWidget::Load() {
  const MicroConfigPanel& p = page_->配置;
  // Blocks tab signals while the index is set from 配置选择夹, so restoring the tab does not look like
  // a user switch.
  const QSignalBlocker holdTabs(tabs_);
  tabs_->setCurrentIndex(page_->配置选择夹);
  ShowBox(folder_, p.微端目录);
  ShowBox(kind_, p.微端类型);
  ShowComboState(password_, p.微端密码);
  ShowComboState(client_, p.客户端文件夹);
  ShowBox(patch_, p.补丁文件夹);
  // The patch and external-IP buttons follow the enabled state of the field beside them.
  findChild<QPushButton*>(QStringLiteral("微端配置_补丁"))->setEnabled(p.补丁文件夹.enabled);
  ShowBox(ip_, p.IP);
  findChild<QPushButton*>(QStringLiteral("微端配置_外网IP"))->setEnabled(p.IP.enabled);
  ShowBox(serverPort_, p.服务器端口);
  ShowBox(microPort_, p.微端端口);
  ShowBox(listPort_, p.列表端口);
  ShowBox(offset_, p.端口修改值);
  // Replaces the text only when it really differs, because setPlainText resets the cursor and
  // clears the undo history.
  if (FromEditText(gateText_->toPlainText()) != p.网关文本.text) gateText_->setPlainText(ToEditText(p.网关文本.text));
  gateText_->setEnabled(p.网关文本.enabled);
  ShowComboState(presets_, p.选择预设);
  // findText gives -1 when the saved name is not among the items, which leaves no preset selected.
  presets_->setCurrentIndex(presets_->findText(ToQ(p.选择预设.text)));

  const QSignalBlocker holdTree(layout_);
  // The tree is rebuilt from scratch, so rows removed from the page disappear and no stale item is
  // kept.
  layout_->clear();
  for (const LayoutRow& row : page_->多机.树形框) {
    auto* item = new QTreeWidgetItem(layout_, {ToQ(row[0]), ToQ(row[1]), ToQ(row[2]), ToQ(row[3])});
    // Cells are editable, and Store picks up any edits when the next operation runs.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
  }
  // topLevelItem gives null for an out-of-range 当前行 such as -1, and that clears the current item.
  layout_->setCurrentItem(layout_->topLevelItem(page_->多机.当前行));
  ShowCheck(makeGate_, page_->多机.做网关);
  ShowCheck(makeProgram_, page_->多机.做程序);
}

void MicroPanelWidget::Store() {
  MicroConfigPanel& p = page_->配置;
  page_->配置选择夹 = tabs_->currentIndex();
  p.微端密码.text = FromQ(password_->currentText());
  p.客户端文件夹.text = FromQ(client_->currentText());
  // Only the text is copied back; the enabled flags stay as the last operation set them.
  for (auto [edit, box] :
       {std::pair{patch_, &p.补丁文件夹}, std::pair{ip_, &p.IP}, std::pair{serverPort_, &p.服务器端口},
        std::pair{microPort_, &p.微端端口}, std::pair{listPort_, &p.列表端口}, std::pair{offset_, &p.端口修改值}})
    box->text = FromQ(edit->text());
  p.网关文本.text = FromEditText(gateText_->toPlainText());
  p.选择预设.text = FromQ(presets_->currentText());

  std::vector<LayoutRow>& rows = page_->多机.树形框;
  // Rows are rebuilt wholesale from the tree, so the page always mirrors the table's order and its
  // edited cells.
  rows.clear();
  for (int i = 0; i < layout_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = layout_->topLevelItem(i);
    rows.push_back({FromQ(item->text(0)), FromQ(item->text(1)), FromQ(item->text(2)), FromQ(item->text(3))});
  }
  // With no current item, indexOfTopLevelItem gives -1, which the next Load turns back into no
  // selection.
  page_->多机.当前行 = layout_->indexOfTopLevelItem(layout_->currentItem());
  page_->多机.做网关.checked = makeGate_->isChecked();
  page_->多机.做程序.checked = makeProgram_->isChecked();
}

}  // namespace qx
