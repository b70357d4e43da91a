/*
 * Applies the new GOM one-click settings as INI writes below the server root: the login server's
 * captcha switches, the gate's plug-in loading, removal of the stored plug-in version, optional
 * auto pick-up items and optional recommended settings. Each write's result goes through
 * NoteWriteFailure into result.failed. finish is the exit after the family check and shows one
 * notice naming every file that failed. The recommended path ends by converting the speed mode,
 * unless !Setup.txt already has GOMSpeedControlMode set to "1".
 */
#include "engine/gom_smart_settings.h"

#include "common/profile/profile_file.h"
#include "common/ui/number_text.h"
#include "common/ui/ui_port.h"
#include "engine/engine_family.h"
#include "engine/version_paths.h"

namespace qx {
namespace {

// These paths are appended straight to serverRoot, which must therefore end in "\".
constexpr const char* kSetupFile = "Mir200\\!Setup.txt";
constexpr const char* kGateFile = "RunGate\\RunGate.ini";
constexpr const char* kLoginServerFile = "LoginSrv\\Logsrv.ini";
constexpr const char* kPlugFile = "RunGate\\NtProtectConfig.ini";

std::string On(bool checked) { return checked ? "1" : "0"; }

// Only the sign read by ParseLeadingInt matters: "-20" becomes "0", and any text not read as
// negative is returned unchanged.
std::string NotNegative(std::string time) { return ParseLeadingInt(time) < 0 ? "0" : time; }

// Marks the new speed mode, moves the old-mode frame times into the new mode's items and
// clears the old ones, in one replacement of the file: an engine is never left marked as
// converted with its frame times unmoved.
bool ConvertToNewSpeedMode(const std::string& setup) {
  // Missing items read as 540, 700, 1200 and 30 before correction.
  const FrameTimes times = CorrectedFrameTimes(
      {ReadItem(setup, "Setup", "MoveFrameTime", "540"), ReadItem(setup, "Setup", "AttackFrameTime", "700"),
       ReadItem(setup, "Setup", "SpellFrameTime", "1200"), ReadItem(setup, "Setup", "ItemSpeedTime", "30")});
  // The move time goes into both the run and walk intervals, and the item speed into all three
  // Dec...FrameTime items.
  return WriteItems(setup, {{"Setup", "GOMSpeedControlMode", "1"},
                            {"Setup", "RunIntervalTime", times.move},
                            {"Setup", "WalkIntervalTime", times.move},
                            {"Setup", "HitIntervalTime", times.attack},
                            {"Setup", "MagicHitIntervalTime", times.spell},
                            {"Setup", "DecMoveFrameTime", times.item},
                            {"Setup", "DecAttackFrameTime", times.item},
                            {"Setup", "DecSpellFrameTime", times.item},
                            {"Setup", "MoveFrameTime", "0"},
                            {"Setup", "AttackFrameTime", "0"},
                            {"Setup", "SpellFrameTime", "0"}});
}

}  // namespace

FrameTimes CorrectedFrameTimes(FrameTimes read) {
  read.move = NotNegative(std::move(read.move));
  read.attack = NotNegative(std::move(read.attack));
  read.spell = NotNegative(std::move(read.spell));
  // The floor comes after NotNegative, so a negative spell time ends at "400", not "0". "350" also
  // becomes "400", while "1200" stays.
  if (ParseLeadingInt(read.spell) < 400) read.spell = "400";
  // Only the exact text "50" changes; "050" or "50 " is kept.
  if (read.item == "50") read.item = "30";
  return read;
}

GomSmartResult NewGomSmartSettings(const std::string& serverRoot, int family, const GomSmartOptions& options,
                                   UiPort& ui) {
  // Leaves without writing or showing anything, and the default result is kNotRun.
  if (serverRoot.empty() || family != kNewGom) return {};
  const std::string setup = serverRoot + kSetupFile;
  const std::string gate = serverRoot + kGateFile;
  GomSmartResult result{GomSmartOutcome::kDone, {}};
  // Failures are recorded by file name relative to serverRoot, the form the failure notice lists.
  const auto note = [&result](bool written, const char* file) { NoteWriteFailure(result.failed, written, file); };
  const auto finish = [&result, &ui]() {
    if (!result.failed.empty()) ui.ShowNotice(WriteFailureNotice(result.failed));
    return result;
  };

  // The same switch value goes into both the plain captcha item and the one for IP changes.
  const std::string captcha = On(options.图形验证);
  note(WriteItems(serverRoot + kLoginServerFile,
                  {{"Server", "RandomCode", captcha}, {"Server", "IPChangeOpenRandomCode", captcha}}),
       kLoginServerFile);
  note(DeleteItem(serverRoot + kPlugFile, "插件版本设置", "当前插件版本"), kPlugFile);
  // The loading mode is written as its index, 0 to 2, matching kPlugLoadModes.
  note(WriteItems(gate,
                  {{"RunGate", "PlugLoadType", std::to_string(options.加载反挂)}, {"RunGate", "PlugLoadTime", "60"}}),
       kGateFile);

  if (options.自动拾取)
    note(WriteItems(setup, {{"Setup", "NewAutoPickUpItem", "1"},
                            {"Setup", "NewAutoPickUpItemHumDie", "1"},
                            {"Setup", "NewAutoPickUpItemHumDorpItem", "1"},
                            {"Setup", "NewAutoPickUpItemHumDiscardItem", "1"},
                            {"Setup", "AutoPickUpItemNeglectItemWeight", "1"},
                            {"Setup", "AutoPickUpItemDropTick", "1000"},
                            {"Setup", "AutoPickUpItemDropRange", "15"}}),
         kSetupFile);
  // Without the recommended settings the run ends here as kDone, and the speed mode is not
  // touched.
  if (!options.推荐设置) return finish();

  note(WriteItem(gate, "RunGate", "SendUserDataLen", "20971520"), kGateFile);
  note(WriteItems(setup, {{"Server", "HumRunTime", "30"},
                          {"Setup", "SpellNotTick", "0"},
                          {"Setup", "AttackNotTick", "1"},
                          {"Setup", "MoveNotTick", "0"},
                          {"Setup", "CheckChrAction", "0"}}),
       kSetupFile);
  // Read after the gate and setup writes above, so those writes stay; only the conversion is
  // skipped.
  if (ReadItem(setup, "Setup", "GOMSpeedControlMode") == "1") {
    ui.ShowNotice("已经是新GOM速度模式");
    result.outcome = GomSmartOutcome::kAlreadyNewMode;
    return finish();
  }
  note(ConvertToNewSpeedMode(setup), kSetupFile);
  return finish();
}

}  // namespace qx
