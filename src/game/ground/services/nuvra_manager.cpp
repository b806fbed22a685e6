/*
 * Brings the services SDK up through a chain of asynchronous steps, then passes the game's
 * requests on to it. Init shows the privacy agreement; once it is accepted, the first pass also
 * sets up and requests consent, InitNuvra starts the service and sets the delegates, and the
 * device id ends the chain. The stage and the timer describe the one step being waited for: Await
 * opens it with a time limit, and Arrived lets a single answer through. Init's callback hears
 * false from OnAgreementError or true from OnOpenUDID.
 */
#include "game/ground/services/nuvra_manager.h"

#include "game/ground/app/loop/global.h"
#include "game/ground/app/runtime_flags.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/ground/services/ads/advert_silence.h"
#include "game/ground/services/nuvra_config.h"
#include "game/ground/services/nuvra_didomi_controller.h"

namespace corvane {
namespace {

// The id and secret come from the same record that Init hands to NuvraGDPR::Setup, so the
// agreement and the service run under one application.
NuvraServiceParams ServiceParams() {
    const Ptr<NuvraConfig> config = NuvraConfig::Instance();
    return {.AppId = config->Id,
            .AppSecret = config->AppSecret(),
            .Debug = true,
            .IOSExtraOptions = {.ShouldResetBadge = true,
                                .AllowPushNotifications = true,
                                .DeferredNuvraNotificationCenterStart = true},
            .AndroidExtraOptions = {.Platform = NuvraPlatformAndroid::Android}};
}

std::vector<NuvraExternalSDKSettings> ExternalSdkSettings() {
    using LaunchSettings::Text;
    return {NuvraFacebookParams{Text("Services.SocialApplicationId")},
            NuvraGooglePlayGamesParams{Text("Services.GameServicesClientId")},
            NuvraHaldenParams{Text("Services.AccountClientId")},
            NuvraAppleGameCenterParams{.AutomaticallyStartOnLaunch = true},
            NuvraAppsFlyerParams{.AppsFlyerDevKey = Text("Services.AttributionKey"),
                                 .AppleAppId = Text("Services.StoreApplicationId"),
                                 .WaitForATTUserAuthorization = 15}};
}

// The payload goes on a line of its own as JSON, below the identifier and the body.
void LogNotification(std::string_view prefix, const NuvraNotification& notification) {
    Log::Warning("{0}{1} {2}\n{3}", prefix, notification.Identifier, notification.Body,
                 ToJson(notification.DeveloperPayload));
}

// Any value other than NotSharing is named "Share".
std::string_view NameOf(CCPAUserPreference preference) {
    return preference == CCPAUserPreference::NotSharing ? "NotSharing" : "Share";
}

} // namespace

// Start-up

void NuvraManager::Init(Callback<void(bool)> callback) {
    // After a finished start the callback runs inside this call and is not stored.
    if (_inited)
        return callback(true);
    // Kept in a member because the answer comes several steps later, from another method.
    _callback = std::move(callback);

    const Ptr<NuvraConfig> config = NuvraConfig::Instance();
    NuvraGDPR::Setup(config->Id, config->AppSecret());
    NuvraGDPR::SetShowDelegate(this);
    NuvraGDPR::SetOnlyEu(false);
    // The stage must be open before ShowAgreement: an answer raised inside that call would
    // otherwise find Stage::None and be dropped. Silence is handled as an agreement error, so the
    // callback gets false.
    Await(Stage::Agreement, "the agreement", {this, [this] { OnAgreementError({}); }});
    NuvraGDPR::ShowAgreement({.WithAdvertising = true, .AutomaticCoppaFlow = true});
}

// The text is captured as a view and read when the timer fires, so it must outlive the wait; the
// callers pass literals.
void NuvraManager::Await(Stage stage, std::string_view what, Action onSilence) {
    _stage = stage;
    _silence.Dispose();
    // On silence the step's own handler runs while the stage is still open, so it passes Arrived
    // just as a real answer would.
    _silence = ObservableUtils::Timer(AnswerTimeout, {this, [what, onSilence] {
                                                          Log::Error("[NuvraManager] No answer for {0}", what);
                                                          onSilence();
                                                      }});
}

// The first answer closes the stage and stops the timer. If the device id comes after 3 of the 5
// seconds, the stage goes from DeviceId to None, the timeout never fires, and a second answer gets
// false here.
bool NuvraManager::Arrived(Stage stage) {
    if (_stage != stage)
        return false;
    _stage = Stage::None;
    _silence.Dispose();
    return true;
}

void NuvraManager::OnAgreementError(NuvraError) {
    if (!Arrived(Stage::Agreement))
        return;
    Log::Error("[NuvraManager] GDPR accept error");
    // _inited is still false, so a later Init shows the agreement again.
    _callback(false);
}

void NuvraManager::OnAgreementAccepted() {
    if (!Arrived(Stage::Agreement))
        return;
    // The flag is a member that starts true and is cleared by InitNuvra; it marks the first pass
    // of this object, not a fresh installation.
    if (!_firstLaunch)
        return InitNuvra();
    // Silence is passed on as false, which makes OnDidomiReady go straight to InitNuvra.
    Await(Stage::ConsentSetup, "the consent set-up", {this, [this] { OnDidomiReady(false); }});
    NuvraDidomiController::Instance().Setup({this, &NuvraManager::OnDidomiReady});
}

void NuvraManager::OnDidomiReady(bool ready) {
    if (!Arrived(Stage::ConsentSetup))
        return;
    NuvraDidomiController& consent = NuvraDidomiController::Instance();
    // The consent object is questioned only if it is ready, since the tests stop at the first one
    // that holds.
    if (!ready || !consent.IsConsentRequired() || consent.HasAcceptedAgreement())
        return InitNuvra();
    // An answer and a silence end in the same handler. The status is not looked at, so the start
    // goes on whatever the player chose.
    Await(Stage::Consent, "the consent request", {this, &NuvraManager::OnDidomiConsent});
    consent.RequestConsent({this, [this](ConsentStatus) { OnDidomiConsent(); }});
}

void NuvraManager::OnDidomiConsent() {
    if (Arrived(Stage::Consent))
        InitNuvra();
}

void NuvraManager::InitNuvra() {
    Global::Register(this);
    _firstLaunch = false;
    NuvraNotificationCenter::AddExtraPermissionsForNotificationsAuthorizationRequest(
        NuvraNotificationCenter::Provisional);
    NuvraService::Initialize(ServiceParams(), ExternalSdkSettings(), nullptr);

    NuvraHaldenSupport::SetNotificationDelegate(this);
    NuvraNotificationCenter::SetDelegate(this);
    // Both kinds of advert report to the same methods, so the handlers cannot tell a video from a
    // banner.
    for (const NuvraAdvertising& advertising : {NuvraAdvertising::GetVideo(), NuvraAdvertising::GetBanner()}) {
        advertising.SetLoadDelegate(this);
        advertising.SetShowDelegate(this);
    }
    NuvraGameCenter::SetDelegate(this);

    RemoveAllLocalNotifications();
    SendMetrics(NuvraEvents::AfterSplash, 1, 0, 0);
    // Clears the id of an earlier pass, so that OpenUDID gives nothing while the new one is
    // awaited.
    _openUDID.reset();
    Await(Stage::DeviceId, "the device id", {this, [this] { OnOpenUDID(std::nullopt); }});
    NuvraDevice::GetOpenUDID({this, &NuvraManager::OnOpenUDID});
}

// A missing id does not fail the start: it is stored as nothing and the callback still gets true.
void NuvraManager::OnOpenUDID(std::optional<std::string> id) {
    if (!Arrived(Stage::DeviceId))
        return;
    _openUDID = std::move(id);
    // First, since the managers start inside the callback.
    _inited = true;
    _callback(true);
}

// Users

void NuvraManager::RegisterUser(const std::string& userId) {
    // The user is read back from the SDK after the id is set, so _currentUser holds the SDK's own
    // record.
    NuvraUsers::SetUserId(userId);
    _currentUser = NuvraUsers::GetCurrentUser();
}

// Sets the SDK's current id once more, which fills _currentUser. If the SDK has no user, nothing
// changes.
void NuvraManager::RegisterLastUser() {
    if (const std::optional<NuvraUser> user = NuvraUsers::GetCurrentUser())
        RegisterUser(user->UserId);
}

// The second argument is not used: new and returning users take the same path, and a video is
// loaded ahead for both.
void NuvraManager::Login(const std::string& userId, bool) {
    RegisterUser(userId);
    LoadVideo();
}

// Notifications

bool NuvraManager::IsNotificationsAllowed() {
    NuvraManager& manager = Instance();
    if (!manager._config)
        manager._config = NuvraConfig::Instance();
    return manager._config->NotificationsAllowed;
}

void NuvraManager::AddLocalPush(int id, const std::string& message, int64_t time) {
    NuvraNotification notification = NuvraNotification::Create(id);
    notification.Body = message;
    notification.Trigger = NuvraNotificationTrigger::TriggerWithUnixTime(time);
    NuvraNotificationCenter::Add(notification);
}

void NuvraManager::RemoveAllLocalNotifications() {
    // The list is ignored; its arrival is the moment to clear the delivered notifications and
    // restart the numbering. The next push without an id of its own then gets 1, the one after it
    // 2. Until the answer comes, numbering goes on from the old value.
    NuvraNotificationCenter::GetDeliveredNotifications({this, [this](const std::vector<NuvraNotification>&) {
                                                            NuvraNotificationCenter::RemoveAllDeliveredNotifications();
                                                            _lastId = 0;
                                                        }});
}

void NuvraManager::OnNotificationReceive(NuvraNotification notification) {
    LogNotification("[NuvraManager] onReceiveNotification: ", notification);
}

void NuvraManager::OnNotificationClick(NuvraNotification notification) {
    // Stored before the signal is raised, so a listener that calls GetClickedNotification already
    // finds it.
    _tappedNotification = notification;
    LogNotification("[NuvraManager] onClickNotification: ", notification);
    OnNotificationClickAction(notification);
}

// Acts on the return to the game only; going into the pause does nothing.
void NuvraManager::OnPause(bool pauseStatus) {
    if (!pauseStatus)
        RemoveAllLocalNotifications();
}

// Support

void NuvraManager::OpenDefaultSupport(std::string_view category) {
    using Keys = LocalizationKeysConfig;
    ShowSupportDialog(category, Localized(Keys::NuvraSupportErrorTitle), Localized(Keys::NuvraSupportErrorMessage),
                      Localized(Keys::NuvraSupportErrorButton));
}

// Goes through Init, so a request made before the start runs the start first, agreement included.
// The widget opens only if that succeeds.
void NuvraManager::ShowSupportDialog(std::string_view, std::string_view, std::string_view, std::string_view) {
    Init({this, [this](bool started) {
              if (started)
                  SendSupport();
          }});
}

void NuvraManager::SendSupport() {
    if (!_currentUser)
        RegisterLastUser();
    // Uses the delegate's own handler, so a page opened by the game and one asked for by the SDK
    // take the same path. It opens even when no user was found.
    OnReceiveShowIntent(WidgetPage::Home);
}

void NuvraManager::OnReceiveShowIntent(WidgetPage page) {
    ShowSupportDialog({.Page = std::move(page), .Theme = WidgetTheme::DeviceTheme});
}

void NuvraManager::ShowSupportDialog(const WidgetConfig& config) {
    Log::Info("Try ShowSupportDialog()... Page {0}", config.Page.Path);
    // This overload is static and has no object to tie the answer to, hence Owner::None.
    NuvraHaldenSupport::Show(
        config, {Owner::None(), [](const MaybeError& error) { Log::Info("[NuvraHaldenSupport] {0}", error); }});
}

void NuvraManager::RequestAccountDeletion(Callback<void(DateTime, int64_t)> callback) {
    NuvraHaldenSupport::RequestAccountDeletion(
        {this, [callback](std::optional<NuvraHaldenSupportTicket> ticket, const MaybeError& error) {
             // Success needs both no error and a ticket.
             if (error || !ticket)
                 return Log::Error("[NuvraManager] NuvraHaldenSupport requestAccountDeletion failed: {0}", error);
             callback(TimeUtils::FromUnixTime(static_cast<int64_t>(ticket->CancelUntil)), ticket->Identifier);
             // The module is reset only after a request that succeeded, and after the callback has
             // run.
             NuvraGDPR::ResetModule();
         }});
}

void NuvraManager::RequestCancelAccountDeletion(int64_t ticketId, Action callback) {
    NuvraHaldenSupport::CancelAccountDeletionRequest(
        ticketId,
        {this, [callback](const MaybeError& error) {
             if (error)
                 return Log::Error("[NuvraManager] NuvraHaldenSupport cancelAccountDeletionRequest failed: {0}", error);
             callback();
         }});
}

void NuvraManager::ShowGameCenter() {
    Settings::Instance()->SetGameCenterNotificator(false);
    NuvraGameCenter::Show();
}

void NuvraManager::OnGameCenterHasNewBonuses() {
    // The setting is written before the signal, so listeners read the new value. ShowGameCenter
    // clears it again.
    Settings::Instance()->SetGameCenterNotificator(true);
    OnNewBonus();
}

// Advertising and privacy

bool NuvraManager::ShowAdvertising(const NuvraAdvertising& advertising, Callback<void(bool)> callback) {
    // Leaves before anything is changed, so a refusal needs no undoing.
    if (!advertising.CanShowContent())
        return false;
    AdvertisingFinished.Add(std::move(callback));
    Log::Info("Nuvra Ad Show, toggle sound off");
    SetAdvertSilence(this, true);
    // The sound and popup blocks are both held under this object and are released by
    // OnAdvertisingFinished, which must be given the same key.
    RuntimeFlags::DisablePopupEvents.Add(this);
    advertising.ShowContent("");
    return true;
}

void NuvraManager::OnAdvertisingFinished(bool skipped) {
    Log::Info("Nuvra Ad hide, toggle sound on");
    SetAdvertSilence(this, false);
    RuntimeFlags::DisablePopupEvents.Remove(this);
    // The signal carries watched, the opposite of skipped: a skipped advert raises false. Sound
    // and popups are already restored when the callbacks run.
    AdvertisingFinished.RaiseOnce(!skipped);
    // The next video is loaded whichever kind has just finished.
    LoadVideo();
}

void NuvraManager::Load(const NuvraAdvertising& advertising) {
    // Content that is ready to show is not requested again.
    if (!advertising.CanShowContent())
        advertising.LoadContent();
}

bool NuvraManager::IsCcpaEnabled() const {
    const CCPAUserPreference preference = NuvraGDPR::CurrentCCPAUserPreference();
    Log::Info("Current CCPA Prefrences {0}", NameOf(preference));
    return preference == CCPAUserPreference::NotSharing;
}

void NuvraManager::EnabledCcpa(bool enable) {
    // Enabling means opting out: true stores NotSharing, and IsCcpaEnabled then gives true.
    const auto preference = enable ? CCPAUserPreference::NotSharing : CCPAUserPreference::Share;
    Log::Info("Set CCPA Prefrences {0}", NameOf(preference));
    NuvraGDPR::SetUserChangedCCPAPreference(preference);
}

} // namespace corvane
