/*
 * Runs the new-micro-client wizard over a private NewMicroPage, using the same Store, operation,
 * Load rhythm as the panels. Create prepares a CreationPlan on the UI thread, extracts the archive
 * on a worker, and posts the result back to Extracted. busy_ makes drops and Create do nothing
 * while an extraction runs. reject stops a running worker, and closed_ records that so a failure
 * caused by the stop can be abandoned without a report.
 */
#include "microclient/ui/new_micro_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "common/ui/drop_target.h"
#include "common/ui/qt_text.h"
#include "common/ui/ui_port.h"
#include "microclient/new_micro_drop.h"

namespace qx {
namespace {

// Rebuilds the items from state, then selects the saved text; if that text is not among the items
// the index is -1, so nothing is selected.
void ShowCombo(QComboBox* combo, const EditCombo& state) {
  combo->clear();
  for (const std::string& item : state.items) combo->addItem(ToQ(item));
  combo->setCurrentIndex(combo->findText(ToQ(state.text)));
}

}  // namespace

NewMicroDialog::NewMicroDialog(Services services, QWidget* parent) : QDialog(parent), services_(std::move(services)) {
  setObjectName(ToQ(kWizardTitle));
  setWindowTitle(ToQ(kWizardTitle));
  setModal(true);
  auto* form = new QFormLayout(this);
  drive_ = new QComboBox(this);
  drive_->setObjectName(QStringLiteral("新建微端_盘符"));
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("新建微端_路径"));
  name_->setPlaceholderText(QStringLiteral("留空为今天的日期"));
  package_ = new QComboBox(this);
  package_->setObjectName(QStringLiteral("新建微端_微端包"));
  needPak_ = new QCheckBox(QStringLiteral("复制PAK列表"), this);
  needPak_->setObjectName(QStringLiteral("新建微端_需PAK"));
  pak_ = new QLineEdit(this);
  pak_->setObjectName(QStringLiteral("新建微端_PAK"));
  pak_->setPlaceholderText(QStringLiteral("拖入登录器目录或PAK.TXT / JpkList.TXT"));
  create_ = new QPushButton(QStringLiteral("新建"), this);
  create_->setObjectName(QStringLiteral("新建微端_执行"));
  form->addRow(QStringLiteral("盘符"), drive_);
  form->addRow(QStringLiteral("目录名"), name_);
  form->addRow(QStringLiteral("微端包"), package_);
  form->addRow(needPak_, pak_);
  form->addRow(create_);
  connect(create_, &QPushButton::clicked, this, &NewMicroDialog::Create);
  // Paths dropped onto the dialog go to Dropped.
  new DropTarget(this, QStringLiteral("拖放对象1"), [this](const std::vector<std::string>& paths) { Dropped(paths); });
  // Fills page_ with the drive and package choices before the first Load shows them.
  OpenNewMicroWizard(page_, services_.drives, services_.toolDir);
  Load();
}

NewMicroDialog::~NewMicroDialog() = default;

void NewMicroDialog::Load() {
  ShowCombo(drive_, page_.盘符);
  ShowCombo(package_, page_.微端包);
  name_->setText(ToQ(page_.路径));
  needPak_->setChecked(page_.需PAK);
  pak_->setText(ToQ(page_.PAK));
}

void NewMicroDialog::Store() {
  page_.盘符.text = FromQ(drive_->currentText());
  page_.微端包.text = FromQ(package_->currentText());
  page_.路径 = FromQ(name_->text());
  page_.需PAK = needPak_->isChecked();
  page_.PAK = FromQ(pak_->text());
}

void NewMicroDialog::Dropped(const std::vector<std::string>& paths) {
  if (busy_) return;
  Store();
  // The paths are applied in order, so a later path can overwrite fields an earlier one set.
  for (const std::string& path : paths) DropOnWizard(page_, *services_.ui, path);  // each in its turn
  Load();
}

void NewMicroDialog::Create() {
  if (busy_) return;
  Store();
  const std::optional<CreationPlan> plan =
      PrepareCreation(page_, services_.toolDir, services_.clock->LocalTime(), *services_.ui);
  // Load runs even when no plan comes back, so any field PrepareCreation adjusted, or any
  // message-related state it changed, is shown.
  Load();
  if (!plan) return;
  // Reset for each creation, so a close during an earlier extraction does not silence this one.
  closed_ = false;
  SetBusy(true);
  worker_.Start([plan = *plan, archives = services_.archives, ui = services_.ui,
                 self = QPointer<NewMicroDialog>(this)](const StopToken& stop) {
    const ExtractResult result = archives->Extract(plan.Request(&stop));
    // Extracted runs on the UI thread through Post, never on the worker.
    ui->Post([self, plan, result] {
      if (self) self->Extracted(plan, result);
    });
  });
}

void NewMicroDialog::Extracted(const CreationPlan& plan, const ExtractResult& result) {
  SetBusy(false);
  // Only a failure after a close is abandoned silently; a successful extraction still finishes and
  // registers even if the dialog was closed.
  if (closed_ && !result.ok) return AbandonCreation(plan);  // stopped by the closing: nothing to tell
  FinishCreation(plan, result, *services_.ui, services_.registerFolder);
}

void NewMicroDialog::SetBusy(bool busy) {
  busy_ = busy;
  for (QWidget* control : std::initializer_list<QWidget*>{drive_, name_, package_, needPak_, pak_, create_})
    control->setEnabled(!busy);
  create_->setText(busy ? QStringLiteral("解压中…") : QStringLiteral("新建"));
}

void NewMicroDialog::reject() {
  // Closing during an extraction ends the archiver and removes what it wrote (the worker
  // is waited for); the folder this creation made goes when its result arrives.
  closed_ = busy_;
  if (busy_) worker_.Stop();
  QDialog::reject();
}

}  // namespace qx
