/*
 * Adds brand-specific launcher settings to a LauncherPlan for each brand check ticked on the
 * LauncherPage. Each brand writer reads the same page fields (skin, logo, default and backup
 * lists, the TCP check, the micro-client fields) and maps them onto its own keys. Most go to
 * Config.ini's Setup section through plan.Setup; 3122 also writes List.txt, and 宏图 and AK write
 * their own ini file. Nothing touches disk here, because the plan runs later. The 宏图 block builds
 * file names from the account text, and HongTuAccountRefusal is the check for that text.
 */
#include "launcher/brand_blocks.h"

#include <algorithm>
#include <cctype>

#include "common/filesys/path_names.h"
#include "engine/preset_store.h"
#include "launcher/launcher_actions.h"
#include "launcher/launcher_page.h"
#include "launcher/list_address.h"

namespace qx {
namespace {

constexpr const char* kHongTuSection = "鸿图";
constexpr const char* kIconCopy = "Ico.ico";

// Gives "1" or "0"; BOX, MIR2 and LG store check states this way.
std::string On(const CheckBox& check) { return check.checked ? "1" : "0"; }

void Brand3122(const LauncherPage& p, LauncherPlan& plan) {
  plan.Setup("皮肤路径", p.皮肤.text);
  const bool tcp = p.TCP列表.checked;
  plan.WriteFile("List.txt", (tcp ? TcpSchemeAddress(p.默认列表.text) : p.默认列表.text) + "|" +
                                 (tcp ? TcpSchemeAddress(p.备用列表.text) : p.备用列表.text));
  // Ico.ico is planned only when the logo names an existing absolute file.
  if (IsSourceFile(p.LOGO.text)) plan.Copy(p.LOGO.text, kIconCopy);
}

void BrandOk(const LauncherPage& p, const std::string& launcherDir, LauncherPlan& plan) {
  plan.Setup("皮肤路径", p.皮肤.text);
  plan.Setup("主要列表", p.默认列表.text);
  plan.Setup("备用列表", p.备用列表.text);
  // 读取方式 is "3" with TCP lists and "0" without.
  plan.Setup("读取方式", p.TCP列表.checked ? "3" : "0");
  // Without a usable logo file the icon keys are not written; with one, Ico.ico is copied in and
  // its full path under launcherDir is stored.
  if (!IsSourceFile(p.LOGO.text)) return;
  plan.Copy(p.LOGO.text, kIconCopy);
  plan.Setup("IconFileName", launcherDir + kIconCopy);
  plan.Setup("随机图标", "0");
  plan.Setup("CustomizeVersionIcon", "1");
}

void BrandBox(const LauncherPage& p, LauncherPlan& plan) {
  plan.Setup("皮肤路径", p.皮肤.text);
  plan.Setup("icon", p.LOGO.text);
  plan.Setup("list1", p.默认列表.text);
  plan.Setup("list2", p.备用列表.text);
  // list10 and list11 both carry the same TCP flag.
  plan.Setup("list10", On(p.TCP列表));
  plan.Setup("list11", On(p.TCP列表));
}

void BrandMir2(const LauncherPage& p, LauncherPlan& plan) {
  plan.Setup("皮肤路径", p.皮肤.text);
  plan.Setup("icon", p.LOGO.text);
  if (p.TCP列表.checked) {
    const auto tcpItems = [&](const std::string& address, const std::string& n) {
      // An address that SplitListAddress cannot split writes no TCP keys for its slot; the other
      // slot is still written.
      const std::optional<ListAddressParts> parts = SplitListAddress(address);
      if (!parts) return;
      plan.Setup("TCP-IP" + n, parts->host);
      plan.Setup("TCP-Port" + n, parts->port);
      plan.Setup("TCP-list" + n, parts->file);
    };
    tcpItems(p.默认列表.text, "1");
    tcpItems(p.备用列表.text, "2");
  } else {
    plan.Setup("liebiao1", p.默认列表.text);
    plan.Setup("liebiao2", p.备用列表.text);  // the backup list beside the default one
  }
  // Written in both branches, so the launcher records which list form the page chose.
  plan.Setup("ListStyleto", On(p.TCP列表));
}

// 宏图 and AK keep the same items in section 鸿图 of their own file.
void HongTuItems(const LauncherPage& p, const std::string& file, const std::vector<std::string>& skinCopies,
                 LauncherPlan& plan) {
  plan.Item(file, kHongTuSection, "主列表", p.默认列表.text);
  plan.Item(file, kHongTuSection, "备列表", p.备用列表.text);
  plan.Item(file, kHongTuSection, "微端模式", CheckText(p.微端开关.checked));
  plan.Item(file, kHongTuSection, "微端目录", p.微端目录.text);
  // The skin is copied to every name in skinCopies only when it is a non-empty path of an existing
  // absolute file.
  if (!p.皮肤.text.empty() && IsSourceFile(p.皮肤.text))
    for (const std::string& copy : skinCopies) plan.Copy(p.皮肤.text, copy);
  // 防劫持 and 防劫持1 both take the TCP check.
  plan.Item(file, kHongTuSection, "防劫持", CheckText(p.TCP列表.checked));
  plan.Item(file, kHongTuSection, "防劫持1", CheckText(p.TCP列表.checked));
}

void BrandLg(const LauncherPage& p, LauncherPlan& plan) {
  plan.Setup("SkinFile", p.皮肤.text);
  plan.Setup("自定义图标", p.LOGO.text);
  plan.Setup("ClientCount", p.多开数量.text);
  plan.Setup("List1Path", p.默认列表.text);
  plan.Setup("List2Path", p.备用列表.text);
  plan.Setup("AntiJicList1", On(p.TCP列表));
  plan.Setup("AntiJicList2", On(p.TCP列表));
  plan.Setup("微端自命名目录", On(p.微端开关));
  plan.Setup("微端指定客户端目录", p.微端目录.text);
}

}  // namespace

std::string HongTuAccountRefusal(const LauncherPage& page) {
  if (!page.宏图.checked) return {};
  // The checks run in order: with 宏图 unchecked there is no refusal whatever the account says; when
  // it is checked, an empty account is reported as missing before the file-name test runs.
  if (page.宏图账号.text.empty()) return std::string(kHongTuAccountMissing);
  return IsPlainFileName(page.宏图账号.text) ? std::string() : std::string(kHongTuAccountUnsafe);
}

std::string TcpSchemeAddress(std::string_view address) {
  const std::size_t end = address.find("://");
  // No "://", "://" at position 0, or a first character that is not a letter leaves the address
  // unchanged.
  if (end == std::string_view::npos || end == 0 || !std::isalpha(static_cast<unsigned char>(address[0])))
    return std::string(address);
  const auto schemeChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  };
  if (!std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(end), schemeChar))
    return std::string(address);
  // substr(end) keeps the "://" itself, so only the scheme is replaced.
  return "tcp" + std::string(address.substr(end));
}

void PlanBrandBlocks(const LauncherPage& page, const std::string& launcherDir, LauncherPlan& plan) {
  // The brands are independent checks, so several can be ticked; each appends its block in this
  // fixed order, and a key set by two brands (皮肤路径 from 3122 and OK) is appended twice.
  if (page._3122.checked) Brand3122(page, plan);
  if (page.OK.checked) BrandOk(page, launcherDir, plan);
  if (page.BOX.checked) BrandBox(page, plan);
  if (page.MIR2.checked) BrandMir2(page, plan);
  if (page.宏图.checked) {
    const std::string& account = page.宏图账号.text;
    // For example, account abc gives items in abc.ini and skin copies abc.pf and abc.Skin.
    HongTuItems(page, account + ".ini", {account + ".pf", account + ".Skin"}, plan);
  }
  if (page.AK.checked) {
    // The AK登陆器 section is planned for deletion before the 鸿图 items are written into the same
    // 免费账号.ini.
    plan.DeleteSection("免费账号.ini", "AK登陆器");
    HongTuItems(page, "免费账号.ini", {"免费账号.Skin"}, plan);
  }
  if (page.LG.checked) BrandLg(page, plan);
}

}  // namespace qx
