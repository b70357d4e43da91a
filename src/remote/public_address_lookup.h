#pragma once
// LookUpPublicAddress: one of the eight public address services asked for this machine's
// public IPv4 address. Each service's base address comes from the settings (section
// "远程"); its path, extra header and the rule that finds the address in its answer are
// fixed. An answer counts only when, trimmed, it is a dotted IPv4 address.
#include <string>
#include <string_view>

#include "remote/remote_settings.h"

namespace qx {

class StopToken;

// The address service answered (0-7), trimmed and checked; empty text when the service
// failed, gave nothing or gave something that is no address.
std::string LookUpPublicAddress(int service, const RemoteSettings& settings, const StopToken* stop = nullptr);

// The text a service's rule takes from its decoded answer (before trimming): 1, 3, 4 and
// 7 between markers, 2 the whole text, 5 after the last "IP:", 6 before the first line
// feed. Service 0 answers through its frame: see FrameAddress.
std::string AddressInAnswer(int service, std::string_view text);

// Service 0's frame: the src of its first <iframe src="...">, with "http:" put in front
// when it does not begin with "http"; empty when there is none.
std::string FrameAddress(std::string_view page);

// Four decimal parts of 1-3 digits, each at most 255.
bool IsDottedIpv4(std::string_view text);

}  // namespace qx
