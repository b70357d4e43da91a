#pragma once
// The "扩展功能" page of the engine configuration window: the extension tools as icons in
// 引擎_扩展工具表 (activating one starts it on the chosen server) and the button
// 引擎_扩展工具_添加工具.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_context.h"

class QListWidget;
class QPushButton;

namespace qx {

class UiPort;
struct EnginePage;

class ExtensionPanel : public QWidget {
  Q_OBJECT

 public:
  using Operation = std::function<void(EnginePage&, const EngineContext&, UiPort&)>;
  using RunOperation = std::function<void(const Operation&)>;

  ExtensionPanel(RunOperation run, std::string toolDir, QWidget* parent = nullptr);

  // The tool names of the page state; the icons are drawn again only when the list changed.
  void Load(const std::vector<std::string>& tools);

 private:
  RunOperation run_;
  std::string toolDir_;
  std::vector<std::string> shown_;
  bool filled_ = false;
  QListWidget* list_ = nullptr;
  QPushButton* add_ = nullptr;
};

}  // namespace qx
