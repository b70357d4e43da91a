#pragma once
// A widget given its control name (objectName), by which the window tests find it.
#include <QString>

namespace qx {

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromUtf8(name));
  return widget;
}

}  // namespace qx
