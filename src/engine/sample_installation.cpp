/*
 * Writes a fake server installation under a chosen root for the given family.
 * BuildSampleInstallation adds a trailing backslash to the root, creates it and runs
 * SampleBuilder::Build. Build makes the folder tree, then writes each component's files through
 * Folder and File, which record any failure in ok_ and go on, so one failed write does not stop
 * the rest. Most paths inside the files point at kOldRoot rather than the real root, and the
 * family chooses file names, keys and extra files. The result is true only when every folder and
 * file, including the sized M2Server.exe, was written.
 */
#include "engine/sample_installation.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "common/files/file_ops.h"
#include "common/paths/host_path.h"
#include "common/paths/host_path_object.h"
#include "common/text/gbk.h"
#include "engine/engine_family.h"

namespace qx {
namespace {

// The root the sample's configuration files name; nothing is written there, only into root_.
constexpr const char* kOldRoot = "E:\\旧服务端\\";

// Lines joined with CR LF, as GBK.
std::string Lines(const std::vector<std::string>& lines) {
  // Each line gets its own CR LF, the last one included: {"a", "b"} gives "a\r\nb\r\n", so texts
  // built from several calls join with no missing break.
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return Utf8ToGbk(text);
}

// Old("DBServer\FDB\") gives E:\旧服务端\DBServer\FDB\.
std::string Old(const std::string& path) { return kOldRoot + path; }

// Builds the tree under root_, which ends in a backslash, so every name is appended directly; ok_
// turns false at the first failure and stays false.
class SampleBuilder {
 public:
  SampleBuilder(std::string root, int family) : root_(std::move(root)), family_(family) {}

  bool Build() {
    // Creates the folder tree before any file is written into it.
    for (const char* folder : {"DBServer\\FDB",
                               "DBServer\\Backup",
                               "DBServer\\Connection",
                               "DBServer\\Log",
                               "DBServer\\ClearLog",
                               "LoginSrv\\IDDB",
                               "LoginSrv\\CountLog",
                               "LoginSrv\\GameWFolder",
                               "LoginSrv\\ChrLogDir",
                               "LoginSrv\\IDLogDir",
                               "LoginGate",
                               "SelGate",
                               "RunGate",
                               "LogServer\\BaseDir",
                               "Mir200\\Envir\\Market_Prices",
                               "Mir200\\Log",
                               "Mir200\\GuildBase\\Guilds",
                               "Mir200\\Castle",
                               "Mud2\\DB",
                               "DivisionDir\\Divisions",
                               "Envir\\FeedDir"})
      Folder(folder);
    Console();
    DatabaseServer();
    LoginServer();
    Gates();
    GameEngine();
    File("LogServer\\LogData.ini", Lines({"[Setup]", "ServerName=" + std::string(kSampleZoneName), "Port=10000",
                                          "BaseDir=" + Old("LogServer\\BaseDir\\"), "LogUseTcpSocket=1"}));
    // New GOM and 996PC get HeroDB.DB; the other families get HeroDB.MDB.
    File(family_ == kNewGom || family_ == k996Pc ? "Mud2\\DB\\HeroDB.DB" : "Mud2\\DB\\HeroDB.MDB", "");
    Launcher();
    if (family_ == kGee) File("libmysql-32.dll", "");
    if (family_ == kNewGom) File("TaskList.txt", Lines({"DBServer", "LoginSrv", "M2Server"}));
    // Because of the && order, the engine file is only made when everything before it succeeded;
    // its size comes from SampleEngineSize.
    return ok_ && SparseFile("Mir200\\M2Server.exe", SampleEngineSize(family_));
  }

 private:
  // The call stands before "&& ok_" so that it still runs after an earlier failure; "ok_ && call"
  // would skip it.
  void Folder(const std::string& name) { ok_ = MakeFolderPath(root_ + name) && ok_; }
  void File(const std::string& name, const std::string& bytes) { ok_ = WriteBytes(root_ + name, bytes) && ok_; }

  bool SparseFile(const std::string& name, std::int64_t size) {
    // Creates the file empty, then grows it to size with resize_file without writing its bytes;
    // the error_code form reports failure through ec instead of throwing.
    if (!WriteBytes(root_ + name, "")) return false;
    std::error_code ec;
    std::filesystem::resize_file(HostPathObject(ResolveHostPath(root_ + name)), static_cast<std::uintmax_t>(size), ec);
    return !ec;
  }

