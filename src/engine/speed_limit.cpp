/*
 * Builds the gate's interval tables from the frame-time and decrement pairs in Mir200\!Setup.txt.
 * It then turns off the engine's own speed checks and rewrites the gate's Config.ini. Index a of
 * kGateActions, of the PairRead array and of each GateItems row all name the same action: Hit,
 * Spell, Run. The text pass in SwitchOffGateChecks runs before WriteItems on the same file, so
 * afterwards only the gate's three sections can hold Enabled=1.
 */
#include "engine/speed_limit.h"

#include <algorithm>
#include <array>
#include <functional>

#include "common/files/file_ops.h"
#include "common/text/gbk.h"
#include "common/text/text_file.h"
#include "common/ui/number_text.h"
#include "common/ui/ui_port.h"
#include "engine/engine_family.h"
#include "engine/version_paths.h"

namespace qx {
namespace {

// Both paths are relative to the server root, which ends in a backslash.
constexpr const char* kSetupFile = "Mir200\\!Setup.txt";
constexpr const char* kGateConfigFile = "RunGate\\Config.ini";

// One checked action of the gate: its section in the gate's Config.ini, the engine's
// frame-time pair it is built from, its interval table and how the gate reacts.
struct GateAction {
  const char* section;
  const char* frameKey;
  const char* decrementKey;
  const char* intervalsFile;
  const char* processMode;
  const char* hint;
};

constexpr std::array<GateAction, 3> kGateActions = {{
    {"Hit", "HitFrameTime", "IncSpeedDecInterval", "RunGate\\HitIntervals.ini", "4",
     "[提示]: 您的【攻击】速度出现异常"},
    {"Spell", "MagicHitFrameTime2", "IncSpellSpeedDecInterval", "RunGate\\SpellIntervals.ini", "4",
     "[提示]: 您的【魔法】速度出现异常"},
    {"Run", "MoveFrameTime", "IncMoveSpeedDecInterval", "RunGate\\RunIntervals.ini", "0",
     "[提示]: 您的【跑步】速度出现异常"},
}};

struct PairRead {
  std::string frame, decrement;
  // An action counts as on only when both of its Setup keys read non-empty.
  bool on() const { return !frame.empty() && !decrement.empty(); }
};

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view lowerAscii) {
  // The pattern must already be lowercase ASCII; only ASCII capitals in the text are folded. A
  // match needs at least the pattern's length left in the text.
  if (text.size() - at < lowerAscii.size()) return false;
  for (std::size_t i = 0; i < lowerAscii.size(); ++i) {
    char c = text[at + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerAscii[i]) return false;
  }
  return true;
}

// The gate's items, row by row (key), and within a row Hit, Spell, Run.
std::vector<ProfileItem> GateItems(const std::array<PairRead, 3>& pairs) {
  using Value = std::function<std::string(std::size_t)>;
  // Eight keys, each written for all three sections, give 24 items in key-major order:
  // Hit.Enabled, Spell.Enabled, Run.Enabled, Hit.Interval and so on.
  const std::array<std::pair<const char*, Value>, 8> rows = {{
      {"Enabled", [&](std::size_t a) { return std::string(pairs[a].on() ? "1" : "0"); }},
      {"Interval", [&](std::size_t a) { return pairs[a].frame; }},
      {"ProcessMode", [](std::size_t a) { return std::string(kGateActions[a].processMode); }},
      {"ShowHint", [](std::size_t) { return std::string("1"); }},
      {"HintText", [](std::size_t a) { return std::string(kGateActions[a].hint); }},
      {"Debug", [](std::size_t) { return std::string("0"); }},
      {"ProcessScript", [](std::size_t) { return std::string("0"); }},
      {"SumProcessMode", [](std::size_t) { return std::string("0"); }},
  }};
  std::vector<ProfileItem> items;
  for (const auto& [key, value] : rows)
    for (std::size_t a = 0; a < kGateActions.size(); ++a) items.push_back({kGateActions[a].section, key, value(a)});
  return items;
}

}  // namespace

