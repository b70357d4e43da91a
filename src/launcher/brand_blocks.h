#pragma once
// Launcher brands of other makers for the old GOM family: each checked brand gets its own
// items in the launcher folder, after the common ones, so one folder serves several.
#include <string>
#include <string_view>

namespace qx {

class LauncherPlan;
struct LauncherPage;

inline constexpr std::string_view kHongTuAccountMissing = "请填写宏图账号，否则无法写入配置c";
inline constexpr std::string_view kHongTuAccountUnsafe = "宏图账号必须是文件名，不能含有 \\ / : * ? \" < > | 或 ..";

// The 宏图 account names a file of the launcher folder, so it is checked before anything
// is written: the notice when 宏图 is checked and the account is empty or no plain file
// name; empty text otherwise.
std::string HongTuAccountRefusal(const LauncherPage& page);

// An address in 3122's TCP form: a leading "scheme://" (a letter, then letters, digits,
// "+", "-", ".") becomes "tcp://"; any other address stays as it is.
std::string TcpSchemeAddress(std::string_view address);

// The blocks of the checked brands in their order (3122, OK, BOX, MIR2, 宏图, AK, LG);
// launcherDir gives the full paths some brands store.
void PlanBrandBlocks(const LauncherPage& page, const std::string& launcherDir, LauncherPlan& plan);

}  // namespace qx
