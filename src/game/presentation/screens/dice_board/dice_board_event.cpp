/*
 * Feeds an event banner and a rules popup. The banner's config is copied into plain parameters,
 * from which the factory builds a presenter together with the event and the injected managers. The
 * presenter's Refresh checks the condition and the event's status, and the banner view turns the
 * answer into shown and hidden panels. The rules popup has no state to pass on, so its factory
 * just opens it.
 */
#include "game/presentation/screens/dice_board/dice_board_event.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"

namespace corvane {

void DedurazudGameEventPresenterConfig::Describe(Fields<DedurazudGameEventPresenterConfig>& f) {
    f.With(ConfigTypeId{4761});
    f("Title", &DedurazudGameEventPresenterConfig::Title);
    f("ButtonTitle", &DedurazudGameEventPresenterConfig::ButtonTitle);
    f("ItemSprite", &DedurazudGameEventPresenterConfig::ItemSprite);
    f("AvailableCondition", &DedurazudGameEventPresenterConfig::AvailableCondition).Required();
    f("Presenter", &DedurazudGameEventPresenterConfig::Presenter);
    f("FullGameEvent", &DedurazudGameEventPresenterConfig::FullGameEvent);
    DescribePrefabs(f);
}

// The presenter sees the config through this copy alone: a new config field has to be added here
// as well as in Describe, or it keeps its default value. The presenter and event links are reduced
// to their ids.
DedurazudGameEventPresenterParameters DedurazudGameEventPresenterConfig::Parameters() const {
    DedurazudGameEventPresenterParameters parameters;
    parameters.AvailableCondition = AvailableCondition;
    parameters.Title = Title;
    parameters.ButtonTitle = ButtonTitle;
    parameters.ItemSprite = ItemSprite;
    parameters.BannerPrefab = BannerPrefab;
    parameters.Presenter = Presenter.Id();
    parameters.FullGameEvent = FullGameEvent.Id();
    return parameters;
}

void DedurazudGameEventBannerView::Describe(Fields<DedurazudGameEventBannerView>& f) {
    f.Base<GameEventBanner>();
    f("_gotoButton", &DedurazudGameEventBannerView::_gotoButton);
    f("_unavailablePanel", &DedurazudGameEventBannerView::_unavailablePanel);
    f("_controlsPanel", &DedurazudGameEventBannerView::_controlsPanel);
}

void DedurazudRulesPresenterConfig::Describe(Fields<DedurazudRulesPresenterConfig>& f) {
    f.With(ConfigTypeId{408});
    DescribePrefab(f);
}

void DedurazudRulesView::Describe(Fields<DedurazudRulesView>& f) {
    f.Base<PopupContentView<IDedurazudRulesView>>();
}

namespace {
const Registered<DedurazudGameEventPresenterConfig, DedurazudGameEventBannerView, DedurazudRulesPresenterConfig,
                 DedurazudRulesView>
    registered;
} // namespace

// The condition comes first: if it fails, the banner is unavailable whatever the event does, and a
// missing condition counts as met. After that a missing event, or one that is waiting or over,
// gives Available(false), which hides the controls.
void DedurazudGameEventPresenter::Refresh(IDedurazudGameEventBannerView& view) {
    const Ptr<Condition>& available = _parameters.AvailableCondition;
    if (available && !available->Check()) {
        view.Unavailable();
        return;
    }
    const Ref<IGameEventData> event = GameEvent();
    view.Available(event &&
                   (event->Status() == GameEventStatus::Active || event->Status() == GameEventStatus::CanActivate));
}

void DedurazudGameEventPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_gameEventManager, "_gameEventManager");
}

// The banner's own event is handed in, while the full event is looked up by its id from the
// parameters.
Ptr<IGameEventPresenter>
DedurazudGameEventPresenterFactory::Create(const DedurazudGameEventPresenterParameters& parameters,
                                           const Ref<IGameEventData>& gameEvent) {
    return Make<DedurazudGameEventPresenter>(_viewManager, _timeManager, gameEvent,
                                             _gameEventManager->GameEvent(parameters.FullGameEvent), parameters);
}

// With false just the controls panel changes; the button and the unavailable panel keep their
// state until a later call sets them.
void DedurazudGameEventBannerView::Available(bool active) {
    if (!active) {
        PanelExtensions::Hide(&_controlsPanel);
        return;
    }
    PanelExtensions::Show(&_controlsPanel);
    // Needed after Unavailable, which switches the button off.
    if (_gotoButton)
        _gotoButton->SetActive(true);
    PanelExtensions::Hide(&_unavailablePanel);
}

// Shows the controls panel too, since an earlier Available(false) may have hidden it; only the
// button in it is turned off.
void DedurazudGameEventBannerView::Unavailable() {
    PanelExtensions::Show(&_unavailablePanel);
    if (_gotoButton)
        _gotoButton->SetActive(false);
    PanelExtensions::Show(&_controlsPanel);
}

void DedurazudRulesPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
}

// Checks no condition and ignores the parameters; each call makes a new presenter and reports
// success.
bool DedurazudRulesPresenterFactory::Open(PrefabId prefab, const Ptr<IPresenterParameters>&, bool pushCurrentToStack) {
    _viewManager->OpenPopup(prefab, Ptr<IWindowPresenter<IDedurazudRulesView>>(Make<DedurazudRulesPresenter>()),
                            pushCurrentToStack);
    return true;
}

} // namespace corvane
