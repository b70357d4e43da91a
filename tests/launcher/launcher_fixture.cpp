/*
 * Builds the launcher tests' drive layout and page helpers. The LauncherDrive constructor seeds
 * the server, launcher folder and material files; launcher files are written from UTF-8 as GBK and
 * read back as UTF-8. Snapshot captures every file for before/after comparison. FullPage sets
 * every control, and Shown flattens a page into "name=text" lines via LauncherPageControls.
 */
#include "launcher_fixture.h"

#include <filesystem>

#include "common/text/gbk.h"
#include "launcher/launcher_controls.h"

namespace qx::test {

LauncherDrive::LauncherDrive() {
  // NewopUI.Pak in the launcher folder and the two maps under Mir200/Map are what the Pak and Map
  // steps find.
  drive_.Write("Mir/登录器/NewopUI.Pak", "");
  drive_.Write("Mir/Mir200/Map/0.map", "");
  drive_.Write("Mir/Mir200/Map/3.map", "");
  // Each material file holds its own name, so a copied file shows which source it came from.
  for (const char* name : {"a.skin", "logo.ico", "bg.bmp", "a.cur"}) drive_.Write(std::string("素材/") + name, name);
}

void LauncherDrive::WriteLauncherFile(std::string_view name, std::string_view text) const {
  drive_.Write("Mir/登录器/" + std::string(name), Utf8ToGbk(text));
}

std::string LauncherDrive::ReadLauncherFile(std::string_view name) const {
  return GbkToUtf8(drive_.Read("Mir/登录器/" + std::string(name)));
}

std::map<std::string, std::string> LauncherDrive::Snapshot() const {
  std::map<std::string, std::string> files;
  // Keys are full host paths. Each file is read through its path relative to the drive, which is
  // the form Read takes.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(drive_.path()))
    if (entry.is_regular_file())
      files[entry.path().string()] = drive_.Read(entry.path().lexically_relative(drive_.path()).string());
  return files;
}

LauncherPage FullPage() {
  LauncherPage p;
  p.补丁目录.text = "补丁";
  p.登录器名.text = "测试登录器";
  p.多开数量.text = "3";
  p.微端开关.checked = true;
  p.微端目录.text = "测试[微端]";
  p.鼠标光标.text = "D:\\素材\\a.cur";
  p.启动背景.text = "D:\\素材\\bg.bmp";
  p.LOGO.text = "D:\\素材\\logo.ico";
  p.皮肤.text = "D:\\素材\\a.skin";
  p.登录密码.text = "KupT7";
  p.微端密码.text = "Q3R6";
  p.默认列表.text = "http://10.0.0.5:7000/a/list.txt";
  p.备用列表.text = "http://IP:端口/列表.txt";
  p.启动文字.text = "正在加载";
  p.TCP列表.checked = true;
  p.默认分辨率.checked = true;
  p.遍历MAP.checked = true;
  p.修改文件客户端.checked = true;
  p.文件客户端.text = "D:\\Mir";
  p.LF窗口图标.checked = true;
  p.默认数字单位.checked = true;
  p.默认背包对比.checked = true;
  p.企业微端.checked = true;
  p.关闭所有游戏.checked = true;
  p.宏图账号.text = "账号";
  return p;
}

std::vector<std::string> Shown(LauncherPage page) {
  std::vector<std::string> lines;
  // Each control is shown from its text box, else its combo, else its check as 1 or 0.
  for (const LauncherControl& control : LauncherPageControls(page))
    lines.push_back(control.name + "=" +
                    (control.box     ? control.box->text
                     : control.combo ? control.combo->text
                                     : std::string(control.check->checked ? "1" : "0")));
  return lines;
}

}  // namespace qx::test
