#include "remote/notice_lines.h"

#include <functional>
#include <optional>
#include <string>

#include "common/regex/utf8_scan.h"

namespace qx {
namespace {

constexpr std::string_view kFileOpen = "-文件-【";
constexpr std::string_view kNext = "】-【";
constexpr std::string_view kUpdate = "】-更新-【";
constexpr std::string_view kFileClose = "】-";
constexpr std::string_view kAdOpen = "-标题-";
constexpr std::string_view kAdLink = "-链接-";

constexpr std::size_t kNone = std::string_view::npos;

// What \s matches in the patterns' dialect: the script engine's white space and line ends.
bool IsBlank(char32_t c) {
  return c == '\t' || c == '\n' || c == 0x0B || c == '\f' || c == '\r' || c == ' ' || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 ||
         c == 0xFEFF;
}

// Calls each with every run of non-blank characters of text, in order. A byte that is not
// part of a well-formed UTF-8 character matches nothing, so it ends a run as a blank does.
void ForEachRun(std::string_view text, const std::function<void(std::string_view)>& each) {
  std::size_t start = 0, pos = 0;
  while (pos < text.size()) {
    const utf8::Decoded decoded = utf8::DecodeAt(text, pos);
    if (!decoded.valid || IsBlank(decoded.code)) {
      if (pos > start) each(text.substr(start, pos - start));
      start = pos + decoded.length;
    }
    pos += decoded.length;
  }
  if (pos > start) each(text.substr(start, pos - start));
}

// The last occurrence of marker that leaves at least one character between its end and
// limit (a group may not be empty); kNone when there is none.
std::size_t LastBefore(std::string_view run, std::string_view marker, std::size_t limit) {
  if (limit == kNone || limit <= marker.size()) return kNone;
  return run.rfind(marker, limit - marker.size() - 1);
}

std::string Between(std::string_view run, std::size_t begin, std::size_t end) {
  return std::string(run.substr(begin, end - begin));
}

// Within one run, greedy groups put each closing marker at its last occurrence that still
// leaves room for the rest; the leftmost opening marker is the only one that can match
// (a later one only shortens the first group). So a run holds at most one match.
std::optional<NoticeFile> FileIn(std::string_view run) {
  const std::size_t open = run.find(kFileOpen);
  if (open == kNone) return std::nullopt;
  const std::size_t first = open + kFileOpen.size();
  const std::size_t end4 = run.rfind(kFileClose);
  const std::size_t end3 = LastBefore(run, kNext, end4);
  const std::size_t end2 = LastBefore(run, kUpdate, end3);
  const std::size_t end1 = LastBefore(run, kNext, end2);
  if (end1 == kNone || end1 <= first) return std::nullopt;
  return NoticeFile{Between(run, first, end1), Between(run, end1 + kNext.size(), end2),
                    Between(run, end2 + kUpdate.size(), end3), Between(run, end3 + kNext.size(), end4)};
}

std::optional<NoticeAd> AdIn(std::string_view run) {
  const std::size_t open = run.find(kAdOpen);
  if (open == kNone) return std::nullopt;
  const std::size_t first = open + kAdOpen.size();
  const std::size_t link = run.rfind(kAdLink);
  const std::size_t dash = LastBefore(run, "-", link);
  if (dash == kNone || dash <= first) return std::nullopt;
  return NoticeAd{Between(run, first, dash), Between(run, dash + 1, link)};
}

}  // namespace

std::vector<NoticeFile> FindFileLines(std::string_view section) {
  std::vector<NoticeFile> files;
  ForEachRun(section, [&](std::string_view run) {
    if (std::optional<NoticeFile> file = FileIn(run)) files.push_back(std::move(*file));
  });
  return files;
}

std::vector<NoticeAd> FindAdLines(std::string_view section) {
  std::vector<NoticeAd> ads;
  ForEachRun(section, [&](std::string_view run) {
    if (std::optional<NoticeAd> ad = AdIn(run)) ads.push_back(std::move(*ad));
  });
  return ads;
}

}  // namespace qx
