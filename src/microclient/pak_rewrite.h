#pragma once
// Rewriting a micro-client's package list (pak.txt) for a client and patch folder.
#include <string>
#include <string_view>

namespace qx {

// Every line part from data\, Graphics\Human\ or Graphics\Weapon\ on (letter case
// ignored; the last such part of a line) gets the patch path client + patch + "\" in front
// of it instead of what stood there. For GOM the interface package stays in the client
// folder: patch path + "Data\NewopUI.Pak|" becomes client + "Data\NewopUI.Pak|". A list
// without such lines is returned unchanged.
std::string RewritePakList(std::string_view list, const std::string& clientFolder, const std::string& patchFolder,
                           bool gom);

// The marker line GEE's rewritten list ends with, looked for when the server starts.
inline constexpr std::string_view kOriginalPakMarker = "【原版PAK】";

}  // namespace qx
