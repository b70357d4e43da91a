#pragma once
// OpenLink: a link from the notice (an advertisement, the feedback address, the cloud
// drive) handed to the desktop's browser, but only when it is an http:// or https://
// address: file paths, programs and script links open nothing.
#include <functional>
#include <string>

namespace qx {

// open asks the shell to open the address; false when the link was refused or not opened.
bool OpenLink(const std::string& link, const std::function<bool(const std::string&)>& open);

}  // namespace qx
