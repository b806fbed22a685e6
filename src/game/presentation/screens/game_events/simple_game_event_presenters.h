/*
 * Carries a banner event from its config record to a presenter. The config's Parameters copies the
 * record into a parameters struct, a factory's Create passes that struct with the managers and the
 * event to a presenter, and the presenter keeps its own copy and drives ISimpleGameEventBannerView
 * from it. Templates hold what the simple and card-deck kinds share; each kind adds its own
 * parameters type, factory and final classes. The card-deck presenter works with two events, one
 * whose status it shows and one that it opens.
 */
#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/presentation/screens/game_events/game_event_presenter.h"
#include "game/presentation/screens/game_events/game_event_views.h"

namespace corvane {

class IBattlePassManager;
class IWindowManager;

// The parameters of a simple or a card-deck event: its words, pictures, warning, condition, screen and reward.
struct GameEventBannerParameters : IGameEventPresenterParameters {
    std::string Title;
    std::string Description;
    std::string ButtonTitle;
    SpriteLink ItemSprite;
    SpriteLink Banner;
    // Passed to Unavailable as its showWarning flag; false leaves the window without warning and
    // footer while the condition is not met.
    bool ShowUnavailable = false;
    std::string UnavailableWarning;
    // Null is read by the presenter as a condition that is not met, so the event is then
    // unavailable.
    Ptr<corvane::Condition> AvailableCondition;
    corvane::ConfigId<AbstractPresenterConfig> Presenter;
    // Optional: with no currency loaded the banner hides the reward icon, and a click on the
    // reward does nothing.
    CurrencyConfigLink Currency;
    SceneObjectLinkSafe BannerPrefab;

    // The getters that return references point into this struct, so their results last no longer
    // than it does.
    const Ptr<corvane::Condition>& GetAvailableCondition() const override { return AvailableCondition; }
    const std::string& GetTitle() const override { return Title; }
    const std::string& GetButtonTitle() const override { return ButtonTitle; }
    SpriteLink GetItemSprite() const override { return ItemSprite; }
    SceneObjectLinkSafe GetBannerPrefab() const override { return BannerPrefab; }
    corvane::ConfigId<AbstractPresenterConfig> GetPresenter() const override { return Presenter; }
};

// Two types with the same members: each goes with its own factory and its own instantiation of the
// presenter template.
struct SimpleGameEventPresenterParameters final : GameEventBannerParameters {};
struct DecksGameEventPresenterParameters final : GameEventBannerParameters {};

// The record of both banner configs. InActiveSprite is stored only.
template <class TParameters, class TFactory>
class BannerGameEventPresenterConfig : public GameEventPresenterConfig<TParameters, TFactory> {
public:
    std::string Title;
    std::string Description;
    std::string ButtonTitle;
    SpriteLink ActiveSprite;
    SpriteLink InActiveSprite;
    SpriteLink Banner;
    bool ShowUnavailable = false;
    std::string UnavailableWarning;
    Ptr<corvane::Condition> AvailableCondition;
    PresenterConfigLinkSafe Presenter;
    CurrencyConfigLink Currency;

protected:
    // C is the concrete config, since each one's Describe passes its own Fields, a type that this
    // base template does not know.
    template <class C>
    static void DescribeBanner(Fields<C>& f) {
        f("Title", &C::Title);
        f("Description", &C::Description);
        f("ButtonTitle", &C::ButtonTitle);
        f("ActiveSprite", &C::ActiveSprite);
        f("InActiveSprite", &C::InActiveSprite);
        f("Banner", &C::Banner);
        f("ShowUnavailable", &C::ShowUnavailable);
        f("UnavailableWarning", &C::UnavailableWarning);
        f("AvailableCondition", &C::AvailableCondition).Required();
        f("Presenter", &C::Presenter);
        f("Currency", &C::Currency);
        AbstractGameEventPresenterConfig::DescribePrefabs(f);
    }

    // Copies each field declared here but InActiveSprite; ActiveSprite becomes ItemSprite. The
    // Presenter link is reduced to its id, and the condition is copied as a pointer, so the record
    // and its parameters refer to the same condition. A field added to the record has to be added
    // here too, or the presenter will not see it.
    TParameters Parameters() const override {
        TParameters parameters;
        parameters.Title = Title;
        parameters.Description = Description;
        parameters.ButtonTitle = ButtonTitle;
        parameters.ItemSprite = ActiveSprite;
        parameters.Banner = Banner;
        parameters.ShowUnavailable = ShowUnavailable;
        parameters.UnavailableWarning = UnavailableWarning;
        parameters.AvailableCondition = AvailableCondition;
        parameters.Presenter = Presenter.Id();
        parameters.Currency = Currency;
        parameters.BannerPrefab = this->BannerPrefab;
        return parameters;
    }
};

// What both banner presenters do with their banner: its words and reward, and its state by the presenter's own event.
template <class TParameters>
class BannerGameEventPresenter : public GameEventPresenter<TParameters, ISimpleGameEventBannerView> {
protected:
    BannerGameEventPresenter(Ref<IViewManager> viewManager, Ref<IWindowManager> windowManager,
                             Ref<ITimeManager> timeManager, Ref<IGameEventData> gameEvent, TParameters parameters)
        : GameEventPresenter<TParameters, ISimpleGameEventBannerView>(std::move(viewManager), std::move(timeManager),
                                                                      std::move(gameEvent)),
          _windowManager(std::move(windowManager)),
          _parameters(std::move(parameters)) {}

