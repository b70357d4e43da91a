/*
 * Runs the micro-client search over the list rows and builds the tip for each search type.
 * SearchMicroClients takes its type from kSearchTypes and strips a leading comparison sign for
 * port types. It then walks every row once, testing the type's column either as a number through
 * PortMatches or as contained text through CountOccurrences. Each hit is appended and handed to
 * onMatch straight away. SearchTip and SearchTypeOf index the same kSearchTypes table.
 */
#include "microclient/micro_search.h"

#include "common/process/running_processes.h"
#include "common/ui/number_text.h"

namespace qx {
namespace {

// Chosen from the keyword's first character; kEqual when there is no sign.
enum class Comparison { kEqual, kLess, kGreater };

// The cell goes through the same ParseLeadingInt as the keyword, so both sides compare as ints.
// kEqual leaves the switch and reaches the final equality.
bool PortMatches(std::string_view cell, Comparison comparison, int number) {
  const int port = ParseLeadingInt(cell);
  switch (comparison) {
    case Comparison::kLess:
      return port < number;
    case Comparison::kGreater:
      return port > number;
    case Comparison::kEqual:
      break;
  }
  return port == number;
}

}  // namespace

std::string SearchTip(int type) {
  // An out-of-range type gives an empty tip rather than indexing past the table.
  if (type < 0 || type >= static_cast<int>(kSearchTypes.size())) return {};
  const SearchType& t = kSearchTypes[static_cast<std::size_t>(type)];
  return std::string(t.port ? "开头可加><大于小于符号 搜索大于小于这个端口的" : "包含搜索内容的") + std::string(t.name);
}

int SearchTypeOf(std::string_view name) {
  for (std::size_t i = 0; i < kSearchTypes.size(); ++i)
    if (kSearchTypes[i].name == name) return static_cast<int>(i);
  return -1;
}

std::optional<std::vector<SearchResult>> SearchMicroClients(const std::vector<MicroClientRow>& rows, int type,
                                                            std::string_view keyword,
                                                            const std::function<void(const SearchResult&)>& onMatch) {
  if (type < 0 || type >= static_cast<int>(kSearchTypes.size())) return std::nullopt;
  const SearchType& searched = kSearchTypes[static_cast<std::size_t>(type)];
  Comparison comparison = Comparison::kEqual;
  // The sign is stripped only for port types; for a text type a leading "<" stays part of the text
  // looked for. Example: 列表端口 with ">7000" gives kGreater and keyword "7000".
  if (searched.port && !keyword.empty() && (keyword.front() == '<' || keyword.front() == '>')) {
    comparison = keyword.front() == '<' ? Comparison::kLess : Comparison::kGreater;
    keyword.remove_prefix(1);
  }
  // Checked after the sign is stripped, so a bare "<" or ">" also gives nullopt.
  if (keyword.empty() || keyword == kSearchPlaceholder) return std::nullopt;
  // Computed for text types too, but only PortMatches uses it.
  const int number = ParseLeadingInt(keyword);
  std::vector<SearchResult> results;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::string& cell = rows[row].cells[static_cast<std::size_t>(searched.column)];
    const bool matches = searched.port ? PortMatches(cell, comparison, number)
                                       : CountOccurrences(cell, keyword, false) > 0;
    if (!matches) continue;
    // row is the index into rows, so a result maps back to its list row.
    results.push_back({rows[row].cells[kFolderColumn], cell, static_cast<int>(row)});
    if (onMatch) onMatch(results.back());
  }
  return results;
}

}  // namespace qx
