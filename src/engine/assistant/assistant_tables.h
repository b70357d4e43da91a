#pragma once
// The switches of the game client's built-in assistant (内挂) per engine family: where
// each switch lives (server !Setup.txt, launcher Config.ini, or both) and under which
// key, and the assistant pages the server shows. Only the old GOM and GEE families have
// an assistant; the others have empty tables.
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// One switch: its label and its keys; an empty key means the place does not hold it
// (the "无" of the tables).
struct AssistantSwitch {
  std::string label;
  std::string launcherKey;  // in the launcher's Config.ini, section Setup ("Checked19")
  std::string serverKey;    // in Mir200\!Setup.txt, section Setup ("ClientConfig19")
};

// One assistant page the server may hide: label and key ("ClientConfigTabSheetVisible0").
struct AssistantTab {
  std::string label;
  std::string key;
};

// The family's switches in row order (53 for old GOM, 112 for GEE, none otherwise).
const std::vector<AssistantSwitch>& AssistantSwitches(int family);

// The family's pages in order (10 for old GOM, 12 for GEE, none otherwise).
const std::vector<AssistantTab>& AssistantTabs(int family);

}  // namespace qx