  void Console() {
    // The window key differs by family: HideWnd=1 for old GOM, EmbeddedWindow=0 for GEE, and
    // WindowEmbedding=0 for the rest.
    std::string window = family_ == kOldGom ? "HideWnd=1" : family_ == kGee ? "EmbeddedWindow=0" : "WindowEmbedding=0";
    std::string text = Lines({"[GameConf]",
                              "GameName=" + std::string(kSampleZoneName),
                              "ExtIPaddr=192.168.1.20",
                              "DynamicIPMode=0",
                              window,
                              "GameDirectory=" + std::string(kOldRoot),
                              "AccessFileName=" + Old("Mud2\\DB\\HeroDB.MDB"),
                              "",
                              "[DBServer]",
                              "GetStart=1",
                              "GatePort=5100",
                              "ServerPort=6000",
                              "",
                              "[M2Server]",
                              "GetStart=1",
                              "GatePort=5000",
                              "MsgSrvPort=4900",
                              "",
                              "[RunGate]",
                              "Count=3"});
    // GatePort1 to GatePort8 get 7200 to 7207 (7199 + i).
    for (int i = 1; i <= 8; ++i) text += Lines({"GatePort" + std::to_string(i) + "=" + std::to_string(7199 + i)});
    // Families other than old GOM also get DBPort1 to DBPort8, from 27300 to 28000 in steps of
    // 100.
    if (family_ != kOldGom)
      for (int i = 1; i <= 8; ++i)
        text += Lines({"DBPort" + std::to_string(i) + "=" + std::to_string(27200 + 100 * i)});
    text += Lines({"",
                   "[LoginGate]",
                   "GetStart=1",
                   "GatePort=7000",
                   "GetStart1=0",
                   "GatePort1=7001",
                   "",
                   "[SelGate]",
                   "GetStart=1",
                   "GetStart1=0",
                   "GatePort=7100",
                   "GatePort1=7101",
                   "",
                   "[LoginServer]",
                   "GetStart=1",
                   "GatePort=5500",
                   "ServerPort=5600",
                   "",
                   "[LogServer]",
                   "GetStart=1",
                   "Port=10000"});
    if (family_ == kNewGom) text += Lines({"", "[WebService]", "WebPort=8080", "LoginSrvWebPort=8081"});
    File("Config.ini", text);
  }

  void DatabaseServer() {
    const bool gee = family_ == kGee;
    // These ports match the [DBServer] section of Config.ini: ServerPort 6000 and GatePort 5100.
    std::vector<std::string> setup = {"[Setup]",
                                      "ServerName=" + std::string(kSampleZoneName),
                                      "ServerAddr=127.0.0.1",
                                      "ServerPort=6000",
                                      "GateAddr=0.0.0.0",
                                      "GatePort=5100",
                                      "MapFile=" + Old("Mir200\\Envir\\MapInfo.txt")};
    // GEE adds two SQLite entries, both naming ApexM2.DB under the old root.
    if (gee) {
      setup.push_back("SqliteDBName=" + Old("Mud2\\DB\\ApexM2.DB"));
      setup.push_back("SqliteDBFile=" + Old("Mud2\\DB\\ApexM2.DB"));
    }
    File("DBServer\\dbsrc.ini",
         Lines(setup) +
             Lines({"", "[Server]", "IDSAddr=127.0.0.1", "IDSPort=5600", "", "[DB]", "Dir=" + Old("DBServer\\FDB\\"),
                    "IdDir=" + Old("DBServer\\FDB\\"), "HumDir=" + Old("DBServer\\FDB\\"),
                    "FeeDir=" + Old("DBServer\\FDB\\"), "BackupDir=" + Old("DBServer\\Backup\\"),
                    "ConnectDir=" + Old("DBServer\\Connection\\"), "LogDir=" + Old("DBServer\\Log\\")}));
    File("DBServer\\!addrtable.txt", Lines({"127.0.0.1", "192.168.1.20"}));
    // A single line with no CR LF, unlike the files built with Lines.
    File("DBServer\\!serverinfo.txt", Utf8ToGbk("127.0.0.1 192.168.1.20 7200 192.168.1.20 7201"));
    // The three GateDBPort0 entries carry the same values as DBPort1 to DBPort3 in Config.ini.
    if (gee) File("DBServer\\!GateList.ini", Lines({"[GateDBPort0]", "1=27300", "2=27400", "3=27500"}));
  }

  void LoginServer() {
    File("LoginSrv\\Logsrv.ini",
         Lines({"[Server]", "ServerName=" + std::string(kSampleZoneName), "ServerAddr=127.0.0.1", "GateAddr=127.0.0.1",
                "GatePort=5500", "ServerPort=5600", "", "[DB]", "IdDir=" + Old("LoginSrv\\IDDB\\"),
                "FeedIDList=" + Old("LoginSrv\\FeedIDList.txt"), "FeedIPList=" + Old("LoginSrv\\FeedIPList.txt"),
                "CountLogDir=" + Old("LoginSrv\\CountLog\\")}));
    // Utf8ToGbk carries the zone name's Chinese characters into GBK, the encoding the other files
    // use.
    File("LoginSrv\\!addrtable.txt",
         Utf8ToGbk(std::string(kSampleZoneName) + " Title1 127.0.0.1 127.0.0.1 192.168.1.20:7100"));
    File("LoginSrv\\!UserLimit.txt", Utf8ToGbk(std::string(kSampleZoneName) + " " + kSampleZoneName + " 10000"));
    File("LoginSrv\\!serveraddr.txt", Lines({"127.0.0.1", "192.168.1.20"}));
    // Empty feed lists at the paths Logsrv.ini names, but placed under the sample root rather than
    // E:\旧服务端\.
    File("LoginSrv\\FeedIDList.txt", "");
    File("LoginSrv\\FeedIPList.txt", "");
  }

