/*
 * Shows the ships that could be sent in as a list of pooled slots and turns presses into
 * LeaveEvent and BackUpEvent. AddShip appends entries to _ships, ActionChooseShip moves the
 * selection among them, and ActionBackUp raises its event with the selected ship. Price and
 * countdown come in through the setters; whether the player can pay is decided by the presenter.
 * ClearShips gives the slots back and drops the selection, both before a rebuild and after
 * closing.
 */
#include "game/presentation/screens/battle/life_relay_popup_view.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/fitters.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/button_state.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>

namespace corvane {
namespace {

// The back-up button uses the same label size with a price and without one; the icon size is
// passed only with a price.
constexpr float LabelSize = 25;
constexpr float IconSize = 17;

const Registered<LifeRelayPopupView> registered;

} // namespace

void LifeRelayPopupView::Describe(Fields<LifeRelayPopupView>& f) {
    f.Base<WindowBehaviour>();
    f("_timerPanel", &LifeRelayPopupView::_timerPanel);
    f("_leaveButtonText", &LifeRelayPopupView::_leaveButtonText);
    f("_backupButton", &LifeRelayPopupView::_backupButton);
    f("_container", &LifeRelayPopupView::_container);
    f("_scrollRect", &LifeRelayPopupView::_scrollRect);
    f("_scrollLayout", &LifeRelayPopupView::_scrollLayout);
    f("_layoutHeight", &LifeRelayPopupView::_layoutHeight);
    f("_scrollLayoutHeight", &LifeRelayPopupView::_scrollLayoutHeight);
    f("_minScrollCount", &LifeRelayPopupView::_minScrollCount);
    f("_leaveString", &LifeRelayPopupView::_leaveString);
    f("_leaveCoopString", &LifeRelayPopupView::_leaveCoopString);
    f("_backUpString", &LifeRelayPopupView::_backUpString);
    f("_noEnoughAttemptsWarning", &LifeRelayPopupView::_noEnoughAttemptsWarning);
    f("_noEnoughPriceWarning", &LifeRelayPopupView::_noEnoughPriceWarning);
    f.Method("ActionBackUp", &LifeRelayPopupView::ActionBackUp);
    f.Method("ActionLeave", &LifeRelayPopupView::ActionLeave);
}

void LifeRelayPopupView::SetLeaveButtonState(bool isCoop) {
    if (_leaveButtonText)
        _leaveButtonText->SetText(Localized(isCoop ? _leaveCoopString : _leaveString));
}

void LifeRelayPopupView::SetBackupButtonPrice(CurrencyConfigLink currency, int32_t price) {
    if (_backupButton)
        _backupButton->SetText(Localized(_backUpString), currency.Load(), price, LabelSize, IconSize);
}

void LifeRelayPopupView::SetBackupButtonFreePrice() {
    if (_backupButton)
        _backupButton->SetText(Localized(_backUpString), LabelSize);
}

// The state set here doesn't replace the price check on a press: the presenter still answers
// BackUpEvent with a warning when the price can't be paid.
void LifeRelayPopupView::SetBackupButtonState(bool priceEnough) {
    if (_backupButton)
        _backupButton->SetState(priceEnough ? ButtonState::CallToAction : ButtonState::Disabled);
}

void LifeRelayPopupView::SetRemaining(TimeSpan remaining) {
    _timerPanel.Content().Set(remaining);
}

void LifeRelayPopupView::SetScroll(int32_t count) {
    // The limit itself already scrolls: if _minScrollCount is 4, three ships get _layoutHeight
    // with scrolling off, and four get _scrollLayoutHeight with scrolling on.
    const bool scrolls = count >= _minScrollCount;
    if (_scrollLayout)
        _scrollLayout->SetMinHeight(scrolls ? _scrollLayoutHeight : _layoutHeight);
    if (_scrollRect)
        _scrollRect->SetEnabled(scrolls);
}

// Doesn't look for an earlier entry of the same ship, so the list must be cleared before it is
// filled again. If ships arrive with 0, 2 and 1 uses left, the second is selected: the first has
// none, and the third finds a selection already made.
void LifeRelayPopupView::AddShip(const Ptr<ShipData>& ship, int32_t count, int32_t maxCount) {
    if (!ship)
        return;
    // The first ship with uses left is preselected, so that back-up has a ship to send.
    if (!_selectedShip && count > 0)
        _selectedShip = ship;
    Entry entry{ship, count, nullptr};
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SceneObject> prefab = UIPrefabConfig::Instance()->UniSlot115.Config();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> parent = _container ? Ref<SceneObject>(&_container->Node()) : nullptr;
    if (pool && prefab) {
        const Ref<SceneObject> spawned = pool->Spawn(prefab, prefab->LocalPosition(), Quaternion::Identity, parent);
        entry.Slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
        // ClearShips reaches spawned objects only through entry.Slot, so an object without a
        // UniSlot has to be given back now or it would stay in the container.
        if (spawned && !entry.Slot)
            DestroyOrMoveToPool(spawned);
    }
    if (entry.Slot) {
        const Ptr<UnislotData> data = ShipUtility::GetSlotData(*ship);
        data->Equiped = false;
        data->IsGainedItem = true;
        data->IsForceCount = true;
        data->Count = count;
        data->SetMaxCount(maxCount);
        data->SetCountFormat("{0}/{1}");
        entry.Slot->SetData(ship, data,
                            {this, [this](const Ptr<Object>& shown) { ActionChooseShip(shown.As<ShipData>()); }});
        if (entry.Slot->View) {
            // A ship with no uses left stays in the list, but its button is off.
            entry.Slot->View->SetButtonEnabled(count > 0);
            entry.Slot->View->ShowEquipped(false);
            // Relies on the preselection above having been made first; otherwise the first usable
            // ship would be selected without its border.
            entry.Slot->View->ShowBorder(_selectedShip == ship);
        }
    }
    // Stored even when no slot could be spawned, because the ship may already be the selected one
    // and ActionChooseShip looks ships up here.
    _ships.push_back(std::move(entry));
}

// A ship that isn't listed, or is selected already, changes nothing. One with no uses left brings
// a warning, and the former selection stands. The count checked is the one AddShip was given, so
// it is as fresh as the last rebuild.
void LifeRelayPopupView::ActionChooseShip(const Ptr<ShipData>& ship) {
    const auto found = std::ranges::find_if(_ships, [&](const Entry& entry) { return entry.Ship == ship; });
    if (found == _ships.end() || ship == _selectedShip)
        return;
    if (found->Count < 1) {
        WarningWindow::ShowKey(_noEnoughAttemptsWarning, true);
        return;
    }
    // Goes through the whole list so that the same pass takes the border off the old ship and puts
    // it on the new one.
    for (const Entry& entry : _ships)
        if (entry.Slot && entry.Slot->View)
            entry.Slot->View->ShowBorder(entry.Ship == ship);
    _selectedShip = ship;
}

// With no ship selected, as when none has uses left, the press raises no event.
void LifeRelayPopupView::ActionBackUp() {
    if (_selectedShip)
        BackUpEvent(_selectedShip);
}

void LifeRelayPopupView::ActionLeave() {
    LeaveEvent();
}

void LifeRelayPopupView::ShowNoEnoughPriceWarning() {
    WarningWindow::ShowKey(_noEnoughPriceWarning, true);
}

// The slots must go back before _ships is cleared, since the entries hold the handles to them.
// Dropping the selection also lets AddShip preselect again, which it does only while no ship is
// selected.
void LifeRelayPopupView::ClearShips() {
    for (const Entry& entry : _ships)
        if (entry.Slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&entry.Slot->Node()));
    _ships.clear();
    // Its slot has gone back to the pool.
    _selectedShip = nullptr;
}

void LifeRelayPopupView::AfterClose() {
    // Without this, opening the same view again would append the new ships to the old list.
    ClearShips();
    WindowView<ILifeRelayPopupView>::AfterClose();
}

} // namespace corvane
