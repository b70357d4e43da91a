#include "engine/gom_smart_settings.h"

#include "common/profile/profile_file.h"
#include "common/ui/number_text.h"
#include "common/ui/ui_port.h"
#include "engine/engine_family.h"

namespace qx {
namespace {

constexpr const char* kSetupFile = "Mir200\\!Setup.txt";
constexpr const char* kGateFile = "RunGate\\RunGate.ini";

std::string On(bool checked) { return checked ? "1" : "0"; }

std::string NotNegative(std::string time) { return ParseLeadingInt(time) < 0 ? "0" : time; }

// Marks the new speed mode, moves the old-mode frame times into the new mode's items and
// clears the old ones, in one replacement of the file: an engine is never left marked as
// converted with its frame times unmoved.
void ConvertToNewSpeedMode(const std::string& setup) {
  const FrameTimes times = CorrectedFrameTimes(
      {ReadItem(setup, "Setup", "MoveFrameTime", "540"), ReadItem(setup, "Setup", "AttackFrameTime", "700"),
       ReadItem(setup, "Setup", "SpellFrameTime", "1200"), ReadItem(setup, "Setup", "ItemSpeedTime", "30")});
  WriteItems(setup, {{"Setup", "GOMSpeedControlMode", "1"},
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
  if (ParseLeadingInt(read.spell) < 400) read.spell = "400";
  if (read.item == "50") read.item = "30";
  return read;
}

GomSmartResult NewGomSmartSettings(const std::string& serverRoot, int family, const GomSmartOptions& options,
                                   UiPort& ui) {
  if (serverRoot.empty() || family != kNewGom) return GomSmartResult::kNotRun;
  const std::string setup = serverRoot + kSetupFile;
  const std::string gate = serverRoot + kGateFile;

  const std::string captcha = On(options.图形验证);
  WriteItems(serverRoot + "LoginSrv\\Logsrv.ini",
             {{"Server", "RandomCode", captcha}, {"Server", "IPChangeOpenRandomCode", captcha}});
  DeleteItem(serverRoot + "RunGate\\NtProtectConfig.ini", "插件版本设置", "当前插件版本");
  WriteItems(gate, {{"RunGate", "PlugLoadType", std::to_string(options.加载反挂)}, {"RunGate", "PlugLoadTime", "60"}});

  if (options.自动拾取)
    WriteItems(setup, {{"Setup", "NewAutoPickUpItem", "1"},
                       {"Setup", "NewAutoPickUpItemHumDie", "1"},
                       {"Setup", "NewAutoPickUpItemHumDorpItem", "1"},
                       {"Setup", "NewAutoPickUpItemHumDiscardItem", "1"},
                       {"Setup", "AutoPickUpItemNeglectItemWeight", "1"},
                       {"Setup", "AutoPickUpItemDropTick", "1000"},
                       {"Setup", "AutoPickUpItemDropRange", "15"}});
  if (!options.推荐设置) return GomSmartResult::kDone;

  WriteItem(gate, "RunGate", "SendUserDataLen", "20971520");
  WriteItems(setup, {{"Server", "HumRunTime", "30"},
                     {"Setup", "SpellNotTick", "0"},
                     {"Setup", "AttackNotTick", "1"},
                     {"Setup", "MoveNotTick", "0"},
                     {"Setup", "CheckChrAction", "0"}});
  if (ReadItem(setup, "Setup", "GOMSpeedControlMode") == "1") {
    ui.ShowNotice("已经是新GOM速度模式");
    return GomSmartResult::kAlreadyNewMode;
  }
  ConvertToNewSpeedMode(setup);
  return GomSmartResult::kDone;
}

}  // namespace qx
