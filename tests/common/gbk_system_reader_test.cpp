/*
 * Checks that SystemGbkReader turns a lead and trail byte pair into the character code listed
 * beside it, and gives 0 when the pair's trail byte lies outside GBK.
 */
#include "common/text/gbk_system_reader.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(SystemGbkReader, ReadsTheCodesBothSystemsMap) {
  struct Code {
    unsigned lead, trail;
    std::uint32_t ch;
  };
  const Code kCodes[] = {
      {0xB0, 0xA1, 0x554A}, {0xA1, 0xA1, 0x3000}, {0x81, 0x40, 0x4E02}, {0xD6, 0xD0, 0x4E2D}, {0xFE, 0x4F, 0xFA29}};
  SystemGbkReader reader;
  for (const Code& code : kCodes)
    EXPECT_EQ(reader.Read(code.lead, code.trail), code.ch) << std::hex << code.lead << code.trail;
}

TEST(SystemGbkReader, ACodeWithATrailByteOutsideTheCodePageIsNoCharacter) {
  SystemGbkReader reader;
  // 0x7F is skipped inside the trail range, and 0x30 lies below its start at 0x40.
  EXPECT_EQ(reader.Read(0x81, 0x7F), 0u);
  EXPECT_EQ(reader.Read(0xB0, 0x30), 0u);
}

}  // namespace
}  // namespace qx
