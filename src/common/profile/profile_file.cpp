/*
 * Read, write and delete entry points for profile files. They take UTF-8 arguments, convert them
 * to the file's encoding and refuse items that would change the line structure. ReadItem and
 * WriteItem scan the raw bytes once with LocateItem and splice the result. WriteItems, DeleteItem
 * and DeleteSection edit a ProfileDocument and write back its Bytes(). Every write loads the file
 * through LoadForUpdate first, so an existing file that cannot be read is left alone and a missing
 * file is treated as empty.
 */
#include "common/profile/profile_file.h"

#include <optional>

#include "common/files/file_ops.h"
#include "common/profile/item_locator.h"
#include "common/profile/profile_document.h"
#include "common/profile/profile_syntax.h"

namespace qx {
namespace {

using profile::LookupName;
using profile::ProfileEncoding;

// An item in the file's encoding, or nothing when it would change the file's structure:
// empty names, line breaks anywhere, "=" in a key, "]" in a section name.
struct EncodedItem {
  std::string section, key, value;
};

std::optional<EncodedItem> Encode(const ProfileEncoding& encoding, std::string_view section, std::string_view key,
                                  std::string_view value) {
  // Section and key are trimmed with LookupName before encoding; the value is encoded as given, so
  // its blanks stay.
  EncodedItem item{encoding.Encode(LookupName(section)), encoding.Encode(LookupName(key)), encoding.Encode(value)};
  const auto breaks = [](std::string_view text, std::string_view extra) {
    // For example the key "a=b" is refused, because the line "a=b=v" would read back with key "a".
    return text.find_first_of(std::string("\r\n") + std::string(extra)) != std::string_view::npos;
  };
  if (item.section.empty() || item.key.empty() || breaks(item.section, "]") || breaks(item.key, "=") ||
      breaks(item.value, ""))
    return std::nullopt;
  return item;
}

// Loads a file for an update: a missing file is an empty one; a file that exists but
// cannot be read is not touched. The path has its leading control characters skipped.
std::optional<std::string> LoadForUpdate(std::string_view rawPath, std::string& bytes) {
  const std::string path(LookupName(rawPath));
  // A failed read is accepted only when the file does not exist; the update then goes ahead as for
  // a new file.
  if (path.empty() || (!ReadBytesChecked(path, bytes) && FileExists(path))) return std::nullopt;
  return path;
}

template <typename Edit>
bool EditExisting(const std::string& rawPath, Edit edit) {
  std::string bytes;
  const auto path = LoadForUpdate(rawPath, bytes);
  if (!path) return false;
  // A missing file holds nothing to remove, so it counts as success and is not created.
  if (!FileExists(*path)) return true;  // nothing to remove
  ProfileDocument document(bytes);
  // When the edit finds nothing to remove, nothing is written and the file keeps its bytes.
  if (!edit(document)) return true;
  return WriteBytes(*path, document.Bytes());
}

}  // namespace

std::string ReadItem(const std::string& path, std::string_view section, std::string_view key,
                     std::string_view defaultValue) {
  const std::string_view file = LookupName(path);
  // Checked before any read, so an empty name gives empty text even when the file is missing.
  if (file.empty() || LookupName(section).empty() || LookupName(key).empty()) return {};
  std::string bytes;
  if (!ReadBytesChecked(std::string(file), bytes)) return std::string(defaultValue);
  const auto encoding = ProfileEncoding::Of(bytes);
  // The names are encoded and then folded, in the file's encoding, which is the form LocateItem
  // compares with the folded names it reads from the file.
  const auto location = profile::LocateItem(bytes, encoding, encoding.Fold(encoding.Encode(LookupName(section))),
                                            encoding.Fold(encoding.Encode(LookupName(key))));
  if (!location.keyFound) return std::string(defaultValue);
  // This is the item's line without its break; it is parsed again to find where the value starts.
  const std::string_view text(bytes.data() + location.lineStart, location.textEnd - location.lineStart);
  return encoding.Decode(profile::ItemValue(text, profile::ParseLine(text, encoding), encoding));
}

bool WriteItem(const std::string& path, std::string_view section, std::string_view key, std::string_view value) {
  std::string bytes;
  const auto file = LoadForUpdate(path, bytes);
  if (!file) return false;
  const auto encoding = ProfileEncoding::Of(bytes);
  const auto item = Encode(encoding, section, key, value);
  if (!item) return false;

  // One scan and a splice: the rest of the file is copied as it is.
  const auto location = profile::LocateItem(bytes, encoding, encoding.Fold(item->section), encoding.Fold(item->key));
  const std::string_view newline = profile::NewlineOf(bytes);
  const std::string_view all = bytes;
  if (location.keyFound)
    return WriteBytes(*file, {all.substr(0, location.valueStart), item->value, all.substr(location.textEnd)});
  const std::string line = item->key + "=" + item->value + std::string(newline);
  if (location.sectionFound)
    return WriteBytes(*file, {all.substr(0, location.appendAt), location.appendNeedsBreak ? newline : "", line,
                              all.substr(location.appendAt)});
  // With neither section nor key found, a new section goes at the end of the file. For example
  // "a=1" (no LF, so CR LF) becomes "a=1\r\n[s]\r\nk=v\r\n".
  const bool needsBreak = !bytes.empty() && bytes.back() != '\n';
  const std::string header = "[" + item->section + "]";
  return WriteBytes(*file, {all, needsBreak ? newline : "", header, newline, line});
}

bool WriteItems(const std::string& path, const std::vector<ProfileItem>& items) {
  std::string bytes;
  const auto file = LoadForUpdate(path, bytes);
  if (!file) return false;
  ProfileDocument document(bytes);
  std::vector<EncodedItem> encoded;
  encoded.reserve(items.size());
  for (const ProfileItem& item : items) {
    auto one = Encode(document.Encoding(), item.section, item.key, item.value);
    // Every item is encoded before any Set, so one refused item leaves the file unwritten.
    if (!one) return false;
    encoded.push_back(std::move(*one));
  }
  // The Sets run in order on one document, so a later item for the same key overwrites an earlier
  // one, just as calling WriteItem for each in turn would.
  for (const EncodedItem& item : encoded) document.Set(item.section, item.key, item.value);
  return WriteBytes(*file, document.Bytes());
}

bool DeleteItem(const std::string& path, std::string_view section, std::string_view key) {
  // Empty names are refused before the file is loaded.
  if (LookupName(section).empty() || LookupName(key).empty()) return false;
  return EditExisting(path, [&](ProfileDocument& document) {
    const auto& encoding = document.Encoding();
    return document.RemoveKey(encoding.Encode(LookupName(section)), encoding.Encode(LookupName(key)));
  });
}

bool DeleteSection(const std::string& path, std::string_view section) {
  if (LookupName(section).empty()) return false;
  return EditExisting(path, [&](ProfileDocument& document) {
    return document.RemoveSection(document.Encoding().Encode(LookupName(section)));
  });
}

}  // namespace qx
