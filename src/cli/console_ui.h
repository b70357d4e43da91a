#pragma once
// The UiPort of the command line: notices and message boxes (title and text) are kept for
// the command's report, questions
// get the answer the command line was given, and nothing is chosen in a dialog.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "common/ui/ui_port.h"

namespace qx::cli {

class ConsoleUi : public UiPort {
 public:
  explicit ConsoleUi(bool answerYes = false) : answerYes_(answerYes) {}

  void ShowNotice(const std::string& text) override { notices.push_back(text); }
  // A box's title often carries the message and its text only the subject (a path).
  void MessageBox(const std::string& text, const std::string& title) override {
    notices.push_back(title.empty() ? text : title + "：" + text);
  }
  bool AskYesNo(const std::string&, const std::string&) override { return answerYes_; }
  std::optional<std::string> AskText(const std::string&, const std::string&) override { return std::nullopt; }
  std::string ChooseFolder(const std::string&) override { return {}; }
  std::string ChooseSaveFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string ChooseOpenFile(const std::string&, const std::string&) override { return {}; }
  void ProcessEvents() override {}

  std::vector<std::string> notices;

 private:
  bool answerYes_;
};

// Questions asked on the terminal: with --yes every answer is Yes; on a terminal the user
// answers "[y/N]"; without a terminal nothing is asked, the answer is No and
// unanswered() tells the command to ask for --yes.
class TerminalQuestionUi : public ConsoleUi {
 public:
  TerminalQuestionUi(CliContext& context, bool yes) : context_(context), yes_(yes) {}
  bool AskYesNo(const std::string& text, const std::string&) override {
    if (yes_) return true;
    if (!context_.interactive) {
      unanswered_ = text;
      return false;
    }
    context_.out << text << "？[y/N] " << std::flush;
    std::string answer;
    std::getline(context_.in, answer);
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "是";
  }
  // The question that could not be asked; empty when none.
  const std::string& unanswered() const { return unanswered_; }

 private:
  CliContext& context_;
  bool yes_;
  std::string unanswered_;
};

}  // namespace qx::cli
