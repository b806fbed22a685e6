#pragma once

#include "game/ground/app/loop/application_listeners.h"
#include "game/ground/app/singleton.h"
#include "game/ground/services/nuvra_config.h"
#include "game/ground/services/sdk/nuvra_sdk.h"

namespace corvane {

// The ids of the metrics that the client itself sends.
namespace NuvraEvents {
inline constexpr int FirstPayment1D = 928;
inline constexpr int FirstPayment7D = 812;
inline constexpr int AfterSplash = 920;
inline constexpr int SuccessConnect = 266155;
} // namespace NuvraEvents

// The one object through which the game reaches the services SDK. It starts the SDK behind the privacy agreement and
// the consent request, and lives through restarts.
class NuvraManager final : public Singleton<NuvraManager>,
                           public INuvraNotificationCenterDelegate,
                           public INuvraGameCenterClientDelegate,
                           public NuvraAdvertising::ILoadDelegate,
                           public NuvraAdvertising::IShowDelegate,
                           public NuvraHaldenSupport::INotificationDelegate,
                           public NuvraGDPR::IOnShowDelegate,
                           public IPauseListener {
public:
    // Start-up waits no longer than this for any one answer, in unscaled seconds.
    static constexpr float AnswerTimeout = 5;

    Signal<bool /*watched*/> AdvertisingFinished; // Emptied each time that it is raised.
    Signal<> AdvertisingLoaded;
    Signal<const NuvraNotification&> OnNotificationClickAction;
    Signal<> OnNewBonus;

    // False if the agreement failed. Once the SDK has started it calls back at once.
    void Init(Callback<void(bool success)> callback);
    // Nothing before the start, or if the SDK gave none.
    const std::optional<std::string>& OpenUDID() const { return _openUDID; }
    void GetUDID(const Callback<void(std::optional<std::string>)>& callback) const { callback(_openUDID); }

    const std::optional<NuvraUser>& CurrentUser() const { return _currentUser; }
    void RegisterUser(const std::string& userId);
    void RegisterLastUser();
    void Login(const std::string& userId, bool isNewUser);
    void LogOut() { NuvraUsers::LogoutCurrentUser(); }

    void SendMetrics(int metricId, int value, int level, int objectId) {
        NuvraMetrics::AddMetric(metricId, value, level, objectId);
    }

    // Notifications. Times are Unix seconds.
    // Asked every second by the notifications' clock, and so in the middle of play: the record is kept once read, so
    // that a battle's load, which lets go of what nothing holds, does not send it back to its bundle.
    static bool IsNotificationsAllowed();
    // The content is being let go of: the next question reads the record of the content that follows.
    void ForgetConfig() { _config = nullptr; }
    void AddLocalPush(const std::string& message, int64_t time) { AddLocalPush(++_lastId, message, time); }
    void AddLocalPush(int id, const std::string& message, int64_t time);
    void RemoveLocalPush(int id) { NuvraNotificationCenter::RemovePendingNotifications({std::to_string(id)}); }
    void RemoveAllLocalNotifications();
    const std::optional<NuvraNotification>& GetClickedNotification() const { return _tappedNotification; }
    // Once a screen has been opened for it, so that a later start opens its usual window.
    void ForgetClickedNotification() { _tappedNotification.reset(); }

    // The widget takes neither the category nor the texts.
    void OpenDefaultSupport(std::string_view category);
    void ShowSupportDialog(std::string_view category, std::string_view title, std::string_view message,
                           std::string_view button);
    static void ShowSupportDialog(const WidgetConfig& config);
    void ShowGameCenter();

    // A failure is logged and never calls back.
    void RequestAccountDeletion(Callback<void(DateTime cancelUntil, int64_t ticketId)> callback);
    void RequestCancelAccountDeletion(int64_t ticketId, Action callback);

    // The SDK's own advertising, which nothing blocks. Showing gives false, and keeps no callback, if none is ready.
    bool AdBlocked() const { return false; }
    bool CanShowVideo() const { return NuvraAdvertising::GetVideo().CanShowContent(); }
    bool CanShowBanner() const { return NuvraAdvertising::GetBanner().CanShowContent(); }
    bool ShowVideo(Callback<void(bool watched)> callback) {
        return ShowAdvertising(NuvraAdvertising::GetVideo(), callback);
    }
    bool ShowBanner(Callback<void(bool watched)> callback) {
        return ShowAdvertising(NuvraAdvertising::GetBanner(), callback);
    }
    void LoadVideo() { Load(NuvraAdvertising::GetVideo()); }
    void LoadBanner() { Load(NuvraAdvertising::GetBanner()); }

    // Enabled means that the player's data is not shared.
    bool ShouldShowCcpaButton() const { return NuvraGDPR::ShouldShowCCPAButton(); }
    bool IsCcpaEnabled() const;
    void EnabledCcpa(bool enable);

private:
    // What the start is waiting for. An answer that comes at any other stage is late, and is ignored.
    enum class Stage { None, Agreement, ConsentSetup, Consent, DeviceId };

    void Await(Stage stage, std::string_view what, Action onSilence);
    bool Arrived(Stage stage);

    void OnAgreementAccepted() override;
    void OnAgreementError(NuvraError error) override;
    void OnDidomiReady(bool ready);
    void OnDidomiConsent();
    void InitNuvra();
    void OnOpenUDID(std::optional<std::string> id);

    void OnNotificationReceive(NuvraNotification notification) override;
    void OnNotificationClick(NuvraNotification notification) override;
    void OnAdvertisingLoaded() override { AdvertisingLoaded(); }
    void OnAdvertisingLoadingError() override {}
    void OnAdvertisingFinished(bool skipped) override;
    void OnReceiveShowIntent(WidgetPage page) override;
    void OnGameCenterHasNewBonuses() override;
    void OnPause(bool pauseStatus) override;

    void SendSupport();
    bool ShowAdvertising(const NuvraAdvertising& advertising, Callback<void(bool)> callback);
    static void Load(const NuvraAdvertising& advertising);

    Callback<void(bool)> _callback;
    Stage _stage = Stage::None;
    Token _silence;
    bool _firstLaunch = true;
    bool _inited = false;
    int _lastId = 0;
    std::optional<std::string> _openUDID;
    std::optional<NuvraUser> _currentUser;
    std::optional<NuvraNotification> _tappedNotification;
    Ptr<NuvraConfig> _config;
};

} // namespace corvane
