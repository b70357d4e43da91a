#pragma once
// The 7-Zip console command line of an extraction: composed as the tool shows it, and as
// the argument list the archiver is started with on this system.
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/archive_tool.h"

namespace qx {

// ToolDir + "\7za.exe".
std::string ArchiverPath(std::string_view toolDir);

// The parts joined by single spaces: the quoted archiver, the command, the quoted
// archive, the pre-filter (when given), -O"folder\", the post-filter (when given),
// -bsp1 and -aoa.
std::string ComposeExtractCommandLine(std::string_view archiverPath, const ExtractRequest& request);

// The argument list for the 7-Zip console: the command's words, the
// host archive, the pre-filter, -O with the host output folder, the post-filter, -bsp1,
// -aoa and -ssc- (filters match names without letter case, as on Windows, where
// "MIR200\*" reaches a folder stored as "Mir200"). A "\" in a filter becomes "/" (the
// archiver's separator here). A filter with characters beyond ASCII is given twice, as
// UTF-8 and as GBK bytes, so it matches names stored either way (zips made on Chinese
// Windows store GBK names without a UTF-8 flag).
std::vector<std::string> SevenZipArguments(std::string_view archiver, const ExtractRequest& request,
                                           const std::string& hostArchive, const std::string& hostFolder);

}  // namespace qx
