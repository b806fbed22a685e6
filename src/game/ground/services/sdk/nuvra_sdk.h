#pragma once

#include "base/signal.h"
#include "game/ground/services/sdk/sdk_records.h"

// The game's side of the services SDK. Everything is called on the main thread, and every callback arrives there in a
// later frame. A delegate is held weakly.

namespace corvane {

class INativeAdvert;

template <class T>
using SdkAnswer = Callback<void(std::optional<T> result, MaybeError error)>;

namespace NuvraService {
// Throws if the Android options name no platform.
void Initialize(const NuvraServiceParams& serviceParams, const std::vector<NuvraExternalSDKSettings>& externalSDKParams,
                Callback<void(std::string json)> onServerDataLoaded);
} // namespace NuvraService

namespace NuvraMetrics {
void AddMetric(int id, int value, int level, int objectId);
} // namespace NuvraMetrics

namespace NuvraUsers {
void SetUserId(const std::string& userId);
void LogoutCurrentUser();
std::optional<NuvraUser> GetCurrentUser();
} // namespace NuvraUsers

namespace NuvraDevice {
std::string Country();
void GetGeoIpInfo(SdkAnswer<NuvraGeoIpInfo> callback);
void GetOpenUDID(Callback<void(std::optional<std::string>)> handler);
} // namespace NuvraDevice

namespace NuvraLog {
void AddLog(const std::string& message);
} // namespace NuvraLog

namespace NuvraFirebase {
// Only texts, 32-bit integers, floats and truth values are passed on.
void TrackEvent(const std::string& eventName, const SdkDictionary& eventParams);
} // namespace NuvraFirebase

namespace DeviceYearClass {
// The year whose best phones this device matches.
int Value();
} // namespace DeviceYearClass

namespace NuvraGDPR {
class IOnShowDelegate {
public:
    virtual ~IOnShowDelegate() = default;
    virtual void OnAgreementAccepted() = 0;
    virtual void OnAgreementError(NuvraError error) = 0;
};

void Setup(const std::string& appId, const std::string& secret);
void SetShowDelegate(IOnShowDelegate* delegate);
void SetOnlyEu(bool value);
void ShowAgreement(const NuvraGDPRShowParams& parameters, Callback<void(MaybeError)> completion = {});
bool ShouldShowCCPAButton();
CCPAUserPreference CurrentCCPAUserPreference();
void SetUserChangedCCPAPreference(CCPAUserPreference value);
void ResetModule();
} // namespace NuvraGDPR

class INuvraNotificationCenterDelegate {
public:
    virtual ~INuvraNotificationCenterDelegate() = default;
    virtual void OnNotificationReceive(NuvraNotification notification) = 0;
    virtual void OnNotificationClick(NuvraNotification notification) = 0;
};

class INuvraNotificationCenterAuthorizationDelegate {
public:
    virtual ~INuvraNotificationCenterAuthorizationDelegate() = default;
    virtual void OnRequestUserNotificationsAuthorizationWithResult(bool granted) = 0;
};

namespace NuvraNotificationCenter {
void SetDelegate(INuvraNotificationCenterDelegate* delegate);
void SetAuthorizationDelegate(INuvraNotificationCenterAuthorizationDelegate* delegate);
void Add(const NuvraNotification& notification);
void RemovePendingNotifications(const std::vector<std::string>& identifiers);
void EnableNuvraNotifications(NuvraNotificationsType type);

// This platform keeps no delivered notifications and has no extra permissions. The list comes at once.
inline void GetDeliveredNotifications(const Callback<void(std::vector<NuvraNotification>)>& completion) {
    completion({});
}
inline void RemoveAllDeliveredNotifications() {}
inline constexpr int Provisional = 64;
inline void AddExtraPermissionsForNotificationsAuthorizationRequest(int options) {}
} // namespace NuvraNotificationCenter

// The SDK's own video or banner.
class NuvraAdvertising {
public:
    class ILoadDelegate {
    public:
        virtual ~ILoadDelegate() = default;
        virtual void OnAdvertisingLoaded() = 0;
        virtual void OnAdvertisingLoadingError() = 0;
    };

    class IShowDelegate {
    public:
        virtual ~IShowDelegate() = default;
        virtual void OnAdvertisingFinished(bool skipped) = 0;
    };

    static NuvraAdvertising GetVideo();
    static NuvraAdvertising GetBanner();

    void SetLoadDelegate(ILoadDelegate* delegate) const;
    void SetShowDelegate(IShowDelegate* delegate) const;
    bool CanShowContent() const;
    // Both begin in the next frame.
    void LoadContent() const;
    void ShowContent(std::string developerPayload) const;

private:
    explicit NuvraAdvertising(Ptr<INativeAdvert> native) : _native(std::move(native)) {}

    Ptr<INativeAdvert> _native;
};

namespace NuvraHaldenSupport {
class INotificationDelegate {
public:
    virtual ~INotificationDelegate() = default;
    virtual void OnReceiveShowIntent(WidgetPage page) = 0;
};

void SetNotificationDelegate(INotificationDelegate* delegate);
// Throws for a credential of an unknown network.
void Show(const WidgetConfig& config, Callback<void(MaybeError)> handler);
void RequestAccountDeletion(SdkAnswer<NuvraHaldenSupportTicket> handler);
void CancelAccountDeletionRequest(int64_t ticketId, Callback<void(MaybeError)> handler);
} // namespace NuvraHaldenSupport

class INuvraGameCenterClientDelegate {
public:
    virtual ~INuvraGameCenterClientDelegate() = default;
    virtual void OnGameCenterHasNewBonuses() = 0;
};

namespace NuvraGameCenter {
void SetDelegate(INuvraGameCenterClientDelegate* delegate);
void Show();
} // namespace NuvraGameCenter

class INuvraBankDelegate {
public:
    virtual ~INuvraBankDelegate() = default;
    virtual void OnReceiveProductsResponse(NuvraBankProductsResponse response) = 0;
    virtual void OnReceiveProductsError(NuvraError error) = 0;
    virtual void OnReceiveSuccessfulPurchase(NuvraBankPurchase purchase) = 0;
    virtual void OnReceiveFailedPurchase(NuvraBankPurchase purchase) = 0;
    virtual void OnReceivePendingPurchase(NuvraBankPurchase purchase) = 0;
    virtual void OnReceiveCancelledPurchase(NuvraBankPurchase purchase) = 0;
    virtual void OnTransactionsRestoreCompleted() = 0;
};

namespace NuvraBank {
void SetDelegate(INuvraBankDelegate* delegate);
bool IsBankAvailable();
void RequestProductsInfo(const NuvraBankProductsRequest& request);
void PurchaseProduct(const std::string& productIdentifier, const std::string& developerPayload);
void AutoRestorePurchase(bool autoRestore);

// A purchase begun on the store's own page waits until the game proceeds with it or resets it.
bool HasPendingAppStorePromotionPayment();
std::optional<NuvraBankProduct> GetPendingAppStorePromotionPaymentProduct();
void ResetPendingAppStorePromotionPayment();
void ProceedPendingAppStorePromotionPayment();
void SetPromoProductVisibility(const std::string& sku, bool visible, Callback<void(std::string)> result);
} // namespace NuvraBank

} // namespace corvane
