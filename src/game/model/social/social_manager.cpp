/*
 * Signs the player in to and out of social networks and holds up startup until that is settled.
 * Init asks for the country; the answer leads to the main menu on a first launch, then to
 * AutoLogin, whose end runs the ready callback. Login and Logout share three pieces of state: the
 * auto-login flag in Settings, the ids in _socialIds and the network that Runner requires.
 * Sign-outs reported by a provider and networks found to belong to another account both end in
 * Logout.
 */
#include "game/model/social/social_manager.h"

#include "base/text.h"
#include "game/ground/app/constants.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/foundation/queue_executer.h"
#include "game/ground/services/sdk/nuvra_sdk.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/model/social/social_manager_config.h"
#include "game/model/social/social_utils.h"

namespace corvane {
namespace {

// A credential's user id alone signs the player in, so no line shows it.
constexpr std::string_view Hidden = "***";

// A provider here doesn't mean that the network can be used: Facebook has one, yet IsSupported
// refuses it. Callers check both.
const NuvraAuthentication* ProviderOf(SocialNetwork network) {
    switch (network) {
    case SocialNetwork::Facebook: return &NuvraAuthenticationFacebook;
    case SocialNetwork::GoogleGames: return &NuvraAuthenticationGoogleGames;
    case SocialNetwork::GameCenter: return &NuvraAuthenticationAppleGameCenter;
    case SocialNetwork::Apple: return &NuvraAuthenticationSignInWithApple;
    case SocialNetwork::Halden: return &NuvraAuthenticationHalden;
    default: return nullptr;
    }
}

// Which network a provider's sign-out is about, in the order in which they are compared.
constexpr std::pair<NuvraAuthentication, SocialNetwork> NetworkOfProvider[] = {
    {NuvraAuthenticationSignInWithApple, SocialNetwork::Apple},
    {NuvraAuthenticationFacebook, SocialNetwork::Facebook},
    {NuvraAuthenticationGoogleGames, SocialNetwork::GoogleGames},
    {NuvraAuthenticationAppleGameCenter, SocialNetwork::GameCenter},
    {NuvraAuthenticationHalden, SocialNetwork::Halden},
};

void LogNotSupported(SocialNetwork network) {
    Log::Error("[SocialManager] Network {0} not supported", network);
}

std::string ErrorText(const MaybeError& error) {
    return error ? error->ToString() : "null";
}

Settings& Kept() {
    return *Settings::Instance();
}

} // namespace

void SocialManager::Declare(Dependencies& needs) {
    needs.Require<ISoundManager, IFontManager>();
}

void SocialManager::Init(IContainer&, Action ready) {
    // Kept, not called: AutoLogin runs it when its queue ends, so startup waits for the country
    // answer, for the menu on a first launch and for the logins.
    _initCallback = std::move(ready);
    for (const NuvraAuthentication& provider :
         {NuvraAuthenticationSignInWithApple, NuvraAuthenticationFacebook, NuvraAuthenticationGoogleGames,
          NuvraAuthenticationAppleGameCenter, NuvraAuthenticationHalden})
        provider.SetDelegate(this);
    Log::Warning("[SocialManager] Manager enabled");
    NuvraDevice::GetGeoIpInfo({this, &SocialManager::OnGeoIpInfo});
}

void SocialManager::OnShutdown() {
    // Makes OnGeoIpInfo and the provider's logout callback return early if they arrive after this
    // point.
    _shutDown = true;
    // A menu that still waits for its answer ends with the run that asked.
    ISystemWindows::Current->CloseMainMenus();
}

// The answer is already on the main thread. Without a country the last one stays.
void SocialManager::OnGeoIpInfo(const std::optional<NuvraGeoIpInfo>& info, const MaybeError& error) {
    // The startup chain ends here after shutdown, so neither the menu nor the ready callback
    // follows.
    if (_shutDown)
        return;
    if (info && !error && !info->Country.empty())
        _country = Text::ToLower(info->Country);
    Log::Warning("[SocialManager] Set country to {0} facebook supported {1}", _country, false);
    // The check covers networks with an id in _socialIds, which the logins started below fill in.
    Runner::OnInitialized({this, &SocialManager::CheckUnlinkedNetworks});
    CheckMainMenuWindow({this, &SocialManager::AutoLogin}, false);
}

// Runs the callback at once unless this is the first launch. Otherwise the menu's answer goes to
// OnMainMenuChoice, which comes back here with hasError set after a failed choice, so the player
// can choose again as often as needed.
void SocialManager::CheckMainMenuWindow(Action callback, bool hasError) {
    if (!Runner::IsFirstTimeLaunch())
        return callback();
    ISystemWindows::Current->ShowMainMenu(
        hasError, false, {this, [this, callback](SocialNetwork network) { OnMainMenuChoice(network, callback); }});
}

void SocialManager::OnMainMenuChoice(SocialNetwork network, Action callback) {
    // Unknown stands for going on without a network.
    if (network == SocialNetwork::Unknown)
        return callback();
    // On Android, for example, choosing GameCenter brings the menu back with the error shown.
    if (!IsSupported(network))
        return CheckMainMenuWindow(callback, true);
    const NuvraAuthentication* provider = ProviderOf(network);
    if (!provider) {
        LogNotSupported(network);
        return callback();
    }
    provider->Login({this, [this, network, callback](const std::optional<NuvraAuthenticationCredential>& credential,
                                                     const MaybeError& error) {
                         Log::Info("[SocialManager] Login to {0} credential: {1} error: {2}", network, Hidden,
                                   ErrorText(error));
                         if (error)
                             return CheckMainMenuWindow(callback, true);
                         // Has to be set before the callback: that is AutoLogin, which queues just
                         // the networks whose flag is on, and so takes this one up as well.
                         Kept().SetAutoLoginSocialNetwork(network, true);
                         Runner::RequireSocialLogin = network;
                         if (credential && !credential->UserIdentifier.empty())
                             _socialIds[network] = credential->UserIdentifier;
                         callback();
                     }});
}

void SocialManager::AutoLogin() {
    // The member holds the queue after this function returns, because a provider may answer a
    // login later.
    const auto queue = _autoLogin = Make<SimpleQueueExecuter>();
    for (const SocialNetwork network : EnabledNetworks) {
        if (!Kept().GetIsAutoLoginSocialNetwork(network) || !IsSupported(network))
            continue;
        queue->Add({this, [this, network](Action done) {
                        // Done is called on success and on failure alike, so one network that
                        // fails doesn't keep the next from its turn or startup from finishing.
                        Login(network, {this, [network, done](bool success, const std::optional<std::string>&) {
                                            Log::Info("[SocialManager] AutoLogin in {0} result={1}", network, success);
                                            done();
                                        }});
                    }});
    }
    queue->Run({this, [this] {
                    _autoLogin = nullptr;
                    // The member is emptied before the call, so the ready callback runs at most
                    // once even if it leads back here.
                    if (_initCallback)
                        std::exchange(_initCallback, nullptr)();
                }});
}

// Gates the menu, Login, IsLoggedIn and Logout alike. Facebook and Unknown fall to the default and
// are refused on each platform.
bool SocialManager::IsSupported(SocialNetwork network) const {
    switch (network) {
    case SocialNetwork::GoogleGames: return Constants::Platform == "Android";
    case SocialNetwork::GameCenter: return Constants::Platform == "iPhone";
    case SocialNetwork::Apple: return NuvraAuthenticationSignInWithApple.IsFeatureAvailable();
    case SocialNetwork::Halden: return true;
    default: return false;
    }
}

// Reports through the callback on each path. A network that is already signed in is asked for its
// current user, and another goes through the provider's login; both answers meet in TryLogin,
// which updates the settings and the ids.
void SocialManager::Login(SocialNetwork network, LoginCallback callback) {
    if (!IsSupported(network))
        return callback(false, std::nullopt);
    Log::Info("[SocialManager] Check is user logged in to {0}...", network);
    IsLoggedIn(network,
               {this, [this, network, callback](bool loggedIn) {
                    Log::Info("[SocialManager] Network {0} is logged in: {1}", network, loggedIn);
                    if (!loggedIn)
                        Log::Info("[SocialManager] Try login to {0}...", network);
                    const NuvraAuthentication* provider = ProviderOf(network);
                    if (!provider) {
                        LogNotSupported(network);
                        return callback(false, std::nullopt);
                    }
                    if (loggedIn) {
                        provider->GetCurrentUser(
                            {this, [this, network, callback, provider](
                                       const std::optional<NuvraAuthenticationUser>& user, const MaybeError& error) {
                                 // TryLogin clears the auto-login flag before the provider signs
                                 // out. If the sign-out then comes back through the delegate,
                                 // IsLoggedIn already answers false and Logout doesn't sign out a
                                 // second time.
                                 TryLogin(network, callback, user ? std::optional(user->UserId) : std::nullopt, !error);
                                 if (error)
                                     provider->Logout();
                             }});
                        return;
                    }
                    provider->Login(
                        {this, [this, network, callback](const std::optional<NuvraAuthenticationCredential>& credential,
                                                         const MaybeError& error) {
                             Log::Info("[SocialManager] Login to {0} credential: {1} error: {2}", network, Hidden,
                                       ErrorText(error));
                             TryLogin(network, callback,
                                      credential ? std::optional(credential->UserIdentifier) : std::nullopt, !error);
                         }});
                }});
}

void SocialManager::TryLogin(SocialNetwork network, const LoginCallback& callback,
                             const std::optional<std::string>& userId, bool success) {
    if (!success) {
        // A failed login takes the network off the auto-login list, so later launches skip it
        // until a login succeeds again.
        Kept().SetAutoLoginSocialNetwork(network, false);
        return callback(false, std::nullopt);
    }
    Kept().SetAutoLoginSocialNetwork(network, true);
    // The server may not know it, and would make a new account for it.
    if (!SocialUtils::IsLinkInDoubt(network))
        Runner::RequireSocialLogin = network;
    // An empty id is not stored, so an id known from before stays, but the callback still receives
    // the empty one.
    if (userId && !userId->empty())
        _socialIds[network] = *userId;
    callback(true, userId);
}

// A session at the provider isn't enough: with the auto-login flag off the answer is false, and
// Login then goes through the provider's login again. The callback runs before this returns, which
// Logout depends on.
void SocialManager::IsLoggedIn(SocialNetwork network, Callback<void(bool)> callback) {
    if (!IsSupported(network) || !Kept().GetIsAutoLoginSocialNetwork(network))
        return callback(false);
    const NuvraAuthentication* provider = ProviderOf(network);
    if (!provider) {
        LogNotSupported(network);
        return callback(false);
    }
    callback(provider->IsLoggedIn());
}

// The callback runs before the network leaves the auto-login list: a new game clears the settings inside it, so the
// list is looked up afresh afterwards.
void SocialManager::Logout(SocialNetwork network, Action callback) {
    const auto done = [&callback] {
        if (callback)
            callback();
    };
    // The callback still runs for an unsupported network, so a queue in LogoutFromAllExcept moves
    // on; its settings and id are left alone.
    if (!IsSupported(network))
        return done();
    // Erased first, so TryGetSocialId finds nothing for this network by the time the callback
    // runs.
    _socialIds.erase(network);
    // Capturing by reference works because IsLoggedIn answers before it returns. If that answer
    // were ever deferred, the lambda would use locals that are gone.
    IsLoggedIn(network, {this, [&](bool loggedIn) {
                             if (loggedIn) {
                                 Log::Info("[SocialManager] Network {0} logout", network);
                                 if (const NuvraAuthentication* provider = ProviderOf(network))
                                     provider->Logout();
                                 else
                                     LogNotSupported(network);
                             }
                             done();
                         }});
    Kept().SetAutoLoginSocialNetwork(network, false);
    // With the doubt cleared, the next successful login names this network in
    // Runner::RequireSocialLogin again.
    SocialUtils::SetLinkInDoubt(network, false);
}

void SocialManager::LogoutFromAllExcept(SocialNetwork keep, Action callback) {
    // Held until it is done, since a step may call back later.
    const auto queue = Make<SimpleQueueExecuter>();
    // A list, since a second call may start before the first has finished.
    _logouts.push_back(queue);
    for (const SocialNetwork network : EnabledNetworks) {
        if (network != keep)
            queue->Add({this, [this, network](Action done) { Logout(network, done); }});
    }
    // The raw pointer only identifies the queue's entry in the list. Capturing the owning pointer
    // would let the queue hold itself through its own callback. The entry goes before the callback
    // runs.
    queue->Run({this, [this, done = queue.Get(), callback] {
                    std::erase_if(_logouts, [done](const auto& held) { return held.Get() == done; });
                    if (callback)
                        callback();
                }});
}

std::optional<std::string> SocialManager::TryGetSocialId(SocialNetwork network) const {
    const auto found = _socialIds.find(network);
    return found == _socialIds.end() ? std::nullopt : std::optional(found->second);
}

const std::vector<AvatarId>& SocialManager::FakeAvatars() {
    // Built on the first call and kept, so later changes to the config don't show. Without
    // configured avatars the empty list is kept as well.
    if (!_fakeAvatars) {
        _fakeAvatars.emplace();
        if (const auto& avatars = SocialManagerConfig::Instance()->DefaultAvatars) {
            for (const DefaultAvatarConfig& avatar : *avatars) {
                if (!avatar.NotForBot)
                    _fakeAvatars->push_back(AvatarId(avatar.Id));
            }
        }
    }
    return *_fakeAvatars;
}

// Delivered on the main thread, after the provider has signed out.
void SocialManager::OnAuthenticationProviderDidLogoutUser(NuvraAuthentication provider) {
    if (_shutDown)
        return;
    Log::Info("[SocialManager] Network " + std::string(provider.SocialId()) + " logout callback received");
    const auto found =
        std::ranges::find(NetworkOfProvider, provider, &std::pair<NuvraAuthentication, SocialNetwork>::first);
    if (found == std::end(NetworkOfProvider)) {
        Log::Info("[SocialManager] Network {0} not supported", provider.SocialId());
        return;
    }
    const SocialNetwork network = found->second;
    // The event is raised as Logout's callback. For a supported network, listeners find its id
    // already gone, while the auto-login flag is cleared after they return.
    Logout(network, {this, [this, network] { NetworkLogoutEvent(network); }});
}

// An owner of 0 counts as another account's.
void SocialManager::CheckUnlinkedNetworks() {
    Log::Info("[SocialManager] Check networks is unlinked from account...");
    const Ref<IConnectionManager> connection = _connectionManager.Instance();
    for (const SocialNetwork network : EnabledNetworks) {
        // This is a copy, so the Logout below can erase the entry from _socialIds without touching
        // the id in use.
        const std::optional<std::string> socialId = TryGetSocialId(network);
        if (!socialId)
            continue;
        Log::Info("[SocialManager] Check {0} is unlinked from account...", network);
        connection->CheckEntryPoint(network, *socialId,
                                    {this, [this, network](PlayerId owner) {
                                         // The account id is read when the answer arrives, not
                                         // when the question is sent, so the owner is compared
                                         // with the account of that moment.
                                         if (owner == _connectionManager->Uid()) {
                                             Log::Info("[SocialManager] Network {0} is linked", network);
                                             SocialUtils::SetLinkInDoubt(network, false);
                                             return;
                                         }
                                         Log::Info("[SocialManager] Network {0} is unlinked, logout", network);
                                         // Besides signing out, this clears the auto-login flag,
                                         // so AutoLogin passes the network over on the next
                                         // launch.
                                         Logout(network, nullptr);
                                     }});
    }
}

} // namespace corvane
