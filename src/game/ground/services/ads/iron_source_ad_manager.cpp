/*
 * Chooses between two sources of rewarded videos, plays one and reports the outcome to the caller.
 * The mediation SDK is started only when the lobby scene is first ready. ShowVideo takes a lock,
 * tries the services SDK for the first video of a run and otherwise waits for a mediation video; a
 * finished or impossible show ends in VideoCompleted, which frees the lock and calls back. For a
 * mediation show, SDK events decide the result, with a timer as the fallback when the video closes
 * without a reward. OnShutdown releases the subscriptions and the offer wall's window rules.
 */
#include "game/ground/services/ads/iron_source_ad_manager.h"

#include "base/fields/fields.h"
#include "game/ground/app/constants.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/services/ads/advert_silence.h"
#include "game/ground/services/ads/offerwall_view_source.h"
#include "game/ground/services/nuvra_didomi_controller.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/services/sdk/native_services.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/open_rule_dynamic_window.h"
#include "game/ground/windows/window_manager_config.h"

namespace corvane {
namespace {

IIronSourceSdk& Sdk() {
    return *NativeServices::Current().IronSource;
}

const IronSourceAdManagerConfig& Config() {
    return *IronSourceAdManagerConfig::Instance();
}

std::string PlayerIdText() {
    return AppController::Server()->Uid().ToString();
}

} // namespace

void IronSourceAdManagerConfig::Describe(Fields<IronSourceAdManagerConfig>& f) {
    f.With(ConfigTypeId{1007});
    f("AndroidApplicationKey", &IronSourceAdManagerConfig::AndroidApplicationKey);
    f("IosApplicationKey", &IronSourceAdManagerConfig::IosApplicationKey);
    f("Enabled", &IronSourceAdManagerConfig::Enabled);
    f("FallbackCloseEventDelay", &IronSourceAdManagerConfig::FallbackCloseEventDelay);
    f("WaitVideoTimeout", &IronSourceAdManagerConfig::WaitVideoTimeout);
    f("NoVideoWarning", &IronSourceAdManagerConfig::NoVideoWarning);
}

const Registered<IronSourceAdManagerConfig> registered;

// Start and end

void IronSourceAdManager::Declare(Dependencies& needs) {
    // Init registers the offer wall's windows with it.
    needs.Require<IWindowManager>();
}

// Reports ready at once; the SDK itself starts later, from OnSceneReady, so the start of the game
// does not wait for it.
void IronSourceAdManager::Init(IContainer&, Action ready) {
    Log::Info("[AdManager] Wait for lobby scene ready...");
    _sceneReady = AppController::Scene()->SceneReadyEvent.Subscribe(this, &IronSourceAdManager::OnSceneReady);
    // The offer wall's window opens by itself, once for each of its rules, each with a presenter of its own.
    const Ptr<WindowManagerConfig> windows = WindowManagerConfig::Instance();
    if (windows && windows->OfferwallOpenRule && !windows->OfferwallOpenRule->OpenRules.empty()) {
        IOfferwallViewSource* source = IOfferwallViewSource::Current();
        const Ref<IWindowManager> manager = AppController::Window();
        // Without either of them the rules are only logged as an error, and the rest of the
        // manager still starts.
        if (!source || !manager)
            Log::Error("[AdManager] The offer wall's rules have no window registered to open");
        else
            for (const OpenRuleData& rule : windows->OfferwallOpenRule->OpenRules)
                _offerwallRules.push_back(manager->RegisterAutoWindow(windows->OfferwallOpenRule->CheckedWindow.Id(),
                                                                      rule, source->MakeOfferwallData()));
    }
    ready();
}

void IronSourceAdManager::OnSceneReady(SceneController&) {
    // The scene that is ready is the scene manager's controller until the next load starts.
    if (AppController::Scene()->SceneId() != SceneManagerConfig::Instance()->LobbyScene.Id())
        return;
    // Later returns to the lobby must not start the SDK again.
    _sceneReady.Dispose();
    InitIronSourceSdk();
}

void IronSourceAdManager::InitIronSourceSdk() {
    // Leaving here, or at the empty key below, keeps _initOnce false, so no mediation video ever
    // counts as available and shows rest on the services SDK.
    if (!Config().Enabled)
        return;
    Log::Info("[IronSource] Enabled");
    // Any platform other than Android takes the iOS key.
    const std::string& key =
        Constants::Platform == "Android" ? Config().AndroidApplicationKey : Config().IosApplicationKey;
    if (key.empty())
        return;

    Log::Info("[IronSource] Init SDK with appKey={0}, userId={1}", key.substr(0, 4) + "...", PlayerIdText());
    const bool consent = NuvraDidomiController::Instance().Status() == ConsentStatus::Given;
    // Consent and the user's id are handed over before init, so that the SDK has them from its
    // start.
    Sdk().setConsent(consent);
    Log::Warning("[IronSource] Set Consent {0}", consent);
    Sdk().setUserId(PlayerIdText());
    Sdk().init(key, {"rewardedvideo", "offerwall"});
    Sdk().shouldTrackNetworkState(true);
    Sdk().validateIntegration();
    // Set before Subscribe, whose last line logs VideoAvailable: while this is false the SDK is
    // not even asked.
    _initOnce = true;
    Subscribe();
}

void IronSourceAdManager::Subscribe() {
    Log::Info("[IronSource] Subscribe");
    IIronSourceSdk& sdk = Sdk();
    // The tokens are kept together for OnShutdown to release. The handlers use this manager, so
    // they must not stay subscribed beyond its life.
    _sdkEvents = {
        sdk.RewardedVideoAdOpenedEvent.Subscribe(this, &IronSourceAdManager::OnOpened),
        sdk.RewardedVideoAdRewardedEvent.Subscribe(this, &IronSourceAdManager::OnRewarded),
        sdk.RewardedVideoAdClosedEvent.Subscribe(this, &IronSourceAdManager::OnClosed),
        sdk.RewardedVideoAdShowFailedEvent.Subscribe(this, &IronSourceAdManager::OnShowFailed),
        sdk.RewardedVideoAdAvailableEvent.Subscribe(this,
                                                    [this](const IronSourceAdInfo&) { OnAvailabilityChanged(true); }),
        sdk.RewardedVideoAdUnavailableEvent.Subscribe(this, [this] { OnAvailabilityChanged(false); }),
        ObservableUtils::EveryPause({this, [](bool paused) { Sdk().onApplicationPause(paused); }}),
    };
    Log::Info("[IronSource] Reward video available: {0}", VideoAvailable());
}

void IronSourceAdManager::OnShutdown() {
    // At zero a new run begins, and the next ShowVideo tries the services SDK first again.
    IronSourceCounter = NuvraCounter = 0;
    Global::Stop(_waitVideo);
    _sceneReady.Dispose();
    if (std::exchange(_initOnce, false))
        Log::Info("[IronSource] Unsubscribe from events");
    _delayedCloseEvent.Dispose();
    ObservableUtils::ReleaseTokens(_sdkEvents);
    _rewardedHandlers.Clear();
    if (const Ref<IWindowManager> windows = AppController::Window())
        for (const Ptr<OpenRuleDynamicWindow>& rule : _offerwallRules)
            windows->UnregisterAutoWindow(rule);
    _offerwallRules.clear();
}

// Choosing a video

bool IronSourceAdManager::VideoAvailableInternal() const {
    // The flag is tested first, so the SDK is not asked before it has been started.
    return _initOnce && Sdk().isRewardedVideoAvailable();
}

bool IronSourceAdManager::VideoAvailable() const {
    return VideoAvailableInternal() || NuvraManager::Instance().CanShowVideo();
}

void IronSourceAdManager::ShowVideo(VideoPlacement placement, RewardedAction callback) {
    // Tests and takes the lock in one step. It stays held until VideoCompleted, so every new path
    // added below must end there, or later requests will be ignored.
    if (std::exchange(_lock, true))
        return;
    _videoCallback = std::move(callback);
    Global::Stop(_waitVideo);
    // Once the services SDK has shown a video, NuvraCounter is 1 and the next request goes
    // straight to the wait for mediation. If it had none, the counter stays 0 and the next request
    // tries it first again.
    if (NuvraCounter != 0 || !ShowNuvraVideo())
        _waitVideo = Global::Launch(WaitVideoAvailability(placement));
}

bool IronSourceAdManager::ShowNuvraVideo() {
    if (!NuvraManager::Instance().ShowVideo({this, &IronSourceAdManager::VideoCompleted}))
        return false;
    // Counts a video that was accepted for showing, whether or not it earns a reward later.
    ++NuvraCounter;
    return true;
}

Routine IronSourceAdManager::WaitVideoAvailability(VideoPlacement placement) {
    if (!VideoAvailableInternal()) {
        constexpr float forever = 999999;
        // The cover is meant to be taken down by HideSingleLoad below, not by its own duration.
        ISystemWindows::Current->ShowSingleLoad(forever, {});
        const DateTime start = DateTime::UtcNow();
        // Looks again about once a second. With a timeout of 5 and no video, it gives up at the
        // first look at least 5 seconds after the start; a timeout of 0 skips the waiting.
        while (!VideoAvailableInternal() && (DateTime::UtcNow() - start).TotalSeconds() < Config().WaitVideoTimeout)
            co_yield WaitSeconds(1);
        ISystemWindows::Current->HideSingleLoad();
    }
    // Forgotten, not stopped: the caller may ask for its next video from inside what follows.
    _waitVideo = {};
    ShowWhatThereIs(placement);
}

void IronSourceAdManager::ShowWhatThereIs(VideoPlacement placement) {
    if (ShowVideoInternal(placement, {this, &IronSourceAdManager::VideoCompleted})) {
        ++IronSourceCounter;
        return;
    }
    // NuvraCounter is not asked here, so the services SDK can stand in for any video of the run,
    // not just the first.
    if (ShowNuvraVideo())
        return;

    // The callback runs before the warning appears, and may already have asked for another video
    // by then.
    VideoCompleted(false);
    if (!Config().NoVideoWarning.empty())
        ISystemWindows::Current->ShowWarning(Localized(Config().NoVideoWarning), true);
    Log::Error("[AdManager] No video");
    NuvraManager::Instance().LoadVideo();
}

void IronSourceAdManager::VideoCompleted(bool success) {
    Log::Info("[AdManager] VideoCompleted: {0}", success);
    // Freed before the callback runs; otherwise a request for the next video from inside it would
    // be dropped by ShowVideo.
    _lock = false;
    // A copy, since it may ask for the next video.
    const RewardedAction callback = _videoCallback;
    callback(success);
}

// A mediation show

bool IronSourceAdManager::ShowVideoInternal(VideoPlacement placement, RewardedAction callback) {
    // On false the callback is neither kept nor called, so the caller has to deal with the outcome
    // itself, as ShowWhatThereIs does.
    if (!VideoAvailableInternal())
        return false;
    if (_rewardedHandlers.HasListeners())
        Log::Error("[IronSource] _rewardedHandlers != null");
    _rewardedHandlers.Add(std::move(callback));
    // A reward left over from an earlier show would make OnClosed skip the fallback, and a show
    // closed without a reward would never report.
    _rewarded = false;
    // One that an earlier show left would report this one as failed.
    _delayedCloseEvent.Dispose();
    Sdk().setDynamicUserId(PlayerIdText());
    Sdk().showRewardedVideo(Args("{0}", placement));
    return true;
}

void IronSourceAdManager::OnOpened() {
    Log::Info("[IronSource] RewardedVideoAdOpenedEvent");
    // Undone by OnClosed or OnShowFailed, whichever ends the show.
    SetAdvertSilence(this, true);
}

void IronSourceAdManager::OnRewarded(const std::string& placement) {
    Log::Info("[IronSource] RewardedVideoAdRewardedEvent, placement={0}", placement);
    _rewarded = true;
    // If the close came first, its timer is still waiting to report a failure; the reward calls it
    // off.
    _delayedCloseEvent.Dispose();
    InvokeRewardedHandlers(true);
}

void IronSourceAdManager::OnClosed() {
    Log::Info("[IronSource] RewardedVideoAdClosedEvent");
    // The reward may arrive after the close, so failure is not reported at once. With a delay of 2
    // seconds, a reward after 1 second reports true, and none within the 2 reports false. When the
    // reward came first, the handlers have already been told.
    if (!_rewarded)
        DispatchDelayedVideoClosedEvent(Config().FallbackCloseEventDelay, false);
    SetAdvertSilence(this, false);
    PlatformTools::TryResetRotation();
}

void IronSourceAdManager::OnShowFailed(const std::string& error) {
    Log::Info("[IronSource] RewardedVideoAdShowFailedEvent, error={0}", error);
    _delayedCloseEvent.Dispose();
    // The sound comes back before the handlers run, since one of them may start the next video,
    // which silences the game again when it opens.
    SetAdvertSilence(this, false);
    InvokeRewardedHandlers(false);
}

void IronSourceAdManager::OnAvailabilityChanged(bool available) {
    Log::Info("[IronSource] RewardedVideoAvailabilityChangedEvent, value={0}", available);
    // Sends the combined answer, not the event's own value: if the mediation video goes while the
    // services SDK can show one, listeners still get true.
    RewardedVideoAvailabilityChange(VideoAvailable());
}

void IronSourceAdManager::DispatchDelayedVideoClosedEvent(float delay, bool status) {
    Log::Info("[IronSource] DispatchDelayedVideoClosedEvent delay: {0}", delay);
    // At most one fallback waits at a time; a new one replaces the last.
    _delayedCloseEvent.Dispose();
    _delayedCloseEvent = ObservableUtils::Timer(delay, {this, [this, status] { InvokeRewardedHandlers(status); }});
}

// The outcome of a mediation show arrives here from one of three places: a reward, a failed show
// or the fallback timer.
void IronSourceAdManager::InvokeRewardedHandlers(bool success) {
    Log::Info("[IronSource] InvokeRewardedHandlers success: {0}", success);
    _rewardedHandlers.RaiseOnce(success);
}

} // namespace corvane
