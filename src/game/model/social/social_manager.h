#pragma once

#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/foundation/queue_executer.h"
#include "game/ground/services/i_social_manager.h"
#include "game/ground/services/sdk/nuvra_authentication.h"

#include <map>

namespace corvane {

class IConnectionManager;

// Signs in through the services SDK's providers. The social ids live only as long as the run; which networks sign in
// again by themselves is kept in the settings. Init ends once the country is known, the first-launch menu has been
// answered and the automatic sign-ins have run, so the connection's first login can use what they found.
class SocialManager final : public Object, public ISocialManager, public INuvraAuthenticationDelegate {
public:
    // The order of the automatic sign-in, of the check for unlinked networks and of signing out of all.
    static constexpr SocialNetwork EnabledNetworks[] = {SocialNetwork::Facebook, SocialNetwork::GoogleGames,
                                                        SocialNetwork::GameCenter, SocialNetwork::Apple,
                                                        SocialNetwork::Halden};

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    const std::string& Country() const override { return _country; }
    bool IsSupported(SocialNetwork network) const override;
    void Login(SocialNetwork network, LoginCallback callback) override;
    void Logout(SocialNetwork network, Action callback) override;
    void LogoutFromAllExcept(SocialNetwork keep, Action callback) override;
    void IsLoggedIn(SocialNetwork network, Callback<void(bool)> callback) override;
    std::optional<std::string> TryGetSocialId(SocialNetwork network) const override;
    const std::vector<AvatarId>& FakeAvatars() override;

    void OnAuthenticationProviderDidLogoutUser(NuvraAuthentication provider) override;

private:
    void OnGeoIpInfo(const std::optional<NuvraGeoIpInfo>& info, const MaybeError& error);
    void CheckMainMenuWindow(Action callback, bool hasError);
    void OnMainMenuChoice(SocialNetwork network, Action callback);
    void AutoLogin();
    void TryLogin(SocialNetwork network, const LoginCallback& callback, const std::optional<std::string>& userId,
                  bool success);
    void CheckUnlinkedNetworks();

    std::map<SocialNetwork, std::string> _socialIds;
    std::string _country = "us";
    std::optional<std::vector<AvatarId>> _fakeAvatars;
    LazyProvider<IConnectionManager> _connectionManager;
    Action _initCallback;
    Ptr<SimpleQueueExecuter> _autoLogin;
    std::vector<Ptr<SimpleQueueExecuter>> _logouts;
    bool _shutDown = false;
};

} // namespace corvane
