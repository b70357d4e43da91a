/*
 * Name rules for the download list's files: target path, program test, digest test and icon. Each
 * is a substring search in the case-folded name.
 */
#include "remote/download_paths.h"

#include <cctype>

#include "common/filesys/path_names.h"
#include "common/text/gbk.h"
#include "tool/tool_values.h"

namespace qx {
namespace {

bool ContainsNoCase(std::string_view name, std::string_view lowerPart) {
  // Only name is folded, so lowerPart must already be in lower case.
  return FoldUtf8Case(name).find(lowerPart) != std::string::npos;
}

}  // namespace

std::string DownloadLocalPath(const std::string& toolDir, std::string_view name) {
  if (!IsPlainFileName(name)) return {};
  // ".zip" is tested first, so "a.exe.zip" goes to the tool folder.
  if (ContainsNoCase(name, ".zip")) return ToolFile(toolDir, name);
  if (ContainsNoCase(name, ".exe")) return ToolFile(ToolFile(toolDir, "扩展功能"), name);
  return {};
}

std::string SelfUpdateFolder(const std::string& toolDir) { return ToolFile(toolDir, "更新"); }

bool IsProgramName(std::string_view name) { return ContainsNoCase(name, ".exe"); }

std::string UncheckedPath(const std::string& localPath) { return localPath + ".未校验"; }

bool IsMd5Text(std::string_view text) {
  // The size is counted in bytes, and each of the 32 must be a hexadecimal digit.
  if (text.size() != 32) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

FileIconKind IconKindOf(std::string_view name) {
  if (ContainsNoCase(name, ".zip")) return FileIconKind::kZip;
  if (ContainsNoCase(name, ".exe")) return FileIconKind::kExe;
  return FileIconKind::kOther;
}

}  // namespace qx
