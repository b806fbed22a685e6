#pragma once

#include "base/date_time.h"
#include "base/math/color.h"
#include "base/ordered_map.h"

#include <optional>
#include <set>
#include <variant>

// The plain values that pass between the game and the services SDK.

namespace corvane {

// The parameters of an analytics event. The first alternative is no value.
using SdkValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, uint32_t>;
using SdkDictionary = OrderedMap<std::string, SdkValue>;

struct NuvraError {
    int Code = 0;
    std::string Description;
    std::string Domain;

    std::string ToString() const { return Args("{0} ({1} {2})", Description, Domain, Code); }
};
using MaybeError = std::optional<NuvraError>;

// Start-up

enum class NuvraPlatformAndroid { Amazon, Android, Huawei, Samsung, FacebookCloud, RStore, Onestore };

struct NuvraServiceParams {
    struct IOSOptions {
        bool ShouldResetBadge = false;
        bool AllowPushNotifications = false;
        bool DeferredNuvraNotificationCenterStart = false;
        std::string StorePath;
        bool DisablePaymentsCheck = false;
        bool AutomaticPaymentTracking = true;
        bool AutomaticallyShowIDFARequestAtStartup = false;
        bool ShowTrackingAuthorizationDialogOnAlliOSVersions = false;
    };

    struct AndroidOptions {
        std::string PushIcon;
        std::string PushLargeIcon;
        bool DeferredPushStart = false;
        bool ShouldClearNotificationsTray = true;
        std::optional<NuvraPlatformAndroid> Platform;
    };

    std::string AppId;
    std::string AppSecret;
    bool AutomaticPaymentTracking = true;
    bool Debug = false;
    bool TestDevice = false;
    bool CrashReportEnabled = false;
    bool LocationTrackingEnabled = false;
    bool UserAnonymization = false;
    std::optional<std::string> BankSubstitution;
    int BankVersionAtFirstRun = 1;
    IOSOptions IOSExtraOptions;
    AndroidOptions AndroidExtraOptions;
};

struct NuvraFacebookParams {
    std::string FacebookApplicationIdentifier;
    std::optional<std::string> FacebookApplicationSuffix;
};

struct NuvraGooglePlayGamesParams {
    std::string ClientIdentifier;

    std::string ToString() const;
};

struct NuvraHaldenParams {
    std::string ClientIdentifier;
    std::string CustomHost;
    bool UseDevEnvironment = false;
};

struct NuvraAppleGameCenterParams {
    bool AutomaticallyStartOnLaunch = false;
};

struct NuvraAppsFlyerParams {
    std::string AppsFlyerDevKey;
    std::string AppleAppId;
    bool Debug = false;
    bool ForwardMetrics = false;
    bool DontForwardReportedPayments = false;
    float WaitForATTUserAuthorization = 0; // Seconds.
    std::string AppInviteOneLinkID;
    bool UseDeviceIdAsUserId = false;
    bool WaitForCustomerUserId = false;
    bool UnifiedDeepLinkingEnabled = true;
    int WaitForTCF = 0;
};

using NuvraExternalSDKSettings = std::variant<NuvraFacebookParams, NuvraGooglePlayGamesParams, NuvraHaldenParams,
                                              NuvraAppleGameCenterParams, NuvraAppsFlyerParams>;

// Privacy and consent

struct NuvraGDPRShowParams {
    std::string InitialAgreementFile;
    std::string AgreementUpdateFile;
    std::string PublisherUpdateFile;
    std::string PipaInitialAgreementFile;
    bool WithAdvertising = false;
    bool AutomaticCoppaFlow = false;
    bool UseWebViewForExternalLinks = false;
    std::optional<Color> BackgroundColor;
    std::string Localization;
};

enum class CCPAUserPreference { Share = 0, NotSharing = 1 };

struct NuvraDidomiInitializeParameters {
    std::string ApiKey;
    std::string LocalConfigurationPath;
    std::string RemoteConfigurationUrl;
    std::string ProviderId;
    bool DisableDidomiRemoteConfig = false;
    std::string LanguageCode;
    std::string NoticeId;
    std::string TvNoticeId;
    bool AndroidTvEnabled = false;
};

struct NuvraDidomiIds {
    std::set<std::string> Enabled;
    std::set<std::string> Disabled;
};

struct NuvraDidomiPurposes {
    NuvraDidomiIds Global, Consent, LegitimateInterest;
    std::set<std::string> Essential;
};

struct NuvraDidomiVendors {
    NuvraDidomiIds Global, GlobalConsent, GlobalLegitimateInterest, Consent, LegitimateInterest;
};

struct NuvraDidomiUserStatus {
    NuvraDidomiPurposes Purposes;
    NuvraDidomiVendors Vendors;
    std::string UserId, Created, Updated, ConsentString, AdditionalConsent, Regulation, DidomiDcs;

