#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/window_views.h"
#include "game/model/mechanics/game_events/game_event_presenters.h"
#include "game/presentation/kit/widgets/panels/panel.h"

#include <string>

namespace corvane {

class ButtonController;
class CanvasGroup;
class Image;
class Label;

// The timer block of both forms: the time left to the start or the end, written into the key's format. A time of
// zero or less hides the block, and the text is written all the same.
namespace GameEventTimer {
void Show(const TextMeshPanel& timer, const std::string& key, TimeSpan remaining);
void Hide(const TextMeshPanel& timer);
} // namespace GameEventTimer

// The base of every game event's banner: a window with an open button and the event's timer.
class GameEventBanner : public WindowView<IGameEventBannerView> {
public:
    static void Describe(Fields<GameEventBanner>& f);

    void ShowWaitTimer(TimeSpan remaining) override { GameEventTimer::Show(_timer, _timerStart, remaining); }
    void ShowEndTimer(TimeSpan remaining) override { GameEventTimer::Show(_timer, _timerEnd, remaining); }
    void HideTimer() override { GameEventTimer::Hide(_timer); }

    // The open button's handler.
    void ActionOpen() { OpenEvent(); }

protected:
    TextMeshPanel _timer;
    std::string _timerStart;
    std::string _timerEnd;
};

// The entry of a game event in the events list. Every part but the timer may be missing.
class GameEventItemView final : public Component, public IGameEventItemView {
public:
    static void Describe(Fields<GameEventItemView>& f);

    void Active(bool available) override;
    void InActive() override;
    void Wait() override;
    void SetTitle(const std::string& value) override;
    void SetButtonTitle(const std::string& value) override;
    void SetBackground(SpriteLink background) override;
    void SetIndex(int32_t index) override;
    void ShowWaitTimer(TimeSpan remaining) override { GameEventTimer::Show(_timer, _timerStart, remaining); }
    void ShowEndTimer(TimeSpan remaining) override { GameEventTimer::Show(_timer, _timerEnd, remaining); }
    void HideTimer() override { GameEventTimer::Hide(_timer); }

    // The entrance that the item's scene may play: the content fades in while the item settles from a larger scale.
    void Animate();

    void ActionView() { ViewEvent(); }
    void ActionOpen() { OpenEvent(); }

    void OnCreate() override;

private:
    Ref<Label> _name;
    Ref<Image> _background;
    TextMeshPanel _timer;
    Ref<ButtonController> _openButton;
    Ref<ButtonController> _viewButton;
    std::string _timerStart;
    std::string _timerEnd;
    Ref<CanvasGroup> _contentCanvasGroup;
    MaterialLink _disabledMaterial;
};

// What the simple banner adds to IGameEventBannerView: its words, its warning while the event may not be opened, and
// the reward currency with its info.
class ISimpleGameEventBannerView {
public:
    virtual ~ISimpleGameEventBannerView() = default;

    // The player asked for the reward's info.
    Signal<> ViewRewardEvent;

    virtual void Available(bool active) = 0;
    virtual void Unavailable(bool active, bool showWarning) = 0;
    virtual void SetTitle(const std::string& value) = 0;
    virtual void SetDescription(const std::string& value) = 0;
    virtual void SetButtonTitle(const std::string& value) = 0;
    virtual void SetBackground(SpriteLink background) = 0;
    virtual void SetUnavailableWarning(const std::string& warning) = 0;
    virtual void ShowRewardIcon(SpriteLink sprite) = 0;
    virtual void HideRewardIcon() = 0;
};

// The banner of the simple and the card-deck game events.
class SimpleGameEventWindow final : public GameEventBanner, public ISimpleGameEventBannerView {
public:
    static void Describe(Fields<SimpleGameEventWindow>& f);

    void Available(bool active) override;
    void Unavailable(bool active, bool showWarning) override;
    void SetTitle(const std::string& value) override;
    void SetDescription(const std::string& value) override;
    void SetButtonTitle(const std::string& value) override;
    void SetBackground(SpriteLink background) override;
    void SetUnavailableWarning(const std::string& warning) override;
    void ShowRewardIcon(SpriteLink sprite) override;
    void HideRewardIcon() override;

    void ActionViewReward() { ViewRewardEvent(); }

private:
    Ref<Label> _name;
    Ref<Label> _description;
    Ref<Image> _background;
    TextMeshPanel _disabledWarning;
    Ref<ButtonController> _openButton;
    Ref<SceneObject> _footer;
    ImagePanel _rewardIcon;
};

} // namespace corvane
