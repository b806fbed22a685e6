/*
 * Declares the manager that plays rewarded videos, together with the config record holding its
 * settings. A show request takes a placement and a callback, and the manager has one member for
 * that callback, so its state has room for one pending request at a time. Private handlers cover
 * the video being opened, rewarded, closed or failed and a change in availability. Tokens and a
 * routine handle are kept as members beside the flags of the current show.
 */
#pragma once

#include "base/routine.h"
#include "base/routine_runner.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"

#include <vector>

namespace corvane {

class SceneController;

class IronSourceAdManagerConfig final : public ManagerConfig<IronSourceAdManagerConfig> {
public:
    std::string AndroidApplicationKey;
    std::string IosApplicationKey;
    // True unless a config sets it otherwise, while the two times below start at zero.
    bool Enabled = true;
    // The real seconds for which a reward may still come after its video has closed.
    float FallbackCloseEventDelay = 0;
    float WaitVideoTimeout = 0;
    std::string NoVideoWarning; // A string key, or empty.

    static void Describe(Fields<IronSourceAdManagerConfig>& f);
};

class IronSourceAdManager final : public Object, public IIronSourceAdManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    bool VideoAvailable() const override;
    void ShowVideo(VideoPlacement placement, RewardedAction callback) override;
    bool VideoAvailableInternal() const override;
    bool ShowVideoInternal(VideoPlacement placement, RewardedAction callback) override;

private:
    void OnSceneReady(SceneController& scene);
    void InitIronSourceSdk();
    void Subscribe();

    bool ShowNuvraVideo();
    Routine WaitVideoAvailability(VideoPlacement placement);
    void ShowWhatThereIs(VideoPlacement placement);
    void VideoCompleted(bool success);

    void OnOpened();
    void OnRewarded(const std::string& placement);
    void OnClosed();
    void OnShowFailed(const std::string& error);
    void OnAvailabilityChanged(bool available);
    void DispatchDelayedVideoClosedEvent(float delay, bool status);
    void InvokeRewardedHandlers(bool success);

    bool _initOnce = false;
    bool _lock = false;
    bool _rewarded = false;
    RewardedAction _videoCallback;
    // Kept apart from _videoCallback, which holds the one action passed in with a request.
    Signal<bool> _rewardedHandlers;
    RoutineHandle _waitVideo;
    Token _sceneReady;
    // The word class inside the template argument declares the window type in place, so this
    // header needs no include for it.
    std::vector<Ptr<class OpenRuleDynamicWindow>> _offerwallRules;
    Token _delayedCloseEvent;
    std::vector<Token> _sdkEvents;
};

} // namespace corvane