std::int64_t IntervalFor(int base, int decrement, int threshold, int speed) {
  // Example: base 600, threshold -50, decrement 10 and speed 3 give 600 - 50 - 30 = 520. At speed
  // 999 the same values give 550 - 9990, which is clamped to 1. The 64-bit sum keeps decrement *
  // speed from overflowing int.
  return std::max<std::int64_t>(1, std::int64_t{base} + threshold - std::int64_t{decrement} * speed);
}

std::vector<ProfileItem> IntervalTable(int base, int decrement, int threshold) {
  std::vector<ProfileItem> items;
  // Speeds -999 to 999 make 1999 entries.
  items.reserve(kFastestSpeed - kSlowestSpeed + 1);
  for (int speed = kSlowestSpeed; speed <= kFastestSpeed; ++speed)
    items.push_back(
        {"Intervals", "Speed" + std::to_string(speed), std::to_string(IntervalFor(base, decrement, threshold, speed))});
  return items;
}

std::string SwitchOffGateChecks(std::string_view configBytes) {
  constexpr std::string_view kOn = "enabled=1";
  // In GBK text the loop steps over whole characters, so a trail byte in the ASCII range is never
  // taken as the start of "enabled=1". In UTF-8, multi-byte sequences never contain ASCII bytes,
  // so stepping one byte at a time is enough.
  const bool utf8 = IsUtf8Text(configBytes);
  std::string out;
  out.reserve(configBytes.size());
  for (std::size_t i = 0; i < configBytes.size();) {
    if (StartsWithNoCase(configBytes, i, kOn)) {
      // Every match is written as "Enabled=0" whatever its original letter case, and has the same
      // length as the text it replaces.
      out += "Enabled=0";
      i += kOn.size();
      continue;
    }
    const std::size_t length = utf8 ? 1 : GbkCharLength(configBytes, i);
    out.append(configBytes.substr(i, length));
    i += length;
  }
  return out;
}

SpeedLimitResult OneClickSpeedLimit(const std::string& serverRoot, int family, std::string_view threshold, UiPort& ui) {
  const std::string setup = serverRoot + kSetupFile;
  // On any failed precondition the default result (ran false) comes back, and no notice is shown.
  if (serverRoot.empty() || family != kGee || !FileExists(setup)) return {};
  SpeedLimitResult result{true, {}};

  std::array<PairRead, 3> pairs;
  for (std::size_t a = 0; a < kGateActions.size(); ++a)
    pairs[a] = {ReadItem(setup, "Setup", kGateActions[a].frameKey),
                ReadItem(setup, "Setup", kGateActions[a].decrementKey)};
  // The threshold is parsed once and shared by all three tables; non-numeric text gives 0.
  const int t = ParseLeadingInt(threshold);
  // Each failed write adds its file to result.failed; for the tables, the returned value decides
  // whether the table is listed as written.
  const auto note = [&result](bool written, const char* file) {
    return NoteWriteFailure(result.failed, written, file);
  };
  for (std::size_t a = 0; a < kGateActions.size(); ++a) {
    // An action that is off gets no table, and GateItems writes Enabled=0 for its section.
    if (!pairs[a].on()) continue;
    const char* table = kGateActions[a].intervalsFile;
    if (note(WriteItems(serverRoot + table,
                        IntervalTable(ParseLeadingInt(pairs[a].frame), ParseLeadingInt(pairs[a].decrement), t)),
             table))
      result.tables.emplace_back(table);
  }
  // The engine's own speed and action-count checks are switched off even when no action is on.
  note(WriteItems(setup, {{"Setup", "SpeedControl", "0"}, {"Setup", "CheckActionCount", "0"}}), kSetupFile);

  const std::string gate = serverRoot + kGateConfigFile;
  std::string bytes;
  // If the gate file can't be read, the switch-off pass is skipped, but the gate's items are still
  // written below.
  if (ReadBytesChecked(gate, bytes)) {
    const std::string switchedOff = SwitchOffGateChecks(bytes);
    // The file is rewritten only when at least one "Enabled=1" was found.
    if (switchedOff != bytes) note(WriteBytes(gate, switchedOff), kGateConfigFile);
  }
  note(WriteItems(gate, GateItems(pairs)), kGateConfigFile);
  // Example: if only RunGate\Config.ini failed, the notice names that one file instead of "完成".
  ui.ShowNotice(result.failed.empty() ? "完成" : WriteFailureNotice(result.failed));
  return result;
}

}  // namespace qx
