#pragma once
// The BLUE kind's settings file config.json: the data folder (data_dir) and the port it
// serves on, and the write that points data_dir, wav_dir and map_dir at a patch folder.
#include <optional>
#include <string>
#include <utility>

namespace qx {

// (data folder, port) of the file, read with encoding detection: the data folder is
// data_dir with "/" turned into "\" and every "\DATA\" removed. A missing or unparsable
// file, or a missing member, reads as "错误".
std::pair<std::string, std::string> ReadBlueConfig(const std::string& file);

// The base folder the BLUE write points at: client folder + patch folder, when the client
// folder is an absolute drive path ("D:\…") and the patch folder names no drive and no
// ".." component; nullopt otherwise.
std::optional<std::string> BlueBaseFolder(const std::string& clientFolder, const std::string& patchFolder);

enum class BlueWrite { kWritten, kUnreadable, kFailed };

// WriteBlueConfig: the file must hold a JSON object (else kUnreadable: nothing is
// renamed or written). The folders base\data, base\wav and base\map become DATA, WAV and
// MAP (failures ignored); data_dir, wav_dir and map_dir become those folders with "/"
// separators and a trailing "/", port the port (nullopt keeps it), all as strings (members
// in place, new ones appended). The document is written by the JSON writer (every other member keeps its
// value and place), laid out by FormatScript, in GBK; characters GBK cannot hold stay
// \u escapes. kFailed when the file could not be replaced.
BlueWrite WriteBlueConfig(const std::string& file, const std::string& baseFolder,
                          const std::optional<std::string>& port);

}  // namespace qx
