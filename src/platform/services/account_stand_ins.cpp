/*
 * Answers the game's calls for support, sign-in and purchases without the real services.
 * AddAccountStandIns installs the objects, which the game calls through their interfaces and hears
 * from through callbacks. Support and sign-in answer before the call returns and keep their state
 * in the preferences. Purchases go over HTTP to the server named in "Server.Url", and stay listed
 * in the preferences until it answers. Launch settings choose which failures to play, and
 * StandIns::SignOut plays a logout that the game did not ask for.
 */
#include "base/guid.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/assets/preferences.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/engine_utils/web/http_transfer.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/ground/services/sdk/nuvra_authentication.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_data.h"
#include "platform/services/stand_in.h"

#include <set>

namespace corvane {
namespace {

// Deletion tickets live in the preferences: a counter holds the last number given out, and a key
// for each open ticket marks it as open by being there. Nothing is deleted when the time is up.
class SupportStandIn final : public Object, public INativeSupport {
public:
    // The listener is dropped, as this class has no notifications to send.
    void setSupportNotificationListener(std::function<void(std::string)>) override {}

    // Tries the help screen, then the system's message window, then the log. The callback reports
    // success in each case, so the caller cannot tell which one the player saw.
    void show(const Config& config, std::function<void(MaybeNativeError)> callback) override {
        StandIns::Record("support.show", config.PagePath, config.Theme);
        // The service lies outside the game, so the game's own help screen stands for it and says so. Before the game
        // has started (a ban, a failed login or update asks for support) its screens are not there yet, so the message
        // window that start-up has gives the help screen's words.
        const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
        const Ref<IWindowManager> windows = AppController::Window();
        if (Runner::Initialized() && prefabs && windows && prefabs->SettingsHelp.Id().Valid()) {
            windows->OpenScreen(prefabs->SettingsHelp.Id(), Make<WindowData>(), false, true);
        } else if (ISystemWindows::Current) {
            ISystemWindows::Current->ShowMessage("settings_help_name", "settings_help_text");
        } else {
            Log::Info("[Services] The support page '{0}' cannot be shown before the game's windows", config.PagePath);
        }
        callback(std::nullopt);
    }

    void requestAccountDeletion(NativeAnswer<Ticket> callback) override {
        // 14 days, or 1,209,600 seconds. The sum is made in seconds and the ticket takes
        // milliseconds: a request at second 1,000,000 ends at 2,209,600,000.
        constexpr int64_t grace = 14 * 24 * 60 * 60;
        Preferences& kept = Preferences::Current();
        const int id = kept.GetInt(LastTicketKey) + 1;
        // The counter is never turned back, so a cancelled ticket's number is not given out again.
        kept.SetInt(LastTicketKey, id);
        kept.SetInt(OpenTicketKey(id), 1);
        const int64_t now = TimeUtils::ToUnixTime(DateTime::UtcNow());
        callback(Ticket{id, Args("DEL-{0}", id), now * 1000, (now + grace) * 1000}, std::nullopt);
    }

    void cancelAccountDeletionRequest(int64_t ticketId, std::function<void(MaybeNativeError)> callback) override {
        // Cancelling deletes the key, so cancelling the same ticket twice answers 404 the second
        // time.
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
    // The key's presence is what counts, not its value, which is why signing out deletes it rather
    // than setting it to 0.
    bool isLoggedIn() override { return Preferences::Current().HasKey(Key("SignedIn")); }
    void setOnLogoutListener(std::function<void()> listener) override { _onLogout = std::move(listener); }

    // A failed login also ends an earlier one. The preferences change before the callback runs, so
    // isLoggedIn already gives the new state if the callback asks.
    void login(NativeAnswer<NuvraAuthenticationCredential> callback) override {
        StandIns::Record("login", _socialId);
        if (Fails()) {
            Preferences::Current().DeleteKey(Key("SignedIn"));
            return callback(std::nullopt, NativeError{"Authentication", 403, "The player did not sign in"});
        }
        Preferences::Current().SetInt(Key("SignedIn"), 1);
        callback(NuvraAuthenticationCredential{UserId()}, std::nullopt);
    }

    // Does not call the logout listener, unlike SignOutByItself, since here the game itself asked.
    // The "User" key stays, so the next login brings back the same player.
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
    // The provider's id is part of the key, which keeps providers apart: "User" for an id "abc"
    // becomes "Services.abc.User".
    std::string Key(std::string_view name) const { return Args("Services.{0}.{1}", _socialId, name); }

    // The setting lists ids between commas, and an id has to match a whole entry: "abc,de" fails
    // "abc" and "de" but not "ab".
    bool Fails() const {
        return std::ranges::count(Text::Split(LaunchSettings::Text("Services.SignInFails", ""), ','), _socialId) > 0;
    }

    // The id is made at the first request and read back from then on, so it stays the same for as
    // long as the preferences keep it.
    std::string UserId() const {
        Preferences& kept = Preferences::Current();
        if (!kept.HasKey(Key("User")))
            kept.SetString(Key("User"), Guid::NewGuid().ToString());
        return kept.GetString(Key("User"));
    }

    std::string _socialId;
    std::function<void()> _onLogout;
};

// The test store of the local server. A purchase is kept in the preferences before it is sent, and sent again until
// the store answers, also after a restart; one without an answer is never reported as failed. The launch setting
// "TestStore.Outcome" makes the store cancel, fail or hold every purchase ("cancelled", "failed", "pending"), or keep
// one back until the next purchase has begun, so that its charge comes late ("late"). "promoted:" and a product id
// has the player begin a purchase of that product on the store's page, once for each product and run.
class BankStandIn final : public Object, public INativeBank {
public:
    static constexpr std::string_view PendingKey = "TestStore.Pending";
    static constexpr float RetrySeconds = 2;

