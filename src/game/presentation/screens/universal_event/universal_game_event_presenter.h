#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/presentation/kit/widgets/panels/panel.h"
#include "game/presentation/screens/game_events/game_event_presenter.h"
#include "game/presentation/screens/game_events/game_event_views.h"

namespace corvane {

class IBattlePassManager;
class UI3DController;

// What the universal event's banner adds to the shared one: the way on or the pass's gift, and the panel of an event
// that is not open to the player.
class IUniversalGameEventBannerView {
public:
    virtual ~IUniversalGameEventBannerView() = default;

    Signal<> OpenDetailedEvent;

    virtual void Available(bool active, bool showGift) = 0;
    virtual void Unavailable() = 0;
};

struct UniversalGameEventPresenterParameters final : IGameEventPresenterParameters {
    std::string Title;
    std::string ButtonTitle;
    SpriteLink ItemSprite;
    Ptr<corvane::Condition> AvailableCondition;
    corvane::ConfigId<AbstractPresenterConfig> Presenter;
    SceneObjectLinkSafe BannerPrefab;

    const Ptr<corvane::Condition>& GetAvailableCondition() const override { return AvailableCondition; }
    const std::string& GetTitle() const override { return Title; }
    const std::string& GetButtonTitle() const override { return ButtonTitle; }
    SpriteLink GetItemSprite() const override { return ItemSprite; }
    SceneObjectLinkSafe GetBannerPrefab() const override { return BannerPrefab; }
    corvane::ConfigId<AbstractPresenterConfig> GetPresenter() const override { return Presenter; }
};

// The universal event in the events list and its banner: opening switches the pass's full event on first when it
// waits for that, and the banner's ship opens the main ship's item popup.
class UniversalGameEventPresenter final
    : public GameEventPresenter<UniversalGameEventPresenterParameters, IUniversalGameEventBannerView> {
public:
    UniversalGameEventPresenter(Ref<IViewManager> viewManager, Ref<ITimeManager> timeManager,
                                ConfigId<ShopItemConfig> gift, ConfigId<ItemConfig> itemConfig,
                                Ref<IGameEventData> gameEvent, Ref<IGameEventData> fullGameEvent,
                                UniversalGameEventPresenterParameters parameters);

    using GameEventPresenter::OnOpen;

protected:
    const UniversalGameEventPresenterParameters& Parameters() const override { return _parameters; }
    void Unsubscribe() override;
    void OnOpen(IUniversalGameEventBannerView& view) override;
    void OnClose(IUniversalGameEventBannerView& view) override;
    void Refresh(IUniversalGameEventBannerView& view) override;
    void OnOpen() override { ActivateOrOpen(_fullGameEvent, _fullActivation); }

private:
    void OnOpenDetailed();

    Ref<IGameEventData> _fullGameEvent;
    UniversalGameEventPresenterParameters _parameters;
    ConfigId<ShopItemConfig> _gift;
    ConfigId<ItemConfig> _itemConfig;
    Token _fullActivation;
    Token _detailed;
};

// Makes a presenter only while a battle pass is active, with that pass's full event, gift and ship.
class UniversalGameEventPresenterFactory final
    : public Object,
      public IGameEventPresenterFactory<UniversalGameEventPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;
    Ptr<IGameEventPresenter> Create(const UniversalGameEventPresenterParameters& parameters,
                                    const Ref<IGameEventData>& gameEvent) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<ITimeManager> _timeManager;
    Ref<IGameEventManager> _gameEventManager;
    Ref<IBattlePassManager> _battlePassManager;
};

class UniversalGameEventPresenterConfig final
    : public GameEventPresenterConfig<UniversalGameEventPresenterParameters, UniversalGameEventPresenterFactory> {
public:
    std::string Title;
    std::string ButtonTitle;
    SpriteLink ItemSprite;
    Ptr<corvane::Condition> AvailableCondition;
    PresenterConfigLinkSafe Presenter;

    static void Describe(Fields<UniversalGameEventPresenterConfig>& f);

protected:
    UniversalGameEventPresenterParameters Parameters() const override;
};

// The banner: the pass's ship, the way on or the gift, and the panel of an event that is not open to the player.
class UniversalGameEventBanner final : public GameEventBanner, public IUniversalGameEventBannerView {
public:
    static void Describe(Fields<UniversalGameEventBanner>& f);

    void ActionOpenDetailed() { OpenDetailedEvent(); }

    void Available(bool active, bool showGift) override;
    void Unavailable() override;

protected:
    void BeforeOpen() override;

private:
    SimplePanel _controlsPanel;
    SimplePanel _giftPanel;
    SimplePanel _unavailablePanel;
    Ref<ButtonController> _gotoButton;
    std::string _continueText;
    std::string _getGiftText;
    Ref<UI3DController> _shipHolder;
    SceneObjectLink _shipPrefab;
};

} // namespace corvane
