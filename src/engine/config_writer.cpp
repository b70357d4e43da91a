/*
 * Turns the engine configuration page into the INI items and plain files of each server program of
 * the installation, all through one ServerFiles sink. FileWriter binds one relative file name, so
 * each per-program writer only names section, key and value. WriteServerConfiguration runs the
 * nine writers in a fixed order, and the family number adds or swaps keys within them. The
 * database writer reads back the RunGate items that the console writer put into Config.ini earlier
 * in the same pass. WriteConfiguration builds InstallationFiles over the chosen root, writes,
 * flushes, writes the backup settings, flushes again and shows a notice built from the report.
 */
#include "engine/config_writer.h"

#include <algorithm>

#include "common/ui/number_text.h"
#include "common/ui/ui_port.h"
#include "engine/backup_settings.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"
#include "engine/version_paths.h"

namespace qx {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kAnyAddress = "0.0.0.0";

// Gives "1" for a checked box and "0" otherwise; Off gives the reverse, for keys whose sense is
// opposite to the box.
std::string On(const CheckBox& check) { return check.checked ? "1" : "0"; }
std::string Off(const CheckBox& check) { return check.checked ? "0" : "1"; }
// Counts the checked boxes, so the result is "0", "1" or "2".
std::string Sum(const CheckBox& a, const CheckBox& b) { return std::to_string(int{a.checked} + int{b.checked}); }
// Appends the number to the key, for example Numbered("GatePort", 3) gives "GatePort3".
std::string Numbered(const char* key, int n) { return key + std::to_string(n); }

// Item writes into one file.
class FileWriter {
 public:
  // Keeps a reference to files but copies the file name, so the writer must not outlive files.
  FileWriter(ServerFiles& files, const char* file) : files_(files), file_(file) {}
  // Each call becomes one WriteItem on the bound file.
  void operator()(const char* section, const std::string& key, const std::string& value) const {
    files_.WriteItem(file_, section, key, value);
  }

