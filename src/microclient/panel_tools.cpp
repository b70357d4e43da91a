/*
 * Field tools for the configuration panel: each public operation reads and writes page.配置 and
 * reaches the system only through the context's callbacks, any of which may be empty. Passwords
 * are drawn from a pool built from class bits, the port tools walk the three port boxes, and the
 * patch folder is cut from a package list by chained regex replacements.
 */
#include "microclient/panel_tools.h"

#include <random>

#include "common/command/port_list.h"
#include "common/files/file_ops.h"
#include "common/filesys/folder_ops.h"
#include "common/paths/host_path.h"
#include "common/regex/regex_matcher.h"
#include "common/text/text_file.h"
#include "common/ui/number_text.h"
#include "common/ui/ui_port.h"
#include "engine/port_plan.h"
#include "tool/folder_order.h"

namespace qx {
namespace {

constexpr std::string_view kDigitChars = "0123456789";
constexpr std::string_view kLowerChars = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kUpperChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kRandomPasswordLength = 10;

std::string SymbolChars() {
  std::string symbols;
  // Printable ASCII 0x20 to 0x7E minus the 62 letters and digits leaves 33 characters; the loop
  // ends at 0x7F, which still fits in a char.
  for (char c = 0x20; c <= 0x7E; ++c)
    if (!(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z')) symbols += c;
  return symbols;
}

// With no match the text comes back as it was, so any step of a chain may find nothing.
std::string Replaced(std::string_view pattern, std::string_view text, std::string_view replacement) {
  RegexMatcher matcher;
  return matcher.Run(pattern, text) ? matcher.Replace(replacement) : std::string(text);
}

std::array<TextBox*, 3> PortFields(MicroConfigPanel& panel) {
  return {&panel.服务器端口, &panel.微端端口, &panel.列表端口};
}

}  // namespace

std::string PasswordPool(int classes) {
  std::string pool;
  if (classes & kDigits) pool += kDigitChars;
  if (classes & kLowerCase) pool += kLowerChars;
  if (classes & kUpperCase) pool += kUpperChars;
  if (classes & kSymbols) pool += SymbolChars();
  // The digit fallback keeps the pool from ever being empty, which RandomPassword relies on for
  // pool.size() - 1; e.g. kDigits | kUpperCase gives 36 characters.
  return pool.empty() ? std::string(kDigitChars) : pool;
}

std::string RandomPassword(int length, int classes) {
  const std::string pool = PasswordPool(classes);
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  std::string password;
  for (int i = 0; i < length; ++i) password += pool[pick(source)];
  return password;
}

void ModifyMicroPorts(MicroPage& page, const MicroContext&, UiPort&) {
  const int offset = ParseLeadingInt(page.配置.端口修改值.text);
  for (TextBox* box : PortFields(page.配置)) ShiftPortBox(*box, offset);
}

void CheckMicroPorts(MicroPage& page, const MicroContext& context, UiPort&) {
  const std::string inUse = InUsePortList(context.runCommand ? context.runCommand("netstat -ano") : std::string());
  for (TextBox* box : PortFields(page.配置)) CheckPortBox(*box, inUse);
}

void ChoosePasswordItem(MicroPage& page, const MicroContext&, UiPort&, int index) {
  EditCombo& password = page.配置.微端密码;
  // An index outside the items changes nothing.
  if (index < 0 || index >= static_cast<int>(password.items.size())) return;
  password.text =
      index == 0 ? RandomPassword(kRandomPasswordLength, kDigits | kLowerCase | kUpperCase) : password.items[index];
}

void UseLocalIp(MicroPage& page, const MicroContext& context, UiPort&) {
  page.配置.IP.text = context.localIp ? context.localIp() : std::string();
}

std::string PatchFolderOfList(std::string_view list) {
  // Example: "E:\Game\Patch\Data\Prguse.pak|1" becomes "E: Game Patch Data Prguse.pak|1", then
  // loses "|1", and " Patch Data" then yields "Patch".
  std::string text = Replaced(R"((\\))", list, " ");
  text = Replaced(R"((\|\S+))", text, "");
  text = Replaced(R"(.*UI.*)", text, "");
  RegexMatcher packages;
  packages.Run(R"(\s+(\S+)\s+Data)", text);
  // With several package lines the last match decides.
  const int count = packages.MatchCount();
  return count > 0 ? packages.GroupText(count, 1) : std::string(kPatchFolderFailure);
}

void FindPatchFolder(MicroPage& page, const MicroContext&, UiPort& ui) {
  const std::string& folder = page.CurrentMicroClient;
  if (folder.empty()) return;
  // The folder is joined to the file name directly, so it must end in "\"; pak.txt is preferred
  // over JpkList.txt.
  std::string source = folder + "pak.txt";
  if (!FileExists(source)) source = folder + "JpkList.txt";
  if (!FileExists(source))
    return ui.MessageBox(std::string(kPackageListMissing) + folder + "pak.txt", std::string(kMicroWindowTitle));
  page.配置.补丁文件夹.text = PatchFolderOfList(ReadTextFile(source));
}

void FillClientFolderCandidates(MicroPage& page, const MicroContext& context, UiPort&) {
  std::vector<std::string>& items = page.配置.客户端文件夹.items;
  items.clear();
  if (!context.drives) return;
  for (const DriveInfo& drive : context.drives()) {
    if (!HoldsFolders(drive.kind)) continue;
    const std::string root = WithTrailingBackslash(drive.name);
    const std::string hostRoot = ResolveHostPath(root);
    if (hostRoot.empty()) continue;
    // Subfolders are listed on the resolved host path, but the candidate keeps the drive name:
    // "D:\" + "Mir" gives "D:\Mir\" when both D:\Mir\DATA and D:\Mir\MAP are folders.
    for (const std::string& name : SubfolderNames(hostRoot)) {
      const std::string folder = root + name;
      if (IsFolder(folder + "\\DATA") && IsFolder(folder + "\\MAP")) items.push_back(folder + "\\");
    }
  }
}

}  // namespace qx
