/*
 * Checks Md5OfBytes and Md5OfFile against RFC 1321 vectors, with the file named both by drive path
 * and by host path. It also covers a file of 2 MiB plus 7 bytes. Paths that are not readable
 * regular files give empty text.
 */
#include "common/digest/md5.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// The test suite of RFC 1321.
const std::pair<const char*, const char*> kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5, Rfc1321VectorsAsBytesAndAsFiles) {
  test::TempDrive drive;
  for (const auto& [message, digest] : kRfc1321) {
    SCOPED_TRACE(message);
    EXPECT_EQ(Md5OfBytes(message), digest);
    drive.Write("下载/v.txt", message);
    // The drive path spells the name in a different letter case from the file written, so the
    // lookup has to match names without case.
    EXPECT_EQ(Md5OfFile("D:\\下载\\V.TXT"), digest);
    EXPECT_EQ(Md5OfFile(drive / "下载/v.txt"), digest) << "host path";
  }
}

TEST(Md5, AFileLongerThanOneBlockGivesTheDigestOfAllItsBytes) {
  test::TempDrive drive;
  std::string bytes((1 << 20) * 2 + 7, '\0');
  // Each byte mixes its index with its 4096-byte page, so a chunk read out of place or skipped
  // changes the digest.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + i / 4096);
  drive.Write("big.bin", bytes);
  EXPECT_EQ(Md5OfFile("D:\\big.bin"), Md5OfBytes(bytes));
  // Dropping the last byte must change the digest, so the final 7 bytes past the 2 MiB are shown
  // to count.
  EXPECT_NE(Md5OfBytes(bytes), Md5OfBytes(bytes.substr(0, bytes.size() - 1)));
}

TEST(Md5, WhatIsNotAReadableFileGivesEmptyText) {
  test::TempDrive drive;
  fs::create_directory(drive / "folder");
  ASSERT_EQ(::mkfifo((drive / "pipe").c_str(), 0644), 0);
  fs::create_symlink(drive / "gone", drive / "dangling");
  // A folder, a FIFO, a missing file, a dangling link, an unmapped drive letter and an empty path
  // each give empty text.
  for (const char* path : {"D:\\folder", "D:\\pipe", "D:\\missing.bin", "D:\\dangling", "Q:\\unmapped.bin", ""})
    EXPECT_EQ(Md5OfFile(path), "") << path;
}

}  // namespace
}  // namespace qx
