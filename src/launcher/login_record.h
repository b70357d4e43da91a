#pragma once
// LoginConfig.DB, the new GOM launcher's settings: a binary record of fixed fields.
// A text field of N bytes is a length byte n, n GBK bytes and N - 1 - n zeros; flags
// and the client count are one byte. Every other byte belongs to the launcher.
#include <cstddef>
#include <string>
#include <string_view>

namespace qx {

struct LauncherPage;

inline constexpr std::string_view kLoginRecordFile = "LoginConfig.DB";
// The end of the last field (ParamFolderName, 2865/21): a shorter record is not written.
inline constexpr std::size_t kLoginRecordSize = 2886;
inline constexpr std::string_view kLoginRecordIncompleteNotice = "LoginConfig.DB 缺失或不完整，未写入";
inline constexpr std::string_view kLoginRecordBusyNotice = "失败，新GOM配置文件被占用";

struct RecordField {
  std::size_t offset, size;
};
inline constexpr RecordField kParamFolderField{2865, 21};

// The text of a field: the length byte (at most N - 1), then as many of those bytes as
// the record holds, GBK decoded; empty when the field lies past the end.
std::string RecordText(std::string_view record, RecordField field);

// The field set to the text: GBK, cut at a character boundary to N - 1 bytes, zeros
// behind it. The record must hold the field.
void PutRecordText(std::string& record, RecordField field, std::string_view text);

// The client count's byte: the integer value of the text kept within 1 to 8.
unsigned char ClientCountByte(std::string_view text);

// The nine fields into the page, in the launcher's order: 补丁目录, 登录器名, 微端目录,
// 微端开关, 登录密码, 微端密码, 多开数量, 启动文字, 默认分辨率.
void ReadLoginRecord(std::string_view record, LauncherPage& page);

// The record with the nine fields of the page written in the same order; every other
// byte and the length unchanged. The record must be at least kLoginRecordSize long.
std::string WriteLoginRecord(std::string record, const LauncherPage& page);

}  // namespace qx
