/*
 * Tests Md5Context, an MD5 digest fed in pieces: bytes go in through Add in any number of calls,
 * and Finish returns the 16-byte digest once, after which the context is no longer ready and
 * refuses input.
 */
#include "common/digest/md5_context.h"

#include <gtest/gtest.h>

#include <string>

namespace qx {
namespace {

// Writes each byte as two lowercase hex digits, high nibble first, so digests compare directly
// with the vectors.
std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : bytes) (hex += kDigits[byte >> 4]) += kDigits[byte & 0xF];
  return hex;
}

// Part of the test suite of RFC 1321.
const std::pair<std::string, std::string> kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5Context, TheDigestIsTheSameWhereverTheBytesAreSplit) {
  for (const auto& [message, digest] : kRfc1321) {
    // The split runs from 0 to the full length, so an empty first Add and an empty second Add are
    // both covered.
    for (std::size_t split = 0; split <= message.size(); ++split) {
      SCOPED_TRACE(message + " split at " + std::to_string(split));
      Md5Context context;
      ASSERT_TRUE(context.IsReady());
      EXPECT_TRUE(context.Add(message.data(), split));
      EXPECT_TRUE(context.Add(message.data() + split, message.size() - split));
      EXPECT_EQ(Hex(context.Finish()), digest);
    }
  }
}

TEST(Md5Context, AFinishedDigestTakesNoMoreBytes) {
  Md5Context context;
  ASSERT_TRUE(context.Add("abc", 3));
  EXPECT_EQ(context.Finish().size(), 16u);
  EXPECT_FALSE(context.IsReady());
  EXPECT_FALSE(context.Add("d", 1));
  EXPECT_EQ(context.Finish(), "");
}

}  // namespace
}  // namespace qx
