/*
 * Fills the context's hooks with closures that capture the service by reference and take a fresh
 * notice snapshot on every call, so later notice reads show through without binding again.
 */
#include "remote/remote_binding.h"

#include "remote/public_address_lookup.h"

namespace qx {

void BindRemoteService(AppContext& context, RemoteService& remote) {
  context.remote = &remote;
  context.currentAds = [&remote] { return remote.Notice().Snapshot()->ads; };
  context.checkForUpdate = [&remote] { remote.CheckForUpdate(); };
  context.feedbackLink = [&remote] { return remote.Notice().Snapshot()->feedbackAddress; };
  context.lookUpPublicAddress = [&remote](int service, const StopToken& stop) {
    return LookUpPublicAddress(service, remote.Setup().settings, &stop);
  };
}

}  // namespace qx
