#include "remote/notice_grammar.h"

#include "common/regex/regex_matcher.h"
#include "common/text/text_between.h"

namespace qx {
namespace {

constexpr std::string_view kFilePattern = R"(-文件-【(\S+)】-【(\S+)】-更新-【(\S+)】-【(\S+)】-)";
constexpr std::string_view kAdPattern = R"(-标题-(\S+)-(\S+)-链接-)";

std::string Field(std::string_view section, std::string_view name) {
  const std::string open = "-" + std::string(name) + "-【";
  const std::string close = "】-" + std::string(name) + "-";
  return TextBetween(section, open, close);
}

void ReadFiles(std::string_view section, std::vector<NoticeFile>& files) {
  RegexMatcher matcher;
  if (!matcher.Run(kFilePattern, section)) return;
  files.reserve(static_cast<std::size_t>(matcher.MatchCount()));
  for (int match = 1; match <= matcher.MatchCount(); ++match)
    files.push_back({matcher.GroupText(match, 1), matcher.GroupText(match, 2), matcher.GroupText(match, 3),
                     matcher.GroupText(match, 4)});
}

void ReadAds(std::string_view section, std::vector<NoticeAd>& ads) {
  RegexMatcher matcher;
  if (!matcher.Run(kAdPattern, section)) return;
  ads.reserve(static_cast<std::size_t>(matcher.MatchCount()));
  for (int match = 1; match <= matcher.MatchCount(); ++match)
    ads.push_back({matcher.GroupText(match, 1), matcher.GroupText(match, 2)});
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
  for (const std::string* field : {&record.version, &record.onlineAddress, &record.feedbackAddress, &record.cloudLink,
                                   &record.updateLink, &record.forcedVersion, &record.updateLog})
    if (field->empty()) return false;

  ReadFiles(fileSection, record.files);
  ReadAds(adSection, record.ads);
  return true;
}

}  // namespace qx
