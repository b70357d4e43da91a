#pragma once
// The 排序 menu: the list's folders reordered by folder, kind, client folder or list port,
// written as the registry file, and the list rebuilt from it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "microclient/micro_context.h"
#include "microclient/micro_page.h"

namespace qx {

class UiPort;

enum class MicroSort { kFolder, kKind, kClient, kListPortUp, kListPortDown };

// The menu's items in order: "目录排序", "类型排序", "客户端排序", "列表端口：升序",
// "列表端口：降序".
inline constexpr std::string_view kSortItems[] = {"目录排序", "类型排序", "客户端排序", "列表端口：升序",
                                                  "列表端口：降序"};

// The sort of a menu item, or of its short name on the command line ("目录", "类型",
// "客户端", "端口升序", "端口降序"); nullopt for anything else.
std::optional<MicroSort> MicroSortNamed(std::string_view name);

// The rows' folders (column 0) in the sorted order. By folder, kind or client: the texts
// "排序【" + key + "】排序" + folder (the folder alone for 目录) compared by their GBK bytes
// (so a client folder that prefixes another sorts after it); by list port: the integer
// value of column 6 (0 for text that is not a number), ascending or descending. Every
// sort is stable.
std::vector<std::string> SortedFolders(const std::vector<MicroClientRow>& rows, MicroSort sort);

// The menu item chosen: with at least one row, the sorted folders become the whole
// registry file (a failed write is told, and the list stays), then LoadRegistry (cancelled
// as there). False when the list was not wholly rebuilt.
bool SortMicroClients(MicroPage& page, const MicroContext& context, UiPort& ui, MicroSort sort,
                      const std::function<bool()>& cancelled = {});

}  // namespace qx
