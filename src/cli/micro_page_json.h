#pragma once
// The micro-client panel as JSON for the command line: an object from control names
// (微端配置_IP) to texts, the two layout checks as true/false, and 微端_多机_树形框 as rows of
// four texts [IP, 程序, 连接, 关键字].
#include <string>
#include <string_view>

#include "common/json/json_value.h"
#include "microclient/micro_page.h"

namespace qx::cli {

inline constexpr const char* kLayoutTreeControl = "微端_多机_树形框";

// Every control of the panel and the layout, in the panel's order.
JsonValue MicroPageToJson(MicroPage& page);

// An error of a page file and the exit status it gives (1: the file cannot be read;
// 2: a usage error).
struct MicroPageError {
  std::string message;
  int exitCode = 0;
};

// Fills the page from JSON text; controls left out keep their state. Unknown controls and
// values of the wrong shape are usage errors, all named; with kindFromFolder, so is a
// 微端配置_微端类型 other than the page's own (the kind is the folder's, never the page's).
MicroPageError MicroPageFromJson(std::string_view text, MicroPage& page, bool kindFromFolder = true);

// Reads a page file (UTF-8 or GBK) into the page.
MicroPageError ReadMicroPageFile(const std::string& file, MicroPage& page, bool kindFromFolder = true);

}  // namespace qx::cli
