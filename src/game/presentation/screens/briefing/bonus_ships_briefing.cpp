/*
 * Lays out a fleet of ship slots, lights the bonus ships among them and reveals those ships on a
 * row of displays, either at once or one after another. The slots are found through _shipSlots,
 * keyed by config id, so ShowShips has to run before a ship can be chosen or lit; a ship without a
 * slot is passed over. Both ways of revealing first stop a running roll and clear the old marks,
 * so two reveals do not mix on the same displays. Choices and marks are passed on to the derived
 * class through ShipChosen and BonusShipMarked.
 */
#include "game/presentation/screens/briefing/bonus_ships_briefing.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/button_state.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"

namespace corvane {

void BonusShipsBriefing::Describe(Fields<BonusShipsBriefing>& f) {
    f.Base<ScreenBehaviour>();
    f("_title", &BonusShipsBriefing::_title);
    f("_rewards", &BonusShipsBriefing::_rewards);
    f("_promoRewards", &BonusShipsBriefing::_promoRewards);
    // ShowShips uses the container without a test, hence the requirement. The other references
    // that the methods here use are tested first, so a layout may leave them out.
    f("_shipsContainer", &BonusShipsBriefing::_shipsContainer).Required();
    f("_rerollButton", &BonusShipsBriefing::_rerollButton);
    f("_shipsHolder", &BonusShipsBriefing::_shipsHolder);
    f("_shipsAnimations", &BonusShipsBriefing::_shipsAnimations);
    f("_rollClip", &BonusShipsBriefing::_rollClip);
    f("_emptyClip", &BonusShipsBriefing::_emptyClip);
    f("_shipClip", &BonusShipsBriefing::_shipClip);
    f("_rerollText", &BonusShipsBriefing::_rerollText);
}

void BonusShipsBriefing::ShowTitle(const std::string& title) {
    if (_title)
        _title->SetText(title);
}

void BonusShipsBriefing::ShowRewards(const std::vector<Ref<UniSlot>>& slots,
                                     const std::vector<IRewardObjectLink>* rewards,
                                     const std::function<void(UnislotData&)>& mark) {
    // Slots and rewards are paired by index. With three slots and two rewards, slots 0 and 1 are
    // filled and slot 2 is hidden; with four rewards the last is not shown. A null list hides
    // every slot.
    for (size_t i = 0; i < slots.size(); ++i) {
        const Ref<UniSlot>& slot = slots[i];
        if (!slot)
            continue;
        const Ptr<IRewardObject> reward = rewards && i < rewards->size() ? (*rewards)[i].Id().Load() : nullptr;
        slot->Node().SetActive(reward != nullptr);
        if (!reward)
            continue;
        const Ptr<UnislotData> data = reward->GetSlotData();
        // Marking comes before SetData so that the slot receives data that already carries the
        // marks.
        if (data && mark)
            mark(*data);
        slot->SetData(reward, data, {});
    }
}

void BonusShipsBriefing::ShowShips(const std::vector<Ptr<BriefingShip>>& ships, Rechoice rechoice) {
    // Has to be read before ClearShipSlots, which resets the slot's data and drops the selection.
    const Ptr<Object> previous = _selectedSlot ? _selectedSlot->Data() : nullptr;
    ClearShipSlots();
    const Ref<IShipManager> manager = AppController::Ship();
    for (const Ptr<BriefingShip>& entry : ships) {
        const Ptr<ShipData>& ship = entry->Ship;
        const Ref<SceneObject> spawned =
            BriefingKit::SpawnUnder(UIPrefabConfig::Instance()->UniSlot115, _shipsContainer->Node());
        const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
        if (!slot) {
            // A spawned object without a UniSlot is given back here, or it would stay under the
            // container with nothing tracking it.
            if (spawned)
                DestroyOrMoveToPool(spawned);
            continue;
        }
        const bool owned = manager && manager->OwnedShip(*ship, true);
        auto data = Make<UnislotData>();
        data->Rank = ship->Rank();
        data->Title = ship->Config->Title;
        data->IsGainedItem = owned;
        // Inactive means owned but not available; a ship that is not owned is told apart by
        // IsGainedItem instead. An owned, unavailable ship of level 7 gets IsInactive true, no
        // glow, level 0 and a disabled button.
        data->IsInactive = owned && !entry->Available;
        data->NeedGlow = entry->Available && entry->Bonus;
        data->IsHot = entry->Available && entry->Bonus;
        data->SetIcon(ship->Config->GetIcon());
        data->SetLevel(owned && entry->Available ? ship->Level() : 0);
        data->Equiped = false;
        slot->SetData(ship, data, {this, [this, slot](const Ptr<Object>&) { ActionChooseSlot(slot); }});
        if (slot->View)
            slot->View->SetButtonEnabled(owned && entry->Available);
        // A later ship of the same config takes the entry.
        if (const auto old = _shipSlots.find(ship->Config->ConfigId()); old != _shipSlots.end() && old->second)
            if (old->second == _selectedSlot)
                _selectedSlot = nullptr;
        // The entry must be in the map before the choice is restored below, because
        // ActionChooseSlot looks the slot up there.
        _shipSlots[ship->Config->ConfigId()] = slot;
        if (!previous || previous != Ptr<Object>(ship))
            continue;
        // Told can go through the ordinary choice because ClearShipSlots emptied _selectedSlot, so
        // the slot counts as new and ShipChosen is called. Quiet sets the same selection and
        // border without that call.
        if (rechoice == Rechoice::Told) {
            ActionChooseSlot(slot);
        } else {
            _selectedSlot = slot;
            if (slot->View)
                slot->View->ShowBorder(true);
        }
    }
}

void BonusShipsBriefing::ClearShipSlots() {
    for (auto& [id, slot] : _shipSlots)
        if (slot) {
            // Border and data are reset before the object goes to the pool, so that a slot taken
            // from it again does not bring the old ship along.
            if (slot->View)
                slot->View->ShowBorder(false);
            slot->ResetData();
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
        }
    _shipSlots.clear();
    _selectedSlot = nullptr;
    _hotActiveSibling = 0;
}

Ref<UniSlot> BonusShipsBriefing::ShipSlot(const ShipConfig& ship) const {
    const auto found = _shipSlots.find(ship.ConfigId());
    return found == _shipSlots.end() ? nullptr : found->second;
}

// The ship that gets reported is the one held by the slot with the same config id, which need not
// be the object passed in. Without such a slot nothing happens.
void BonusShipsBriefing::ChooseShip(const Ptr<ShipData>& ship) {
    if (!ship || !ship->Config)
        return;
    if (const Ref<UniSlot> slot = ShipSlot(*ship->Config))
        ActionChooseSlot(slot);
}

void BonusShipsBriefing::ActionChooseSlot(const Ref<UniSlot>& slot) {
    if (!slot)
        return;
    const Ptr<ShipData> ship = slot->Data().As<ShipData>();
    if (!ship || !ship->Config)
        return;
    const Ref<UniSlot> entry = ShipSlot(*ship->Config);
    // Choosing the selected slot again ends here, so ShipChosen is not repeated.
    if (!entry || entry == _selectedSlot)
        return;
    if (_selectedSlot && _selectedSlot->View)
        _selectedSlot->View->ShowBorder(false);
    // Stored before ShipChosen runs, so a handler that asks for SelectedSlot already gets the new
    // one.
    _selectedSlot = entry;
    if (entry->View)
        entry->View->ShowBorder(true);
    ShipChosen(ship);
}

void BonusShipsBriefing::SetHot(const Ptr<ShipConfig>& shipConfig, bool value) {
    const Ref<UniSlot> slot = shipConfig ? ShipSlot(*shipConfig) : nullptr;
    if (!slot)
        return;
    // Reported for removed marks as well as for new ones, but only when the ship has a slot.
    BonusShipMarked(shipConfig, value);
    // Owned hot ships come first, in the order in which they were marked.
    const Ref<IShipManager> ships = AppController::Ship();
    // The counter gives the next place at the front. Marking owned A, unowned B and owned C puts A
    // at index 0 and C at 1, while B is not moved. Removing a mark does not move a slot back.
    if (value && ships && ships->OwnedShip(ConfigId<ShipConfig>(shipConfig), true))
        slot->Node().SetSiblingIndex(_hotActiveSibling++);
    if (slot->View) {
        slot->View->ShowHot(value);
        slot->View->ShowGlow(value);
    }
    // The slot's data is kept in step with the view, so both say the same about the mark.
    if (const Ptr<UnislotData>& data = slot->SlotItemData()) {
        data->IsHot = value;
        data->NeedGlow = value;
    }
}

void BonusShipsBriefing::ClearHot() {
    _hotActiveSibling = 0;
    // The configs are gathered first because SetHot calls into the derived class, and that code
    // should not run while the map is being walked. Every ship with a slot is unmarked, lit or
    // not.
    std::vector<Ptr<ShipConfig>> marked;
    for (const auto& [id, slot] : _shipSlots)
        if (slot)
            if (const Ptr<ShipData> ship = slot->Data().As<ShipData>())
                marked.push_back(ship->Config);
    for (const Ptr<ShipConfig>& ship : marked)
        SetHot(ship, false);
}

// A null result means that no clip was started, which tells Roll that there is nothing to wait
// for.
Ref<AnimationPlayer> BonusShipsBriefing::Animate(size_t index, const Ptr<AnimationClip>& clip) {
    if (index >= _shipsAnimations.size() || !_shipsAnimations[index] || !clip)
        return nullptr;
    _shipsAnimations[index]->Play(clip);
    return _shipsAnimations[index];
}

void BonusShipsBriefing::ShowDisplay(size_t index, const Ptr<ShipConfig>& ship) {
    if (index >= _shipsHolder.size() || !_shipsHolder[index])
        return;
    // A null ship and a ship without a prefab both give an empty link, and the display is then
    // emptied.
    const SceneObjectLink link = ship ? ship->GetShipUIPrefab(false, false) : SceneObjectLink();
    if (link)
        _shipsHolder[index]->Spawn(link.Id());
    else
        _shipsHolder[index]->ResetSpawn();
}

void BonusShipsBriefing::StopRoll() {
    if (_rollRoutine)
        StopRoutine(_rollRoutine);
    // Rolling() reads this handle, so it has to be emptied once the routine is stopped.
    _rollRoutine = nullptr;
}

void BonusShipsBriefing::ShowBonusShips(const std::vector<Ptr<ShipConfig>>& ships) {
    ClearHot();
    StopRoll();
    // The displays set the limit. With three displays and two ships the third is emptied; with
    // four ships the fourth is neither shown nor lit.
    for (size_t i = 0; i < _shipsHolder.size(); ++i) {
        if (i < ships.size()) {
            Animate(i, _shipClip);
            ShowDisplay(i, ships[i]);
            SetHot(ships[i], true);
        } else {
            ShowDisplay(i, nullptr);
            Animate(i, _emptyClip);
        }
    }
}

void BonusShipsBriefing::RollBonusShips(const std::vector<Ptr<ShipConfig>>& ships, Action each) {
    StopRoll();
    ClearHot();
    // All displays are emptied before the roll starts, so those still waiting for their turn do
    // not show ships of the previous reveal.
    for (size_t i = 0; i < _shipsHolder.size(); ++i) {
        ShowDisplay(i, nullptr);
        Animate(i, _emptyClip);
    }
    _rollRoutine = StartRoutine(Roll(ships, std::move(each)));
}

// Takes its arguments by value because the routine is suspended between displays and may outlive
// the caller's list.
Routine BonusShipsBriefing::Roll(std::vector<Ptr<ShipConfig>> ships, Action each) {
    EnableRerolls(false);
    for (size_t i = 0; i < _shipsHolder.size(); ++i) {
        if (i >= ships.size())
            continue;
        ShowDisplay(i, ships[i]);
        // Without a player or a clip there is no wait, and the ship is revealed straight away.
        if (const Ref<AnimationPlayer> animation = Animate(i, _rollClip))
            co_yield WaitUntil([animation] { return !animation || !animation->IsPlaying(); });
        // Comes after the wait, so the fleet lights a ship only once its display has finished
        // rolling.
        SetHot(ships[i], true);
        if (each)
            each();
    }
    EnableRerolls(true);
}

void BonusShipsBriefing::AfterClose() {
    // Stopped before the slots go, so that the roll cannot resume and mark ships in a fleet that
    // is being taken down.
    StopRoll();
    ScreenBehaviour::AfterClose();
    ClearShipSlots();
}

} // namespace corvane
