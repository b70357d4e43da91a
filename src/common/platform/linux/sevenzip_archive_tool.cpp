#include "common/platform/linux/sevenzip_archive_tool.h"

#include <stdlib.h>

#include "common/archive/extract_command.h"
#include "common/files/file_ops.h"
#include "common/filesys/folder_ops.h"
#include "common/paths/host_path.h"
#include "common/platform/linux/extracted_tree.h"

namespace qx::linux_platform {

bool SevenZipArchiveTool::Extract(const ExtractRequest& request) {
  const std::string archive = ResolveHostPath(request.archive);
  const std::string folder = ResolveHostPath(request.folder);
  if (archive.empty() || folder.empty() || !MakeFolderPath(folder)) return false;
  std::string staging = folder + "/.qx-extract-XXXXXX";
  if (!::mkdtemp(staging.data())) return false;
  const ChildResult run = RunChild(SevenZipArguments(archiver_, request, archive, staging), progress_);
  if (run.started) MergeExtractedTree(staging, folder);
  DeleteFolderTree(staging);
  return run.started;
}

}  // namespace qx::linux_platform
