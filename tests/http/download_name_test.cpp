/*
 * Covers the helpers a download uses to pick a local file name and to read partial-content
 * replies. DownloadFileName prefers the percent-decoded filename parameter of Content-Disposition.
 * Without one it uses the last URL path segment, dropping any query or fragment. It returns an
 * empty name whenever the result fails IsPlainFileName. ParseContentRange and AnnouncedTotalSize
 * read the byte span and total of a Content-Range header, with -1 standing for an unknown total.
 */
#include "common/http/download_name.h"

#include <gtest/gtest.h>

#include "common/filesys/path_names.h"

namespace qx {
namespace {

// Confinement is checked on the decoded name, so "%2F" turning into "/" or "%0A" into a line feed
// gives an empty name. A bare "inline" disposition with no filename falls back to the URL's last
// segment.
TEST(DownloadName, ComesFromTheDispositionOrTheUrlAndIsConfined) {
  const struct {
    std::string_view url, disposition, name;
  } cases[] = {
      {"http://h/files/engine.7z?token=1/2", "", "engine.7z"},
      {"http://h/a/b.zip#part", "", "b.zip"},
      {"http://h/a/", "", ""},
      {"http://h", "", ""},
      {"http://h/x", "attachment; filename=\"%E5%BC%95%E6%93%8E.zip\"", "引擎.zip"},
      {"http://h/x", "attachment; filename=plain.txt; size=3", "plain.txt"},
      {"http://h/x", "attachment; FILENAME=\"quoted;name.txt\"", "quoted;name.txt"},
      {"http://h/x", "attachment; filename=a%2fb.txt", "a%2fb.txt"},  // lower-case digits are not decoded
      {"http://h/x", "attachment; filename=..%2Fevil.txt", ""},
      {"http://h/x", "attachment; filename=a%2Fb.txt", ""},
      {"http://h/x", "attachment; filename=\"..\"", ""},
      {"http://h/x", "attachment; filename=C:evil.exe", ""},
      {"http://h/x", "attachment; filename=a%0Ab", ""},
      {"http://h/x", "inline", "x"},
      {"http://h/x", "attachment; filename=\"%D2%FD%C7%E6.txt\"", "引擎.txt"},  // GBK bytes read as GBK
      {"http://h/..%5C..%5Cx", "", ""},                                         // ".." is refused
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DownloadFileName(c.url, c.disposition), c.name) << c.url << " | " << c.disposition;
  }
}

TEST(DownloadName, PlainFileNames) {
  for (std::string_view name : {"a.txt", "引擎 v2.zip", ".hidden"}) EXPECT_TRUE(IsPlainFileName(name)) << name;
  // Refused: an empty name, any name containing "..", either slash, a colon, a tab or DEL, and
  // "|", "?" or "*". A leading dot alone is allowed.
  for (std::string_view name : {"", ".", "..", "a..b", "a/b", "a\\b", "D:x", "a\tb", "a\x7f", "a|b", "a?b", "a*b"})
    EXPECT_FALSE(IsPlainFileName(name)) << name;
}

// A range must have first no greater than last and last below the total. A total of "*" is
// accepted and reported as -1.
TEST(ContentRange, PartsAndTotal) {
  const auto range = ParseContentRange("bytes 1024-2047/4096");
  ASSERT_TRUE(range);
  EXPECT_EQ(range->first, 1024);
  EXPECT_EQ(range->last, 2047);
  EXPECT_EQ(range->total, 4096);
  EXPECT_EQ(ParseContentRange("bytes 0-0/*")->total, -1);
  for (std::string_view bad : {"", "bytes */10", "bytes 5-4/10", "bytes 0-10/10", "items 0-1/2", "bytes a-b/c"})
    EXPECT_FALSE(ParseContentRange(bad)) << bad;
  // AnnouncedTotalSize gives -1 when the total after "/" is missing, is "*", or has stray
  // characters after its digits.
  const struct {
    std::string_view header;
    std::int64_t total;
  } totals[] = {
      {"bytes 0-0/1048576", 1048576}, {"bytes 0-0/*", -1}, {"", -1}, {"bytes 0-0/", -1}, {"bytes 0-0/1x", -1}};
  for (const auto& c : totals) EXPECT_EQ(AnnouncedTotalSize(c.header), c.total) << c.header;
  // Only a "%" followed by two upper-case hex digits is decoded. "%4a", a lone "%2" and a trailing
  // "%" pass through unchanged.
  EXPECT_EQ(DecodePercentEscapes("%41%4a%4A%2%"), "A%4aJ%2%");
}

}  // namespace
}  // namespace qx
