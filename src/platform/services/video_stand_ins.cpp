/*
 * Plays adverts without showing any: a show is a timed wait, after which the launch setting
 * "Services.Video" decides the outcome. AdvertStandIn reports through delegates and counts as
 * ready again only after another load, while IronSourceStandIn raises events and reloads itself
 * when a show ends. Both read the mode afresh at each decision, so a change during a show affects
 * how it ends.
 */
#include "base/text.h"
#include "game/ground/foundation/launch_settings.h"
#include "platform/services/stand_in.h"

namespace corvane {
namespace {

constexpr float VideoLength = 1;

// Asked each time, so that a test may change it between two shows.
bool VideosAre(std::string_view mode) {
    return LaunchSettings::Text("Services.Video", "watched") == mode;
}

class AdvertStandIn final : public Object, public INativeAdvert {
public:
    explicit AdvertStandIn(std::string_view kind) : _kind(kind) {}

    void setLoadDelegate(std::function<void()> loaded, std::function<void()> failed) override {
        _loaded = std::move(loaded);
        _failed = std::move(failed);
    }
    void setShowDelegate(std::function<void(bool)> finished) override { _finished = std::move(finished); }

    bool canShowContent() override { return _ready && !VideosAre("none"); }

    void loadContent() override {
        StandIns::Record(_kind + ".loadContent");
        _ready = true;
        // The answer comes inside the call, so the load delegate has to be set before. As _ready
        // has just been set, only the mode "none" leads to _failed.
        if (const auto& answer = canShowContent() ? _loaded : _failed)
            answer();
    }

    void showContent(const std::string&) override {
        StandIns::Record(_kind + ".showContent");
        _ready = false;
        // The delegate and the mode are looked up when the wait ends, not when the show starts.
        // Skipped and failed both report true; "late" reports false, as a watched video does.
        StandIns::After(VideoLength, {this, [this] {
                                          if (_finished)
                                              _finished(VideosAre("skipped") || VideosAre("failed"));
                                      }});
    }

private:
    std::string _kind;
    // Content counts as loaded from the start, so it can be shown before the first loadContent.
    bool _ready = true;
    std::function<void()> _loaded;
    std::function<void()> _failed;
    std::function<void(bool skipped)> _finished;
};

class IronSourceStandIn final : public Object, public IIronSourceSdk {
public:
    void setConsent(bool consent) override { StandIns::Record("setConsent", consent); }
    void setUserId(const std::string& userId) override { StandIns::Record("mediation.setUserId", userId); }
    void shouldTrackNetworkState(bool track) override { StandIns::Record("shouldTrackNetworkState", track); }
    void validateIntegration() override { StandIns::Record("validateIntegration"); }
    void onApplicationPause(bool paused) override { StandIns::Record("onApplicationPause", paused); }
    void setDynamicUserId(const std::string& userId) override { StandIns::Record("setDynamicUserId", userId); }

    void init(const std::string&, const std::vector<std::string>& adUnits) override {
        StandIns::Record("mediation.init", Text::Join(" ", adUnits));
        StandIns::After(0, {this, &IronSourceStandIn::Load});
    }

    bool isRewardedVideoAvailable() override { return _ready && !VideosAre("none"); }

    void showRewardedVideo(const std::string& placementName) override {
        StandIns::Record("showRewardedVideo", placementName);
        _ready = false;
        // _ready is already false here, so a listener of the unavailable event gets the same
        // answer from isRewardedVideoAvailable.
        StandIns::After(0, {this, [this] {
                                RewardedVideoAdUnavailableEvent();
                                RewardedVideoAdOpenedEvent();
                            }});
        StandIns::After(VideoLength, {this, [this, placementName] { End(placementName); }});
    }

private:
    void Load() {
        _ready = true;
        if (!isRewardedVideoAvailable())
            return;
        const IronSourceAdInfo info{.AdUnit = "rewarded_video", .Country = "us", .AdNetwork = "house"};
        RewardedVideoAdReadyEvent(info);
        RewardedVideoAdAvailableEvent(info);
    }

    // A failed show raises neither a reward nor a close; a skipped one closes without a reward.
    // Each ending then loads the next video.
    void End(const std::string& placement) {
        constexpr float lateness = 0.5f;
        if (VideosAre("failed")) {
            RewardedVideoAdShowFailedEvent("The video could not be played");
        } else {
            // The late reward follows the close: with a length of 1 and a lateness of 0.5, the
            // close comes about 1 second after the show and the reward at about 1.5.
            if (VideosAre("late"))
                StandIns::After(lateness, {this, [this, placement] { RewardedVideoAdRewardedEvent(placement); }});
            else if (!VideosAre("skipped"))
                RewardedVideoAdRewardedEvent(placement);
            RewardedVideoAdClosedEvent();
        }
        Load();
    }

    bool _ready = false;
};

} // namespace

void AddVideoStandIns(NativeServices& services) {
    services.Video = Make<AdvertStandIn>("video");
    services.Banner = Make<AdvertStandIn>("banner");
    services.IronSource = Make<IronSourceStandIn>();
}

} // namespace corvane
