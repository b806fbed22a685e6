/*
 * Opens the craft window on an item, with or without a source, and drives it while it is up.
 * OnOpen shows the item, then either sets up the source's button or hides button and offer. With a
 * source and a time manager, a handler on the second event refreshes the remaining time, and
 * repeats the setup on a tick that finds the source unavailable. A tap opens the source and then
 * closes the window. OnClose drops the handlers and the view, and the other handlers check the
 * view before they touch it.
 */
#include "game/model/economy/items/sources/craft_drone_presenter.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/sources/i_item_source.h"

namespace corvane {

// The item is read from the source before the source is moved away: members initialise in the
// order they are declared, and _item stands ahead of _source in the class. Swapping the two fields
// would read an emptied pointer.
CraftDronePresenter::CraftDronePresenter(Ptr<IItemSource> source, bool sourceButtonActive,
                                         Ref<ITimeManager> timeManager)
    : _item(source ? source->Item() : nullptr),
      _source(std::move(source)),
      _sourceButtonActive(sourceButtonActive),
      _timeManager(std::move(timeManager)) {}

CraftDronePresenter::CraftDronePresenter(Ptr<ItemConfig> itemConfig) : _item(std::move(itemConfig)) {}

// Repeats the removal in OnClose, so a presenter destroyed without being closed leaves no handler
// behind.
CraftDronePresenter::~CraftDronePresenter() {
    if (_timeManager)
        _timeManager->SecondEvent.RemoveAll(this);
}

bool CraftDronePresenter::Open(Ptr<IItemSource> source) {
    const Ref<IViewManager> views = AppController::View();
    if (!source || !source->Item() || !views)
        return false;
    return views->OpenWindow(UIPrefabConfig::Instance()->CraftDroneWindow.Id(),
                             Ptr<IWindowPresenter<ICraftDroneView>>(
                                 Make<CraftDronePresenter>(std::move(source), true, AppController::Time())),
                             false);
}

bool CraftDronePresenter::Open(Ptr<ItemConfig> item) {
    const Ref<IViewManager> views = AppController::View();
    if (!item || !views)
        return false;
    return views->OpenWindow(UIPrefabConfig::Instance()->CraftDroneWindow.Id(),
                             Ptr<IWindowPresenter<ICraftDroneView>>(Make<CraftDronePresenter>(std::move(item))), false);
}

void CraftDronePresenter::OnOpen(ICraftDroneView& view) {
    _view = &view;
    if (_item)
        view.SetItem(*_item);
    if (_source) {
        SetSource(true);
    } else {
        view.HideOffer();
        view.HideButton();
    }
}

void CraftDronePresenter::OnClose(ICraftDroneView& view) {
    if (_timeManager)
        _timeManager->SecondEvent.RemoveAll(this);
    view.OpenOffer.RemoveAll(this);
    _view = nullptr;
}

void CraftDronePresenter::SetSource(bool first) {
    ICraftDroneView* view = _view.Get();
    if (!view)
        return;
    if (!_sourceButtonActive || !_source) {
        view->HideButton();
        return;
    }
    // Once only: a setup again each second while the source was away piled up handlers, and one tap then opened the
    // source as often.
    if (first)
        view->OpenOffer.Add(this, &CraftDronePresenter::OnOpenOffer);
    if (const std::optional<std::string> description = _source->Description())
        view->ShowOfferDescription(*description);
    view->SetButtonVisual(_source->ButtonTitle(), _source->IsLimited(), _source->ButtonEnabled());
    if (_timeManager) {
        // Removing before adding keeps one handler per presenter however often the setup runs.
        _timeManager->SecondEvent.RemoveAll(this);
        _timeManager->SecondEvent.Add(this, &CraftDronePresenter::OnSecond);
    }
}

void CraftDronePresenter::OnSecond() {
    ICraftDroneView* view = _view.Get();
    if (!view || !_source)
        return;
    if (_source->Available()) {
        view->SetRemaining(_source->Remaining());
        return;
    }
    // The setup below subscribes again, so later ticks keep asking: title and button state stay
    // fresh, and the countdown resumes if the source becomes available again.
    _timeManager->SecondEvent.RemoveAll(this);
    SetSource(false);
}

// The source may have ended since the last tick, so a tap checks it once more.
void CraftDronePresenter::OnOpenOffer() {
    if (!_source || !_source->Available())
        return;
    _source->Open();
    // Read after the source has opened: if that already closed this window, OnClose has cleared
    // the view and nothing is closed twice.
    if (ICraftDroneView* view = _view.Get())
        view->ActionClose();
}

} // namespace corvane
