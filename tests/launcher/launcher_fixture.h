#pragma once
// Fixtures of the launcher tests: drive D: holding a server D:\Mir\ with its launcher
// folder D:\Mir\登录器\ and two maps, and a folder of launcher material D:\素材\.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/launcher_page.h"
#include "support/temp_dir.h"

namespace qx::test {

class LauncherDrive {
 public:
  LauncherDrive();
  const std::string root = "D:\\Mir\\";
  const std::string launcherDir = "D:\\Mir\\登录器\\";

  // Host path of a name under the drive ("Mir/登录器/Config.ini").
  std::string Host(std::string_view name) const { return drive_ / name; }
  // A file of the launcher folder written from UTF-8 text as GBK, and read back as UTF-8.
  void WriteLauncherFile(std::string_view name, std::string_view text) const;
  std::string ReadLauncherFile(std::string_view name) const;
  // Every file under the drive with its bytes.
  std::map<std::string, std::string> Snapshot() const;
  const TempDrive& drive() const { return drive_; }

 private:
  TempDrive drive_;
};

// A page with every control set: patch folder 补丁, launcher 测试登录器, 3 clients, the
// micro-client on, the material of D:\素材\, the default list splitting
// (http://10.0.0.5:7000/a/list.txt) and the backup list not (http://IP:端口/列表.txt), TCP
// on, every option on, client folder D:\Mir. Brands off, 宏图 account "账号".
LauncherPage FullPage();

// Every control as "name=text" (checks as 1/0), so a page compares as a whole.
std::vector<std::string> Shown(LauncherPage page);

}  // namespace qx::test
