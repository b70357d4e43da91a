#pragma once
// UiPort for the windows: the self-closing notice, message boxes, Yes/No questions, the
// input dialog ("确定" / "取消"), and the folder and save-file choosers. Dialogs belong to
// the active window.
#include "common/ui/ui_port.h"

class QString;

namespace qx {

class QtUiPort : public UiPort {
 public:
  void ShowNotice(const std::string& text) override;
  void MessageBox(const std::string& text, const std::string& title) override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  std::optional<std::string> AskText(const std::string& prompt, const std::string& suggestion) override;
  std::string ChooseFolder(const std::string& title) override;
  std::string ChooseSaveFile(const std::string& title, const std::string& filter,
                             const std::string& suggestion) override;
  std::string ChooseOpenFile(const std::string& title, const std::string& filter) override;
  void ProcessEvents() override;
  // Queued to the application object, so it runs on the user-interface thread once the
  // event loop gets to it; dropped when the application is gone.
  void Post(std::function<void()> closure) override;
};

// A file-type filter for the save chooser: "文本文件|*.txt|全部|*.*" (pairs split at "|")
// becomes "文本文件 (*.txt);;全部 (*.*)"; other text is used as Qt filter text.
QString QtFileFilter(const std::string& filter);

}  // namespace qx
