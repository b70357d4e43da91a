#pragma once
// An open file of the host system, closed when it goes out of scope. The system's own
// handle stays inside the platform layer; failures answer false or -1 and leave errno
// set (ENOSPC for a full disk), so callers can say why.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qx {

class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(std::intptr_t native) : native_(native) {}
  ~FileHandle() { Close(); }
  FileHandle(FileHandle&& other) noexcept : native_(other.native_) { other.native_ = kNone; }
  FileHandle& operator=(FileHandle&& other) noexcept {
    if (this != &other) {
      Close();
      native_ = other.native_;
      other.native_ = kNone;
    }
    return *this;
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool IsOpen() const { return native_ != kNone; }
  // The descriptor or handle, for the platform layer only.
  std::intptr_t Native() const { return native_; }

  // Up to size bytes from the current position; 0 at the end, -1 on an error.
  std::int64_t Read(void* buffer, std::size_t size);
  // Up to size bytes, short only at the end of the file; -1 on an error.
  std::int64_t ReadFull(void* buffer, std::size_t size);
  // All the bytes at the current position.
  bool WriteAll(std::string_view bytes);
  // All the bytes at offset; the position is not used, so threads may write at once.
  bool WriteAt(std::string_view bytes, std::int64_t offset);
  // length bytes of source from offset, written at this file's position; the position of
  // source is not used. The system copies them file to file where it can, without passing
  // them through this process; else they are read and written in blocks. False when source
  // ends first or a call fails.
  bool CopyFrom(const FileHandle& source, std::int64_t offset, std::int64_t length);
  // The file's size, -1 when it cannot be told.
  std::int64_t Size() const;
  // The written bytes reach the disk.
  bool Flush();
  // Closes the file; false when the close reports an error (or nothing was open).
  bool Close();

 private:
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t native_ = kNone;
};

}  // namespace qx
