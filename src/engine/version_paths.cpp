/*
 * Points the path items of the server's files at a chosen server root. SetVersionPaths checks that
 * a root is chosen, writes through an InstallationFiles built on it, flushes it, and then shows
 * either a completion notice or the failed writes. WriteVersionPaths sets fixed folders under the
 * root. It moves existing database and Share paths with the two rebase helpers, which keep the
 * text from "Mud2" or "Mir200" on and put the root before it. The Share keys come from the setup
 * file's raw text, so keys the writer does not name are moved too.
 */
#include "engine/version_paths.h"

#include <algorithm>

#include "common/files/file_ops.h"
#include "common/text/gbk.h"
#include "common/text/text_no_case.h"
#include "common/ui/ui_port.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"

namespace qx {
namespace {

constexpr const char* kDbsrc = "DBserver\\dbsrc.ini";
constexpr const char* kLogsrv = "Loginsrv\\Logsrv.ini";
constexpr const char* kLogData = "Logserver\\LogData.ini";
constexpr const char* kSetup = "Mir200\\!Setup.txt";
constexpr const char* kConsole = "Config.ini";

// Deleting and writing each key again keeps the section's key order.
void RebaseShareSection(const std::string& root, ServerFiles& files) {
  for (const std::string& key : ShareSectionKeys(files.ReadText(kSetup))) {
    const std::string value = RebaseSharePath(files.ReadItem(kSetup, "Share", key, ""), root);
    files.DeleteItem(kSetup, "Share", key);
    files.WriteItem(kSetup, "Share", key, value);
  }
}

}  // namespace

std::string RebaseDatabasePath(std::string_view value, const std::string& serverRoot) {
  if (value == "错误" || FindNoCase(value, "Mud2\\DB\\") == std::string::npos)
    return serverRoot + "Mud2\\DB\\ApexM2.DB";
  // Example: "D:\Old\Mud2\DB\HeroDB.DB" with root "E:\New\" gives the prefix "D:\Old\", so the
  // result is "E:\New\Mud2\DB\HeroDB.DB".
  return ReplaceAllNoCase(value, value.substr(0, FindNoCase(value, "Mud2")), serverRoot);
}

std::string RebaseSharePath(std::string_view value, const std::string& serverRoot) {
  // The backslash before "Mir200" is required, so a relative "Mir200\Envir\" stays as it is.
  // "C:\S\Mir200\Envir\" with root "E:\New\" becomes "E:\New\Mir200\Envir\".
  if (FindNoCase(value, "\\Mir200\\") == std::string::npos) return std::string(value);
  return ReplaceAllNoCase(value, value.substr(0, FindNoCase(value, "Mir200")), serverRoot);
}

std::vector<std::string> ShareSectionKeys(std::string_view text) {
  std::size_t start = 0;
  // The search is case-sensitive and accepts "[Share]" only at the start of the text or right
  // after a newline. A match anywhere else restarts the search one character later.
  for (;; ++start) {
    start = text.find("[Share]", start);
    if (start == std::string_view::npos) return {};
    if (start == 0 || text[start - 1] == '\n') break;
  }
  // 7 is the length of "[Share]", so the body starts right after the header.
  start += 7;
  // The body ends at the next '[' wherever it stands, not only at the start of a line.
  const std::size_t end = text.find('[', start);
  const std::string_view body =
      text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  std::vector<std::string> keys;
  for (std::size_t line = 0; line < body.size();) {
    std::size_t lineEnd = body.find('\n', line);
    if (lineEnd == std::string_view::npos) lineEnd = body.size();
    const std::string_view row = body.substr(line, lineEnd - line);
    line = lineEnd + 1;
    const std::size_t equals = row.find('=');
    if (equals == std::string_view::npos) continue;
    std::string key(TrimBlanks(row.substr(0, equals)));
    const auto same = [&key](const std::string& earlier) { return EqualsNoCaseUtf8(earlier, key); };
    // An empty name, as in "=x", is dropped. Of names that differ only in letter case, the first
    // spelling is kept.
    if (!key.empty() && std::none_of(keys.begin(), keys.end(), same)) keys.push_back(std::move(key));
  }
  return keys;
}

void WriteVersionPaths(const std::string& root, int family, ServerFiles& files) {
  const bool gee = family == kGee, newGom = family == kNewGom;
  std::string dbName, dbFile;  // empty unless family 1
  // Both database values are read before anything is written. The same rebased values then go to
  // dbsrc.ini, the setup file and Config.ini.
  if (gee) {
    dbName = RebaseDatabasePath(files.ReadItem(kDbsrc, "Setup", "SqliteDBName", "错误"), root);
    dbFile = RebaseDatabasePath(files.ReadItem(kDbsrc, "Setup", "SqliteDBFile", "错误"), root);
  }
  const std::string fdb = root + "DBServer\\FDB\\";
  if (gee) {
    files.WriteItem(kDbsrc, "Setup", "SqliteDBName", dbName);
    files.WriteItem(kDbsrc, "Setup", "SqliteDBFile", dbFile);
  }
  files.WriteItem(kDbsrc, "Setup", "MapFile", root + "Mir200\\Envir\\MapInfo.txt");
  for (const char* key : {"Dir", "IdDir", "HumDir", "FeeDir"}) files.WriteItem(kDbsrc, "DB", key, fdb);
  files.WriteItem(kDbsrc, "DB", "BackupDir", root + "DBServer\\Backup\\");
  files.WriteItem(kDbsrc, "DB", "ConnectDir", root + "DBServer\\Connection\\");
  files.WriteItem(kDbsrc, "DB", "LogDir", root + "DBServer\\Log\\");
  files.WriteItem(kDbsrc, "DB", "ClearLogDir", root + "DBServer\\ClearLog\\");

  files.WriteItem(kLogsrv, "DB", "IdDir", root + "LoginSrv\\IDDB\\");
  files.WriteItem(kLogsrv, "DB", "FeedIDList", root + "LoginSrv\\FeedIDList.txt");
  files.WriteItem(kLogsrv, "DB", "FeedIPList", root + "LoginSrv\\FeedIPList.txt");
  files.WriteItem(kLogsrv, "DB", "CountLogDir", root + "LoginSrv\\CountLog\\");
  files.WriteItem(kLogsrv, "DB", "WebLogDir", root + "LoginSrv\\GameWFolder\\");
  files.WriteItem(kLogsrv, "DB", "ChrLogDir", root + "LoginSrv\\ChrLogDir\\");
  files.WriteItem(kLogsrv, "DB", "IDLogDir", root + "LoginSrv\\IDLogDir\\");

  files.WriteItem(kLogData, "Setup", "BaseDir", root + "LogServer\\BaseDir\\");

  const std::string heroMdb = root + "Mud2\\DB\\HeroDB.MDB", heroDb = root + "Mud2\\DB\\HeroDB.DB";
  files.WriteItem(kSetup, "Server", "AccessFileName", heroMdb);
  if (newGom) {
    files.WriteItem(kSetup, "Server", "SqliteFileName", heroDb);
    files.WriteItem(kSetup, "Server", "ExcelFileName", root + "Mud2\\DB\\");
    // Example: when HeroDB.MDB exists the value is "1", whatever else exists. When only HeroDB.DB
    // exists it is "3", and when neither exists it is "0".
    files.WriteItem(kSetup, "Server", "UseAccessDB", FileExists(heroMdb) ? "1" : FileExists(heroDb) ? "3" : "0");
  }
  if (gee) {
    files.WriteItem(kSetup, "Server", "SqliteDBName", dbName);
    files.WriteItem(kSetup, "Server", "SqliteDBFile", dbFile);
  }
  files.WriteItem(kSetup, "Share", "DivisionDir", root + "DivisionDir\\Divisions\\");
  files.WriteItem(kSetup, "Share", "DivisionFile", root + "DivisionDir\\DivisionList.txt");
  files.WriteItem(kSetup, "Share", "ApplyDivisionFile", root + "DivisionDir\\ApplyDivisionList.txt");
  files.WriteItem(kSetup, "Share", "FeedDir", root + "Envir\\FeedDir\\");
  // Runs after the four fixed Share items above, over every key that the section's text lists.
  RebaseShareSection(root, files);

  files.WriteItem(kConsole, "GameConf", "GameDirectory", root);
  files.WriteItem(kConsole, "GameConf", "AccessFileName", heroMdb);
  // Written for every family, so outside kGee both SqliteDBName and SqliteDBFile are written empty
  // here.
  files.WriteItem(kConsole, "GameConf", "SqliteDBName", dbName);
  files.WriteItem(kConsole, "GameConf", "SqliteDBFile", dbFile);
}

void SetVersionPaths(EnginePage& page, const EngineContext&, UiPort& ui) {
  const std::string& root = page.当前选择目录;
  // Returns before any file object is made, so nothing is read or written.
  if (root.empty()) return ui.ShowNotice("请选择版本目录");
  InstallationFiles files(root);
  WriteVersionPaths(root, page.选择夹, files);
  files.Flush();
  const std::vector<std::string> failed = files.Failed();
  ui.ShowNotice(failed.empty() ? "一键设置路径完成：" + root : WriteFailureNotice(failed));
}

}  // namespace qx
