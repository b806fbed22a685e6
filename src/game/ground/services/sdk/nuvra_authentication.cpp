/*
 * Forwards each sign-in call to the native provider found by social id, and brings answers and
 * sign-out events back on the main thread.
 */
#include "game/ground/services/sdk/nuvra_authentication.h"

#include "game/ground/services/sdk/nuvra_do_on_main_thread.h"

namespace corvane {
namespace {

// Looked up anew on each call, so a NuvraAuthentication holds no pointer to its provider. The id
// must have an entry in Providers.
INativeAuthentication& NativeOf(std::string_view socialId) {
    return *NativeServices::Current().Providers.At(socialId);
}

} // namespace

void NuvraAuthentication::SetDelegate(INuvraAuthenticationDelegate* delegate) const {
    // The provider is captured by value: the listener may run long after the object used for this
    // call is gone.
    NativeOf(_socialId).setOnLogoutListener(NuvraDoOnMainThread::Proxy(
        Action(delegate, [delegate, provider = *this] { delegate->OnAuthenticationProviderDidLogoutUser(provider); })));
}

bool NuvraAuthentication::IsFeatureAvailable() const {
    return NativeOf(_socialId).isFeatureAvailable();
}

bool NuvraAuthentication::IsLoggedIn() const {
    return NativeOf(_socialId).isLoggedIn();
}

void NuvraAuthentication::Login(SdkAnswer<NuvraAuthenticationCredential> completionHandler) const {
    NativeOf(_socialId).login(NuvraDoOnMainThread::AnswerProxy(std::move(completionHandler)));
}

void NuvraAuthentication::Logout() const {
    NativeOf(_socialId).logout();
}

void NuvraAuthentication::GetCurrentUser(SdkAnswer<NuvraAuthenticationUser> completionHandler) const {
    NativeOf(_socialId).getCurrentUser(NuvraDoOnMainThread::AnswerProxy(std::move(completionHandler)));
}

} // namespace corvane
