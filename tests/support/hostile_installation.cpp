/*
 * Builds the hostile installation on disk and runs qx against it. The constructor lays out the
 * sample old GOM installation on D, moves parts outside and links them back, plants pipes and a
 * /dev/zero link where files are expected, adds non-GBK bytes and read-only files, then hands the
 * tree over. HandOver sets owners and rights for the user the commands run as and must follow any
 * later change to the tree. SnapshotTree records entries without following links, so tests can
 * compare the outside folder before and after a command. RunQx starts the built binary with a
 * fixed environment, through setpriv when the tests run as root.
 */
#include "support/hostile_installation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/text/gbk.h"
#include "engine/engine_family.h"
#include "engine/sample_installation.h"
#include "support/micro_clients.h"
#include "support/zip_maker.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

// Used both for lchown and for setpriv's --reuid and --regid, so the commands run as the owner of
// the tree.
constexpr uid_t kUnprivileged = 65534;

// Keys are relative to base, so nested entries read like "Mir/Config.ini". symlink_status records
// a link with its target and never follows it, so a linked folder is not descended into.
void Snapshot(const fs::path& folder, const fs::path& base, std::map<std::string, std::string>& entries) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // A folder that cannot be listed is recorded as "unreadable" under its own relative name; for
  // the top folder that name is ".".
  if (ec) {
    entries[fs::relative(folder, base).string()] = "unreadable";
    return;
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path path = it->path();
    const std::string name = fs::relative(path, base).string();
    const fs::file_status status = fs::symlink_status(path, ec);
    if (fs::is_symlink(status)) {
      entries[name] = "link:" + fs::read_symlink(path, ec).string();
    } else if (fs::is_directory(status)) {
      entries[name] = "folder";
      Snapshot(path, base, entries);
    } else if (fs::is_regular_file(status)) {
      std::string bytes;
      // Reads in 64 KiB blocks until read returns 0 or fails. A file that cannot be opened is
      // recorded as "file:" with no bytes.
      const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      char buffer[65536];
      for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
      if (fd >= 0) ::close(fd);
      entries[name] = "file:" + bytes;
    } else {
      entries[name] = "special";
    }
  }
}

// mkfifo fails on an existing path, so whatever was there is removed first; parent folders are
// created as needed.
void Fifo(const std::string& hostPath) {
  fs::remove(hostPath);
  fs::create_directories(fs::path(hostPath).parent_path());
  ::mkfifo(hostPath.c_str(), 0644);
}

// create_symlink fails when the path exists, so the old entry is removed first. A non-empty folder
// is not removed here, which is why callers clear one with remove_all.
void Link(const std::string& target, const std::string& at) {
  std::error_code ec;
  fs::remove(at, ec);
  fs::create_directories(fs::path(at).parent_path());
  fs::create_symlink(target, at);
}

// Read-only: no write bit for anyone (the read-only attribute).
void ReadOnly(const std::string& hostPath) { ::chmod(hostPath.c_str(), 0444); }

}  // namespace

std::map<std::string, std::string> SnapshotTree(const std::string& hostFolder) {
  std::map<std::string, std::string> entries;
  Snapshot(hostFolder, hostFolder, entries);
  return entries;
}

