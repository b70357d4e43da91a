// The order in which a replacement reaches the disk, seen through fsync and rename: this
// test program's own definitions stand in front of the C library's and record each call.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/files/file_ops.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string>* recorded = nullptr;  // calls are recorded while a test points this at a list

std::string PathOf(int fd) {
  char path[4096];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto next = Next<int (*)(int)>("fsync");
  if (recorded) recorded->push_back("fsync " + PathOf(fd));
  return next(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static const auto next = Next<int (*)(const char*, const char*)>("rename");
  if (recorded) recorded->push_back(std::string("rename ") + from + " " + to);
  return next(from, to);
}

namespace qx {
namespace {

TEST(DurableWrite, TheNewBytesReachTheDiskBeforeTheRenameAndTheFolderAfterIt) {
  test::TempDrive drive;
  drive.Write("Mir/Config.ini", "old");
  const std::string folder = drive / "Mir", target = drive / "Mir/Config.ini";
  std::vector<std::string> calls;
  recorded = &calls;
  const bool written = WriteBytes("D:\\Mir\\Config.ini", "new");
  recorded = nullptr;
  ASSERT_TRUE(written);
  EXPECT_EQ(drive.Read("Mir/Config.ini"), "new");
  ASSERT_EQ(calls.size(), 3u) << testing::PrintToString(calls);
  const std::string temporaryPrefix = "fsync " + folder + "/.Config.ini.qx-";
  ASSERT_TRUE(calls[0].starts_with(temporaryPrefix)) << calls[0];
  const std::string temporary = calls[0].substr(6);
  EXPECT_EQ(calls[1], "rename " + temporary + " " + target);
  EXPECT_EQ(calls[2], "fsync " + folder);
}

}  // namespace
}  // namespace qx
