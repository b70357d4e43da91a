#pragma once
// MicroClientRegistry: the tool's list of micro-client folders, ToolDir\QX微端列表.txt
// (GBK, one folder per line, CR LF between lines, none after the last), and the list
// 超列_微端列表 built from it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "microclient/micro_context.h"
#include "microclient/micro_page.h"

namespace qx {

class UiPort;

inline constexpr std::string_view kRegistryFileName = "QX微端列表.txt";
inline constexpr std::string_view kChooseMicroFolderTitle = "请选择需要添加的微端程序目录";
// A folder whose name GBK cannot hold would be stored as "?" and name no folder.
inline constexpr std::string_view kFolderNotInGbk = "目录名含有GBK无法保存的字符，未添加：";

// ToolDir + "\QX微端列表.txt".
std::string RegistryPath(const std::string& toolDir);

struct RegistryLine {
  std::string bytes;   // the line as the file holds it
  std::string folder;  // decoded (GBK, or UTF-8 when the line is) with a trailing "\"; empty
                       // when the line names no existing folder
};

// Every line of the registry file (a missing file has none), each resolved.
std::vector<RegistryLine> ReadRegistryLines(const std::string& toolDir);

// Writes the lines (UTF-8 text, or bytes kept as read) as the whole registry file: GBK,
// joined with CR LF. False when the file could not be written (the old one stays).
bool WriteRegistryFile(const std::string& toolDir, const std::vector<std::string>& gbkLines);
// The GBK bytes of a folder as the file holds it.
std::string RegistryBytesOf(const std::string& folder);

// The command line's rule for lines it cannot resolve: they stay byte for byte.
// KeptRegistryLines: the file after rows were added or removed, where rows are what is
// left of the resolved lines, in their order, followed by rows added: each resolved line
// still among the rows is written as its row's column 0, a removed one is left out, every
// other line is kept where it was, and the added rows come last.
std::vector<std::string> KeptRegistryLines(const std::vector<RegistryLine>& lines,
                                           const std::vector<MicroClientRow>& rows);
// SortedRegistryLines: the sorted folders first, then the unresolved lines in file order.
std::vector<std::string> SortedRegistryLines(const std::vector<RegistryLine>& lines,
                                             const std::vector<std::string>& sortedFolders);
// One row per resolved line, read without filling the panel, events processed after each
// row. Stops early when cancelled() answers true (checked after each row): false then.
bool RowsOfRegistryLines(MicroPage& page, const MicroContext& context, UiPort& ui,
                         const std::vector<RegistryLine>& lines, const std::function<bool()>& cancelled = {});

// LoadRegistry: every row removed, the process cache refreshed once, then the rows of the
// file's resolved lines as RowsOfRegistryLines reads them; false when cancelled, the list
// holding only the rows read so far.
bool LoadRegistry(MicroPage& page, const MicroContext& context, UiPort& ui,
                  const std::function<bool()>& cancelled = {});

// SaveRegistry: column 0 of every row, top to bottom, as the whole file. A failed write is
// told ("以下文件无法写入：…"); false then.
bool SaveRegistry(const MicroPage& page, const MicroContext& context, UiPort& ui);

// AddMicroClient: an existing folder gets a new last row (no duplicate check), selected,
// read with filling the panel and shown as CurrentMicroClient, then SaveRegistry. A folder
// whose name GBK cannot hold is refused with a message naming it; anything else is
// ignored (false).
bool AddMicroClient(MicroPage& page, const MicroContext& context, UiPort& ui, const std::string& folder);

// 打开: the folder chooser "请选择需要添加的微端程序目录", then AddMicroClient.
void AddChosenMicroClient(MicroPage& page, const MicroContext& context, UiPort& ui);

// The process cache refreshed when the context has the system's services.
void RefreshMicroProcesses(const MicroContext& context);

}  // namespace qx
