/*
 * Reads and rewrites the BLUE kind's config.json. ReadBlueConfig parses the file and extracts
 * data_dir and port. WriteBlueConfig loads the object through ReadObject, renames the three
 * resource folders with UpperCaseFolder and points their members at them with SetString. It then
 * writes the result as GBK through JsonTextToGbk.
 */
#include "microclient/blue_config.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "common/files/file_ops.h"
#include "common/filesys/folder_ops.h"
#include "common/filesys/path_names.h"
#include "common/json/json_document.h"
#include "common/json/json_reader.h"
#include "common/json/json_writer.h"
#include "common/json/script_formatter.h"
#include "common/paths/host_path.h"
#include "common/text/gbk.h"
#include "common/text/text_file.h"
#include "common/text/text_no_case.h"
#include "microclient/micro_page.h"

namespace qx {
namespace {

// The three resource folders, as the engine expects their names, and their members.
struct ResourceFolder {
  // lower is the spelling renamed from, upper the name used on disk and in the member, and member
  // the JSON key.
  std::string_view lower, upper, member;
};
constexpr ResourceFolder kResourceFolders[] = {
    {"data", "DATA", "data_dir"},
    {"wav", "WAV", "wav_dir"},
    {"map", "MAP", "map_dir"},
};

std::optional<JsonValue> ReadObject(const std::string& file) {
  std::string bytes;
  if (!ReadBytesChecked(file, bytes)) return std::nullopt;
  std::optional<JsonValue> json = ReadJson(DecodeTextBytes(bytes));
  // A readable, valid JSON file that holds an array or a scalar counts as unreadable too.
  if (!json || json->kind != JsonValue::Kind::kObject) return std::nullopt;
  return json;
}

void SetString(JsonValue& object, std::string_view name, std::string text) {
  if (JsonValue* member = object.Member(name)) {
    *member = JsonValue::String(std::move(text));
    return;
  }
  // An existing member is overwritten where it stands, and an absent one is appended, so member
  // order is kept.
  object.members.push_back({std::string(name), JsonValue::String(std::move(text))});
}

// base\lower renamed to base\UPPER when only another spelling exists.
void UpperCaseFolder(const std::string& base, const ResourceFolder& folder) {
  const std::string from = ResolveHostPath(base + std::string(folder.lower));
  const std::string to = ResolveHostPath(base) + "/" + std::string(folder.upper);
  // An empty resolution, a path already equal to the upper spelling, or an entry that is not a
  // folder leaves things as they are; a failed rename is ignored.
  if (from.empty() || from == to || !IsFolder(from)) return;
  std::rename(from.c_str(), to.c_str());
}

void AppendUtf16Escape(std::string& out, std::uint32_t unit) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  // Writes four lower-case hex digits, highest first: 0xD83D gives d83d.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

// JSON text in GBK; a character GBK has no code for becomes its \u escape (it can only
// stand inside a string), so its value survives the code page.
std::string JsonTextToGbk(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    std::uint32_t ch = 0;
    const std::size_t length = DecodeUtf8Char(text, at, ch);
    if (length == 0) {
      // A byte that starts no valid UTF-8 character becomes '?', and the scan moves on by one
      // byte.
      out += '?';
      ++at;
      continue;
    }
    const int code = ch < 0x80 ? static_cast<int>(ch) : GbkCodeOf(ch);
    if (code < 0) {
      if (ch >= 0x10000) {
        // Outside the BMP a character becomes a surrogate pair: U+1F600 leaves 0xF600, giving
        // 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
        AppendUtf16Escape(out, 0xD800 + ((ch - 0x10000) >> 10));
        AppendUtf16Escape(out, 0xDC00 + ((ch - 0x10000) & 0x3FF));
      } else {
        AppendUtf16Escape(out, ch);
      }
    } else if (code < 0x100) {
      out += static_cast<char>(code);
    } else {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    }
    at += length;
  }
  return out;
}

}  // namespace

std::pair<std::string, std::string> ReadBlueConfig(const std::string& file) {
  std::pair<std::string, std::string> result{std::string(kReadFailure), std::string(kReadFailure)};
  std::string bytes;
  JsonDocument document;
  if (!ReadBytesChecked(file, bytes) || !document.Parse(DecodeTextBytes(bytes)) ||
      document.Root().kind != JsonValue::Kind::kObject)
    return result;
  if (document.Root().Member("data_dir")) {
    result.first = ReplaceAll(ReplaceAll(document.GetText("data_dir"), "/", "\\"), "\\DATA\\", "");
  }
  if (document.Root().Member("port")) result.second = document.GetText("port");
  return result;
}

std::optional<std::string> BlueBaseFolder(const std::string& clientFolder, const std::string& patchFolder) {
  if (!IsDrivePath(clientFolder) || HasDotDotComponent(clientFolder)) return std::nullopt;
  if (patchFolder.find(':') != std::string::npos || HasDotDotComponent(patchFolder)) return std::nullopt;
  return clientFolder + patchFolder;
}

BlueWrite WriteBlueConfig(const std::string& file, const std::string& baseFolder,
                          const std::optional<std::string>& port) {
  std::optional<JsonValue> json = ReadObject(file);
  if (!json) return BlueWrite::kUnreadable;
  const std::string base = WithTrailingBackslash(baseFolder);
  for (const ResourceFolder& folder : kResourceFolders) {
    // The rename comes first, so data_dir names the folder by the spelling it has on disk
    // afterwards.
    UpperCaseFolder(base, folder);
    // With base D:\m\patch\, data_dir becomes D:/m/patch/DATA/.
    SetString(*json, folder.member, ReplaceAll(base + std::string(folder.upper) + "/", "\\", "/"));
  }
  if (port) SetString(*json, "port", *port);
  // A failed write gives kFailed even after folders were already renamed.
  return WriteBytes(file, JsonTextToGbk(FormatScript(WriteJson(*json)))) ? BlueWrite::kWritten : BlueWrite::kFailed;
}

}  // namespace qx