    void setDelegate(Delegate delegate) override { _delegate = std::move(delegate); }
    bool isBankAvailable() override { return true; }

    // In "late" mode nothing is sent from here, because a purchase kept back has to wait there for
    // the next one to begin.
    void autoRestorePurchase(bool autoRestore) override {
        StandIns::Record("autoRestorePurchase", autoRestore);
        Log::Info("[TestStore] {0} purchases wait for an answer", Pending().size());
        // From the first frame of the run on, when answers can reach it.
        if (autoRestore && Mode() != "late")
            StandIns::After(0, {this, [this] {
                                    for (const Held& held : Pending())
                                        Send(held);
                                }});
    }

    void requestProductsInfo(const NuvraBankProductsRequest& request) override {
        StandIns::Record("requestProductsInfo", request.RequestedConsumablesIdentifiers.size());
        std::vector<std::string> asked = request.RequestedConsumablesIdentifiers;
        asked.insert(asked.end(), request.RequestedNonConsumablesIdentifiers.begin(),
                     request.RequestedNonConsumablesIdentifiers.end());
        asked.insert(asked.end(), request.RequestedSubscriptionsIdentifiers.begin(),
                     request.RequestedSubscriptionsIdentifiers.end());
        // Like a real store, it answers for the ids asked for: those it sells, and those it does not.
        Get("/store/products", [this, asked](const JsonView& answer, bool ok) {
            // If the store gave no usable answer, the loop is skipped and the ids asked for are
            // all reported as invalid, without an error.
            NuvraBankProductsResponse response;
            for (size_t i = 0; ok && i < answer.Size(); ++i) {
                const JsonView product = answer.At(i);
                NuvraBankProduct sold{.Sku = product["sku"].AsText().value_or(""),
                                      .Price = product["price"].AsText().value_or(""),
                                      .PriceMicros = product["micros"].AsInt64(),
                                      .Currency = product["currency"].AsText().value_or("")};
                // The store lists its products whatever was asked, so those that were not asked
                // for are left out.
                if (std::ranges::find(asked, sold.Sku) != asked.end())
                    response.ValidProducts.push_back(std::move(sold));
            }
            for (const std::string& id : asked)
                if (std::ranges::none_of(response.ValidProducts,
                                         [&](const NuvraBankProduct& sold) { return sold.Sku == id; }))
                    response.InvalidProductsIdentifiers.push_back(id);
            if (_delegate.onProducts)
                _delegate.onProducts(response, std::nullopt);
        });
    }