// Running as root (effective uid 0) means the tree is handed to user 65534 and the commands run as
// that user.
HostileInstallation::HostileInstallation() : unprivileged_(::geteuid() == 0) {
  ::chmod(path().c_str(), 0755);  // the unprivileged user must reach the tree
  const std::string root = OnDrive("Mir");
  BuildSampleInstallation(root, kOldGom);

  // Shared with other servers through links.
  fs::create_directories(Outside());
  // LoginSrv moves outside and comes back as a link, and Id.dat is written on the outside side, so
  // the accounts file exists only behind the link.
  fs::rename(OnDrive("Mir/LoginSrv"), Outside("LoginSrv"));
  Write("outside/LoginSrv/IDDB/Id.dat", "accounts");
  Link(Outside("LoginSrv"), OnDrive("Mir/LoginSrv"));
  Write("outside/GuildList.txt", Utf8ToGbk("沙巴克行会\r\n"));
  Link(Outside("GuildList.txt"), OnDrive("Mir/Mir200/GuildBase/GuildList.txt"));
  // The shared GlobalVal.ini ends with the non-GBK line, after a valid section.
  Write("outside/GlobalVal.ini", "[Setup]\r\nGlobalVal0=7\r\n" + std::string(kNonGbkLine));
  Link(Outside("GlobalVal.ini"), OnDrive("Mir/Mir200/GlobalVal.ini"));
  Write("outside/AttackSabukWall.txt", Utf8ToGbk("攻城行会\r\n"));
  Link(Outside("AttackSabukWall.txt"), OnDrive("Mir/Mir200/Castle/c1/AttackSabukWall.txt"));
  Write("outside/Guilds/g1.txt", "guild");
  Link(Outside("Guilds"), OnDrive("Mir/Mir200/GuildBase/Guilds/shared"));

  // Special files where files are expected; a folder nobody may read.
  Link("/dev/zero", OnDrive("Mir/Config.ini"));
  // A reader that opens one of these pipes without O_NONBLOCK waits for a writer that never comes.
  Fifo(OnDrive("Mir/RunGate/RunGate.ini"));
  Fifo(OnDrive("Mir/Mir200/Envir/AdminList.txt"));
  Fifo(OnDrive("Mir/登录器/Config.ini"));
  Fifo(OnDrive("Mir/Mir200/Log/pipe.log"));
  // The Locked folder holds a file; HandOver later takes away the rights to read the folder.
  Write("D/Mir/Mir200/Log/Locked/log.txt", "log");

  // Bytes that are not GBK, a folder name that is not UTF-8, read-only files.
  Write("D/Mir/Mir200/!Setup.txt", Read("D/Mir/Mir200/!Setup.txt") + std::string(kNonGbkLine));
  Write("D/Mir/LoginGate/Config.ini", std::string(kNonGbkLine) + Read("D/Mir/LoginGate/Config.ini"));
  // The folder name is written as GBK bytes, so it is not valid UTF-8 on the host.
  Write("D/Mir/Mir200/Envir/" + Utf8ToGbk("测试") + "/a.txt", "gbk folder");
  Write("D/Mir/Mir200/Envir/UserData/ro.dat", "player");
  Write("D/Mir/Mir200/GuildBase/Guilds/ro.txt", "guild");
  Write("D/Mir/Mir200/Envir/readonly.txt", "keep");
  Write("D/Mir/Mir200/ro.exe", "MZ");
  // Each of the four files gets mode 0444, with no write bit for anyone.
  for (const char* file : {"Mir/Mir200/Envir/UserData/ro.dat", "Mir/Mir200/GuildBase/Guilds/ro.txt",
                           "Mir/Mir200/Envir/readonly.txt", "Mir/Mir200/ro.exe"})
    ReadOnly(OnDrive(file));

  // The sync's other installations: B with its Envir shared, C a linked installation.
  Write("D/B/Config.ini", Utf8ToGbk("[GameConf]\r\nGameName=QX测试区二\r\n"));
  Write("D/B/Mir200/Envir/MapInfo.txt", "b");
  fs::create_directories(OnDrive("B/Mir200/Log/Locked"));
  Write("outside/BEnvir/MapInfo.txt", "shared envir");
  // Link only removes an empty entry, so the populated Envir is cleared with remove_all before the
  // link takes its place.
  fs::remove_all(OnDrive("B/Mir200/Envir"));
  Link(Outside("BEnvir"), OnDrive("B/Mir200/Envir"));
  Write("outside/C/Config.ini", Utf8ToGbk("[GameConf]\r\nGameName=QX测试区三\r\n"));
  Write("outside/C/Mir200/M2Server.exe", "MZ");
  // The whole installation C is a link, so its files lie outside the drive.
  Link(Outside("C"), OnDrive("C"));

  // A micro-client whose gate settings are a pipe and whose patch folder is shared.
  MakeMicroClient(*this, "D/mc1", "GOM");
  Fifo(OnDrive("mc1/UpdateGate/UpdateGate.ini"));
  Write("outside/补丁/data.pak", "patch");
  Link(Outside("补丁"), OnDrive("16周年/补丁"));
  Link(Outside("Guilds"), OnDrive("mc1/shared"));
  fs::create_directories(Outside("共享"));
  Link(Outside("共享"), OnDrive("【微端】/共享"));

  // The tool's folder: packages, the registry, the guide, a list template.
  Write("tool/引擎_GOM.zip", MakeZip({{"LoginSrv/Logsrv.ini", "[Server]\r\n"}, {"Mir200/new.txt", "new"}}));
  Write("tool/插件_GOM/" + std::string("鸿盾.zip"),
        MakeZip({{"Mir200/HDunPlugin.dll", "plugin"}, {"LoginGate/LoginGate.exe", "gate"}}));
  Write("tool/微端_GOM.zip", MakeZip({{"UpdateServer/Config.ini", "[Setup]\r\n"}}));
  Write("tool/QX微端列表.txt", "D:\\mc1\\");
  // The guide and the list template end with the non-GBK line too.
  Write("tool/QX引导列表.TXT", Utf8ToGbk("配置=Mir200\\Envir\\\r\n") + std::string(kNonGbkLine));
  Write("tool/列表备份/模板.TXT", Utf8ToGbk("{区名}|{服务端IP}\r\n") + std::string(kNonGbkLine));
  Write("home/page.json", "{}");  // a page with every control left out
  // Comes last so every entry created above gets the new owner.
  HandOver();
}