 private:
  ServerFiles& files_;
  std::string file_;
};

// The game-gate count as a number; the count box never holds more than 8.
int GateCount(const EngineConfigPage& p) { return std::min(ParseLeadingInt(p.游戏网关数量.text), 8); }

// Writes the console's Config.ini at the root. Its RunGate port items are read back later by
// WriteDatabaseServer.
void WriteConsole(const EngineConfigPage& p, int family, ServerFiles& files) {
  const FileWriter put(files, "Config.ini");
  const bool gee = family == kGee;
  put("GameConf", "GameName", p.区名.text);
  put("GameConf", "ExtIPaddr", p.IP.text);
  put("GameConf", "DynamicIPMode", On(p.动态IP));
  put("GameConf", "AutoStartDelayTime", "60");
  put("GameConf", "DoubleLineMode", "0");
  put("GameConf", "ExtNetComIPaddr", "0");
  // Each family uses its own window-embedding key: 老GOM writes HideWnd with the inverted sense,
  // GEE writes EmbeddedWindow and 新GOM writes WindowEmbedding. 996PC gets none of them.
  if (family == kOldGom) put("GameConf", "HideWnd", Off(p.收纳窗口));
  if (gee) put("GameConf", "EmbeddedWindow", On(p.收纳窗口));
  if (family == kNewGom) put("GameConf", "WindowEmbedding", On(p.收纳窗口));
  put("DBServer", "GetStart", "1");
  put("DBServer", "GetMinimize", "1");
  put("DBServer", "GatePort", p.数据库服务器连接端口.text);
  put("DBServer", "ServerPort", p.数据库服务器通讯端口.text);
  put("M2Server", "GetStart", "1");
  put("M2Server", "GetMinimize", "1");
  put("M2Server", "GatePort", p.游戏引擎服务器连接端口.text);
  put("M2Server", "MsgSrvPort", p.游戏引擎服务器通讯端口.text);
  // Count is the box's text as typed. The loop below writes all eight gate ports whatever the
  // count.
  put("RunGate", "Count", p.游戏网关数量.text);
  put("RunGate", "GetMinimize", "1");
  for (int i = 1; i <= 8; ++i) put("RunGate", Numbered("GatePort", i), p.游戏网关端口[i - 1].text);
  if (gee) {
    // Per-gate database ports exist only for GEE. These are the DBPort<n> items that the gate list
    // reads back.
    for (int i = 1; i <= 8; ++i) put("RunGate", Numbered("DBPort", i), p.游戏网关连接[i - 1].text);
    put("RunGate", "GetMultiThread", On(p.多线程网关));
    // The multi-thread port reuses the first gate's connection text.
    put("RunGate", "DBPort_MulThread", p.游戏网关连接[0].text);
    put("SelGate", "GetMultiThread", On(p.多线程网关));
  }
  put("LoginGate", "GetMinimize", "1");
  put("LoginGate", "GetStart", On(p.登录网关1));
  put("LoginGate", "GatePort", p.登录网关端口1.text);
  if (gee) {
    put("LoginGate", "GetStart1", On(p.登录网关2));
    put("LoginGate", "GatePort1", p.登录网关端口2.text);
  }
  put("SelGate", "GetMinimize", "1");
  put("SelGate", "GetStart", On(p.角色网关1));
  put("SelGate", "GetStart1", On(p.角色网关2));
  put("SelGate", "GatePort", p.角色网关端口1.text);
  put("SelGate", "GatePort1", p.角色网关端口2.text);
  put("LoginServer", "GetStart", "1");
  put("LoginServer", "GetMinimize", "1");
  put("LoginServer", "GatePort", p.登录服务器连接端口.text);
  put("LoginServer", "ServerPort", p.登录服务器通讯端口.text);
  put("LogServer", "GetStart", On(p.日志服务器));
  put("LogServer", "GetMinimize", "1");
  put("LogServer", "Port", p.日志服务器端口.text);
  put("LogServer", "LogUseTcpSocket", On(p.日志服务器_TCP));
  // 新GOM's web ports go here and also into Mir200's setup, so the console and the engine hold the
  // same values.
  if (family == kNewGom) {
    put("WebService", "WebPort", p.游戏引擎服务器WEB端口.text);
    put("WebService", "LoginSrvWebPort", p.登录服务器WEB端口.text);
  }
  if (family == kOldGom) {
    // Both mobile-gate keys follow the same box.
    put("MobileGate", "Min", On(p.手机网关));
    put("MobileGate", "Start", On(p.手机网关));
    put("MobileGate", "自动更新网关", "0");
  }
}

// Writes the database server's own INI, plus its gate list, address table and server-info files.
void WriteDatabaseServer(const EngineConfigPage& p, int family, ServerFiles& files) {
  const FileWriter put(files, "DBServer\\dbsrc.ini");
  put("Setup", "ServerName", p.区名.text);
  put("Setup", "ServerAddr", kLoopback);
  put("Setup", "GateAddr", kAnyAddress);
  put("Setup", "GatePort", p.数据库服务器连接端口.text);
  put("Setup", "ServerPort", p.数据库服务器通讯端口.text);
  put("Setup", "DynamicIPMode", On(p.动态IP));
  put("Server", "IDSAddr", kLoopback);
  put("Server", "IDSPort", p.登录服务器通讯端口.text);

  // The count is capped at 8, so the loops below read only the eight numbered keys the console
  // wrote. A count of zero or less writes no gates.
  const int gates = GateCount(p);
  if (family == kGee) {
    // The gate list is written empty before its items are added, so it lists only gates 1 to
    // gates.
    files.WriteFile("DBServer\\!GateList.ini", "");
    for (int i = 1; i <= gates; ++i) {
      // Default used when Config.ini has no DBPort<i>: "27" + (i + 2) + "00", so gate 1 gives
      // "27300" and gate 8 gives "271000".
      const std::string fallback = "27" + std::to_string(i + 2) + "00";
      files.WriteItem("DBServer\\!GateList.ini", "GateDBPort0", std::to_string(i),
                      files.ReadItem("Config.ini", "RunGate", Numbered("DBPort", i), fallback));
    }
  }
  // Two lines: the loopback address, then the public address from the page.
  files.WriteFile("DBServer\\!addrtable.txt", std::string(kLoopback) + "\r\n" + p.IP.text);
  std::string serverInfo = kLoopback;
  for (int i = 1; i <= gates; ++i)
    serverInfo += " " + p.IP.text + " " + files.ReadItem("Config.ini", "RunGate", Numbered("GatePort", i), "");
  files.WriteFile("DBServer\\!serverinfo.txt", serverInfo);

  // All three character keys are inverted from 角色限制: a checked box writes "0".
  for (const char* key : {"CanCreateHuman", "CanDeleteHuman", "CanGetBackDeleteHuman"}) put("Setup", key, Off(p.角色限制));
  put("Setup", "ForbidNumberName", On(p.严格账密名));
  put("Setup", "ForbidLetterName", On(p.严格账密名));
  // DenyChrName takes the opposite value of the two Forbid keys above it for the same box.
  put("Setup", "DenyChrName", Off(p.严格账密名));
}

// Non-GEE families get only the five base keys.
void WriteLoginGate(const EngineConfigPage& p, int family, ServerFiles& files) {
  const FileWriter put(files, "LoginGate\\Config.ini");
  put("LoginGate", "Title", p.区名.text);
  put("LoginGate", "ServerAddr", kLoopback);
  put("LoginGate", "ServerPort", p.登录服务器连接端口.text);
  put("LoginGate", "GateAddr", kAnyAddress);
  put("LoginGate", "GatePort", p.登录网关端口1.text);
  if (family != kGee) return;
  // GEE's two-slot layout: Count is the number of checked login gates (0 to 2), and both slots
  // point at the same login-server connection port.
  put("LoginGate", "Count", Sum(p.登录网关1, p.登录网关2));
  put("LoginGate", "GatePort1", p.登录网关端口1.text);
  put("LoginGate", "GatePort2", p.登录网关端口2.text);
  put("LoginGate", "ServerAddr1", kLoopback);
  put("LoginGate", "ServerAddr2", kLoopback);
  put("LoginGate", "ServerPort1", p.登录服务器连接端口.text);
  put("LoginGate", "ServerPort2", p.登录服务器连接端口.text);
}

void WriteLoginServer(const EngineConfigPage& p, int family, ServerFiles& files) {
  const FileWriter put(files, "LoginSrv\\Logsrv.ini");
  put("Server", "ServerName", p.区名.text);
  put("Server", "ServerAddr", kLoopback);
  put("Server", "GateAddr", kLoopback);
  put("Server", "GatePort", p.登录服务器连接端口.text);
  put("Server", "ServerPort", p.登录服务器通讯端口.text);
  put("Server", "DynamicIPMode", On(p.动态IP));
  // A single line: zone name, "Title1", loopback twice, then the public address and the first
  // selection gate's port joined by ":".
  files.WriteFile("LoginSrv\\!addrtable.txt",
                  p.区名.text + " Title1 127.0.0.1 127.0.0.1 " + p.IP.text + ":" + p.角色网关端口1.text);
  files.WriteFile("LoginSrv\\!UserLimit.txt", p.区名.text + " " + p.区名.text + " 10000");
  files.WriteFile("LoginSrv\\!serveraddr.txt", std::string(kLoopback) + "\r\n" + p.IP.text);

  const bool gee = family == kGee;
  // 注册限制 is inverted. GEE writes it as EnableMakingID, the other families as TestServer.
  if (family == kNewGom) put("Server", "WebPort", p.登录服务器WEB端口.text);
  if (gee) {
    put("Server", "ControlPort", "0");
    put("Server", "ControlPassword", "");
    put("Server", "EnableMakingID", Off(p.注册限制));
  } else {
    put("Server", "TestServer", Off(p.注册限制));
  }
  for (const char* key : {"GetbackPassword", "UnLockAccount", "UnLockAccountTime"}) put("Server", key, Off(p.注册限制));
  // The strictness box 严格账密名 sets twelve keys for GEE and three keys for the other families, all
  // with the box's direct sense.
  if (gee) {
    for (const char* key : {"GetbackPasswordCheckAll", "DisableIDSamePassword", "DisableQuizSameAnswer",
                            "DisableIDSameL2Password", "sIdentDisableL2SamePassword", "EnabledL2Password",
                            "ChangedMACCheckL2", "ChangedIPCheckL2", "AlwaysCheckL2", "DisablePasswordSameChr",
                            "DisablePasswordAllNum", "DisablePasswordAllLetter"})
      put("Server", key, On(p.严格账密名));
  } else {
    for (const char* key : {"UnSameAccountAndPassword", "UnSameQuiz", "UnSimplePassword"})
      put("Server", key, On(p.严格账密名));
  }
}

// The log server's file has no family-specific keys.
void WriteLogServer(const EngineConfigPage& p, ServerFiles& files) {
  const FileWriter put(files, "LogServer\\LogData.ini");
  put("Setup", "ServerName", p.区名.text);
  put("Setup", "Port", p.日志服务器端口.text);
  put("Setup", "LogUseTcpSocket", On(p.日志服务器_TCP));
}

// Every address the engine dials is the loopback address. Each port is the same box text the
// console wrote for that server, so both sides agree.
void WriteGameEngine(const EngineConfigPage& p, int family, ServerFiles& files) {
  const FileWriter put(files, "Mir200\\!setup.txt");
  put("Server", "ServerName", p.区名.text);
  put("Server", "DBAddr", kLoopback);
  put("Server", "DBPort", p.数据库服务器通讯端口.text);
  put("Server", "IDSAddr", kLoopback);
  put("Server", "IDSPort", p.登录服务器通讯端口.text);
  put("Server", "MsgSrvAddr", kLoopback);
  put("Server", "MsgSrvPort", p.游戏引擎服务器通讯端口.text);
  put("Server", "GateAddr", kLoopback);
  put("Server", "GatePort", p.游戏引擎服务器连接端口.text);
  put("Server", "LogServerAddr", kLoopback);
  put("Server", "LogServerPort", p.日志服务器端口.text);
  put("Setup", "LogUseTcpSocket", On(p.日志服务器_TCP));
  // These three plain files are replaced whole on every write.
  files.WriteFile("Mir200\\!runaddr.txt", kLoopback);
  files.WriteFile("Mir200\\!servertable.txt", kLoopback);
  files.WriteFile("Mir200\\!abuse.txt", "GM");
  if (family == kNewGom) {
    put("WebService", "WebPort", p.游戏引擎服务器WEB端口.text);
    put("WebService", "LoginSrvWebPort", p.登录服务器WEB端口.text);
  }
}

void WriteGameGate(const EngineConfigPage& p, int family, ServerFiles& files) {
  const FileWriter put(files, "RunGate\\Config.ini");
  put("GameGate", "Title", p.区名.text);
  put("GameGate", "ServerAddr", kLoopback);
  put("GameGate", "ServerPort", p.游戏引擎服务器连接端口.text);
  put("GameGate", "GateAddr", kAnyAddress);
  // Only game gate 1's port goes into the gate's own file.
  put("GameGate", "GatePort", p.游戏网关端口[0].text);
  files.WriteFile("RunGate\\!addrtable.txt", kLoopback);
  if (family == kGee) put("GameGate", "DBPort", p.游戏网关连接[0].text);
}

void WriteSelectionGate(const EngineConfigPage& p, int family, ServerFiles& files) {
  const FileWriter put(files, "SelGate\\Config.ini");
  put("SelGate", "Title", p.区名.text);
  put("SelGate", "ServerAddr", kLoopback);
  // The selection gate dials the database server's connection port, the same value written as
  // DBServer's GatePort.
  put("SelGate", "ServerPort", p.数据库服务器连接端口.text);
  put("SelGate", "GateAddr", kAnyAddress);
  put("SelGate", "GatePort", p.角色网关端口1.text);
  if (family == kGee) {
    put("SelGates_iocp", "Count", Sum(p.角色网关1, p.角色网关2));
    put("SelGates_iocp", "GatePort1", p.角色网关端口1.text);
    put("SelGates_iocp", "ServerPort1", p.数据库服务器连接端口.text);
  }
  if (family == kOldGom && p.手机网关.checked) {
    // The mobile gate uses game gate 8's port.
    const FileWriter mobile(files, "SelGate\\XConfig.ini");
    mobile("SelGate", "ServerPort", p.数据库服务器连接端口.text);
    mobile("SelGate", "ServerAddr", kLoopback);
    mobile("SelGate", "RungateAddr", kLoopback);
    // XConfig is written only for 老GOM with the mobile box checked; otherwise an existing XConfig
    // is left untouched.
    mobile("SelGate", "count", "1");
    mobile("SelGate", "Rungate1", p.游戏网关端口[7].text);
  }
}

void WriteClientOptions(const EngineConfigPage& p, int family, ServerFiles& files) {
  const bool gee = family == kGee;
  // GEE keeps the client password in RunGate\Config.ini under GameGate; the other families use
  // RunGate\RunGate.ini under RunGate.
  const FileWriter password(files, gee ? "RunGate\\Config.ini" : "RunGate\\RunGate.ini");
  const char* section = gee ? "GameGate" : "RunGate";
  password(section, "CheckClientPassword", On(p.登录密码开关));
  password(section, "ClientPassWord", p.登录密码.text);
  // With 无限刀 unchecked, nothing is written, so values an earlier run left in the setup file stay
  // in place.
  if (!p.无限刀.checked) return;
  const FileWriter setup(files, "Mir200\\!Setup.txt");
  // GEE names the attack-frame key HitFrameTime; the other families name it AttackFrameTime.
  setup("Setup", gee ? "HitFrameTime" : "AttackFrameTime", "1");
  setup("Setup", "HitIntervalTime", "1");
}

}  // namespace

