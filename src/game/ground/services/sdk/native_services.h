/*
 * Lays down the abstract interfaces between the SDK layer and the platform code, and the one table
 * that holds them. Callers reach an implementation through NativeServices::Current(), so the table
 * has to be filled before the first call. Simple questions are answered by the return value, while
 * longer work answers through a std::function passed with the call or set beforehand as a
 * listener. An empty optional stands for no result or no error.
 */
#pragma once

#include "base/signal.h"
#include "game/ground/services/sdk/sdk_records.h"

#include <functional>

// The native sides of the outside SDKs, under their own call names. The platform implements them. They may call back on
// any thread; the layer in nuvra_sdk.h brings the answers to the main one.

namespace corvane {

// Whether a call failed is told by the optional around this record, not by ErrorCode, whose
// default of 0 proves nothing.
struct NativeError {
    std::optional<std::string> Domain;
    int ErrorCode = 0;
    std::string ErrorText;
};
using MaybeNativeError = std::optional<NativeError>;

// The type allows result and error to be empty together, so a receiver must test both, as
// NuvraManager::RequestAccountDeletion does with its ticket.
template <class T>
using NativeAnswer = std::function<void(std::optional<T> result, MaybeNativeError error)>;

// The service itself, with its users, metrics, device, log, game centre and forwarders.
class INativeCore {
public:
    // Virtual, here and in the other interfaces, so that deleting through an interface pointer
    // runs the implementation's own destructor.
    virtual ~INativeCore() = default;

    // The callback can be an empty std::function, which throws when called, so test it first.
    virtual void service(const NuvraServiceParams& parameters, const std::vector<NuvraExternalSDKSettings>& external,
                         std::function<void(std::string data)> loadServerDataDidFinished) = 0;

    virtual void setUserId(const std::string& userId) = 0;
    virtual void logoutCurrentUser() = 0;
    // Empty when nobody is signed in, so callers must check before reading the id.
    virtual std::optional<NuvraUser> getCurrentUser() = 0;

    // Four plain integers, which the compiler cannot tell apart if swapped. The metric sent after
    // the splash is 920, 1, 0, 0: id, value, level, object.
    virtual void addMetric(int id, int value, int level, int objectId) = 0;
    virtual void addLog(const std::string& message) = 0;

    virtual std::string getCountry() = 0;
    virtual void getGeoIpInfo(NativeAnswer<NuvraGeoIpInfo> callback) = 0;
    // Has no error argument, unlike getGeoIpInfo: a failure can only show as an empty id.
    virtual void getOpenUDID(std::function<void(std::optional<std::string>)> result) = 0;
    virtual int getYearClass() = 0;

    virtual void setNewContentDelegate(std::function<void()> onNewGCContent) = 0;
    virtual void openGameCenter() = 0;

    // Takes text that is already JSON, so the caller does the serialising.
    virtual void onAdLoaded(const std::string& json) = 0;
};

class INativeAnalytics {
public:
    virtual ~INativeAnalytics() = default;
    virtual void sendEvent(const std::string& eventName, const SdkDictionary& bundle) = 0;
};

class INativeGdpr {
public:
    virtual ~INativeGdpr() = default;

    virtual void setup(const std::string& appId, const std::string& secret) = 0;
    virtual void onlyEU(bool value) = 0;
    // The player's decision comes through this pair, while showAgreement has a completion of its
    // own. Set the listener before showing, or an early decision has nowhere to go.
    virtual void setOnShowListener(std::function<void()> onAgreementAccepted,
                                   std::function<void(NativeError)> onAgreementError) = 0;
    virtual void showAgreement(const NuvraGDPRShowParams& parameters,
                               std::function<void(MaybeNativeError)> completion) = 0;
    virtual bool shouldShowCCPAButton() = 0;
    virtual CCPAUserPreference getCurrentCCPAUserPreference() = 0;
    virtual void setUserChangedCCPAPreferences(CCPAUserPreference value) = 0;
    // NuvraManager reaches this through NuvraGDPR once an account deletion has been accepted.
    virtual void resetModule() = 0;
};

class INativeDidomi {
public:
    // Those of the platform's events that the game hears.
    enum class Event { ready, consentChanged, showNotice, hideNotice, showPreferences, hidePreferences, error };
    using Listener = std::shared_ptr<std::function<void(Event event, std::optional<std::string> errorMessage)>>;

    virtual ~INativeDidomi() = default;

