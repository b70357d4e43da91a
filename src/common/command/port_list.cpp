/*
 * Reduces "netstat -ano" text to the in-use port list with one global PCRE2 substitution, and
 * PortsOfList reads the ports back out of such a list. The pattern is compiled once and shared.
 * When it cannot be compiled, or the substitution fails, the input itself is returned with CR LF
 * appended.
 */
#include "common/command/port_list.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <memory>

namespace qx {
namespace {

// The row's rest stops before its CR: with ".*" the CR of the last row stayed behind its
// port ("\r\n5353\n\r\n"), so the last port of the table was never found in use.
constexpr std::string_view kPortRow = R"(\s+(?:TCP|UDP)\s+\S+\:(\d+)\s+[^\r\n]*)";
constexpr std::string_view kReplacement = "\r\n$1";

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};

const pcre2_code* PortRowPattern() {
  // Compiled on first use; the pointer is null when compilation fails.
  static const std::unique_ptr<pcre2_code, CodeDeleter> code = [] {
    int error = 0;
    PCRE2_SIZE offset = 0;
    return std::unique_ptr<pcre2_code, CodeDeleter>(pcre2_compile(
        reinterpret_cast<PCRE2_SPTR>(kPortRow.data()), kPortRow.size(), 0, &error, &offset, nullptr));
  }();
  return code.get();
}

}  // namespace

std::string InUsePortList(std::string_view netstatOutput) {
  const pcre2_code* code = PortRowPattern();
  // A match is at least eight characters longer than its digits, and its replacement is two, so
  // the output never grows; the first attempt fits.
  std::string out(netstatOutput.size() + 64, '\0');
  for (int attempt = 0; code && attempt < 2; ++attempt) {
    PCRE2_SIZE length = out.size();
    // \S+\: backtracks to the last colon, so "[::1]:135" still captures 135.
    const int rc = pcre2_substitute(code, reinterpret_cast<PCRE2_SPTR>(netstatOutput.data()), netstatOutput.size(), 0,
                                    PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, nullptr, nullptr,
                                    reinterpret_cast<PCRE2_SPTR>(kReplacement.data()), kReplacement.size(),
                                    reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
    if (rc >= 0) {
      out.resize(length);
      return out + "\r\n";
    }
    if (rc != PCRE2_ERROR_NOMEMORY) break;
    // With OVERFLOW_LENGTH, a NOMEMORY result sets length to the size needed, so the second
    // attempt fits.
    out.assign(length, '\0');  // the length needed
  }
  return std::string(netstatOutput) + "\r\n";
}

std::vector<int> PortsOfList(std::string_view inUseList) {
  std::vector<int> ports;
  std::size_t pos = 0;
  // The search resumes right after the leading CR LF, so the CR LF that ends one port is found
  // again as the start of the next.
  while ((pos = inUseList.find("\r\n", pos)) != std::string_view::npos) {
    pos += 2;
    std::size_t end = pos;
    long value = 0;
    // At most six digits: in "\r\n1234567\r\n" the seventh digit is not CR LF, so the line is
    // skipped, while "\r\n135\r\n" gives 135.
    while (end < inUseList.size() && end - pos < 6 && inUseList[end] >= '0' && inUseList[end] <= '9')
      value = value * 10 + (inUseList[end++] - '0');
    if (end > pos && inUseList.substr(end, 2) == "\r\n" && value <= 65535)
      ports.push_back(static_cast<int>(value));
  }
  std::sort(ports.begin(), ports.end());
  ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
  return ports;
}

}  // namespace qx
