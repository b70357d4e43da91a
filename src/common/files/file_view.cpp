/*
 * Fills a FileView from one regular file, mapping it where it can and reading it into read_
 * otherwise, and lets WriteBytes copy mapped pieces straight from the open file. data_ and size_
 * point into the mapping or into read_. file_ stays open only in the mapped case.
 */
#include "common/files/file_view.h"

#include <functional>

#include "common/files/file_replacement.h"
#include "common/paths/host_path.h"

namespace qx {

ReadResult FileView::Open(const std::string& path, std::int64_t limit) {
  // Earlier contents are dropped first, so a failed Open leaves the view empty.
  Unmap();
  read_.clear();
  data_ = nullptr;
  size_ = 0;
  file_ = OpenRegularFile(ResolveHostPath(path));
  const std::int64_t size = file_.Size();
  if (size < 0) return ReadResult::kUnreadable;
  if (size > limit) {
    file_.Close();
    return ReadResult::kTooLarge;
  }
  // An empty file is never mapped; it takes the read path and ends as an empty view.
  if (size > 0 && Map(size)) return ReadResult::kRead;
  // Read to the end: a file that grows meanwhile is still bounded.
  read_.reserve(static_cast<std::size_t>(size));
  char block[65536];
  for (;;) {
    const std::int64_t n = file_.Read(block, sizeof block);
    if (n == 0) break;
    if (n < 0 || static_cast<std::int64_t>(read_.size()) + n > limit) {
      read_.clear();
      file_.Close();
      return n < 0 ? ReadResult::kUnreadable : ReadResult::kTooLarge;
    }
    read_.append(block, static_cast<std::size_t>(n));
  }
  // The bytes are all here: the file is let go, so it can be replaced on any system.
  file_.Close();
  data_ = read_.data();
  size_ = read_.size();
  return ReadResult::kRead;
}

std::int64_t FileView::OffsetOf(std::string_view part) const {
  // std::less_equal gives a total order over pointers, so comparing a pointer from outside the
  // view is well defined, which plain <= is not.
  const std::less_equal<const char*> atOrBefore;
  if (data_ == nullptr || !atOrBefore(data_, part.data()) || !atOrBefore(part.data() + part.size(), data_ + size_))
    return -1;
  // E.g. a part starting 10 bytes into Bytes() answers 10.
  return part.data() - data_;
}

bool WriteBytes(const std::string& path, std::span<const std::string_view> blocks, const FileView& from) {
  FileReplacement replacement;
  if (!replacement.Begin(path)) return false;
  for (std::string_view block : blocks) {
    // Only a mapped view keeps its file open, so a view read into memory always writes its blocks
    // from memory.
    const std::int64_t offset = from.File().IsOpen() ? from.OffsetOf(block) : -1;
    const bool written = offset >= 0
                             ? replacement.File().CopyFrom(from.File(), offset, static_cast<std::int64_t>(block.size()))
                             : replacement.File().WriteAll(block);
    if (!written) return false;
  }
  return replacement.Commit();
}

}  // namespace qx
