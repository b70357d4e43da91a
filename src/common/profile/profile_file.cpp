#include "common/profile/profile_file.h"

#include "common/files/file_ops.h"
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
  // A scan rather than a ProfileDocument: one lookup needs no index.
  bool inSection = false, sectionSeen = false;
  for (std::size_t pos = 0; pos < bytes.size();) {
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    const std::string_view text(bytes.data() + pos, end - pos);
    pos = end + 1;
    const auto line = profile::ParseLine(text);
    if (line.kind == profile::LineKind::kSection) {
      if (sectionSeen) break;  // the first section of that name is the only one read
      inSection = !line.name.empty() && FoldGbkCase(line.name) == wantedSection;
      sectionSeen = inSection;
    } else if (inSection && line.kind == profile::LineKind::kItem && FoldGbkCase(line.name) == wantedKey) {
      return GbkToUtf8(profile::ItemValue(text, line));
    }
  }
  return std::string(defaultValue);
}

bool WriteItem(const std::string& path, std::string_view section, std::string_view key, std::string_view value) {
  return WriteItems(path, {ProfileItem{std::string(section), std::string(key), std::string(value)}});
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