// The console must be written first, because WriteDatabaseServer reads Config.ini's RunGate items.
void WriteServerConfiguration(const EngineConfigPage& page, int family, ServerFiles& files) {
  WriteConsole(page, family, files);
  WriteDatabaseServer(page, family, files);
  WriteLoginGate(page, family, files);
  WriteLoginServer(page, family, files);
  WriteLogServer(page, files);
  WriteGameEngine(page, family, files);
  WriteGameGate(page, family, files);
  WriteSelectionGate(page, family, files);
  WriteClientOptions(page, family, files);
}

WriteReport WriteConfiguration(EnginePage& page, const EngineContext&, UiPort& ui) {
  const std::string& root = page.当前选择目录;
  // With no root selected, the result is an empty report and no notice is shown.
  if (root.empty()) return {};
  InstallationFiles files(root);
  WriteServerConfiguration(page.配置, page.选择夹, files);
  // The first Flush puts every configuration file on disk before WriteBackupSettings runs, as that
  // function requires.
  files.Flush();
  WriteBackupSettings(page, files);
  // The second Flush applies the backup writes, so the report and notice below include them.
  files.Flush();
  WriteReport report{files.Written(), files.Failed(), files.Replacements()};
  // "完成" is shown only when no file failed; otherwise the notice names the failed files.
  ui.ShowNotice(report.failed.empty() ? "完成" : WriteFailureNotice(report.failed));
  return report;
}

}  // namespace qx