    // "cancelled" and "failed" are reported at once, before anything is kept or sent. Otherwise
    // the purchase joins the list in the preferences first, and the mode then decides whether it
    // goes out now.
    void purchaseProduct(const std::string& productIdentifier, const std::string& developerPayload) override {
        StandIns::Record("purchaseProduct", productIdentifier);
        const std::string outcome = Mode();
        const NuvraBankPurchase purchase{{productIdentifier}, developerPayload, std::nullopt};
        if (outcome == "cancelled" || outcome == "failed") {
            const Native reported = outcome == "failed" ? Native::Failed : Native::Cancelled;
            return Report(reported,
                          {{productIdentifier}, developerPayload, NuvraError{1, "The player gave up", "Bank"}});
        }
        // The transaction id stays the same through each retry, which lets the store recognise a
        // repeat. The user is noted now, so that a later send still names the player who bought,
        // even if another has signed in since.
        const Held held{Guid::NewGuid().ToString(), productIdentifier, developerPayload, UserId()};
        std::vector<Held> pending = Pending();
        // Copied before the new purchase is added, or "late" would send that one twice.
        const std::vector<Held> earlier = pending;
        pending.push_back(held);
        Keep(pending);
        // The purchase stays in the list, so a later autoRestorePurchase(true) sends it unless the
        // mode is "late".
        if (outcome == "pending")
            return Report(Native::Pending, purchase);
        // A late charge: the earlier purchases go out only now, ahead of this one.
        if (outcome == "late") {
            // Buying A with an empty list sends nothing and reports nothing. Buying B then sends
            // A, and B after it. Once both are answered the list is empty, and the next purchase
            // is kept back again.
            if (earlier.empty())
                return;
            for (const Held& before : earlier)
                Send(before);
        }
        Send(held);
    }

    // Looks without taking, so it gives the same product until proceedPromotion or resetPromotion
    // marks it: "promoted:gems" gives "gems".
    std::optional<NuvraBankProduct> pendingPromotion() override {
        const std::string mode = Mode();
        if (!mode.starts_with(PromotedMode) || _promotionsTaken.contains(mode))
            return std::nullopt;
        return NuvraBankProduct{.Sku = mode.substr(PromotedMode.size())};
    }

    // A promoted purchase carries no payload: the server finds it by its product.
    void proceedPromotion() override {
        // Read before the mode is marked as taken, since afterwards pendingPromotion returns
        // nothing.
        const std::optional<NuvraBankProduct> product = pendingPromotion();
        StandIns::Record("proceedPromotion", product ? product->Sku : std::string());
        if (!product)
            return;
        _promotionsTaken.insert(Mode());
        const Held held{Guid::NewGuid().ToString(), product->Sku, "", UserId()};
        std::vector<Held> pending = Pending();
        pending.push_back(held);
        // Kept before it is sent, as in purchaseProduct, so that a run that ends in between does
        // not lose it.
        Keep(pending);
        Send(held);
    }

    // Turns the promotion down: it is marked as taken and no purchase is made.
    void resetPromotion() override {
        StandIns::Record("resetPromotion", true);
        _promotionsTaken.insert(Mode());
    }

private:
    using Native = INativeBank::Outcome;
    static constexpr std::string_view PromotedMode = "promoted:";

    // One purchase without a final answer. Transaction identifies it; two purchases of one product
    // differ in nothing else that is certain.
    struct Held {
        std::string Transaction, Product, Payload, User;
    };

    static std::string Mode() { return LaunchSettings::Text("TestStore.Outcome", ""); }

    // Empty when nobody is signed in.
    static std::string UserId() {
        const std::optional<NuvraUser> user = NativeServices::Current().Core->getCurrentUser();
        return user ? user->UserId : std::string();
    }

    // Reads the list afresh at each call, oldest purchase first. Without the key it is empty, and
    // a field that is absent becomes an empty text.
    static std::vector<Held> Pending() {
        std::vector<Held> held;
        const std::string text = Preferences::Current().GetString(PendingKey, "[]");
        const JsonDocument document(text);
        for (size_t i = 0; i < document.Root().Size(); ++i) {
            const JsonView entry = document.Root().At(i);
            held.push_back({entry["transaction"].AsText().value_or(""), entry["product"].AsText().value_or(""),
                            entry["payload"].AsText().value_or(""), entry["user"].AsText().value_or("")});
        }
        return held;
    }

    // Replaces the whole list, so callers pass what Pending gave them with their change made.
    // Saving at once is what lets a purchase outlast a sudden end of the run.
    static void Keep(const std::vector<Held>& pending) {
        JsonDocument document;
        const JsonBuilder root = document.Edit();
        root.MakeArray();
        for (const Held& held : pending) {
            const JsonBuilder entry = root.Append();
            entry["transaction"].SetText(held.Transaction);
            entry["product"].SetText(held.Product);
            entry["payload"].SetText(held.Payload);
            entry["user"].SetText(held.User);
        }
        Preferences::Current().SetString(PendingKey, document.Root().ToJson());
        Preferences::Current().Save();
    }

    // Reads the list again rather than using an older copy, because purchases may have been added
    // while the request was under way. An unknown transaction changes nothing.
    static void Forget(const std::string& transaction) {
        std::vector<Held> pending = Pending();
        std::erase_if(pending, [&](const Held& held) { return held.Transaction == transaction; });
        Keep(pending);
    }

