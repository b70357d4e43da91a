/*
 * Lists the extension tools of the engine page and passes activation and the add button on to the
 * window's run operation. Load redraws the list only when the names differ from what it last drew.
 */
#include "engine/ui/extension_panel.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/qt_text.h"
#include "engine/extension_page.h"
#include "tool/ui/tool_list.h"

namespace qx {

ExtensionPanel::ExtensionPanel(RunOperation run, std::string toolDir, QWidget* parent)
    : QWidget(parent), run_(std::move(run)), toolDir_(std::move(toolDir)) {
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("引擎_扩展工具表"));
  ShapeToolList(list_);
  add_ = new QPushButton(QStringLiteral("添加工具"), this);
  add_->setObjectName(QStringLiteral("引擎_扩展工具_添加工具"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addWidget(add_, 0, Qt::AlignLeft);

  connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    const std::string name = FromQ(item->text());
    // name is captured by reference, so run_ must call the operation before it returns.
    run_([&name](EnginePage& page, const EngineContext& context, UiPort& ui) {
      ExtensionToolActivated(page, context, ui, name);
    });
  });
  connect(add_, &QPushButton::clicked, this, [this] { run_(AddExtensionTool); });
}

void ExtensionPanel::Load(const std::vector<std::string>& tools) {
  // filled_ covers the first call: an empty tool list equals the empty shown_, and without the
  // flag the list would never be filled.
  if (filled_ && tools == shown_) return;
  shown_ = tools;
  filled_ = true;
  FillToolList(list_, toolDir_, tools);
}

}  // namespace qx
