/*
 * Builds the navigation entries from a fixed page list followed by the extension programs. It also
 * turns a chosen entry's text back into an action. The text is matched against the pages first,
 * then the show and exit entries, and anything else is taken as a program name.
 */
#include "app/navigation.h"

namespace qx {

const std::vector<std::string>& PageEntries() {
  static const std::vector<std::string> entries = {"引擎配置", "微端管理", "文件同步", "目录管理"};
  return entries;
}

std::vector<std::string> NavigationEntries(const std::vector<std::string>& extensionPrograms) {
  std::vector<std::string> entries = PageEntries();
  entries.insert(entries.end(), extensionPrograms.begin(), extensionPrograms.end());
  return entries;
}

NavigationAction ClassifyEntry(std::string_view text) {
  // Kept in step with PageEntries: the i-th listed entry opens the i-th window, so both lists need
  // the same order and the same four members.
  static constexpr std::string_view kPageWindows[] = {kEnginePage, kMicroClientPage, kFileSyncPage, kDirectoryPage};
  const std::vector<std::string>& pages = PageEntries();
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (text == pages[i]) return {NavigationKind::OpenPage, std::string(kPageWindows[i])};
  if (text == kShowEntry) return {NavigationKind::ShowMainWindow, {}};
  if (text == kExitEntry) return {NavigationKind::ExitProgram, {}};
  // A program whose file name equals a page, show or exit entry is therefore never reached by this
  // path.
  return {NavigationKind::ExtensionProgram, std::string(text)};
}

}  // namespace qx