    virtual std::optional<NuvraDidomiUserStatus> getUserStatus() = 0;
    virtual bool isConsentRequired() = 0;
    virtual bool hasAcceptedAdvertising() = 0;
    virtual bool hasAcceptedPersonalizedAdvertising() = 0;
    virtual bool hasAcceptedAgreement() = 0;
    // Listeners are shared pointers because two std::function objects cannot be compared. The
    // pointer is the identity, so the caller keeps it and hands the same one to
    // removeEventListener.
    virtual void addEventListener(Listener listener) = 0;
    virtual void removeEventListener(const Listener& listener) = 0;
    virtual void setup(const NuvraDidomiInitializeParameters& parameters) = 0;
    virtual void showNotice() = 0;
    // Takes one of the names that NuvraDidomi::ShowPreferences chooses. It is a view, so an
    // implementation that needs it after the call must copy it.
    virtual void showPreferences(std::string_view view) = 0;
};

class INativeNotificationCenter {
public:
    // Local and remote notifications are given a delegate each, through separate setters, so the
    // two sources can be handled apart.
    struct Delegate {
        std::function<void(NuvraNotification)> receivedNotification;
        std::function<void(NuvraNotification)> clickOnNotification;
    };

    virtual ~INativeNotificationCenter() = default;

    virtual void setLocalDelegate(Delegate delegate) = 0;
    virtual void setRemoteDelegate(Delegate delegate) = 0;
    virtual void addLocalPush(int id, const NuvraNotification& notification) = 0;
    // Takes the number given to addLocalPush, so the caller must remember it for as long as the
    // push may need removing.
    virtual void removeLocalPush(int id) = 0;
    virtual void enableNotifications(NuvraNotificationsType type, std::function<void(bool granted)> result) = 0;
};

// One interface serves both kinds of advert; NativeServices holds a separate object for Video and
// for Banner.
class INativeAdvert {
public:
    virtual ~INativeAdvert() = default;

    virtual void setLoadDelegate(std::function<void()> onAdvertisingLoaded,
                                 std::function<void()> onAdvertisingLoadingError) = 0;
    // True means that the player broke off. NuvraManager turns it round before telling the game.
    virtual void setShowDelegate(std::function<void(bool skipped)> onAdvertisingFinished) = 0;
    // Answers at once, and is to be asked before showContent, which returns nothing to say that no
    // advert was ready.
    virtual bool canShowContent() = 0;
    virtual void loadContent() = 0;
    virtual void showContent(const std::string& developerPayload) = 0;
};

class INativeSupport {
public:
    struct Config {
        std::string PagePath;
        std::optional<WidgetLocalization> Localization;
        std::string AuthCode;
        // A view that does not own its text, like the network names in Authentications: the text
        // must live as long as the Config and its copies.
        std::string_view Theme;
        std::string ExtraParameters;
        std::string Language;
        bool Fullscreen = false;
        bool ShowErrorDialog = false;
        std::vector<std::pair<std::string_view, std::string>> Authentications; // The network's name, and a token.
    };

    struct Ticket {
        int64_t Id = 0;
        std::string Mask;
        int64_t CreatedAt = 0; // Unix milliseconds.
        int64_t CancelUntil = 0;
    };

    virtual ~INativeSupport() = default;

    virtual void setSupportNotificationListener(std::function<void(std::string path)> onReceiveShowIntentForPage) = 0;
    virtual void show(const Config& config, std::function<void(MaybeNativeError)> callback) = 0;
    virtual void requestAccountDeletion(NativeAnswer<Ticket> callback) = 0;
    // Takes the Id of a Ticket, so it must be kept for as long as the player may change their
    // mind.
    virtual void cancelAccountDeletionRequest(int64_t ticketId, std::function<void(MaybeNativeError)> callback) = 0;
};

// One object stands for one provider; NativeServices::Providers finds it by social id.
class INativeAuthentication {
public:
    virtual ~INativeAuthentication() = default;

    // For a sign-out that the provider itself began.
    virtual void setOnLogoutListener(std::function<void()> listener) = 0;
    // The answer comes later through the callback, while isLoggedIn and isFeatureAvailable reply
    // at once.
    virtual void login(NativeAnswer<NuvraAuthenticationCredential> callback) = 0;
    virtual void logout() = 0;
    virtual void getCurrentUser(NativeAnswer<NuvraAuthenticationUser> callback) = 0;
    virtual bool isLoggedIn() = 0;
    virtual bool isFeatureAvailable() = 0;
};

class INativeBank {
public:
    enum class Outcome { Successful, Failed, Pending, Cancelled };

