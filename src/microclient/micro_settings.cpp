/*
 * Reads a micro-client's settings from its engine's files and splits the folder values that hold
 * client and patch folder together. ReadSettingsOfKind dispatches on the kind text to one reader
 * per kind. Each reader fills MicroClientSettings through KindFile, which reads INI items from one
 * path with kReadFailure as the default. GOM and GEE count running programs in their two program
 * subfolders; the other known kinds count only in the base folder. ClientAndPatchFolders reads the
 * same folder items again, without counts and with a backslash added only for HEG.
 */
#include "microclient/micro_settings.h"

#include "common/files/file_ops.h"
#include "common/filesys/path_names.h"
#include "common/paths/host_path.h"
#include "common/process/running_processes.h"
#include "common/profile/profile_file.h"
#include "common/regex/regex_matcher.h"
#include "common/text/text_file.h"
#include "microclient/blue_config.h"
#include "microclient/micro_kind.h"

namespace qx {
namespace {

// Default for GOM's GateAddr and GEE's [UpdateGateList] 1 in place of kReadFailure.
constexpr std::string_view kAnyAddress = "0.0.0.0";

// Reads the items of one file relative to the micro-client folder.
struct KindFile {
  std::string path;
  // With the default fallback, a missing file or item comes back as kReadFailure, which the write
  // side's IsReadFailure recognizes.
  std::string Item(std::string_view section, std::string_view key, std::string_view fallback = kReadFailure) const {
    return ReadItem(path, section, key, fallback);
  }
};

// A missing server list reads as kReadFailure rather than empty text, so it is kept apart from an
// empty list.
std::string GateTextOf(const std::string& file) {
  return FileExists(file) ? ReadTextFile(file) : std::string(kReadFailure);
}

// A null cache counts 0; the count is returned as decimal text.
std::string CountOf(const RunningProcessCache* running, const std::string& folder) {
  return std::to_string(running ? CountProgramsInFolder(running->AllPaths, folder) : 0);
}

void ReadGom(const std::string& base, MicroClientSettings& s) {
  const KindFile server{base + "UpdateServer\\Config.ini"};
  // Only the client folder gets the trailing backslash; the patch folder is kept as read.
  s.clientFolder = WithTrailingBackslash(server.Item("Setup", "MirFilePath"));
  s.password = server.Item("Setup", "Password");
  s.host = server.Item("Setup", "ServerHost");
  s.serverPort = server.Item("Setup", "ServerPort");
  s.microPort = server.Item("Setup", "GatePort");
  s.patchFolder = server.Item("Setup", "Resources");
  s.gateAddress = server.Item("Setup", "GateAddr", kAnyAddress);
  s.listPort = KindFile{base + "UpdateGate\\UpdateGate.ini"}.Item("Setup", "GatePort");
  s.gateText = GateTextOf(base + "UpdateGate\\!serverinfo.txt");
}

void ReadGee(const std::string& base, MicroClientSettings& s) {
  const KindFile server{base + "微端程序\\UpdateServer.ini"};
  s.clientFolder = WithTrailingBackslash(server.Item("Setup", "MirClientPath"));
  s.password = server.Item("Setup", "Password");
  s.serverPort = server.Item("Setup", "UpdateServerPort");
  s.microPort = server.Item("Setup", "UpdateGatePort");
  s.patchFolder = server.Item("Setup", "ResourcesDir");
  s.gateAddress = server.Item("UpdateGateList", "1", kAnyAddress);
  s.listPort = KindFile{base + "微端网关\\Config.ini"}.Item("Setup", "GatePort");
  s.gateText = GateTextOf(base + "微端网关\\!serverinfo.txt");
  // GEE's server INI is read here without a host item; the host comes from the gate list read just
  // above, so this must follow the gateText assignment.
  s.host = GeeHostOf(s.gateText);
}

void Read996(const std::string& base, MicroClientSettings& s) {
  const KindFile config{base + "Config.ini"};
  s.clientFolder = WithTrailingBackslash(config.Item("Setup", "SearchDir"));
  s.password = config.Item("Setup", "WClientPass");
  s.patchFolder = config.Item("Setup", "WClientDir");
  s.listPort = config.Item("Setup", "Port");
}

void ReadLeg(const std::string& base, MicroClientSettings& s) {
  const KindFile config{base + "Config.ini"};
  // LEG keeps both folders in one FilePath item. Example: "D:\Mir\Patch" splits into "D:\Mir\" and
  // "Patch".
  std::tie(s.clientFolder, s.patchFolder) = SplitLegFilePath(config.Item("Setup", "FilePath"));
  s.listPort = config.Item("Setup", "MicroPort");
}

void ReadHeg(const std::string& base, MicroClientSettings& s) {
  const KindFile config{base + "Config.ini"};
  s.clientFolder = WithTrailingBackslash(config.Item("Config", "ClientDir"));
  s.password = config.Item("Config", "Password");
  s.patchFolder = config.Item("Config", "Resources");
  s.listPort = config.Item("Config", "ServerPort");
}

// BLUE: the data folder splits into client and patch folder as LEG's FilePath does.
std::pair<std::string, std::string> BlueFolders(const std::string& base) {
  // Only the data folder is used; the port half of the pair is dropped.
  return SplitLegFilePath(ReadBlueConfig(base + "config.json").first);
}

void ReadBlue(const std::string& base, MicroClientSettings& s) {
  // One read of config.json gives both the data folder and the list port.
  const auto [dataFolder, port] = ReadBlueConfig(base + "config.json");
  std::tie(s.clientFolder, s.patchFolder) = SplitLegFilePath(dataFolder);
  s.listPort = port;
}

}  // namespace

std::string GeeHostOf(const std::string& gateText) {
  RegexMatcher address;
  address.Run(R"(\d+.\d+.\d+.\d+)", gateText, false, true, false);
  // No match gives kReadFailure, the same text a missing item gives.
  return address.MatchCount() > 0 ? address.MatchText(1) : std::string(kReadFailure);
}

std::pair<std::string, std::string> SplitLegFilePath(const std::string& filePath) {
  // A failed read stays a failure on both sides instead of being split as a path.
  if (filePath == kReadFailure) return {std::string(kReadFailure), std::string(kReadFailure)};
  return {ParentFolderOf(filePath), DisplayNameOf(filePath)};
}

MicroClientSettings ReadSettingsOfKind(const std::string& folder, const std::string& kind,
                                       const RunningProcessCache* running) {
  MicroClientSettings s;
  s.kind = kind;
  const std::string base = WithTrailingBackslash(folder);
  // An empty base returns settings that hold only the kind.
  if (base.empty()) return s;
  if (kind == kKindGom) {
    ReadGom(base, s);
    // GOM runs programs in two subfolders, counted separately; the trailing backslash keeps each
    // count to its own folder.
    s.programCount = CountOf(running, base + "UpdateServer\\");
    s.gateCount = CountOf(running, base + "UpdateGate\\");
    return s;
  }
  if (kind == kKindGee) {
    ReadGee(base, s);
    s.programCount = CountOf(running, base + "微端程序\\");
    s.gateCount = CountOf(running, base + "微端网关\\");
    return s;
  }
  if (kind == kKind996)
    Read996(base, s);
  else if (kind == kKindLeg)
    ReadLeg(base, s);
  else if (kind == kKindHeg)
    ReadHeg(base, s);
  else if (kind == kKindBlue)
    ReadBlue(base, s);
  else
    return s;
  s.programCount = CountOf(running, base);
  return s;
}

MicroClientSettings ReadMicroClientSettings(const std::string& folder, const RunningProcessCache* running) {
  // Kind detection happens here; the caller of ReadSettingsOfKind skips it.
  return ReadSettingsOfKind(folder, DetectKind(folder), running);
}

std::pair<std::string, std::string> ClientAndPatchFolders(const std::string& folder, const std::string& kind) {
  const std::string base = WithTrailingBackslash(folder);
  // An empty folder gives two empty strings.
  if (base.empty()) return {};
  if (kind == kKindGom) {
    const KindFile server{base + "UpdateServer\\Config.ini"};
    // Read raw: unlike ReadGom, no trailing backslash is added to the client folder.
    return {server.Item("Setup", "MirFilePath"), server.Item("Setup", "Resources")};
  }
  if (kind == kKindGee) {
    const KindFile server{base + "微端程序\\UpdateServer.ini"};
    return {server.Item("Setup", "MirClientPath"), server.Item("Setup", "ResourcesDir")};
  }
  if (kind == kKind996) {
    const KindFile config{base + "Config.ini"};
    return {config.Item("Setup", "SearchDir"), config.Item("Setup", "WClientDir")};
  }
  if (kind == kKindLeg) return SplitLegFilePath(KindFile{base + "Config.ini"}.Item("Setup", "FilePath"));
  if (kind == kKindHeg) {
    const KindFile config{base + "Config.ini"};
    // HEG alone gets the backslash on its client folder here.
    return {WithTrailingBackslash(config.Item("Config", "ClientDir")), config.Item("Config", "Resources")};
  }
  if (kind == kKindBlue) return BlueFolders(base);
  // An unknown kind gives two empty strings.
  return {};
}

}  // namespace qx
