#pragma once
// The disclaimer the user accepts once; accepting writes ToolDir\QX免责声明.txt, whose
// existence alone is tested at every start.
#include <string>

namespace qx {

// The six clauses, an empty line (CR LF CR LF) between clauses, none after the last.
const std::string& DisclaimerText();

std::string DisclaimerFile(const std::string& toolDir);

// True when QX免责声明.txt exists (any content, even empty).
bool DisclaimerOnFile(const std::string& toolDir);

// Writes the accepted text (GBK, no terminator); false when it could not be written.
bool RecordDisclaimer(const std::string& toolDir, const std::string& shownText);

}  // namespace qx
