#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/presentation/kit/widgets/panels/blocks.h"

namespace corvane {

class ButtonController;
class ITimeManager;
class Image;
class TournamentManager;

// The story map's button of the tournament as its presenter sees it.
class ITournamentButtonView {
public:
    virtual ~ITournamentButtonView() = default;

    Signal<> OpenEvent;

    // Still tappable, in the disabled look.
    virtual void Locked(AssetId<Sprite> image, std::string_view title) = 0;
    virtual void Enabled(AssetId<Sprite> image, std::string_view title, bool canAttack) = 0;
    virtual void ShowTimer(TimeSpan remaining, bool isActive) = 0;
    virtual void HideTimer() = 0;
};

// Follows the tournament on its button: the player's league, whether a raid can be flown now, and the time to the end
// of raids or to the next run. A tap opens the rating screen in any look.
class TournamentButtonPresenter final : public Object {
public:
    TournamentButtonPresenter(Ref<TournamentManager> tournament, Ref<ITimeManager> time,
                              ConfigId<AbstractPresenterConfig> tournamentRatingPresenter);

    void OnOpen(ITournamentButtonView& view);
    void OnClose(ITournamentButtonView& view);

private:
    void Refresh();
    void OpenRating();

    Ref<TournamentManager> _tournament;
    Ref<ITimeManager> _time;
    ConfigId<AbstractPresenterConfig> _tournamentRatingPresenter;
    Ref<ITournamentButtonView> _view;
};

class TournamentButtonView final : public Component, public ITournamentButtonView {
public:
    static constexpr float TitleSize = 25;

    static void Describe(Fields<TournamentButtonView>& f);

    void Locked(AssetId<Sprite> image, std::string_view title) override;
    void Enabled(AssetId<Sprite> image, std::string_view title, bool canAttack) override;
    void ShowTimer(TimeSpan remaining, bool isActive) override;
    void HideTimer() override;

    void ActionTournament() {
        if (OpenEvent.HasListeners())
            OpenEvent();
    }

    // What it shows, for its tests.
    const Ref<ButtonController>& Button() const { return _button; }
    const Ref<Image>& Icon() const { return _icon; }
    const TimerPanel& Timer() const { return _timer; }
    const Ref<Image>& TimerImage() const { return _timerImage; }

private:
    Ref<ButtonController> _button;
    Ref<Image> _icon;
    TimerPanel _timer;
    Ref<Image> _timerImage;
    SpriteLink _timerActiveSprite;
    SpriteLink _timerInactiveSprite;
};

} // namespace corvane
