#include "common/files/file_view.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files/file_replacement.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

TEST(FileView, ReadsWhatReadFileBytesReadsAndRefusesWhatItRefuses) {
  test::TempDrive drive;
  const std::string bytes = Pattern(300000);
  drive.Write("a.bin", bytes);
  drive.Write("empty.bin", "");
  ASSERT_EQ(::mkfifo((drive / "pipe").c_str(), 0644), 0);
  FileView view;
  ASSERT_EQ(view.Open("D:\\a.bin"), ReadResult::kRead);
  EXPECT_EQ(view.Bytes(), bytes);
  EXPECT_EQ(view.Open(drive / "empty.bin"), ReadResult::kRead);
  EXPECT_EQ(view.Bytes(), "");
  EXPECT_EQ(view.Open("D:\\a.bin", 299999), ReadResult::kTooLarge);
  EXPECT_EQ(view.Bytes(), "");
  EXPECT_EQ(view.Open("D:\\pipe"), ReadResult::kUnreadable);  // never waited on
  EXPECT_EQ(view.Open("D:\\missing.bin"), ReadResult::kUnreadable);
  EXPECT_EQ(view.Open("D:\\"), ReadResult::kUnreadable);
}

TEST(FileView, TellsWherePiecesOfItsBytesLie) {
  test::TempDrive drive;
  drive.Write("a.bin", "0123456789");
  FileView view;
  ASSERT_EQ(view.Open("D:\\a.bin"), ReadResult::kRead);
  const std::string_view bytes = view.Bytes();
  EXPECT_EQ(view.OffsetOf(bytes), 0);
  EXPECT_EQ(view.OffsetOf(bytes.substr(3, 4)), 3);
  EXPECT_EQ(view.OffsetOf(bytes.substr(10)), 10);  // the empty piece at the end
  const std::string copy(bytes);
  EXPECT_EQ(view.OffsetOf(copy), -1);                                   // the same bytes elsewhere in memory
  EXPECT_EQ(view.OffsetOf(std::string_view(bytes.data() + 8, 4)), -1);  // past the end
}

// Pieces of the view are copied from its file, other blocks written as they are; the copy
// is the same inside one file system and across two (where the system copies nothing file
// to file and the bytes pass through a buffer).
TEST(FileView, WritesItsPiecesFromItsFileAndNewBlocksFromMemory) {
  const std::string bytes = Pattern((std::size_t{3} << 20) + 123);
  test::TempDrive drive;
  std::vector<std::string> sources = {drive / "source.bin"};
  const std::filesystem::path shm = "/dev/shm";
  if (std::filesystem::is_directory(shm)) sources.push_back((shm / ("qx-view-" + std::to_string(::getpid()))).string());
  for (const std::string& source : sources) {
    {
      FILE* out = std::fopen(source.c_str(), "wb");
      ASSERT_NE(out, nullptr);
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fclose(out);
    }
    FileView view;
    ASSERT_EQ(view.Open(source), ReadResult::kRead);
    const std::string_view all = view.Bytes();
    const std::vector<std::string_view> blocks = {"head", all.substr(5, 2 << 20),    "", all.substr(0, 1),
                                                  "tail", all.substr(all.size() - 7)};
    ASSERT_TRUE(WriteBytes("D:\\out.bin", blocks, view)) << source;
    std::string expected;
    for (std::string_view block : blocks) expected += block;
    EXPECT_EQ(drive.Read("out.bin"), expected) << source;
    std::filesystem::remove(source);
  }
}

TEST(FileView, ACopyFromASourceThatEndsFirstFails) {
  test::TempDrive drive;
  drive.Write("short.bin", "abc");
  FileView view;
  ASSERT_EQ(view.Open("D:\\short.bin"), ReadResult::kRead);
  FileReplacement out;
  ASSERT_TRUE(out.Begin("D:\\out.bin"));
  EXPECT_TRUE(out.File().CopyFrom(view.File(), 1, 2));
  EXPECT_FALSE(out.File().CopyFrom(view.File(), 1, 5));
  EXPECT_FALSE(FileHandle().CopyFrom(view.File(), 0, 1));  // nothing open to write to
}

}  // namespace
}  // namespace qx
