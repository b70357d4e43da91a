/*
 * Draws the tool's icon in code, a blue rounded square with a bold white "QX", and adds it at 16,
 * 32 and 64 pixels so Qt can pick the closest size.
 */
#include "app/ui/tool_icon.h"

#include <QPainter>
#include <QPixmap>

namespace qx {
namespace {

QPixmap Draw(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x1f, 0x6f, 0xc5));
  painter.drawRoundedRect(QRectF(0, 0, size, size), size / 5.0, size / 5.0);
  QFont font = painter.font();
  font.setBold(true);
  // The glyph size is 9/16 of the side in integer arithmetic, e.g. 16 gives 9 px and 32 gives 18
  // px.
  font.setPixelSize(size * 9 / 16);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("QX"));
  return pixmap;
}

}  // namespace

QIcon ToolIcon() {
  QIcon icon;
  for (int size : {16, 32, 64}) icon.addPixmap(Draw(size));
  return icon;
}

}  // namespace qx
