#pragma once
// The "预设内挂" page of the engine configuration window: the two fixed checks, the
// assistant-page list, the tab control 内挂配置选择夹 with the M2 and launcher lists, the
// write button and the 内挂 preset combo and save button. A click anywhere on an item
// toggles it.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_context.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QTabWidget;

namespace qx {

class UiPort;
struct AssistantItem;
struct AssistantPage;
struct EnginePage;

class AssistantPanel : public QWidget {
  Q_OBJECT

 public:
  using Operation = std::function<void(EnginePage&, const EngineContext&, UiPort&)>;
  using RunOperation = std::function<void(const Operation&)>;

  AssistantPanel(RunOperation run, std::string toolDir, QWidget* parent = nullptr);

  void Load(const AssistantPage& page);
  void Store(AssistantPage& page) const;

 private:
  QListWidget* List(const char* name);
  static void ShowList(QListWidget* list, const std::vector<AssistantItem>& items);
  static void StoreList(const QListWidget* list, std::vector<AssistantItem>& items);
  void ListPresets();

  RunOperation run_;
  std::string toolDir_;
  QCheckBox *allow_, *plugIn_;
  QListWidget *pages_, *control_, *defaults_;
  QTabWidget* tabs_;
  QComboBox* presets_;
};

}  // namespace qx
