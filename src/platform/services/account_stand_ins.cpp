#include "base/guid.h"
#include "base/text.h"
#include "engine/assets/preferences.h"
#include "game/foundation/launch_settings.h"
#include "game/foundation/utils/time_utils.h"
#include "game/services/sdk/nuvra_authentication.h"
#include "platform/services/stand_in.h"

namespace corvane {
namespace {

class SupportStandIn final : public Object, public INativeSupport {
public:
    void setSupportNotificationListener(std::function<void(std::string)>) override {}

    void show(const Config& config, std::function<void(MaybeNativeError)> callback) override {
        StandIns::Record("support.show", config.PagePath, config.Theme);
        Log::Info("[Services] The support page '{0}' would open here", config.PagePath);
        callback(std::nullopt);
    }

    void requestAccountDeletion(NativeAnswer<Ticket> callback) override {
        constexpr int64_t grace = 14 * 24 * 60 * 60;
        Preferences& kept = Preferences::Current();
        const int id = kept.GetInt(LastTicketKey) + 1;
        kept.SetInt(LastTicketKey, id);
        kept.SetInt(OpenTicketKey(id), 1);
        const int64_t now = TimeUtils::ToUnixTime(DateTime::UtcNow());
        callback(Ticket{id, Args("DEL-{0}", id), now * 1000, (now + grace) * 1000}, std::nullopt);
    }

    void cancelAccountDeletionRequest(int64_t ticketId, std::function<void(MaybeNativeError)> callback) override {
        if (!Preferences::Current().HasKey(OpenTicketKey(ticketId)))
            return callback(NativeError{"Support", 404, "There is no such ticket"});
        Preferences::Current().DeleteKey(OpenTicketKey(ticketId));
        callback(std::nullopt);
    }

private:
    static constexpr std::string_view LastTicketKey = "Services.LastTicket";
    static std::string OpenTicketKey(int64_t id) { return Args("Services.Ticket.{0}", id); }
};

// Remembers in the preferences who is signed in, under one id for each provider and device.
class ProviderStandIn final : public Object, public INativeAuthentication {
public:
    explicit ProviderStandIn(std::string_view socialId) : _socialId(socialId) {}

    // This platform has no sign-in with that maker's accounts.
    bool isFeatureAvailable() override { return _socialId != NuvraAuthenticationSignInWithApple.SocialId(); }
    bool isLoggedIn() override { return Preferences::Current().HasKey(Key("SignedIn")); }
    void setOnLogoutListener(std::function<void()> listener) override { _onLogout = std::move(listener); }

    void login(NativeAnswer<NuvraAuthenticationCredential> callback) override {
        StandIns::Record("login", _socialId);
        if (Fails()) {
            Preferences::Current().DeleteKey(Key("SignedIn"));
            return callback(std::nullopt, NativeError{"Authentication", 403, "The player did not sign in"});
        }
        Preferences::Current().SetInt(Key("SignedIn"), 1);
        callback(NuvraAuthenticationCredential{UserId()}, std::nullopt);
    }

    void logout() override {
        StandIns::Record("logout", _socialId);
        Preferences::Current().DeleteKey(Key("SignedIn"));
    }

    void getCurrentUser(NativeAnswer<NuvraAuthenticationUser> callback) override {
        if (isLoggedIn())
            callback(NuvraAuthenticationUser{UserId()}, std::nullopt);
        else
            callback(std::nullopt, NativeError{"Authentication", 401, "Nobody is signed in"});
    }

    // As when the player signs out in the provider's own settings: signed out first, and then told.
    void SignOutByItself() {
        Preferences::Current().DeleteKey(Key("SignedIn"));
        if (_onLogout)
            _onLogout();
    }

private:
    std::string Key(std::string_view name) const { return Args("Services.{0}.{1}", _socialId, name); }

    bool Fails() const {
        return std::ranges::count(Text::Split(LaunchSettings::Text("Services.SignInFails", ""), ','), _socialId) > 0;
    }

    std::string UserId() const {
        Preferences& kept = Preferences::Current();
        if (!kept.HasKey(Key("User")))
            kept.SetString(Key("User"), Guid::NewGuid().ToString());
        return kept.GetString(Key("User"));
    }

    std::string _socialId;
    std::function<void()> _onLogout;
};

// A store with nothing on its shelves.
class BankStandIn final : public Object, public INativeBank {
public:
    void setDelegate(Delegate delegate) override { _delegate = std::move(delegate); }
    bool isBankAvailable() override { return true; }
    void autoRestorePurchase(bool autoRestore) override { StandIns::Record("autoRestorePurchase", autoRestore); }

    void requestProductsInfo(const NuvraBankProductsRequest&) override {
        if (_delegate.onProducts)
            _delegate.onProducts(std::vector<NuvraBankProduct>(), std::nullopt);
    }

    void purchaseProduct(const std::string& productIdentifier, const std::string& developerPayload) override {
        StandIns::Record("purchaseProduct", productIdentifier);
        if (_delegate.onPurchase)
            _delegate.onPurchase(
                Outcome::Failed,
                {{productIdentifier}, developerPayload, NuvraError{404, "There is no such product", "Bank"}});
    }

private:
    Delegate _delegate;
};

} // namespace

void StandIns::SignOut(std::string_view socialId) {
    const Ptr<INativeAuthentication>& provider = NativeServices::Current().Providers.At(std::string(socialId));
    dynamic_cast<ProviderStandIn&>(*provider).SignOutByItself();
}

void AddAccountStandIns(NativeServices& services) {
    services.Support = Make<SupportStandIn>();
    services.Bank = Make<BankStandIn>();
    for (const NuvraAuthentication& provider : NuvraAuthenticationProviders)
        services.Providers[std::string(provider.SocialId())] = Make<ProviderStandIn>(provider.SocialId());
}

} // namespace corvane