    // Products, purchases and restores all answer here and not per call, so the delegate must be
    // set before the first request.
    struct Delegate {
        NativeAnswer<NuvraBankProductsResponse> onProducts;
        // The outcome keeps Pending and Cancelled apart from Failed, so a listener should not
        // treat everything but Successful as an error.
        std::function<void(Outcome, NuvraBankPurchase)> onPurchase;
        std::function<void()> onRestoreCompleted;
    };

    virtual ~INativeBank() = default;

    virtual void setDelegate(Delegate delegate) = 0;
    virtual bool isBankAvailable() = 0;
    virtual void requestProductsInfo(const NuvraBankProductsRequest& request) = 0;
    virtual void purchaseProduct(const std::string& productIdentifier, const std::string& developerPayload) = 0;
    virtual void autoRestorePurchase(bool autoRestore) = 0;
    // A purchase that the player began on the store's own page, waiting for the game to take it or let it go.
    virtual std::optional<NuvraBankProduct> pendingPromotion() = 0;
    virtual void proceedPromotion() = 0;
    virtual void resetPromotion() = 0;
};

// The ad-mediation SDK. Unlike the others it raises its events on the main thread.
class IIronSourceSdk {
public:
    Signal<> RewardedVideoAdOpenedEvent;
    // Reward and closing are separate events, and the interface fixes no order between them, so a
    // listener should not count on the reward coming first.
    Signal<const std::string& /*placement*/> RewardedVideoAdRewardedEvent;
    Signal<> RewardedVideoAdClosedEvent;
    Signal<const std::string& /*error*/> RewardedVideoAdShowFailedEvent;
    // The record is passed by reference for the length of the event; copy what is needed later.
    Signal<const IronSourceAdInfo&> RewardedVideoAdAvailableEvent;
    Signal<> RewardedVideoAdUnavailableEvent;
    Signal<const IronSourceAdInfo&> RewardedVideoAdReadyEvent;
    Signal<const IronSourceAdInfo&> InterstitialAdReadyEvent;

    virtual ~IIronSourceSdk() = default;

    virtual void setConsent(bool consent) = 0;
    virtual void setUserId(const std::string& userId) = 0;
    virtual void init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void shouldTrackNetworkState(bool track) = 0;
    virtual void validateIntegration() = 0;
    virtual void onApplicationPause(bool paused) = 0;
    virtual bool isRewardedVideoAvailable() = 0;
    virtual void setDynamicUserId(const std::string& userId) = 0;
    virtual void showRewardedVideo(const std::string& placementName) = 0;
};

// The social network's app events. A bundle holds no truth values.
class INativeAppEvents {
public:
    using Bundle = std::optional<SdkDictionary>;

    virtual ~INativeAppEvents() = default;

    virtual void LogEvent(std::string_view name, const Bundle& bundle) = 0;
    // Has a name of its own, not an overload, and adds the number that is to be summed over
    // events.
    virtual void LogEventWithValue(std::string_view name, const Bundle& bundle, double valueToSum) = 0;
    virtual void LogPurchase(double price, std::string_view currency) = 0;
    // The bundle is a plain dictionary here, not the optional Bundle, so no parameters means an
    // empty dictionary.
    virtual void LogPurchaseWithParameters(double price, std::string_view currency, const SdkDictionary& bundle) = 0;
};

class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    virtual void Start() = 0;
    // The id alone signs the player in, so it must never be written out.
    virtual void SetUserId(const std::string& userId) = 0;
};

// Members are plain pointers with no check on access, so one that was not filled in must not be
// used.
struct NativeServices {
    Ptr<INativeCore> Core;
    // Test for null before sending an event.
    Ptr<INativeAnalytics> Analytics; // May be missing.
    Ptr<INativeGdpr> Gdpr;
    Ptr<INativeDidomi> Didomi;
    Ptr<INativeNotificationCenter> NotificationCenter;
    Ptr<INativeAdvert> Video;
    Ptr<INativeAdvert> Banner;
    Ptr<INativeSupport> Support;
    Ptr<INativeBank> Bank;
    // The keys must match the ids in nuvra_authentication.h, such as "facebook", since NativeOf
    // looks providers up by them.
    OrderedMap<std::string, Ptr<INativeAuthentication>> Providers; // By social id.
    Ptr<IIronSourceSdk> IronSource;
    Ptr<INativeAppEvents> AppEvents;
    Ptr<ICrashReporter> CrashReporter;

    // The boot code fills it in.
    static NativeServices& Current() {
        // Built once, on the first call, even if threads race for it. Later writes to its members
        // have no lock, so fill it before other threads read.
        static NativeServices services;
        return services;
    }
};

} // namespace corvane
