#pragma once
// The micro-client search (微端搜索): finds rows of 超列_微端列表 by folder, kind, client,
// patch folder or one of their three ports.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "microclient/micro_page.h"

namespace qx {

inline constexpr std::string_view kSearchWindowTitle = "微端搜索";
inline constexpr std::string_view kSearchPlaceholder = "搜索";

struct SearchType {
  std::string_view name;  // the item of 搜索类型 and the header of the searched column
  int column;             // of 超列_微端列表
  bool port;              // compared as a number, else contained as text
};

// The items of 搜索类型, "目录" first (the type a new window starts with).
inline constexpr std::array<SearchType, 7> kSearchTypes = {{{"目录", kFolderColumn, false},
                                                            {"类型", kKindColumn, false},
                                                            {"客户端", kClientColumn, false},
                                                            {"补丁", kPatchColumn, false},
                                                            {"列表端口", kListPortColumn, true},
                                                            {"微端端口", kMicroPortColumn, true},
                                                            {"服务端口", kServerPortColumn, true}}};

// The tip over 搜索关键字 for a type: "包含搜索内容的" + name for a text type,
// "开头可加><大于小于符号 搜索大于小于这个端口的" + name for a port type.
std::string SearchTip(int type);

// One row of 搜索结果列表: 目录 and 关键字 (the cell that matched), and the row it stands for.
struct SearchResult {
  std::string 目录, 关键字;
  int row = -1;
  bool operator==(const SearchResult&) const = default;
};

// The search of Enter in 搜索关键字, rows top to bottom. A text type matches a cell that
// contains the keyword, letter case ignored. A port type reads a leading "<" (less than)
// or ">" (greater than), else asks for equality; cell and keyword are whole numbers, text
// that is not a number counting as 0. nullopt when the keyword (after the sign) is
// "搜索" or empty: nothing happens. onMatch gets each match as it is found.
std::optional<std::vector<SearchResult>> SearchMicroClients(
    const std::vector<MicroClientRow>& rows, int type, std::string_view keyword,
    const std::function<void(const SearchResult&)>& onMatch = {});

// The type whose name is name; -1 when none.
int SearchTypeOf(std::string_view name);

}  // namespace qx
