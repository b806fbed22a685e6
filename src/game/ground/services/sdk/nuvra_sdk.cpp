#include "game/ground/services/sdk/nuvra_sdk.h"

#include "base/numbers.h"
#include "game/ground/services/sdk/nuvra_do_on_main_thread.h"

namespace corvane {
namespace {

using Dispatcher = NuvraDoOnMainThread;

NativeServices& Native() {
    return NativeServices::Current();
}

template <class Delegate, class... A>
std::function<void(A...)> Proxy(Delegate* delegate, void (Delegate::*method)(A...)) {
    return Dispatcher::Proxy(Callback<void(A...)>(delegate, method));
}

// The SDK's one module reports every loaded ad with its revenue.
void StartIronSourceModule() {
    IIronSourceSdk& mediation = *Native().IronSource;
    for (auto* loaded : {&mediation.InterstitialAdReadyEvent, &mediation.RewardedVideoAdAvailableEvent,
                         &mediation.RewardedVideoAdReadyEvent}) {
        loaded->RemoveAll(Native().Core);
        loaded->Add(Native().Core, [](const IronSourceAdInfo& ad) { Native().Core->onAdLoaded(ad.ToJson()); });
    }
}

std::string_view ToNative(WidgetTheme theme) {
    switch (theme) {
    case WidgetTheme::Dark: return "DARK";
    case WidgetTheme::DarkOrange: return "DARK_ORANGE";
    case WidgetTheme::DeviceTheme: return "SYSTEM";
    default: return "LIGHT";
    }
}

std::string_view ToNative(NuvraHaldenSupportCredential::SocialNetwork network) {
    switch (network) {
    case NuvraHaldenSupportCredential::SocialNetwork::Facebook: return "FACEBOOK";
    case NuvraHaldenSupportCredential::SocialNetwork::Halden: return "HALDEN";
    }
    throw ArgumentError(Args("Unknown socialNetwork: {0}", network));
}

INativeSupport::Config ToNative(const WidgetConfig& config) {
    INativeSupport::Config native{config.Page.Path,       config.DialogLocalization, config.AuthCode,
                                  ToNative(config.Theme), config.ExtraParameters,    config.Language,
                                  config.Fullscreen,      config.ShowErrorDialog};
    for (const NuvraHaldenSupportCredential& credential : config.Credentials)
        native.Authentications.emplace_back(ToNative(credential.Network), credential.Token);
    return native;
}

NuvraHaldenSupportTicket ToEngineTicket(const INativeSupport::Ticket& ticket) {
    const auto seconds = [](int64_t time) { return static_cast<double>(time < 1 ? time : time / 1000); };
    return {ticket.Id, ticket.Mask, seconds(ticket.CreatedAt), seconds(ticket.CancelUntil)};
}

Ref<INuvraNotificationCenterAuthorizationDelegate> authorizationDelegate;

} // namespace

void NuvraService::Initialize(const NuvraServiceParams& serviceParams,
                              const std::vector<NuvraExternalSDKSettings>& externalSDKParams,
                              Callback<void(std::string)> onServerDataLoaded) {
    if (!serviceParams.AndroidExtraOptions.Platform)
        throw ArgumentError("AndroidExtraOptions.Platform cannot be null");
    Native().Core->service(serviceParams, externalSDKParams, Dispatcher::Proxy(std::move(onServerDataLoaded)));
    StartIronSourceModule();
}

void NuvraMetrics::AddMetric(int id, int value, int level, int objectId) {
    Native().Core->addMetric(id, value, level, objectId);
}

void NuvraUsers::SetUserId(const std::string& userId) {
    Native().Core->setUserId(userId);
}

void NuvraUsers::LogoutCurrentUser() {
    Native().Core->logoutCurrentUser();
}

std::optional<NuvraUser> NuvraUsers::GetCurrentUser() {
    return Native().Core->getCurrentUser();
}

std::string NuvraDevice::Country() {
    return Native().Core->getCountry();
}

void NuvraDevice::GetGeoIpInfo(SdkAnswer<NuvraGeoIpInfo> callback) {
    Native().Core->getGeoIpInfo(Dispatcher::AnswerProxy(std::move(callback)));
}

void NuvraDevice::GetOpenUDID(Callback<void(std::optional<std::string>)> handler) {
    Native().Core->getOpenUDID(Dispatcher::Proxy(std::move(handler)));
}

void NuvraLog::AddLog(const std::string& message) {
    Native().Core->addLog(message);
}

void NuvraFirebase::TrackEvent(const std::string& eventName, const SdkDictionary& eventParams) {
    if (!Native().Analytics)
        return NuvraLog::AddLog(
            "NuvraFirebase.trackEvent android firebase instance is null! Check firebase initialization");
    SdkDictionary bundle = eventParams;
    bundle.RemoveIf([](const auto& entry) {
        const SdkValue& value = entry.second;
        return value == SdkValue() || std::holds_alternative<int64_t>(value) || std::holds_alternative<double>(value);
    });
    Native().Analytics->sendEvent(eventName, bundle);
}

int DeviceYearClass::Value() {
    static int value = 0;
    if (value == 0)
        value = Native().Core->getYearClass();
    return value;
}

// Privacy

void NuvraGDPR::Setup(const std::string& appId, const std::string& secret) {
    Native().Gdpr->setup(appId, secret);
}

void NuvraGDPR::SetShowDelegate(IOnShowDelegate* delegate) {
    Native().Gdpr->setOnShowListener(Proxy(delegate, &IOnShowDelegate::OnAgreementAccepted),
                                     [post = Proxy(delegate, &IOnShowDelegate::OnAgreementError)](NativeError error) {
                                         post(*Dispatcher::ToEngine(error));
                                     });
}

void NuvraGDPR::SetOnlyEu(bool value) {
    Native().Gdpr->onlyEU(value);
}

void NuvraGDPR::ShowAgreement(const NuvraGDPRShowParams& parameters, Callback<void(MaybeError)> completion) {
    Native().Gdpr->showAgreement(parameters, Dispatcher::ErrorProxy(std::move(completion)));
}

bool NuvraGDPR::ShouldShowCCPAButton() {
    return Native().Gdpr->shouldShowCCPAButton();
}

CCPAUserPreference NuvraGDPR::CurrentCCPAUserPreference() {
    return Native().Gdpr->getCurrentCCPAUserPreference();
}

void NuvraGDPR::SetUserChangedCCPAPreference(CCPAUserPreference value) {
    Native().Gdpr->setUserChangedCCPAPreferences(value);
}

void NuvraGDPR::ResetModule() {
    Native().Gdpr->resetModule();
}

// Notifications

void NuvraNotificationCenter::SetDelegate(INuvraNotificationCenterDelegate* delegate) {
    const INativeNotificationCenter::Delegate proxy{
        Proxy(delegate, &INuvraNotificationCenterDelegate::OnNotificationReceive),
        Proxy(delegate, &INuvraNotificationCenterDelegate::OnNotificationClick)};
    Native().NotificationCenter->setLocalDelegate(proxy);
    Native().NotificationCenter->setRemoteDelegate(proxy);
}

void NuvraNotificationCenter::SetAuthorizationDelegate(INuvraNotificationCenterAuthorizationDelegate* delegate) {
    authorizationDelegate = delegate;
}

void NuvraNotificationCenter::Add(const NuvraNotification& notification) {
    Native().NotificationCenter->addLocalPush(Parse<int>(notification.Identifier), notification);
}

void NuvraNotificationCenter::RemovePendingNotifications(const std::vector<std::string>& identifiers) {
    for (const std::string& identifier : identifiers)
        Native().NotificationCenter->removeLocalPush(Parse<int>(identifier));
}

void NuvraNotificationCenter::EnableNuvraNotifications(NuvraNotificationsType type) {
    Native().NotificationCenter->enableNotifications(
        type, Proxy(authorizationDelegate.Get(),
                    &INuvraNotificationCenterAuthorizationDelegate::OnRequestUserNotificationsAuthorizationWithResult));
}

// Advertising

NuvraAdvertising NuvraAdvertising::GetVideo() {
    return NuvraAdvertising(Native().Video);
}

NuvraAdvertising NuvraAdvertising::GetBanner() {
    return NuvraAdvertising(Native().Banner);
}

void NuvraAdvertising::SetLoadDelegate(ILoadDelegate* delegate) const {
    _native->setLoadDelegate(Proxy(delegate, &ILoadDelegate::OnAdvertisingLoaded),
                             Proxy(delegate, &ILoadDelegate::OnAdvertisingLoadingError));
}

void NuvraAdvertising::SetShowDelegate(IShowDelegate* delegate) const {
    _native->setShowDelegate(Proxy(delegate, &IShowDelegate::OnAdvertisingFinished));
}

bool NuvraAdvertising::CanShowContent() const {
    return _native->canShowContent();
}

void NuvraAdvertising::LoadContent() const {
    Dispatcher::Execute([native = _native] { native->loadContent(); });
}

void NuvraAdvertising::ShowContent(std::string developerPayload) const {
    Dispatcher::Execute([native = _native, developerPayload] { native->showContent(developerPayload); });
}

// Support and the game centre

void NuvraHaldenSupport::SetNotificationDelegate(INotificationDelegate* delegate) {
    Native().Support->setSupportNotificationListener(
        [post = Proxy(delegate, &INotificationDelegate::OnReceiveShowIntent)](std::string path) {
            post(WidgetPage::Custom(std::move(path)));
        });
}

void NuvraHaldenSupport::Show(const WidgetConfig& config, Callback<void(MaybeError)> handler) {
    Native().Support->show(ToNative(config), Dispatcher::ErrorProxy(std::move(handler)));
}

void NuvraHaldenSupport::RequestAccountDeletion(SdkAnswer<NuvraHaldenSupportTicket> handler) {
    Native().Support->requestAccountDeletion([post = Dispatcher::AnswerProxy(std::move(handler))](
                                                 std::optional<INativeSupport::Ticket> ticket, MaybeNativeError error) {
        post(ticket ? std::optional(ToEngineTicket(*ticket)) : std::nullopt, std::move(error));
    });
}

void NuvraHaldenSupport::CancelAccountDeletionRequest(int64_t ticketId, Callback<void(MaybeError)> handler) {
    Native().Support->cancelAccountDeletionRequest(ticketId, Dispatcher::ErrorProxy(std::move(handler)));
}

void NuvraGameCenter::SetDelegate(INuvraGameCenterClientDelegate* delegate) {
    Native().Core->setNewContentDelegate(Proxy(delegate, &INuvraGameCenterClientDelegate::OnGameCenterHasNewBonuses));
}

void NuvraGameCenter::Show() {
    Native().Core->openGameCenter();
}

// The store

void NuvraBank::SetDelegate(INuvraBankDelegate* delegate) {
    using Bank = INuvraBankDelegate;
    const auto products = Proxy(delegate, &Bank::OnReceiveProductsResponse);
    const auto productsError = Proxy(delegate, &Bank::OnReceiveProductsError);
    // In the order of the outcomes.
    const std::array purchases{
        Proxy(delegate, &Bank::OnReceiveSuccessfulPurchase), Proxy(delegate, &Bank::OnReceiveFailedPurchase),
        Proxy(delegate, &Bank::OnReceivePendingPurchase), Proxy(delegate, &Bank::OnReceiveCancelledPurchase)};

    Native().Bank->setDelegate({
        [=](std::optional<NuvraBankProductsResponse> response, const MaybeNativeError& error) {
            error ? productsError(*Dispatcher::ToEngine(error))
                  : products(response.value_or(NuvraBankProductsResponse()));
        },
        [=](INativeBank::Outcome outcome, NuvraBankPurchase purchase) {
            purchases.at(static_cast<size_t>(outcome))(std::move(purchase));
        },
        Proxy(delegate, &Bank::OnTransactionsRestoreCompleted),
    });
}

bool NuvraBank::IsBankAvailable() {
    return Native().Bank->isBankAvailable();
}

void NuvraBank::RequestProductsInfo(const NuvraBankProductsRequest& request) {
    Native().Bank->requestProductsInfo(request);
}

void NuvraBank::PurchaseProduct(const std::string& productIdentifier, const std::string& developerPayload) {
    Native().Bank->purchaseProduct(productIdentifier, developerPayload);
}

void NuvraBank::AutoRestorePurchase(bool autoRestore) {
    Native().Bank->autoRestorePurchase(autoRestore);
}

bool NuvraBank::HasPendingAppStorePromotionPayment() {
    return Native().Bank->pendingPromotion().has_value();
}

std::optional<NuvraBankProduct> NuvraBank::GetPendingAppStorePromotionPaymentProduct() {
    return Native().Bank->pendingPromotion();
}

void NuvraBank::ResetPendingAppStorePromotionPayment() {
    Native().Bank->resetPromotion();
}

void NuvraBank::ProceedPendingAppStorePromotionPayment() {
    Native().Bank->proceedPromotion();
}

void NuvraBank::SetPromoProductVisibility(const std::string&, bool, Callback<void(std::string)> result) {
    Dispatcher::Proxy(std::move(result))("This store promotes no products");
}

} // namespace corvane