    // Ends in one of three ways: without an answer it tries again, "ok" reports success, and any
    // other status is a refusal that is reported as failed and not sent again.
    void Send(const Held& held) {
        Log::Info("[TestStore] Sending {0} for {1} of player {2}", held.Transaction, held.Product, held.User);
        const std::string path =
            Args("/store/purchase?transaction={0}&product={1}&user={2}&payload={3}", Escaped(held.Transaction),
                 Escaped(held.Product), Escaped(held.User), Escaped(held.Payload));
        Get(path, [this, held](const JsonView& answer, bool ok) {
            if (!ok) {
                Log::Info("[TestStore] No answer for {0}; it is sent again", held.Transaction);
                // Looks at the list again after the wait: the same transaction may have been sent
                // twice, and once one of them is answered the other must stop trying.
                StandIns::After(RetrySeconds, {this, [this, held] {
                                                   if (std::ranges::any_of(Pending(), [&](const Held& still) {
                                                           return still.Transaction == held.Transaction;
                                                       }))
                                                       Send(held);
                                               }});
                return;
            }
            // Forgotten before it is reported, so that a purchase begun from within the report no
            // longer finds this one in the list.
            Forget(held.Transaction);
            NuvraBankPurchase purchase{{held.Product}, held.Payload, std::nullopt};
            if (answer["status"].AsText().value_or("") == "ok")
                return Report(Native::Successful, purchase);
            purchase.Error = NuvraError{2, answer["reason"].AsText().value_or(""), "Bank"};
            Report(Native::Failed, purchase);
        });
    }

    void Report(Native outcome, NuvraBankPurchase purchase) {
        if (_delegate.onPurchase)
            _delegate.onPurchase(outcome, std::move(purchase));
    }

    // Percent-encodes the bytes that a query value cannot hold as they are, so that an "&" in a
    // payload does not start a new parameter. "/" is 0x2F and becomes "%2F"; a UTF-8 letter of two
    // bytes becomes two such groups.
    static std::string Escaped(std::string_view text) {
        std::string escaped;
        // Unsigned, because std::isalnum is undefined for negative values and the shift below has
        // to give an index from 0 to 15.
        for (const unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
                escaped += static_cast<char>(c);
            else
                escaped += {'%', "0123456789ABCDEF"[c >> 4], "0123456789ABCDEF"[c & 15]};
        }
        return escaped;
    }

    // The answer is read on the main thread; ok is false when the store could not be reached or did not answer JSON.
    void Get(const std::string& path, std::function<void(const JsonView&, bool)> done) {
        // The map owns the transfer while it runs, and the id lets its answer find and remove that
        // one entry among several under way.
        const uint64_t id = ++_lastTransfer;
        HttpTransfer::Request request{.Url = LaunchSettings::Text("Server.Url", "") + path};
        request.Completed = MainThread::PostingTo(Callback<void(Bytes, std::optional<std::string>)>(
            this, [this, id, done](const Bytes& body, const std::optional<std::string>& error) {
                _transfers.erase(id);
                try {
                    if (!error) {
                        const JsonDocument document(AsText(body));
                        // The document is gone once done returns, so done has to copy what it
                        // wants to keep from the view.
                        return done(document.Root(), true);
                    }
                } catch (const std::exception&) {
                }
                // A failed transfer and a body that does not parse both end here. Send takes that
                // as no answer and tries again.
                done(JsonDocument().Root(), false);
            }));
        _transfers.emplace(id, std::make_unique<HttpTransfer>(std::move(request)));
    }

    Delegate _delegate;
    // Holds whole mode texts, prefix included. It lives in memory alone, so a new run offers the
    // same promotion again.
    std::set<std::string> _promotionsTaken;
    uint64_t _lastTransfer = 0;
    std::map<uint64_t, std::unique_ptr<HttpTransfer>> _transfers;
};

} // namespace

// Casting to a reference throws std::bad_cast if the provider under this id is of another class,
// so it works for those that AddAccountStandIns installed.
void StandIns::SignOut(std::string_view socialId) {
    const Ptr<INativeAuthentication>& provider = NativeServices::Current().Providers.At(std::string(socialId));
    dynamic_cast<ProviderStandIn&>(*provider).SignOutByItself();
}

void AddAccountStandIns(NativeServices& services) {
    services.Support = Make<SupportStandIn>();
    services.Bank = Make<BankStandIn>();
    // Providers are filed under the same social id that they are made with, which is the id
    // SignOut looks them up by.
    for (const NuvraAuthentication& provider : NuvraAuthenticationProviders)
        services.Providers[std::string(provider.SocialId())] = Make<ProviderStandIn>(provider.SocialId());
}

} // namespace corvane
