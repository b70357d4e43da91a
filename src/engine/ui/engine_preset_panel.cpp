/*
 * Builds the preset, data-cleaning, GEE speed-limit and new GOM smart-setting controls and sends
 * each button to a core operation through the Binding. Every handler except ListPresets first
 * calls binding_.readPage(), so the window's controls are copied into the page state before the
 * operation reads 当前选择目录 and 选择夹, and every such handler dereferences binding_.ui, which must
 * therefore be set. Only a preset load calls showPage afterwards, and only when LoadEnginePreset
 * reports success; cleaning, speed limiting and the GOM settings do not show the page again.
 */
#include "engine/ui/engine_preset_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/drop_down_combo.h"
#include "common/ui/hover_tip.h"
#include "common/ui/named_widget.h"
#include "common/ui/qt_text.h"
#include "engine/data_cleaning.h"
#include "engine/engine_page.h"
#include "engine/engine_preset.h"
#include "engine/gom_smart_settings.h"
#include "engine/speed_limit.h"

namespace qx {
namespace {

QPushButton* Button(const char* name, const char* caption) { return Named(new QPushButton(ToQ(caption)), name); }

}  // namespace

EnginePresetPanel::EnginePresetPanel(Binding binding, QWidget* parent) : QWidget(parent), binding_(std::move(binding)) {
  setObjectName(QStringLiteral("引擎_预设工具"));

  auto* presets = Named(new DropDownCombo, "引擎_配置_选择预设");
  // The list is rebuilt from the preset store just before it opens, so presets saved since the
  // last opening appear without any other refresh.
  presets->beforeDropDown = [this] { ListPresets(); };
  presets_ = presets;
  presets_->setMinimumContentsLength(8);
  // activated is emitted only for a user choice, so the clear and addItem calls in ListPresets
  // never trigger a load.
  connect(presets_, &QComboBox::activated, this, [this](int index) { LoadPreset(presets_->itemText(index)); });
  auto* save = Button("引擎_配置_保存预设", "保存预设");
  connect(save, &QPushButton::clicked, this, [this] { SavePreset(); });
  auto* clean = Button("引擎_配置_清理数据", "清理数据");
  connect(clean, &QPushButton::clicked, this, [this] { Clean(); });
  auto* presetBox = new QGroupBox(ToQ("预设与数据"));
  auto* presetRow = new QHBoxLayout(presetBox);
  presetRow->addWidget(presets_, 1);
  presetRow->addWidget(save);
  presetRow->addWidget(clean);

  // The threshold is passed on as raw text, so the core operation and not this box decides what a
  // non-numeric entry means.
  threshold_ = Named(new QLineEdit(QStringLiteral("-50")), "引擎_封速阈值");
  threshold_->setMaximumWidth(80);
  auto* limit = Button("引擎_一键智能封速", "一键智能封速");
  HoverTip::Set(limit, ToQ(kSpeedLimitTip));
  connect(limit, &QPushButton::clicked, this, [this] { LimitSpeed(); });
  auto* speedBox = new QGroupBox(ToQ("GEE系 封速"));
  auto* speedRow = new QHBoxLayout(speedBox);
  speedRow->addWidget(new QLabel(ToQ("阈值")));
  speedRow->addWidget(threshold_);
  speedRow->addWidget(limit);

  captcha_ = Named(new QCheckBox(ToQ("图形验证")), "引擎_新GOM图形验证");
  HoverTip::Set(captcha_, ToQ(kCaptchaTip));
  plugLoad_ = Named(new QComboBox, "引擎_新GOM加载反挂");
  // The combo's row order follows kPlugLoadModes, and ApplyGomSettings sends the row index, so the
  // second mode arrives as 1.
  for (const std::string_view mode : kPlugLoadModes) plugLoad_->addItem(ToQ(mode));
  autoPickup_ = Named(new QCheckBox(ToQ("默认自动拾取")), "引擎_新GOM自动拾取");
  HoverTip::Set(autoPickup_, ToQ(kAutoPickupTip));
  recommended_ = Named(new QCheckBox(ToQ("推荐特殊设置")), "引擎_新GOM推荐设置");
  HoverTip::Set(recommended_, ToQ(kRecommendedTip));
  auto* smart = Button("引擎_新GOM一键智能设置", "一键智能设置");
  connect(smart, &QPushButton::clicked, this, [this] { ApplyGomSettings(); });
  auto* gomBox = new QGroupBox(ToQ("新GOM 智能设置"));
  auto* gomRow = new QHBoxLayout(gomBox);
  for (QWidget* widget : std::initializer_list<QWidget*>{captcha_, plugLoad_, autoPickup_, recommended_, smart})
    gomRow->addWidget(widget);
  gomRow->addStretch();

  auto* topRow = new QHBoxLayout;
  topRow->addWidget(presetBox, 1);
  topRow->addWidget(speedBox);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(topRow);
  layout->addWidget(gomBox);
}

void EnginePresetPanel::ListPresets() {
  // Clearing first keeps names from an earlier listing from piling up. A store with no engine
  // presets leaves the combo empty.
  presets_->clear();
  for (const std::string& name : PresetStore(binding_.toolDir, PresetKind::kEngine).List())
    presets_->addItem(ToQ(name));
}

void EnginePresetPanel::LoadPreset(const QString& name) {
  // The page is read first so the preset is applied on top of the current controls; a failed load
  // leaves the controls as they were.
  if (LoadEnginePreset(binding_.readPage(), binding_.toolDir, FromQ(name), *binding_.ui)) binding_.showPage();
}

// The saved preset comes from the controls as they stand now, unsaved edits included.
void EnginePresetPanel::SavePreset() { SaveEnginePreset(binding_.readPage(), binding_.toolDir, *binding_.ui); }

void EnginePresetPanel::Clean() {
  const EnginePage& page = binding_.readPage();
  CleanData(page.当前选择目录, page.选择夹, *binding_.ui);
}

void EnginePresetPanel::LimitSpeed() {
  const EnginePage& page = binding_.readPage();
  OneClickSpeedLimit(page.当前选择目录, page.选择夹, FromQ(threshold_->text()), *binding_.ui);
}

void EnginePresetPanel::ApplyGomSettings() {
  const EnginePage& page = binding_.readPage();
  // The options follow the aggregate's field order: captcha check, plug-load row index,
  // auto-pickup check, recommended check.
  const GomSmartOptions options{captcha_->isChecked(), plugLoad_->currentIndex(), autoPickup_->isChecked(),
                                recommended_->isChecked()};
  NewGomSmartSettings(page.当前选择目录, page.选择夹, options, *binding_.ui);
}

}  // namespace qx
