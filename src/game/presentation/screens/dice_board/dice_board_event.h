#pragma once

#include "game/ground/windows/popup_content_view.h"
#include "game/presentation/kit/widgets/panels/panel.h"
#include "game/presentation/screens/game_events/game_event_presenter.h"
#include "game/presentation/screens/game_events/game_event_views.h"

namespace corvane {

struct DedurazudGameEventPresenterParameters final : IGameEventPresenterParameters {
    Ptr<corvane::Condition> AvailableCondition;
    std::string Title; // Keys.
    std::string ButtonTitle;
    SpriteLink ItemSprite;
    SceneObjectLinkSafe BannerPrefab;
    corvane::ConfigId<AbstractPresenterConfig> Presenter; // The board.
    corvane::ConfigId<AbstractGameEventConfig> FullGameEvent;

    const Ptr<corvane::Condition>& GetAvailableCondition() const override { return AvailableCondition; }
    const std::string& GetTitle() const override { return Title; }
    const std::string& GetButtonTitle() const override { return ButtonTitle; }
    SpriteLink GetItemSprite() const override { return ItemSprite; }
    SceneObjectLinkSafe GetBannerPrefab() const override { return BannerPrefab; }
    corvane::ConfigId<AbstractPresenterConfig> GetPresenter() const override { return Presenter; }
};

// What the dice board's banner adds to every banner: the way in while the run can be entered, and the panel that
// says it cannot while its condition fails.
class IDedurazudGameEventBannerView {
public:
    virtual ~IDedurazudGameEventBannerView() = default;

    virtual void Available(bool active) = 0;
    virtual void Unavailable() = 0;
};

// The dice board's event in the events list: it shows the rolling phase, and its open action switches the whole run
// on, when it still waits for that, before it opens the board.
class DedurazudGameEventPresenter final
    : public GameEventPresenter<DedurazudGameEventPresenterParameters, IDedurazudGameEventBannerView> {
public:
    DedurazudGameEventPresenter(Ref<IViewManager> viewManager, Ref<ITimeManager> timeManager,
                                Ref<IGameEventData> gameEvent, Ref<IGameEventData> fullGameEvent,
                                DedurazudGameEventPresenterParameters parameters)
        : GameEventPresenter(std::move(viewManager), std::move(timeManager), std::move(gameEvent)),
          _fullGameEvent(std::move(fullGameEvent)),
          _parameters(std::move(parameters)) {}

protected:
    const DedurazudGameEventPresenterParameters& Parameters() const override { return _parameters; }
    void Unsubscribe() override {
        GameEventPresenter::Unsubscribe();
        EndActivationWait(_fullActivation, true);
    }
    void Refresh(IDedurazudGameEventBannerView& view) override;
    void OnOpen() override { ActivateOrOpen(_fullGameEvent, _fullActivation); }

private:
    Ref<IGameEventData> _fullGameEvent;
    DedurazudGameEventPresenterParameters _parameters;
    Token _fullActivation;
};

class DedurazudGameEventPresenterFactory final
    : public Object,
      public IGameEventPresenterFactory<DedurazudGameEventPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;
    Ptr<IGameEventPresenter> Create(const DedurazudGameEventPresenterParameters& parameters,
                                    const Ref<IGameEventData>& gameEvent) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<ITimeManager> _timeManager;
    Ref<IGameEventManager> _gameEventManager;
};

class DedurazudGameEventPresenterConfig final
    : public GameEventPresenterConfig<DedurazudGameEventPresenterParameters, DedurazudGameEventPresenterFactory> {
public:
    std::string Title;
    std::string ButtonTitle;
    SpriteLink ItemSprite;
    Ptr<corvane::Condition> AvailableCondition;
    PresenterConfigLinkSafe Presenter;
    AbstractGameEventConfigLinkSafe FullGameEvent;

    static void Describe(Fields<DedurazudGameEventPresenterConfig>& f);

protected:
    DedurazudGameEventPresenterParameters Parameters() const override;
};

// The banner of the dice board's event over the events list.
class DedurazudGameEventBannerView final : public GameEventBanner, public IDedurazudGameEventBannerView {
public:
    static void Describe(Fields<DedurazudGameEventBannerView>& f);

    void Available(bool active) override;
    void Unavailable() override;

private:
    Ref<SceneObject> _gotoButton;
    SimplePanel _unavailablePanel;
    SimplePanel _controlsPanel;
};

// The rules of the dice board: a popup whose words are all its template's.
class IDedurazudRulesView : public IWindowView {};

class DedurazudRulesPresenter final : public Object, public IWindowPresenter<IDedurazudRulesView> {
public:
    void OnOpen(IDedurazudRulesView&) override {}
    void OnClose(IDedurazudRulesView&) override {}
};

class DedurazudRulesPresenterFactory final : public Object, public IPresenterFactory<IPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId, const Ptr<IPresenterParameters>&) override { return true; }
    // The push flag is handed on as the popup's queued flag.
    bool Open(PrefabId prefab, const Ptr<IPresenterParameters>& parameters, bool pushCurrentToStack) override;
    void Preload(PrefabId, const Ptr<IPresenterParameters>&) override {}

private:
    Ref<IViewManager> _viewManager;
};

class DedurazudRulesPresenterConfig final
    : public PresenterConfig<IPresenterParameters, DedurazudRulesPresenterFactory> {
public:
    static void Describe(Fields<DedurazudRulesPresenterConfig>& f);

protected:
    Ptr<IPresenterParameters> Parameters() const override { return nullptr; }
};

class DedurazudRulesView final : public PopupContentView<IDedurazudRulesView> {
public:
    static void Describe(Fields<DedurazudRulesView>& f);
};

} // namespace corvane
