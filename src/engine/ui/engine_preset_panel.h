#pragma once
// The preset, cleaning and speed controls of the "预设配置" page: the engine preset combo
// and save button, data cleaning, the GEE speed limit with its threshold, and the new GOM
// smart settings with their options. The page window places the panel and lends it its
// page state; each handler reads the window's controls into that state, runs the core
// operation, and shows the state again.
#include <QWidget>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace qx {

class UiPort;
struct EnginePage;

class EnginePresetPanel : public QWidget {
  Q_OBJECT

 public:
  struct Binding {
    std::string toolDir;
    UiPort* ui = nullptr;
    // The window's controls copied into its page state, which is returned.
    std::function<EnginePage&()> readPage;
    // The page state copied back into the window's controls.
    std::function<void()> showPage;
  };

  explicit EnginePresetPanel(Binding binding, QWidget* parent = nullptr);

 private:
  void ListPresets();
  void LoadPreset(const QString& name);
  void SavePreset();
  void Clean();
  void LimitSpeed();
  void ApplyGomSettings();

  Binding binding_;
  QComboBox* presets_;
  QLineEdit* threshold_;
  QCheckBox* captcha_;
  QComboBox* plugLoad_;
  QCheckBox* autoPickup_;
  QCheckBox* recommended_;
};

}  // namespace qx
