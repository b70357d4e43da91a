/*
 * Reads the server's configuration items into the engine page's configuration state.
 * ReadVersionInformation takes the two files from VersionInformationFiles: the console file at
 * root Config.ini and the gate file under RunGate. Item keys and the window-embedding switch
 * differ by engine family (选择夹). ToggleDynamicIp and the reader share ShowAddressMode, which keeps
 * the IP box in step with the dynamic-IP check.
 */
#include "engine/version_info.h"

#include "common/profile/profile_file.h"
#include "common/ui/number_text.h"
#include "engine/engine_context.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"
#include "engine/port_plan.h"

namespace qx {
namespace {

constexpr const char* kLoopback = "127.0.0.1";

// One file's items into the page's controls.
class ItemReader {
 public:
  explicit ItemReader(std::string path) : path_(std::move(path)) {}
  void Box(TextBox& box, const char* section, const std::string& key) const {
    // A missing item leaves the box empty.
    box.text = ReadItem(path_, section, key, "");
  }
  void Check(CheckBox& check, const char* section, const char* key) const {
    // A missing item reads as 0 and leaves the box unchecked, while an item of 1 checks it.
    check.checked = ParseLeadingInt(ReadItem(path_, section, key, "0")) != 0;
  }

 private:
  std::string path_;
};

void ShowAddressMode(EngineConfigPage& page) {
  // With dynamic IP on, the box shows the loopback address and is disabled; with it off, the box
  // keeps its text and is enabled.
  if (page.动态IP.checked) page.IP.text = kLoopback;
  page.IP.enabled = !page.动态IP.checked;
}

}  // namespace

void ReadVersionInformation(EnginePage& page, const EngineContext&, UiPort&) {
  const std::string& root = page.当前选择目录;
  // With no server chosen, nothing is read and the page is left as it was.
  if (root.empty()) return;
  EngineConfigPage& p = page.配置;
  const int family = page.选择夹;
  const std::vector<std::string> files = VersionInformationFiles(root, family);
  const ItemReader console(files[0]);
  console.Box(p.区名, "GameConf", "GameName");
  console.Check(p.动态IP, "GameConf", "DynamicIPMode");
  console.Box(p.IP, "GameConf", "ExtIPaddr");
  ShowAddressMode(p);
  if (family == kOldGom) {
    // The writer stores the inverse for this family (HideWnd = not 收纳窗口), so the box
    // reads the inverse back; a missing item leaves it unchecked.
    const std::string hideWnd = ReadItem(files[0], "GameConf", "HideWnd", "");
    p.收纳窗口.checked = !hideWnd.empty() && ParseLeadingInt(hideWnd) == 0;
  } else if (family == kGee) {
    console.Check(p.收纳窗口, "GameConf", "EmbeddedWindow");
  } else if (family == kNewGom) {
    console.Check(p.收纳窗口, "GameConf", "WindowEmbedding");
  }
  console.Check(p.登录网关1, "LoginGate", "GetStart");
  console.Check(p.登录网关2, "LoginGate", "GetStart1");
  console.Box(p.登录网关端口1, "LoginGate", "GatePort");
  console.Box(p.登录网关端口2, "LoginGate", "GatePort1");
  console.Check(p.角色网关1, "SelGate", "GetStart");
  console.Check(p.角色网关2, "SelGate", "GetStart1");
  console.Box(p.角色网关端口1, "SelGate", "GatePort");
  console.Box(p.角色网关端口2, "SelGate", "GatePort1");
  console.Box(p.游戏网关数量, "RunGate", "Count");
  ClampGateCount(p);
  for (std::size_t i = 0; i < p.游戏网关端口.size(); ++i)
    console.Box(p.游戏网关端口[i], "RunGate", "GatePort" + std::to_string(i + 1));
  // The old GOM family reads no DBPort items, so its connection boxes keep their previous text.
  if (family != kOldGom)
    for (std::size_t i = 0; i < p.游戏网关连接.size(); ++i)
      console.Box(p.游戏网关连接[i], "RunGate", "DBPort" + std::to_string(i + 1));
  console.Box(p.登录服务器连接端口, "LoginServer", "GatePort");
  console.Box(p.登录服务器通讯端口, "LoginServer", "ServerPort");
  console.Box(p.数据库服务器连接端口, "DBServer", "GatePort");
  console.Box(p.数据库服务器通讯端口, "DBServer", "ServerPort");
  console.Box(p.游戏引擎服务器连接端口, "M2Server", "GatePort");
  console.Box(p.游戏引擎服务器通讯端口, "M2Server", "MsgSrvPort");
  console.Check(p.日志服务器, "LogServer", "GetStart");
  console.Box(p.日志服务器端口, "LogServer", "Port");
  const ItemReader gate(files[1]);
  // GEE keeps the client password in the GameGate section of its RunGate\Config.ini; the other
  // families use RunGate in RunGate.ini.
  const char* gateSection = family == kGee ? "GameGate" : "RunGate";
  gate.Check(p.登录密码开关, gateSection, "CheckClientPassword");
  gate.Box(p.登录密码, gateSection, "ClientPassWord");
  // The web ports come from the console file again, not from the gate file.
  console.Box(p.游戏引擎服务器WEB端口, "WebService", "WebPort");
  console.Box(p.登录服务器WEB端口, "WebService", "LoginSrvWebPort");
}

std::vector<std::string> VersionInformationFiles(const std::string& serverRoot, int family) {
  return {serverRoot + "Config.ini", serverRoot + (family == kGee ? "RunGate\\Config.ini" : "RunGate\\RunGate.ini")};
}

void ToggleDynamicIp(EnginePage& page, const EngineContext& context, UiPort&) {
  EngineConfigPage& p = page.配置;
  // When dynamic IP is off, the box gets the machine's local IP from the context; when it is on,
  // ShowAddressMode puts in the loopback address.
  if (!p.动态IP.checked) p.IP.text = context.localIp;
  ShowAddressMode(p);
}

}  // namespace qx
