/*
 * Converts the micro-client panel and its multi-machine layout to and from JSON. Text and check
 * controls go through the shared ControlsToJson and ControlsFromJson helpers via the Controls
 * list. The layout table has neither shape, so it is appended on output and removed from the
 * object before the helpers see it on input. Reading a file decodes it, parses it and prefixes
 * usage errors with the file name.
 */
#include "cli/micro_page_json.h"

#include "cli/engine_page_json.h"
#include "common/files/file_ops.h"
#include "common/json/json_reader.h"
#include "common/json/json_writer.h"
#include "common/text/text_file.h"

namespace qx::cli {
namespace {

constexpr const char* kKindControl = "微端配置_微端类型";

// The entries point into page and are rebuilt on each call. The two layout entries have no text
// pointer, only a check.
std::vector<JsonControl> Controls(MicroPage& page) {
  MicroConfigPanel& p = page.配置;
  return {{"微端配置_微端目录", &p.微端目录.text},
          {kKindControl, &p.微端类型.text},
          {"微端配置_微端密码", &p.微端密码.text},
          {"微端配置_客户端文件夹", &p.客户端文件夹.text},
          {"微端配置_补丁文件夹", &p.补丁文件夹.text},
          {"微端配置_IP", &p.IP.text},
          {"微端配置_服务器端口", &p.服务器端口.text},
          {"微端配置_微端端口", &p.微端端口.text},
          {"微端配置_列表端口", &p.列表端口.text},
          {"微端配置_网关文本", &p.网关文本.text},
          {"微端_多机_做网关", nullptr, &page.多机.做网关.checked},
          {"微端_多机_做程序", nullptr, &page.多机.做程序.checked}};
}

// The rows of the layout table; false when the value is not rows of four texts.
bool LayoutRows(const JsonValue& value, std::vector<LayoutRow>& rows) {
  // Rows are collected in a local vector and moved in only when all of them are valid, so a bad
  // table leaves the page's rows untouched.
  if (value.kind != JsonValue::Kind::kArray) return false;
  std::vector<LayoutRow> read;
  for (const JsonValue& row : value.items) {
    if (row.kind != JsonValue::Kind::kArray || row.items.size() != 4) return false;
    LayoutRow& cells = read.emplace_back();
    for (std::size_t i = 0; i < 4; ++i)
      if (!BoxText(row.items[i], cells[i])) return false;
  }
  rows = std::move(read);
  return true;
}

// Joins messages with "; ": for example, "a" then "b" gives "a; b".
void AddError(std::string& error, const std::string& more) { error += (error.empty() ? "" : "; ") + more; }

}  // namespace

JsonValue MicroPageToJson(MicroPage& page) {
  JsonValue object = ControlsToJson(Controls(page));
  JsonValue rows;
  rows.kind = JsonValue::Kind::kArray;
  for (const LayoutRow& row : page.多机.树形框) rows.items.push_back(JsonStrings({row.begin(), row.end()}));
  object.members.push_back({kLayoutTreeControl, std::move(rows)});
  return object;
}

MicroPageError MicroPageFromJson(std::string_view text, MicroPage& page, bool kindFromFolder) {
  std::optional<JsonValue> json = ReadJson(text);
  if (!json || json->kind != JsonValue::Kind::kObject) return {"a page is a JSON object of control names", 2};
  // The table is no text or check: it is taken out here, the rest read as every page is.
  std::string error;
  auto& members = json->members;
  // Every member with the table's name is consumed and erased, so ControlsFromJson never sees it
  // as an unknown control. With duplicates, each valid one is applied in turn and the last one
  // wins.
  for (auto it = members.begin(); it != members.end();) {
    if (it->name != kLayoutTreeControl) {
      ++it;
      continue;
    }
    if (!LayoutRows(it->value, page.多机.树形框)) AddError(error, it->name + " (rows of four texts)");
    it = members.erase(it);
  }
  // The folder's kind is saved before the fill, so a different kind in the file can be reported
  // and then put back.
  const std::string kind = page.配置.微端类型.text;
  // The remaining object is written back to text because ControlsFromJson takes text, not a parsed
  // value.
  if (const std::string controls = ControlsFromJson(WriteJson(*json), Controls(page)); !controls.empty())
    AddError(error, controls);
  if (kindFromFolder && page.配置.微端类型.text != kind) {
    AddError(error,
             std::string(kKindControl) + " is " + page.配置.微端类型.text + ", but the folder is of kind " + kind);
    page.配置.微端类型.text = kind;
  }
  return {error, error.empty() ? 0 : 2};
}

MicroPageError ReadMicroPageFile(const std::string& file, MicroPage& page, bool kindFromFolder) {
  std::string bytes;
  if (const ReadResult read = ReadFileBytes(file, bytes); read != ReadResult::kRead)
    return {ReadFailureText(read, file), 1};
  MicroPageError error = MicroPageFromJson(DecodeTextBytes(bytes), page, kindFromFolder);
  // Only usage errors get the file-name prefix here; a read failure returns earlier with the text
  // from ReadFailureText.
  if (error.exitCode != 0) error.message = file + ": " + error.message;
  return error;
}

}  // namespace qx::cli