    const TParameters& Parameters() const override { return _parameters; }

    void OnOpen(ISimpleGameEventBannerView& view) override;
    // Ends the reward subscription made in OnOpen; without this a later click would still call the
    // presenter.
    void OnClose(ISimpleGameEventBannerView& view) override { _rewardToken.Dispose(); }
    void Refresh(ISimpleGameEventBannerView& view) override;

    // Used for the reward's popup; it may be null, and the click then does nothing.
    Ref<IWindowManager> _windowManager;
    TParameters _parameters;

private:
    void OnViewReward();

    Token _rewardToken;
};

// Only binds the parameters type; its behaviour comes from the base templates.
class SimpleGameEventPresenter final : public BannerGameEventPresenter<SimpleGameEventPresenterParameters> {
public:
    SimpleGameEventPresenter(Ref<IViewManager> viewManager, Ref<IWindowManager> windowManager,
                             Ref<ITimeManager> timeManager, Ref<IGameEventData> gameEvent,
                             SimpleGameEventPresenterParameters parameters)
        : BannerGameEventPresenter(std::move(viewManager), std::move(windowManager), std::move(timeManager),
                                   std::move(gameEvent), std::move(parameters)) {}
};

// Shows its own event, but opens the battle pass's: its open action activates and opens the pass's event.
class DecksGameEventPresenter final : public BannerGameEventPresenter<DecksGameEventPresenterParameters> {
public:
    DecksGameEventPresenter(Ref<IViewManager> viewManager, Ref<IWindowManager> windowManager,
                            Ref<ITimeManager> timeManager, Ref<IGameEventData> gameEvent,
                            Ref<IGameEventData> fullGameEvent, DecksGameEventPresenterParameters parameters)
        : BannerGameEventPresenter(std::move(viewManager), std::move(windowManager), std::move(timeManager),
                                   std::move(gameEvent), std::move(parameters)),
          _fullGameEvent(std::move(fullGameEvent)) {}

    using BannerGameEventPresenter::OnOpen;

protected:
    // Without the pass's event the open action does nothing.
    void OnOpen() override { ActivateOrOpen(_fullGameEvent, _fullActivation); }
    // The wait for the pass's event ends with the last form, and takes down its loading window.
    void Unsubscribe() override {
        // The base call must stay, since this override replaces it; after it the wait for the
        // second event is ended.
        BannerGameEventPresenter::Unsubscribe();
        EndActivationWait(_fullActivation, true);
    }

private:
    // The pass's event, which may be null; the base is given the event that the banner shows.
    Ref<IGameEventData> _fullGameEvent;
    // Token of the wait that OnOpen begins and Unsubscribe ends.
    Token _fullActivation;
};

class SimpleGameEventPresenterFactory final : public Object,
                                              public IGameEventPresenterFactory<SimpleGameEventPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;
    Ptr<IGameEventPresenter> Create(const SimpleGameEventPresenterParameters& parameters,
                                    const Ref<IGameEventData>& gameEvent) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<IWindowManager> _windowManager;
    Ref<ITimeManager> _timeManager;
};

// Makes a presenter only while a battle pass is active, bound to that pass's event.
class DecksGameEventPresenterFactory final : public Object,
                                             public IGameEventPresenterFactory<DecksGameEventPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;
    Ptr<IGameEventPresenter> Create(const DecksGameEventPresenterParameters& parameters,
                                    const Ref<IGameEventData>& gameEvent) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<IWindowManager> _windowManager;
    Ref<ITimeManager> _timeManager;
    // Used by Create to find the pass's event by its id.
    Ref<IGameEventManager> _gameEventManager;
    // May be null, which Create treats as no active pass.
    Ref<IBattlePassManager> _battlePassManager;
};

// Ties the simple parameters to their factory and adds only the description with its type id.
class SimpleGameEventPresenterConfig final
    : public BannerGameEventPresenterConfig<SimpleGameEventPresenterParameters, SimpleGameEventPresenterFactory> {
public:
    static void Describe(Fields<SimpleGameEventPresenterConfig>& f);
};

// The card-deck counterpart, with the same fields and another factory.
class DecksGameEventPresenterConfig final
    : public BannerGameEventPresenterConfig<DecksGameEventPresenterParameters, DecksGameEventPresenterFactory> {
public:
    static void Describe(Fields<DecksGameEventPresenterConfig>& f);
};

} // namespace corvane
