/*
 * Lays out the six status items in a two-row grid from the kItems table and forwards clicks by
 * index through itemClicked. Each entry with text becomes a flat tool button. The entry without
 * text becomes a sunken vertical line and gets no button, so item() returns null for it.
 */
#include "app/ui/status_strip.h"

#include <QGridLayout>
#include <QToolButton>

namespace qx {
namespace {

// A null text marks the separator; row and column place the item in the grid.
struct StatusItem {
  const char* text;
  bool clickable;
  int row;
  int column;
};

constexpr StatusItem kItems[StatusStrip::kItemCount] = {
    {"Var：38", true, 0, 0}, {nullptr, false, 0, 1},   {"下载更新", true, 0, 2},
    {"设置", true, 0, 3},    {"问题反馈", true, 1, 0}, {"在线人数", false, 1, 2},
};

}  // namespace

StatusStrip::StatusStrip(QWidget* parent) : QFrame(parent), items_(kItemCount, nullptr) {
  setObjectName(QStringLiteral("状态条Ex1"));
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(2, 1, 2, 1);
  layout->setSpacing(0);
  for (int index = 0; index < kItemCount; ++index) {
    const StatusItem& item = kItems[index];
    if (!item.text) {
      auto* separator = new QFrame(this);
      separator->setFrameShape(QFrame::VLine);
      separator->setFrameShadow(QFrame::Sunken);
      layout->addWidget(separator, item.row, item.column);
      continue;
    }
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("状态条Ex1_%1").arg(index));
    button->setText(QString::fromUtf8(item.text));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (item.clickable) {
      button->setCursor(Qt::PointingHandCursor);
      connect(button, &QToolButton::clicked, this, [this, index] { emit itemClicked(index); });
    } else {
      // Items that only show text take no focus and let mouse events through, so they never emit
      // itemClicked.
      button->setFocusPolicy(Qt::NoFocus);
      button->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // A non-clickable item spans two columns, e.g. 在线人数 in row 1 takes columns 2 and 3.
    layout->addWidget(button, item.row, item.column, 1, item.clickable ? 1 : 2, Qt::AlignLeft);
    items_[index] = button;
  }
  // Column 4 holds nothing and takes the spare width, which keeps the items packed to the left.
  layout->setColumnStretch(4, 1);
}

void StatusStrip::setItemText(int index, const QString& text) {
  if (QAbstractButton* button = item(index)) button->setText(text);
}

QString StatusStrip::itemText(int index) const {
  const QAbstractButton* button = item(index);
  return button ? button->text() : QString();
}

QAbstractButton* StatusStrip::item(int index) const {
  // An index out of range yields null, so setItemText ignores it and itemText returns an empty
  // string.
  return index >= 0 && index < kItemCount ? items_[index] : nullptr;
}

}  // namespace qx
