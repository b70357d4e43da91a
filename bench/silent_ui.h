/*
 * Every UiPort call does nothing or refuses, so code run under a benchmark never waits on a user
 * and always takes its declined or cancelled path.
 */
#pragma once
// A UiPort for benchmarks: shows nothing, answers every question No and chooses nothing.
#include <optional>
#include <string>

#include "common/ui/ui_port.h"

namespace qx::bench {

class SilentUi : public UiPort {
 public:
  void ShowNotice(const std::string&) override {}
  void MessageBox(const std::string&, const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  // Returns nullopt rather than an empty string, so the prompt reads as cancelled and not as an
  // empty entry.
  std::optional<std::string> AskText(const std::string&, const std::string&) override { return std::nullopt; }
  // An empty path means nothing was chosen, here and in both file choosers below.
  std::string ChooseFolder(const std::string&) override { return {}; }
  std::string ChooseSaveFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string ChooseOpenFile(const std::string&, const std::string&) override { return {}; }
  void ProcessEvents() override {}
};

}  // namespace qx::bench
