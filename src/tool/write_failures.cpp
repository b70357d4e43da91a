/*
 * Collects unwritten files without duplicates and names them in one notice.
 */
#include "tool/write_failures.h"

#include <algorithm>

namespace qx {

std::string WriteFailureNotice(const std::vector<std::string>& failedFiles) {
  std::string text = "以下文件无法写入：";
  // Each name after the first is preceded by the separator, so no separator trails the list.
  for (std::size_t i = 0; i < failedFiles.size(); ++i) text += (i ? "、" : "") + failedFiles[i];
  return text;
}

bool NoteWriteFailure(std::vector<std::string>& failedFiles, bool written, const std::string& file) {
  if (!written && std::find(failedFiles.begin(), failedFiles.end(), file) == failedFiles.end())
    failedFiles.push_back(file);
  return written;
}

}  // namespace qx
