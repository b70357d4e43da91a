#include "app/ui/platform_binding.h"

#include <QDesktopServices>
#include <QUrl>

#include "common/paths/host_path.h"
#include "common/ui/qt_text.h"

namespace qx {

void BindPlatformServices(AppContext& context) {
  context.openWithShell = [](const std::string& path) {
    if (path.rfind("http://", 0) == 0 || path.rfind("https://", 0) == 0)
      return QDesktopServices::openUrl(QUrl(ToQ(path)));
    const std::string host = ResolveHostPath(path);
    return !host.empty() && QDesktopServices::openUrl(QUrl::fromLocalFile(ToQ(host)));
  };
}

}  // namespace qx
