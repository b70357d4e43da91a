#pragma once
// The UiPort of the command line: notices are kept for the command's report, questions
// get the answer the command line was given, and nothing is chosen in a dialog.
#include <string>
#include <vector>

#include "common/ui/ui_port.h"

namespace qx::cli {

class ConsoleUi : public UiPort {
 public:
  explicit ConsoleUi(bool answerYes = false) : answerYes_(answerYes) {}

  void ShowNotice(const std::string& text) override { notices.push_back(text); }
  void MessageBox(const std::string& text, const std::string&) override { notices.push_back(text); }
  bool AskYesNo(const std::string&, const std::string&) override { return answerYes_; }
  std::optional<std::string> AskText(const std::string&, const std::string&) override { return std::nullopt; }
  std::string ChooseFolder(const std::string&) override { return {}; }
  std::string ChooseSaveFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  void ProcessEvents() override {}

  std::vector<std::string> notices;

 private:
  bool answerYes_;
};

}  // namespace qx::cli
