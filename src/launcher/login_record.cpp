/*
 * Reads and writes the nine page fields of the new GOM launcher's LoginConfig.DB record, each at a
 * fixed offset and size. Text fields go through RecordText and PutRecordText, while flags and the
 * client count are single bytes read and written directly. Reading copes with a short record field
 * by field, and writing relies on the caller passing a record that holds every field.
 */
#include "launcher/login_record.h"

#include <algorithm>

#include "common/text/gbk.h"
#include "common/ui/number_text.h"
#include "launcher/launcher_page.h"

namespace qx {
namespace {

constexpr RecordField kPatchFolder{267, 40}, kLauncherName{50, 30}, kClientFolder{2711, 50}, kMicroClient{2762, 1},
    kLoginPassword{165, 50}, kMicroPassword{114, 50}, kClientCount{390, 1}, kLoadingText{339, 50},
    kDefaultResolution{411, 1};

bool RecordFlag(std::string_view record, RecordField field) {
  return field.offset < record.size() && record[field.offset] != 0;
}

}  // namespace

std::string RecordText(std::string_view record, RecordField field) {
  if (field.offset >= record.size()) return {};
  // The length byte counts only up to N - 1, and substr also stops at the record's end. E.g. a
  // byte of 60 in the 50-byte password field reads 49 bytes.
  const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(record[field.offset]), field.size - 1);
  return GbkToUtf8(record.substr(field.offset + 1, length));
}

void PutRecordText(std::string& record, RecordField field, std::string_view text) {
  const std::string gbk = Utf8ToGbk(text);
  // GbkPrefixLength keeps whole GBK characters, so a two-byte character that would cross N - 1 is
  // dropped entirely. The rest of the field is then zero-filled so no old bytes remain.
  const std::size_t length = GbkPrefixLength(gbk, field.size - 1);
  record[field.offset] = static_cast<char>(length);
  record.replace(field.offset + 1, length, gbk, 0, length);
  std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(field.offset + 1 + length), field.size - 1 - length, '\0');
}

unsigned char ClientCountByte(std::string_view text) {
  // E.g. 12 gives 8, and 0 gives 1.
  return static_cast<unsigned char>(std::clamp(ParseLeadingInt(text), 1, 8));
}

void ReadLoginRecord(std::string_view record, LauncherPage& page) {
  page.补丁目录.text = RecordText(record, kPatchFolder);
  page.登录器名.text = RecordText(record, kLauncherName);
  page.微端目录.text = RecordText(record, kClientFolder);
  page.微端开关.checked = RecordFlag(record, kMicroClient);
  page.登录密码.text = RecordText(record, kLoginPassword);
  page.微端密码.text = RecordText(record, kMicroPassword);
  // The count byte is shown as its decimal value; when it lies past the end, the box is emptied.
  page.多开数量.text = kClientCount.offset < record.size()
                           ? std::to_string(static_cast<unsigned char>(record[kClientCount.offset]))
                           : "";
  page.启动文字.text = RecordText(record, kLoadingText);
  page.默认分辨率.checked = RecordFlag(record, kDefaultResolution);
}

std::string WriteLoginRecord(std::string record, const LauncherPage& page) {
  PutRecordText(record, kPatchFolder, page.补丁目录.text);
  PutRecordText(record, kLauncherName, page.登录器名.text);
  PutRecordText(record, kClientFolder, page.微端目录.text);
  // Flags are written as 1 or 0, while reading treats any non-zero byte as set.
  record[kMicroClient.offset] = page.微端开关.checked ? 1 : 0;
  PutRecordText(record, kLoginPassword, page.登录密码.text);
  PutRecordText(record, kMicroPassword, page.微端密码.text);
  record[kClientCount.offset] = static_cast<char>(ClientCountByte(page.多开数量.text));
  PutRecordText(record, kLoadingText, page.启动文字.text);
  record[kDefaultResolution.offset] = page.默认分辨率.checked ? 1 : 0;
  return record;
}

}  // namespace qx
