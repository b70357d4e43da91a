/*
 * Orders the micro-client list's folders, saves that order as the registry file and reloads the
 * list from it. SortedFolders builds an index permutation over the rows. It stable-sorts that
 * permutation by list-port number or by a GBK-encoded text key, so rows with equal keys keep their
 * list order. SortMicroClients turns each sorted folder into registry bytes, writes the file and
 * only then calls LoadRegistry.
 */
#include "microclient/micro_sort.h"

#include <algorithm>
#include <numeric>

#include "common/text/gbk.h"
#include "common/ui/number_text.h"
#include "common/ui/ui_port.h"
#include "engine/version_paths.h"
#include "microclient/micro_registry.h"

namespace qx {

std::optional<MicroSort> MicroSortNamed(std::string_view name) {
  // Parallel to kSortItems by index, and the index is cast to MicroSort, so both arrays must keep
  // the enum's order.
  static constexpr std::string_view kShortNames[] = {"目录", "类型", "客户端", "端口升序", "端口降序"};
  for (std::size_t i = 0; i < std::size(kSortItems); ++i)
    if (name == kSortItems[i] || name == kShortNames[i]) return static_cast<MicroSort>(i);
  return std::nullopt;
}

std::vector<std::string> SortedFolders(const std::vector<MicroClientRow>& rows, MicroSort sort) {
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  // Each row's port is parsed once into a vector indexed like rows, so the comparator only looks
  // values up.
  if (sort == MicroSort::kListPortUp || sort == MicroSort::kListPortDown) {
    std::vector<int> ports;
    for (const MicroClientRow& row : rows) ports.push_back(ParseLeadingInt(row.cells[kListPortColumn]));
    const bool up = sort == MicroSort::kListPortUp;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return up ? ports[a] < ports[b] : ports[a] > ports[b]; });
  } else {
    std::vector<std::string> keys;  // GBK bytes: the order the file's text sorts in
    for (const MicroClientRow& row : rows) {
      const std::string& folder = row.cells[kFolderColumn];
      if (sort == MicroSort::kFolder)
        keys.push_back(Utf8ToGbk(folder));
      else
        keys.push_back(Utf8ToGbk("排序【" + row.cells[sort == MicroSort::kKind ? kKindColumn : kClientColumn] +
                                 "】排序" + folder));
    }
    // std::string compares its bytes as unsigned char, as a byte-wise comparison does.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  }
  std::vector<std::string> folders;
  for (std::size_t index : order) folders.push_back(rows[index].cells[kFolderColumn]);
  return folders;
}

bool SortMicroClients(MicroPage& page, const MicroContext& context, UiPort& ui, MicroSort sort,
                      const std::function<bool()>& cancelled) {
  if (page.微端列表.empty()) return true;
  std::vector<std::string> lines;
  for (const std::string& folder : SortedFolders(page.微端列表, sort)) lines.push_back(RegistryBytesOf(folder));
  // A failed write is shown and returns true without reloading, so the list keeps its earlier
  // order.
  if (!WriteRegistryFile(context.toolDir, lines)) {
    ui.MessageBox(WriteFailureNotice({RegistryPath(context.toolDir)}), std::string(kMicroWindowTitle));
    return true;
  }
  // The result of LoadRegistry, including a cancel, is passed through.
  return LoadRegistry(page, context, ui, cancelled);
}

}  // namespace qx
