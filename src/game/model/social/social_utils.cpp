/*
 * Ties a social network to the player's account, moves the device to the account chosen instead,
 * or unties the network again. LoginAndLink starts a chain of callbacks: sign in, read the
 * account's entry points, add or check the one for this network and, if another profile may be
 * involved, ask which save to keep. A Flow is copied from step to step, since an answer may come
 * after the function that asked for it has returned. The chain ends either in Answer, which clears
 * the doubt mark and tells the caller, or in a restart of the application, where the caller's
 * callback is not used. Later steps look the managers up again instead of holding them across the
 * wait.
 */
#include "game/model/social/social_utils.h"

#include "base/log.h"
#include "engine/assets/preferences.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/connection/data/entry_point.h"
#include "game/ground/connection/data/player_info.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/connection/session/user_id_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/services/i_social_manager.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/model/mechanics/player/i_player_manager.h"

#include <algorithm>

namespace corvane {
namespace {

using Done = Callback<void(bool success)>;

// The enum's number is part of the stored key: a network with the value 3 uses
// "Social.LinkInDoubt.3". Renumbering the networks would detach the marks already kept on a
// device.
std::string LinkInDoubtKey(SocialNetwork network) {
    return Args("Social.LinkInDoubt.{0}", static_cast<int32_t>(network));
}

// What each step hands the next. The social user id opens the account, so it is never logged.
struct Flow {
    SocialNetwork Network = SocialNetwork::Unknown;
    std::string SocialUserId;
    Done Callback;
};

// Whatever the answer, the network is no longer in doubt: tied to the account, or signed out again.
void Answer(const Flow& flow, bool linked) {
    // The mark is cleared before the callback runs, so a caller that asks IsLinkInDoubt from
    // inside it gets the settled state.
    SocialUtils::SetLinkInDoubt(flow.Network, false);
    if (flow.Callback)
        flow.Callback(linked);
}

// Signed out of the network again, and then the caller hears that it is not linked.
void LogoutAndAnswer(const Flow& flow) {
    const Ref<ISocialManager> social = AppController::Social();
    if (!social)
        return Answer(flow, false);
    // Answer waits for the sign-out to finish, so the doubt mark stays in place while the network
    // may still be signed in.
    social->Logout(flow.Network, {Owner::None(), [flow] { Answer(flow, false); }});
}

void Restart() {
    Runner::RestartApp(LocalizedOrKey("code_restart_app"));
}

// The last step of a move to the social account: the application starts again on whatever account it ended on.
void OnForceAppendLocalEntryPointResponse(SocialNetwork network, PlayerId player) {
    const Ref<ISocialManager> social = AppController::Social();
    const Ref<IConnectionManager> connection = AppContainerHolder::GetOptional<IConnectionManager>();
    // If the connection is on account 12, a player of 12 is success, 0 means that no entry point
    // came back, and 40 means that the device's id ended on another account. The last two are
    // logged as errors and share the way out below.
    if (player.Id < 1) {
        Log::Error("[Social] Force relink network {0} error: No entry points", network);
    } else if (!connection || player != connection->Uid()) {
        Log::Error("[Social] Force relink local user id error");
    } else {
        Log::Info("[Social] Local UserID linked with social {0}", network);
        // Success has to clear the mark itself, because this path does not go through Answer. Left
        // in place, it would keep the next start from signing in through the network that was just
        // linked.
        SocialUtils::SetLinkInDoubt(network, false);
        if (social)
            return social->LogoutFromAllExcept(network, {Owner::None(), &Restart});
        return Restart();
    }
    // After a failure the doubt mark is left as it was and the network is signed out before the
    // restart, so the new run does not find it still signed in.
    if (social)
        return social->Logout(network, {Owner::None(), &Restart});
    Restart();
}

// Keeping the local save drops the social sign-in and leaves the entry points alone. The other
// choice reconnects through the social id and then brings the device's own id, and the SDK user's
// if there is one, over to that account.
void OnKeepLocalOrCreateNewIdAndGoSocialUserAnswer(const Flow& flow, bool keepLocal) {
    if (keepLocal) {
        Log::Info("[Social] Choose keep local, logout from {0}", flow.Network);
        return LogoutAndAnswer(flow);
    }
    Log::Info("[Social] Choose new social, login into social entry point, reset local, relink local point with social");
    const Ref<IConnectionManager> connection = AppContainerHolder::Get<IConnectionManager>();
    const SocialNetwork network = flow.Network;
    // The order matters: the connection must be on the social account before anything is appended,
    // since the ids are to be tied to the account that is connected then.
    connection->ReConnect(
        network, flow.SocialUserId,
        {Owner::None(), [network](bool connected) {
             const Ref<IConnectionManager> again = AppContainerHolder::GetOptional<IConnectionManager>();
             const Ref<IUserIdManager> ids = AppContainerHolder::GetOptional<IUserIdManager>();
             // Any failure goes to the common last step as an invalid player, which signs out of
             // the network and restarts rather than leaving the game half moved.
             if (!connected || !again || !ids)
                 return OnForceAppendLocalEntryPointResponse(network, PlayerId::Invalid);
             // Passes true, where the first link attempt in OnShowEntryPoints passes false: here
             // the device's id is to be moved even if it opens another account.
             again->AppendEntryPoint(
                 SocialNetwork::Unknown, ids->Id(), true,
                 {Owner::None(), [network](PlayerId device) {
                      const std::optional<NuvraUser>& user = NuvraManager::Instance().CurrentUser();
                      const std::string sdkUser = user ? user->UserId : "";
                      const Ref<IConnectionManager> last = AppContainerHolder::GetOptional<IConnectionManager>();
                      // Without an SDK user there is no third entry point to move, and the result
                      // for the device's id alone decides.
                      if (sdkUser.empty() || !last)
                          return OnForceAppendLocalEntryPointResponse(network, device);
                      last->AppendEntryPoint(SocialNetwork::NuvraId, sdkUser, true,
                                             {Owner::None(), [network, device](PlayerId sdk) {
                                                  // Both ids must have landed on the same account. If
                                                  // the device's gives 57 and the SDK's 57, then 57
                                                  // goes on to be checked against the connection; 57
                                                  // and 60 count as a failure.
                                                  OnForceAppendLocalEntryPointResponse(
                                                      network, sdk == device ? device : PlayerId::Invalid);
                                              }});
                  }});
         }});
}

// Shows the local and the remote profile side by side and waits for the player's choice. Without a
// player manager there is no local profile to compare, so the link is given up.
void AskWhichSave(const Flow& flow, const PlayerInfo& remote) {
    const Ref<IPlayerManager> player = AppController::Player();
    if (!player)
        return LogoutAndAnswer(flow);
    ISystemWindows::Current->ShowSave(
        flow.Network, player->MakePlayerInfo(), remote,
        {Owner::None(), [flow](bool keepLocal) { OnKeepLocalOrCreateNewIdAndGoSocialUserAnswer(flow, keepLocal); }});
}

// Fetches the profile that the network opens, so the player can see what is at stake before
// choosing. If it can't be had, the question is not asked and the local account stays as it is.
void AskProfile(const Flow& flow, PlayerId owner) {
    const Ref<IServerManager> server = AppController::Server();
    if (!server) {
        Log::Error("[Social] Can't get profile info!");
        return LogoutAndAnswer(flow);
    }
    server->GetPlayerInfo(owner, {Owner::None(), [flow](PlayerInfo profile) {
                                      if (!profile.IsValid) {
                                          Log::Error("[Social] Can't get profile info!");
                                          return LogoutAndAnswer(flow);
                                      }
                                      AskWhichSave(flow, profile);
                                  }});
}

// Stands for the remote side when the social id opens no profile yet, so the save window can offer
// a new game in the same form as an existing one.
PlayerInfo NewPilot() {
    return PlayerInfo(PlayerId::Invalid, AvatarId::Default, CountryId::Default, std::string("New Pilot"), 1, 0, 0, 1, 0,
                      {});
}

// Reached when the account is tied to a different user of the same network. An owner above 0 has a
// profile to compare with; otherwise the choice is between the local save and a new game.
void OnCheckEntryPointResponse(const Flow& flow, PlayerId owner) {
    if (owner.Id > 0) {
        Log::Info("[Social] Entry point is already connected, request player info...");
        return AskProfile(flow, owner);
    }
    Log::Info("[Social] Entry point is empty, show new game question...");
    AskWhichSave(flow, NewPilot());
}

// The returned id tells who owns the entry point now. For a connection on account 12, 12 means
// linked, 40 means that the social id already belongs to profile 40 and the player must choose,
// and 0 is an error.
void OnAppendEntryPointResponse(const Flow& flow, PlayerId player) {
    const Ref<IConnectionManager> connection = AppContainerHolder::GetOptional<IConnectionManager>();
    if (player.Id < 1) {
        Log::Error("[Social] Server error: No entry points in response");
        return LogoutAndAnswer(flow);
    }
    if (connection && player == connection->Uid()) {
        Log::Info("[Social] Network {0} entry point added", flow.Network);
        return Answer(flow, true);
    }
    Log::Info("[Social] Network {0} entry point already linked with another profile, get info...", flow.Network);
    AskProfile(flow, player);
}

void OnShowEntryPoints(const Flow& flow, const std::vector<EntryPoint>& points) {
    const Ref<IConnectionManager> connection = AppContainerHolder::Get<IConnectionManager>();
    // Matching goes in two steps, by network and then by network and user id. With user A listed,
    // signing in as A is already linked, while signing in as B must not add a second user of that
    // network and is checked instead.
    const bool listed =
        std::ranges::any_of(points, [&](const EntryPoint& point) { return point.Network == flow.Network; });
    if (listed) {
        Log::Info("[Social] User already has network {0} connected", flow.Network);
        if (std::ranges::any_of(points, [&](const EntryPoint& point) {
                return point.Network == flow.Network && point.UserId == flow.SocialUserId;
            })) {
            Log::Info("[Social] User already has account {0} connected", flow.Network);
            return Answer(flow, true);
        }
        Log::Info("[Social] User connected with another account, check this account...");
        connection->CheckEntryPoint(flow.Network, flow.SocialUserId, {Owner::None(), [flow](PlayerId owner) {
                                                                          OnCheckEntryPointResponse(flow, owner);
                                                                      }});
        return;
    }
    Log::Info("[Social] User has no network {0} connected", flow.Network);
    // The user id itself stays out of the log.
    Log::Info("[Social] Try to append social entry point userID={0}, net={1}", "***", flow.Network);
    connection->AppendEntryPoint(flow.Network, flow.SocialUserId, false, {Owner::None(), [flow](PlayerId player) {
                                                                              OnAppendEntryPointResponse(flow, player);
                                                                          }});
}

} // namespace

// The key's presence is the mark; the number stored under it is not read.
bool SocialUtils::IsLinkInDoubt(SocialNetwork network) {
    return Preferences::Current().HasKey(LinkInDoubtKey(network));
}

void SocialUtils::SetLinkInDoubt(SocialNetwork network, bool inDoubt) {
    Preferences& kept = Preferences::Current();
    // Returns early when nothing would change, which spares a write to the device's storage.
    if (inDoubt == kept.HasKey(LinkInDoubtKey(network)))
        return;
    if (inDoubt)
        kept.SetInt(LinkInDoubtKey(network), 1);
    else
        kept.DeleteKey(LinkInDoubtKey(network));
    // Saved at once, because the mark has to outlive a game that is closed or killed in the middle
    // of the flow.
    kept.Save();
}

void SocialUtils::LoginAndLink(SocialNetwork network, Callback<void(bool success)> callback) {
    const Ref<ISocialManager> social = AppController::Social();
    if (!social) {
        if (callback)
            callback(false);
        return;
    }
    // A network signed in already is a way into this account; a new one is in doubt until the flow has ended, so
    // that a start that comes before the end does not sign in through it.
    if (!Settings::Instance()->GetIsAutoLoginSocialNetwork(network))
        SocialUtils::SetLinkInDoubt(network, true);
    social->Login(network,
                  {Owner::None(), [network, callback](bool success, std::optional<std::string> socialUserId) {
                       Log::Info("[Social] Login in {0} result: {1}", network, success);
                       const Flow flow{network, socialUserId.value_or(""), callback};
                       // A sign-in that succeeds without a user id is treated as a failure, since
                       // there would be nothing to tie to the account.
                       if (!success || flow.SocialUserId.empty()) {
                           Log::Warning("[Social] Can't login");
                           return Answer(flow, false);
                       }
                       Log::Info("[Social] Get connected entry points...");
                       const Ref<IConnectionManager> connection = AppContainerHolder::GetOptional<IConnectionManager>();
                       if (!connection)
                           return Answer(flow, false);
                       connection->ShowEntryPoints(network, {Owner::None(), [flow](std::vector<EntryPoint> points) {
                                                                 OnShowEntryPoints(flow, points);
                                                             }});
                   }});
}

// When the device's own entry point opens the account, the network is signed out before the unlink leaves: signed out
// only on the answer, a game that starts again without having heard it would sign in through a network that the
// server may no longer know, and be given a new account. Without that entry point the network may be the account's
// only way in, which the server does not let go, so it is signed out only once the server has removed it. A refusal
// is asked after: the network stays signed in, or is signed in to again, only while it still opens this account,
// since one that another device has untied already is refused too.
void SocialUtils::UnlinkAndLogout(SocialNetwork network, std::string socialUserId,
                                  Callback<void(bool untied)> callback) {
    const Ref<IConnectionManager> connection = AppContainerHolder::GetOptional<IConnectionManager>();
    const Ref<IUserIdManager> ids = AppContainerHolder::GetOptional<IUserIdManager>();
    // Without both managers nothing has been asked or signed out yet, so the caller hears false
    // and the state is as before.
    if (!connection || !ids) {
        if (callback)
            callback(false);
        return;
    }
    // Runs once it is known which account the device's own id opens. The managers are looked up
    // again, since they may be gone by the time the answer comes.
    const auto unlink = [network, socialUserId, callback](PlayerId deviceOwner) {
        const Ref<IConnectionManager> connection = AppContainerHolder::GetOptional<IConnectionManager>();
        const Ref<ISocialManager> social = AppController::Social();
        if (!connection || !social) {
            if (callback)
                callback(false);
            return;
        }
        // On account 12, a device id that opens 12 is a second way in, so signing out first is
        // harmless to the account. A device id that opens 40 is not, and the sign-out waits for
        // the server.
        const bool signOutFirst = deviceOwner.IsReal() && deviceOwner == connection->Uid();
        if (signOutFirst)
            social->Logout(network, {});
        connection->RemoveEntryPoint(
            network, socialUserId,
            {Owner::None(), [network, socialUserId, signOutFirst, callback](bool removed) {
                 if (removed) {
                     // Signs out here only if that was not done before the request.
                     if (const Ref<ISocialManager> social = AppController::Social(); social && !signOutFirst)
                         social->Logout(network, {});
                     if (callback)
                         callback(true);
                     return;
                 }
                 Log::Warning("[Social] Unlink of {0} refused", network);
                 const Ref<IConnectionManager> connection = AppContainerHolder::GetOptional<IConnectionManager>();
                 if (!connection) {
                     if (callback)
                         callback(false);
                     return;
                 }
                 // A refusal alone does not say whether the network still opens the account, so
                 // the owner is asked for before deciding between signing out and signing in
                 // again.
                 connection->CheckEntryPoint(
                     network, socialUserId,
                     {Owner::None(), [network, signOutFirst, callback](PlayerId owner) {
                          const Ref<IConnectionManager> connection =
                              AppContainerHolder::GetOptional<IConnectionManager>();
                          const Ref<ISocialManager> social = AppController::Social();
                          const bool opensThisAccount = connection && owner.IsReal() && owner == connection->Uid();
                          if (!opensThisAccount) {
                              Log::Warning("[Social] Network {0} no longer opens this account, logout", network);
                              if (social && !signOutFirst)
                                  social->Logout(network, {});
                          } else if (signOutFirst && social) {
                              // Undoes the early sign-out, because the network is still tied. In
                              // the other order of steps it was never signed out, so there is
                              // nothing to restore.
                              social->Login(network, {});
                          }
                          // The value is inverted: the caller hears true when the network is
                          // untied, even though this request was refused.
                          if (callback)
                              callback(!opensThisAccount);
                      }});
             }});
    };
    // The device's own id is registered under SocialNetwork::Unknown, the same pairing that the
    // move to a social account uses.
    connection->CheckEntryPoint(SocialNetwork::Unknown, ids->Id(), {Owner::None(), unlink});
}

} // namespace corvane
