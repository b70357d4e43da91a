#pragma once
// The in-use port list of the port checks: every local port of a TCP or UDP row of the
// "netstat -ano" output, each preceded by CR LF, and CR LF at the end, so a port P is in
// use when "\r\n" + P + "\r\n" occurs in the list.
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// Every match of \s+(?:TCP|UDP)\s+\S+\:(\d+)\s+[^\r\n]* in the output is replaced by CR LF
// and the captured port, and CR LF is appended.
std::string InUsePortList(std::string_view netstatOutput);

// The distinct ports of such a list, ascending.
std::vector<int> PortsOfList(std::string_view inUseList);

}  // namespace qx
