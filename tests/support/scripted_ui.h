#pragma once
// A UiPort for tests: records everything shown and answers questions from queues.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/ui/ui_port.h"

namespace qx::test {

class ScriptedUi : public UiPort {
 public:
  void ShowNotice(const std::string& text) override { notices.push_back(text); }
  void MessageBox(const std::string& text, const std::string& title) override {
    messages.push_back(title + ": " + text);
  }
  bool AskYesNo(const std::string& text, const std::string& title) override {
    questions.push_back(title + ": " + text);
    return Pop(yesNoAnswers, false);
  }
  std::optional<std::string> AskText(const std::string& prompt, const std::string& suggestion) override {
    prompts.push_back(prompt + " [" + suggestion + "]");
    return Pop(textAnswers, std::optional<std::string>{});
  }
  std::string ChooseFolder(const std::string& title) override {
    prompts.push_back(title);
    return Pop(folderAnswers, std::string{});
  }
  std::string ChooseSaveFile(const std::string& title, const std::string&, const std::string&) override {
    prompts.push_back(title);
    return Pop(folderAnswers, std::string{});
  }
  std::string ChooseOpenFile(const std::string& title, const std::string&) override {
    prompts.push_back(title);
    return Pop(folderAnswers, std::string{});
  }
  void ProcessEvents() override { ++eventPumps; }
  void Post(std::function<void()> closure) override {
    if (post)
      post(std::move(closure));
    else
      closure();
  }

  std::vector<std::string> notices, messages, questions, prompts;
  std::deque<bool> yesNoAnswers;
  std::deque<std::optional<std::string>> textAnswers;
  std::deque<std::string> folderAnswers;  // also answers ChooseSaveFile and ChooseOpenFile
  int eventPumps = 0;
  // Set: how posted closures reach the user-interface thread (window tests queue them to
  // the event loop); unset: they run at once.
  std::function<void(std::function<void()>)> post;

 private:
  template <typename T, typename Q>
  static T Pop(Q& queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
  }
};

}  // namespace qx::test
