#pragma once
// A whole regular file's bytes for reading. Where the system can, the file is mapped
// instead of read (nothing is copied until a page is touched) and kept open, so parts of
// it can be copied file to file (FileHandle::CopyFrom) instead of being written from
// memory; else it is read into memory and closed. The bytes live as long as the view.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/files/file_handle.h"
#include "common/files/file_ops.h"

namespace qx {

class FileView {
 public:
  FileView() = default;
  ~FileView() { Unmap(); }
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;

  // Opens path (Windows-form or host) as ReadFileBytes does: only a regular file, without
  // blocking, kTooLarge beyond limit bytes. The view is empty unless kRead.
  ReadResult Open(const std::string& path, std::int64_t limit = kReadLimit);

  std::string_view Bytes() const { return {data_, size_}; }
  // The file the bytes are mapped from; not open when they were read into memory.
  const FileHandle& File() const { return file_; }
  // Where part lies in the file, when it is a piece of Bytes(); -1 when it is not.
  std::int64_t OffsetOf(std::string_view part) const;

 private:
  // The file mapped whole (size bytes, more than none); false when the system maps nothing.
  bool Map(std::int64_t size);
  void Unmap();

  FileHandle file_;
  std::string read_;  // the bytes read when the file is not mapped
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
};

// WriteBytes with the blocks one after the other (the file replaced atomically, flushed
// once, renamed once), where a block that is a piece of from's mapped bytes is copied from
// its file rather than written from memory.
bool WriteBytes(const std::string& path, std::span<const std::string_view> blocks, const FileView& from);

}  // namespace qx