  void Gates() {
    File("LoginGate\\Config.ini", Lines({"[LoginGate]", "Title=" + std::string(kSampleZoneName), "ServerAddr=127.0.0.1",
                                         "ServerPort=5500", "GateAddr=0.0.0.0", "GatePort=7000"}));
    File("SelGate\\Config.ini", Lines({"[SelGate]", "Title=" + std::string(kSampleZoneName), "ServerAddr=127.0.0.1",
                                       "ServerPort=5100", "GateAddr=0.0.0.0", "GatePort=7100"}));
    const std::vector<std::string> gameGate = {"[GameGate]",           "Title=" + std::string(kSampleZoneName),
                                               "ServerAddr=127.0.0.1", "ServerPort=5000",
                                               "GateAddr=0.0.0.0",     "GatePort=7200"};
    // GEE keeps the client password and DBPort in RunGate\Config.ini; the other families get the
    // password in a separate RunGate.ini.
    if (family_ == kGee) {
      File("RunGate\\Config.ini",
           Lines(gameGate) + Lines({"DBPort=27300", "CheckClientPassword=0", "ClientPassWord=qx2024"}));
    } else {
      File("RunGate\\Config.ini", Lines(gameGate));
      File("RunGate\\RunGate.ini", Lines({"[RunGate]", "CheckClientPassword=0", "ClientPassWord=qx2024"}));
    }
    File("RunGate\\!addrtable.txt", "127.0.0.1");
    // Only old GOM gets SelGate\XConfig.ini, whose Rungate1 is 7207, the same value as GatePort8
    // in Config.ini.
    if (family_ == kOldGom)
      File("SelGate\\XConfig.ini", Lines({"[SelGate]", "ServerPort=5100", "ServerAddr=127.0.0.1",
                                          "RungateAddr=127.0.0.1", "count=1", "Rungate1=7207"}));
  }

  void GameEngine() {
    std::string text =
        Lines({"[Server]", "ServerName=" + std::string(kSampleZoneName), "ServerIndex=0", "DBAddr=127.0.0.1",
               "DBPort=6000", "IDSAddr=127.0.0.1", "IDSPort=5600", "MsgSrvAddr=127.0.0.1", "MsgSrvPort=4900",
               "GateAddr=127.0.0.1", "GatePort=5000", "LogServerAddr=127.0.0.1", "LogServerPort=10000",
               "AccessFileName=" + Old("Mud2\\DB\\HeroDB.MDB"), "", "[Setup]", "LogUseTcpSocket=1", "", "[Share]"});
    for (const char* share :
         {"BaseDir=Mir200\\Share\\", "GuildDir=Mir200\\GuildBase\\Guilds\\",
          "GuildFile=Mir200\\GuildBase\\GuildList.txt", "ConLogDir=Mir200\\ConLog\\", "CastleDir=Mir200\\Castle\\",
          "EnvirDir=Mir200\\Envir\\", "MapDir=Mir200\\Map\\", "NoticeDir=Mir200\\Notice\\", "LogDir=Mir200\\Log\\"}) {
      const std::string line = share;
      const std::size_t equals = line.find('=');
      text += Lines({line.substr(0, equals + 1) + Old(line.substr(equals + 1))});
    }
    // PlugDir is written as given, as a relative path.
    text += Lines({"PlugDir=.\\Plug\\"});
    File("Mir200\\!Setup.txt", text);
    File("Mir200\\!runaddr.txt", "127.0.0.1");
    File("Mir200\\!servertable.txt", "127.0.0.1");
    File("Mir200\\!abuse.txt", "GM");
    File("Mir200\\Envir\\MapInfo.txt", Lines({"[0 比奇省 0]", "[3 盟重省 0]"}));
    File("Mir200\\GuildBase\\GuildList.txt", "");
  }

  void Launcher() {
    // The folder name ends in a backslash so the file names can be appended to it.
    const std::string folder = std::string(kSampleLauncherFolder) + "\\";
    Folder(folder);
    File(folder + "NewopUI.Pak", "");
    // New GOM gets an empty LoginConfig.DB; the other families get a Config.ini naming the zone.
    if (family_ == kNewGom)
      File(folder + "LoginConfig.DB", "");
    else
      File(folder + "Config.ini", Lines({"[登录器配置]", "名称=" + std::string(kSampleZoneName)}));
    Folder("客户端补丁");  // a folder beside it that is no launcher
    File("客户端补丁\\Config.ini", "");
  }

  std::string root_;
  int family_;
  bool ok_ = true;
};

}  // namespace

// Sizes by family; 996PC and any other value take the default.
std::int64_t SampleEngineSize(int family) {
  switch (family) {
    case kOldGom:
      return 9'000'000;
    case kGee:
      return 16'800'000;
    case kNewGom:
      return 14'500'000;
    default:
      return 12'000'000;
  }
}

bool BuildSampleInstallation(const std::string& serverRoot, int family) {
  const std::string root = WithTrailingBackslash(serverRoot);
  // Without the root folder nothing is built and the result is false.
  if (!MakeFolderPath(root)) return false;
  return SampleBuilder(root, family).Build();
}

}  // namespace qx