    std::string ToString() const;
};

// Users

struct NuvraUser {
    std::string UserId;
    int64_t LoginTime = 0;
    int64_t RegisterTime = 0;
};

struct NuvraGeoIpInfo {
    std::string Country;
};

struct NuvraAuthenticationCredential {
    std::string UserIdentifier;
};

struct NuvraAuthenticationUser {
    std::string UserId;
};

// Notifications

enum class NuvraNotificationsType { All };

struct NuvraNotificationTrigger {
    DateTime Date;

    static NuvraNotificationTrigger TriggerWithUnixTime(int64_t seconds) {
        return {DateTime::UnixEpoch.AddSeconds(static_cast<double>(seconds))};
    }
};

struct NuvraNotification {
    std::string Identifier; // A number in decimal.
    std::string Title, Subtitle, Body, Sound;
    SdkDictionary DeveloperPayload;
    NuvraNotificationTrigger Trigger;

    static NuvraNotification Create(int identifier) { return {std::to_string(identifier)}; }
};

// Support

struct NuvraHaldenSupportCredential {
    enum class SocialNetwork { Facebook, Halden };

    SocialNetwork Network = SocialNetwork::Facebook;
    std::string Token;
};

struct NuvraHaldenSupportTicket {
    int64_t Identifier = 0;
    std::string Mask;
    double CreatedAt = 0; // Unix seconds.
    double CancelUntil = 0;

    int64_t CancellationPeriod() const { return static_cast<int64_t>(CancelUntil - CreatedAt); }
    std::string ToString() const;
};

enum class WidgetTheme { Light = 0, Dark = 1, DarkOrange = 2, DeviceTheme = 30 };

struct WidgetPage {
    std::string Path;

    static const WidgetPage Feedback, Home, TicketsList, Notifications, Search;
    static WidgetPage Custom(std::string pagePath) { return {std::move(pagePath)}; }
};

struct WidgetLocalization {
    std::string ErrorDialogTitle, ErrorDialogMessage, ErrorDialogButton;
    std::string WritePermissionRationaleTitle, WritePermissionRationaleMessage;
    std::string WritePermissionRationaleOkButton, WritePermissionRationaleCancelButton;
    std::string WritePermissionSettingsTitle, WritePermissionSettingsMessage;
    std::string WritePermissionSettingsSettingsButton, WritePermissionSettingsCancelButton;
};

struct WidgetConfig {
    std::vector<NuvraHaldenSupportCredential> Credentials;
    WidgetPage Page = WidgetPage::Home;
    WidgetTheme Theme = WidgetTheme::Light;
    std::string Language;
    std::optional<WidgetLocalization> DialogLocalization;
    bool Fullscreen = false;
    bool ShowErrorDialog = false;
    std::string ExtraParameters;
    std::string AuthCode;

    // Without the code and the tokens.
    std::string ToString() const;
};

// The store

enum class NuvraBankProductType { Consumable, NonConsumable, Subscription };

struct NuvraBankProductsRequest {
    std::vector<std::string> RequestedConsumablesIdentifiers;
    std::vector<std::string> RequestedNonConsumablesIdentifiers;
    std::vector<std::string> RequestedSubscriptionsIdentifiers;

    void Add(const std::vector<std::string>& productsIdentifiers, NuvraBankProductType type);
};

struct NuvraBankProduct {
    std::string Sku;
    std::string Title;
    std::string Description;
    std::string Price; // As the store shows it.
    int64_t PriceMicros = 0;
    std::string Currency;
};

// What the store knows of a products request: the products that it sells, and the ids that it does not.
struct NuvraBankProductsResponse {
    std::vector<NuvraBankProduct> ValidProducts;
    std::vector<std::string> InvalidProductsIdentifiers;
};

struct NuvraBankPurchase {
    NuvraBankProduct Product;
    std::string DeveloperPayload;
    MaybeError Error;
};

// Advertising

// An ad that the mediation SDK has loaded.
struct IronSourceAdInfo {
    std::string AuctionId, AdUnit, Country, Ab, SegmentName, AdNetwork, InstanceName, InstanceId;
    std::optional<double> Revenue;
    std::string Precision;
    std::optional<double> LifetimeRevenue;
    std::string EncryptedCPM;

    std::string ToJson() const;
};

std::string ToJson(const SdkDictionary& dictionary);

} // namespace corvane
