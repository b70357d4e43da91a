#pragma once
// The small tools beside the configuration panel's fields: the port offset and check, the
// password chooser with its random generator, the public address, the patch-folder finder
// and the client-folder candidates. None of them writes to the engine.
#include <string>
#include <string_view>

#include "microclient/micro_context.h"
#include "microclient/micro_page.h"

namespace qx {

class UiPort;

inline constexpr std::string_view kPackageListMissing = "找不到：";

// The character classes of RandomPassword, as bits.
enum PasswordClass { kDigits = 1, kLowerCase = 2, kUpperCase = 4, kSymbols = 8 };

// The pool of those classes in order: digits, lower case, upper case, then the 33
// printable ASCII characters that are neither letters nor digits (space included), in
// code order. No bit set: the digits.
std::string PasswordPool(int classes);

// length characters, each drawn uniformly from the pool with the system's random source.
std::string RandomPassword(int length, int classes);

// 微端配置_修改端口: each of 服务器端口, 微端端口 and 列表端口 that is enabled and holds a
// number gets 端口修改值 added (negative allowed; an offset that is no number counts 0).
void ModifyMicroPorts(MicroPage& page, const MicroContext& context, UiPort& ui);

// 微端配置_检测端口: against "netstat -ano", each of the three: neutral when empty or
// disabled, red when taken or not a port, green when free.
void CheckMicroPorts(MicroPage& page, const MicroContext& context, UiPort& ui);

// 微端配置_微端密码, item chosen: "随机生成" (index 0) gives RandomPassword(10, digits and
// letters); any other item becomes the text.
void ChoosePasswordItem(MicroPage& page, const MicroContext& context, UiPort& ui, int index);

// 微端配置_外网IP: 微端配置_IP becomes the remembered public address.
void UseLocalIp(MicroPage& page, const MicroContext& context, UiPort& ui);

// The patch folder a package list names: "\" made blanks, "|…" parts and interface
// package lines removed, then the component before "Data" of the last package line;
// "补丁文件夹错误" when none.
std::string PatchFolderOfList(std::string_view list);

// 微端配置_补丁: the patch folder from CurrentMicroClient's pak.txt, else JpkList.txt; a
// message box "找不到：" + folder + "pak.txt" when it has neither.
void FindPatchFolder(MicroPage& page, const MicroContext& context, UiPort& ui);

// The client-folder candidates of 微端配置_客户端文件夹: every folder directly under a
// drive's root that holds both DATA and MAP, as drive folder + "\", drives in order.
void FillClientFolderCandidates(MicroPage& page, const MicroContext& context, UiPort& ui);

}  // namespace qx
