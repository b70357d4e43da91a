// Files are read whole on Windows: a mapping there would keep the file from being
// replaced while it is open.
#include "common/files/file_view.h"

namespace qx {

bool FileView::Map(std::int64_t) { return false; }

void FileView::Unmap() {}

}  // namespace qx
