#include "common/profile/profile_file.h"

#include "common/files/file_ops.h"
#include "common/profile/item_locator.h"
#include "common/profile/profile_document.h"
#include "common/profile/profile_syntax.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

using profile::LookupName;

// A name that would change the file's structure if written: line breaks anywhere, "="
// in a key, "]" in a section name.
bool IsWritableName(std::string_view name, char forbidden) {
  return !name.empty() && name.find_first_of(std::string("\r\n") + forbidden) == std::string_view::npos;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Loads the file for an update: a missing file is an empty one; a file that exists but
// cannot be read is not touched.
bool LoadForUpdate(const std::string& path, std::string& bytes) {
  return ReadBytesChecked(path, bytes) || !FileExists(path);
}

template <typename Edit>
bool Update(const std::string& path, bool createMissing, Edit edit) {
  const std::string_view file = LookupName(path);
  if (file.empty()) return false;
  const std::string filePath(file);
  std::string bytes;
  if (!LoadForUpdate(filePath, bytes)) return false;
  if (!createMissing && !FileExists(filePath)) return true;
  ProfileDocument document(bytes);
  if (!edit(document)) return true;  // nothing to change
  return WriteBytes(filePath, document.Bytes());
}

}  // namespace

std::string ReadItem(const std::string& path, std::string_view section, std::string_view key,
                     std::string_view defaultValue) {
  const std::string_view file = LookupName(path);
  const std::string wantedSection = FoldGbkCase(Utf8ToGbk(LookupName(section)));
  const std::string wantedKey = FoldGbkCase(Utf8ToGbk(LookupName(key)));
  if (file.empty() || wantedSection.empty() || wantedKey.empty()) return {};

  std::string bytes;
  if (!ReadBytesChecked(std::string(file), bytes)) return std::string(defaultValue);
  const auto location = profile::LocateItem(bytes, wantedSection, wantedKey);
  if (!location.keyFound) return std::string(defaultValue);
  const std::string_view text(bytes.data() + location.lineStart, location.textEnd - location.lineStart);
  return GbkToUtf8(profile::ItemValue(text, profile::ParseLine(text)));
}

bool WriteItem(const std::string& path, std::string_view section, std::string_view key, std::string_view value) {
  const std::string gbkSection = Utf8ToGbk(LookupName(section)), gbkKey = Utf8ToGbk(LookupName(key));
  const std::string gbkValue = Utf8ToGbk(value);
  if (!IsWritableName(gbkSection, ']') || !IsWritableName(gbkKey, '=') || HasLineBreak(gbkValue)) return false;
  const std::string_view file = LookupName(path);
  if (file.empty()) return false;
  const std::string filePath(file);
  std::string bytes;
  if (!LoadForUpdate(filePath, bytes)) return false;

  // One scan and a splice: the rest of the file is copied as it is.
  const auto location = profile::LocateItem(bytes, FoldGbkCase(gbkSection), FoldGbkCase(gbkKey));
  const std::string_view newline = profile::NewlineOf(bytes);
  const std::string_view all = bytes;
  if (location.keyFound)
    return WriteBytes(filePath, {all.substr(0, location.valueStart), std::string_view(gbkValue),
                                 all.substr(location.textEnd)});
  const std::string line = gbkKey + "=" + gbkValue + std::string(newline);
  if (location.sectionFound)
    return WriteBytes(filePath, {all.substr(0, location.appendAt), location.appendNeedsBreak ? newline : "", std::string_view(line),
                                 all.substr(location.appendAt)});
  const bool needsBreak = !bytes.empty() && bytes.back() != '\n';
  const std::string header = "[" + gbkSection + "]";
  return WriteBytes(filePath, {all, needsBreak ? newline : "", std::string_view(header), newline, std::string_view(line)});
}

bool WriteItems(const std::string& path, const std::vector<ProfileItem>& items) {
  std::vector<ProfileItem> encoded;
  encoded.reserve(items.size());
  for (const ProfileItem& item : items) {
    ProfileItem gbk{Utf8ToGbk(LookupName(item.section)), Utf8ToGbk(LookupName(item.key)), Utf8ToGbk(item.value)};
    if (!IsWritableName(gbk.section, ']') || !IsWritableName(gbk.key, '=') || HasLineBreak(gbk.value)) return false;
    encoded.push_back(std::move(gbk));
  }
  return Update(path, true, [&](ProfileDocument& document) {
    for (const ProfileItem& item : encoded) document.Set(item.section, item.key, item.value);
    return true;
  });
}

bool DeleteItem(const std::string& path, std::string_view section, std::string_view key) {
  const std::string gbkSection = Utf8ToGbk(LookupName(section)), gbkKey = Utf8ToGbk(LookupName(key));
  if (gbkSection.empty() || gbkKey.empty()) return false;
  return Update(path, false, [&](ProfileDocument& document) { return document.RemoveKey(gbkSection, gbkKey); });
}

bool DeleteSection(const std::string& path, std::string_view section) {
  const std::string gbkSection = Utf8ToGbk(LookupName(section));
  if (gbkSection.empty()) return false;
  return Update(path, false, [&](ProfileDocument& document) { return document.RemoveSection(gbkSection); });
}

}  // namespace qx
