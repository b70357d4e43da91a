/*
 * Cuts a notice's text into its three marked sections and fills the update fields from marker
 * pairs built for each field name. It passes the other two sections to the line finders and writes
 * into the caller's record, so RemoteNotice can parse into a copy of its current one.
 */
#include "remote/notice_grammar.h"

#include "common/text/text_between.h"
#include "remote/notice_lines.h"

namespace qx {
namespace {

// For "版本号" the markers are "-版本号-【" and "】-版本号-", so "-版本号-【12】-版本号-" gives "12".
std::string Field(std::string_view section, std::string_view name) {
  const std::string open = "-" + std::string(name) + "-【";
  const std::string close = "】-" + std::string(name) + "-";
  return TextBetween(section, open, close);
}

}  // namespace

bool ParseNotice(std::string_view noteText, NoticeRecord& record) {
  record.noteText = std::string(noteText);
  record.files.clear();
  record.ads.clear();
  const std::string update = TextBetween(noteText, "-更新开始-", "-更新结束-");
  const std::string fileSection = TextBetween(noteText, "-文件开始-", "-文件结束-");
  const std::string adSection = TextBetween(noteText, "-广告开始-", "-广告结束-");
  if (update.empty() && fileSection.empty() && adSection.empty()) return false;

  record.version = Field(update, "版本号");
  record.onlineAddress = Field(update, "在线接口");
  record.feedbackAddress = Field(update, "反馈接口");
  record.cloudLink = Field(update, "网盘");
  record.updateLink = Field(update, "自动");
  record.forcedVersion = Field(update, "强制更新版本");
  record.updateLog = TextBetween(update, "-日志-", "-日志-");
  record.updateDigest = Field(update, "自动MD5");
  // updateDigest is not checked, so a note without a digest still reads; any other empty field
  // returns before the lists are read, and they stay empty.
  for (const std::string* field : {&record.version, &record.onlineAddress, &record.feedbackAddress, &record.cloudLink,
                                   &record.updateLink, &record.forcedVersion, &record.updateLog})
    if (field->empty()) return false;

  record.files = FindFileLines(fileSection);
  record.ads = FindAdLines(adSection);
  return true;
}

}  // namespace qx
