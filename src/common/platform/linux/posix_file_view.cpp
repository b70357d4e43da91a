// Mapping a file whole through mmap.
#include <sys/mman.h>

#include "common/files/file_view.h"

namespace qx {

bool FileView::Map(std::int64_t size) {
  // Populated at once: the reader goes through every page (the image checksum).
  void* at = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE | MAP_POPULATE,
                    static_cast<int>(file_.Native()), 0);
  if (at == MAP_FAILED) return false;
  data_ = static_cast<const char*>(at);
  size_ = static_cast<std::size_t>(size);
  mapped_ = true;
  return true;
}

void FileView::Unmap() {
  if (mapped_) ::munmap(const_cast<char*>(data_), size_);
  mapped_ = false;
}

}  // namespace qx
