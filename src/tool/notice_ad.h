#pragma once
// One advertisement line of the remote notice: the title the 广告列表 of every window shows
// and the link a click on it opens.
#include <string>

namespace qx {

struct NoticeAd {
  std::string title;
  std::string link;
};

}  // namespace qx
