#pragma once
// The settings window's address search: the public address services are asked in order
// 0 to 7 until one gives an address.
#include <functional>
#include <optional>
#include <string>

namespace qx {

inline constexpr int kPublicAddressServices = 8;

// lookUp(service) answers one service (empty text when it gave nothing). After each answer
// show(answer) puts it into the address box and returns the box's text, which decides.
// The first non-empty box text is the result; nullopt when all eight gave nothing.
std::optional<std::string> SearchPublicAddress(const std::function<std::string(int service)>& lookUp,
                                               const std::function<std::string(const std::string&)>& show);

}  // namespace qx
