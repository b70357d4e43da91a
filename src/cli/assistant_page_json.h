#pragma once
// The "预设内挂" page as JSON for the command line: the two checks as true/false and each
// check list as an object from labels to true/false, in list order:
// {"引擎_内挂_允许内挂":false,"引擎_内挂_仿及时雨":false,"引擎_内挂_内挂页面":{"基本":true,…},
//  "引擎_内挂_内挂控制":{…},"引擎_内挂_默认内挂":{…}}.
#include <string>
#include <string_view>

#include "common/json/json_value.h"
#include "engine/assistant/assistant_page.h"

namespace qx::cli {

JsonValue AssistantPageToJson(AssistantPage& page);
// Only the three lists.
JsonValue AssistantListsToJson(AssistantPage& page);

// Sets what the JSON names: the two checks (left out: unchecked, as the window starts)
// and the items of the lists by label (others keep their checks). An error message
// naming every unknown control or label, or empty text.
std::string AssistantPageFromJson(std::string_view text, AssistantPage& page);

// Reads a page file (UTF-8 or GBK); an error message, or empty text.
std::string ReadAssistantPageFile(const std::string& file, AssistantPage& page);

}  // namespace qx::cli
