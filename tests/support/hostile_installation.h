#pragma once
// A server installation as operators really have them, for the tests that run every
// command over it: folders and files shared with other servers through symbolic links, a
// named pipe and a link to /dev/zero where files are expected, a folder nobody may read,
// text files with bytes that are not GBK, a folder name that is not UTF-8, read-only
// files. Everything a link leads to lies in one folder outside the drive, so a test can
// check that a command left it byte for byte as it was.
//
// Layout (host folders below one temporary folder):
//   D/            drive D:
//   D/Mir/        the sample old GOM installation D:\Mir\ (LoginSrv is a link to outside/LoginSrv)
//   D/B/          a plain installation (the sync's other row, its Envir a link outside), D/C a
//                 link to outside/C
//   D/mc1/        a GOM micro-client (client folder D:\16周年\, whose 补丁 is a link outside)
//   D/【微端】/共享  a link to outside/共享
//   outside/      what the links lead to
//   tool/         the tool's folder (packages, registry, guide, list templates)
//   home/         the home folder the commands run with
// When the tests run as root, the tree belongs to the unprivileged user 65534 and the
// commands run as that user (setpriv), so read-only flags and unreadable folders hold;
// the unreadable folder and the read-only files then belong to root.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace qx::test {

// A comment line of bytes that are not valid GBK (a lone lead byte at the end too).
inline constexpr std::string_view kNonGbkLine = "; \xff\xff \x80 \xfe\x30 \x81\r\n";

// Every entry below a host folder, links not followed: its path relative to the folder →
// "file:" + bytes, "link:" + target, "folder", or "special" (pipe, device, socket);
// "unreadable" for a folder that cannot be listed.
std::map<std::string, std::string> SnapshotTree(const std::string& hostFolder);

class HostileInstallation : public TempDir {
 public:
  HostileInstallation();
  ~HostileInstallation();

  // Host path of a name on drive D: ("Mir/Mir200/Envir").
  std::string OnDrive(std::string_view name) const;
  std::string Outside(std::string_view name = {}) const;
  std::string ToolDir() const { return *this / "tool"; }

  // The folder outside the drive as it is now.
  std::map<std::string, std::string> OutsideSnapshot() const { return SnapshotTree(Outside()); }

  // Commands run as the unprivileged user (the tests run as root).
  bool Unprivileged() const { return unprivileged_; }

  // Runs the built qx with the arguments, drive D: mapped, the tool folder and home set,
  // as the unprivileged user when the tests run as root; killed after timeoutSeconds.
  ProgramResult RunQx(const std::vector<std::string>& args, int timeoutSeconds = 60) const;

  // Replaces D:\Mir\Config.ini (a link to /dev/zero) by a readable one, for commands that
  // need the installation's name (the sync finds installations by it).
  void MakeConfigReadable() const;

  // Gives the tree to the user the commands run as; call after changing it.
  void HandOver() const;

 private:
  bool unprivileged_;
};

}  // namespace qx::test
