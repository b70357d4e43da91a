#pragma once
// PickPakInDialog: the server's open-file dialog for the package list, given F + "PAK.TXT".
#include "microclient/watch/watch_context.h"

namespace qx {

inline constexpr std::string_view kPakDialogTitle = "选择登录器配置器下的 【pak.txt】 文件";

// What PickPakInDialog came to.
enum PickCode {
  kPickDone = 0,
  kPickNoList = 1,       // F + "PAK.TXT" missing
  kPickNoDialog = 2,     // no dialog within kDialogWaitMs, or it never answered
  kPickNoOpenButton = 3,
  kPickNoComboEx = 4,
  kPickNoCombo = 5,
  kPickNoEdit = 6,       // no edit, or it never answered or never took the path
  kPickClickFailed = 7,  // the open button did not take the click
};

// The dialog (class #32770, the title above, its program below F) is waited for, then its
// open button "打开(&O)" and the edit in ComboBoxEx32 / ComboBox; the edit is given the
// path until it reads it back (kSetTextTries tries), and the button gets a sent left
// click. A stop request ends it with kPickNoDialog.
PickCode PickPakInDialog(const WatchContext& context);

}  // namespace qx
