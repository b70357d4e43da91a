/*
 * Tests SameBytesAsSource, which compares one source file against many copies in a single call and
 * returns one flag per copy, in the same order. The cases flip single bytes at the edges of
 * 1<<17-byte blocks and change the length by one byte. They also cover a missing file, empty
 * files, a named pipe in either role, and a stop callback that ends the comparison early.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "sync/file_facts.h"

namespace qx {
namespace {

// Three blocks of the comparison and a bit: differences at a block's edge are met too.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  // With an odd multiplier, neighbouring bytes differ. The i/7 term keeps the pattern from
  // repeating every 256 bytes, so a misaligned read would not compare equal by chance.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
  return bytes;
}

std::string Flipped(std::string bytes, std::size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
  return bytes;
}

TEST(SameBytesAsSourceTest, EachCopyIsJudgedOnItsOwnInOnePass) {
  // 3 × 131072 + 1000 = 394216 bytes, which is three whole blocks plus a partial fourth.
  constexpr std::size_t kSize = (std::size_t{3} << 17) + 1000;
  const std::string source = Pattern(kSize);
  struct Copy {
    const char* name;
    std::string bytes;
    bool same;
  };
  const std::vector<Copy> table = {
      {"equal", source, true},
      {"last byte", Flipped(source, kSize - 1), false},
      {"first byte", Flipped(source, 0), false},
      {"first byte of the second block", Flipped(source, std::size_t{1} << 17), false},
      {"last byte of the first block", Flipped(source, (std::size_t{1} << 17) - 1), false},
      {"one byte short", source.substr(0, kSize - 1), false},
      {"one byte more", source + "x", false},
      {"equal again, after the others dropped out", source, true},
  };
  test::TempDir dir;
  dir.Write("source", source);
  std::vector<std::string> copies;
  for (const Copy& copy : table) {
    copies.push_back(dir / copy.name);
    dir.Write(copy.name, copy.bytes);
  }
  // The missing path is appended after the table rows, so its answer is the last element and is
  // checked separately.
  copies.push_back(dir / "missing");
  const std::vector<bool> same = SameBytesAsSource(dir / "source", copies);
  ASSERT_EQ(same.size(), copies.size());
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(same[i], table[i].same) << table[i].name;
  EXPECT_FALSE(same.back()) << "missing";
}

TEST(SameBytesAsSourceTest, EmptyFilesAreEqualAndNamedPipesAreNeverWaitedOn) {
  test::TempDir dir;
  dir.Write("empty", "");
  dir.Write("also empty", "");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
  // A pipe is reported unequal whether it is the copy or the source. The test would hang if the
  // pipe were opened and read like a file.
  EXPECT_EQ(SameBytesAsSource(dir / "empty", {dir / "also empty", dir / "pipe"}), (std::vector<bool>{true, false}));
  EXPECT_EQ(SameBytesAsSource(dir / "pipe", {dir / "empty"}), (std::vector<bool>{false}));
}

TEST(SameBytesAsSourceTest, AStopEndsTheComparisonWithNothingEqual) {
  test::TempDir dir;
  dir.Write("source", "bytes");
  dir.Write("copy", "bytes");
  // The third argument is polled for a stop. Because it answers true at once, every copy comes
  // back false even though the bytes match.
  EXPECT_EQ(SameBytesAsSource(dir / "source", {dir / "copy"}, [] { return true; }), (std::vector<bool>{false}));
}

}  // namespace
}  // namespace qx
