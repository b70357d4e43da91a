/*
 * Checks the navigation entries, which are the fixed pages followed by the given programs in
 * order. Also checks how ClassifyEntry maps an entry's text to an action kind and a target.
 */
#include "app/navigation.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

using Names = std::vector<std::string>;

TEST(Navigation, PageEntriesThenPrograms) {
  EXPECT_EQ(NavigationEntries({"a.exe", "b.lnk"}),
            (Names{"引擎配置", "微端管理", "文件同步", "目录管理", "a.exe", "b.lnk"}));
  // With no programs, the entries equal PageEntries exactly.
  EXPECT_EQ(NavigationEntries({}), PageEntries());
}

struct EntryCase {
  const char* text;
  NavigationKind kind;
  const char* target;
};

class EntryDispatch : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryDispatch, TextDecidesTheAction) {
  const NavigationAction action = ClassifyEntry(GetParam().text);
  EXPECT_EQ(action.kind, GetParam().kind);
  EXPECT_EQ(action.target, GetParam().target);
}

// Any text that is not a known page or command falls through to ExtensionProgram, with the text
// itself as the target. The fourth page opens under another page's name. Show and exit carry an
// empty target.
INSTANTIATE_TEST_SUITE_P(Entries, EntryDispatch,
                         ::testing::Values(EntryCase{"引擎配置", NavigationKind::OpenPage, "引擎配置"},
                                           EntryCase{"微端管理", NavigationKind::OpenPage, "微端管理"},
                                           EntryCase{"文件同步", NavigationKind::OpenPage, "文件同步"},
                                           EntryCase{"目录管理", NavigationKind::OpenPage, "引擎管理"},
                                           EntryCase{"显示", NavigationKind::ShowMainWindow, ""},
                                           EntryCase{"退出", NavigationKind::ExitProgram, ""},
                                           EntryCase{"引擎管理", NavigationKind::ExtensionProgram, "引擎管理"},
                                           EntryCase{"a.exe", NavigationKind::ExtensionProgram, "a.exe"}));

}  // namespace
}  // namespace qx
