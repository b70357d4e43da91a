#pragma once
// The four engine families and how an installation tells which one it is.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

// The pages of the family selector 引擎_选择夹, in order.
enum EngineFamily { kOldGom = 0, kGee = 1, kNewGom = 2, k996Pc = 3 };
inline constexpr int kFamilyCount = 4;
inline constexpr std::array<std::string_view, kFamilyCount> kFamilyTitles = {"老GOM", "GEE系", "新GOM", "996PC"};

// "老GOM" for 0 and so on; empty text outside 0 to 3.
std::string FamilyTitle(int family);
// 0 to 3 for a title or its number ("GEE系", "1"); -1 otherwise.
int ParseFamily(std::string_view text);

// The family by the size of Mir200\M2Server.exe alone: below 10,000,000 bytes family 0,
// above 13,000,000 family 2, above 16,000,000 family 1; sizes from 10,000,000 to
// 13,000,000 keep current.
int FamilyBySize(std::int64_t size, int current);

// The family of the installation at serverRoot: TaskList.txt marks family 2,
// libmysql-32.dll family 1, otherwise the size of Mir200\M2Server.exe decides.
int DetectFamily(const std::string& serverRoot, int current);

}  // namespace qx