HostileInstallation::~HostileInstallation() {
  // The removal needs the rights the tree was given back.
  ::chmod(OnDrive("Mir/Mir200/Log/Locked").c_str(), 0700);
}

// Maps a drive-relative name onto the host, e.g. OnDrive("Mir") gives the temporary folder
// followed by /D/Mir.
std::string HostileInstallation::OnDrive(std::string_view name) const { return *this / ("D/" + std::string(name)); }

std::string HostileInstallation::Outside(std::string_view name) const {
  // An empty name gives the outside folder itself, with no trailing separator.
  return name.empty() ? *this / "outside" : *this / ("outside/" + std::string(name));
}

void HostileInstallation::MakeConfigReadable() const {
  // The /dev/zero link is removed first, so a regular GBK file takes its place; HandOver then
  // gives that new file to the command user.
  fs::remove(OnDrive("Mir/Config.ini"));
  Write("D/Mir/Config.ini", Utf8ToGbk("[GameConf]\r\nGameName=" + std::string(kSampleZoneName) + "\r\n"));
  HandOver();
}

// As root, gives every entry to 65534 with lchown, which changes links rather than their targets.
// It then gives the two read-only files and Locked back to root, and Locked's mode 0700 lets only
// root list it. Otherwise Locked gets mode 0, so the current user cannot list it either.
void HostileInstallation::HandOver() const {
  const std::string locked = OnDrive("Mir/Mir200/Log/Locked");
  std::error_code ec;
  if (unprivileged_) {
    // An error stops the walk instead of throwing. The walk does not enter linked folders, and the
    // outside folder is reached under the temporary folder directly.
    for (auto it = fs::recursive_directory_iterator(path(), ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      [[maybe_unused]] const int ignored = ::lchown(it->path().c_str(), kUnprivileged, kUnprivileged);
    // Root's own: a folder the user may not read, files whose read-only flag it may not clear.
    for (const char* file : {"Mir/Mir200/Envir/readonly.txt", "Mir/Mir200/Envir/UserData/ro.dat"})
      [[maybe_unused]] const int ignored = ::lchown(OnDrive(file).c_str(), 0, 0);
    // Failures of lchown are ignored, like those in the loops above.
    [[maybe_unused]] const int ignored = ::lchown(locked.c_str(), 0, 0);
    ::chmod(locked.c_str(), 0700);
  } else {
    ::chmod(locked.c_str(), 0);
  }
}

// setpriv drops to 65534 with no supplementary groups. The environment is replaced entirely: PATH,
// HOME set to the home folder, QX_TOOL_DIR, QX_DRIVES mapping D to the host folder D, and a UTF-8
// locale.
ProgramResult HostileInstallation::RunQx(const std::vector<std::string>& args, int timeoutSeconds) const {
  std::vector<std::string> argv;
  if (unprivileged_) argv = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  argv.push_back(std::string(QX_BINARY_DIR) + "/src/qx");
  argv.insert(argv.end(), args.begin(), args.end());
  const std::vector<std::string> env = {"PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + (*this / "home"),
                                        "QX_TOOL_DIR=" + ToolDir(), "QX_DRIVES=D=" + (*this / "D"), "LANG=C.UTF-8"};
  return RunProgram(argv, env, timeoutSeconds);
}

}  // namespace qx::test
