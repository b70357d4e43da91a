#pragma once
// The tool's settings for what it asks of the network, section "远程" of ToolDir\QX.INI:
// the share link of the notice ("公告分享链接", empty: no notice is read), the scheme and
// host of the share endpoint ("公告接口") and the base addresses of the eight public
// address services ("地址服务0" to "地址服务7"; each service's path is appended).
#include <array>
#include <string>

namespace qx {

inline constexpr int kAddressServiceCount = 8;

struct RemoteSettings {
  std::string shareLink;
  std::string shareEndpoint;
  std::array<std::string, kAddressServiceCount> addressServices;
};

// The defaults of a missing item.
RemoteSettings DefaultRemoteSettings();

// The settings as QX.INI holds them, each missing item at its default.
RemoteSettings ReadRemoteSettings(const std::string& toolDir);

}  // namespace qx
