#pragma once
// The remote notice bound into the shell's context: the version item's update check, the
// feedback link, the address services of the settings window, and the notice itself for
// the advertisement lists and the download window.
#include "remote/remote_service.h"
#include "tool/app_context.h"

namespace qx {

// remote must outlive the context's use of it.
void BindRemoteService(AppContext& context, RemoteService& remote);

}  // namespace qx
