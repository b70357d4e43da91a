#pragma once
// The "预设登录器" page as JSON for the command line: an object from control names
// (引擎_登录器_皮肤) to texts, checks as true/false, combo boxes by their text.
#include <string>
#include <string_view>

#include "common/json/json_value.h"
#include "launcher/launcher_page.h"

namespace qx::cli {

// Every control of the page, in the page's order.
JsonValue LauncherPageToJson(LauncherPage& page);

// Fills page from JSON text as PageFromJson does; a non-empty 多开数量 is kept within 1
// to 8 as the box keeps what is typed into it. An error message, or empty text.
std::string LauncherPageFromJson(std::string_view text, LauncherPage& page);

// Reads a page file (UTF-8 or GBK); an error message, or empty text.
std::string ReadLauncherPageFile(const std::string& file, LauncherPage& page);

// The combos' item lists: an object from control names to arrays of items.
JsonValue LauncherItemsToJson(LauncherPage& page);

}  // namespace qx::cli
