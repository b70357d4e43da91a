#pragma once
// The built-in sample installation: every server folder and configuration file a real
// installation of the family has, with the values an operator would find after copying
// a server from another disk (its paths still point at E:\旧服务端\), a placeholder
// Mir200\M2Server.exe of the family's size (a sparse file) and one launcher folder.
#include <cstdint>
#include <string>

namespace qx {

// The name of the sample's launcher folder and the zone name its files hold.
inline constexpr const char* kSampleLauncherFolder = "登录器";
inline constexpr const char* kSampleZoneName = "QX测试区";

// Size of the placeholder M2Server.exe: one the family rules read as the family (996PC
// has no rule of its own; its size keeps the selection unchanged).
std::int64_t SampleEngineSize(int family);

// Builds the installation in serverRoot (drive form or host folder, with or without the
// trailing separator), creating the folder. False when something could not be written.
bool BuildSampleInstallation(const std::string& serverRoot, int family);

}  // namespace qx
