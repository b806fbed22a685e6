/*
 * Draws the tournament briefing: the enemy, the winnings, the play and reroll buttons, the hangar
 * slots and the showcase where bonus ships roll. Data comes in through the Set calls; choosing a
 * slot raises OnSelect, and marking or clearing bonus ships raises BonusShipChangeEvent. Selection
 * and bonus marks find their slot by ship config id, so SetShips has to fill the hangar before
 * SelectShip or a mark can show there. The two reroll buttons keep their wanted look in fields,
 * which the roll routine holds back through _animating and applies later. SetFreeReroll reads what
 * SetVideoWatched and the reroll price calls stored, so it belongs after them.
 */
#include "game/presentation/screens/tournament/tournament_briefing_window.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/wait_helpers.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/tournament/tournament_widgets.h"

namespace corvane {
namespace {

// Passed with every button text set below; the icon size goes along only where a currency and
// price are shown.
constexpr int32_t FontSize = 25;
constexpr int32_t IconSize = 17;

// Without a ship manager no ship counts as owned, so SetShips then shows each slot at level 0 with
// its button off.
bool Owned(const ShipData& ship) {
    const Ref<IShipManager> ships = AppController::Ship();
    return ships && ships->OwnedShip(ship, true);
}

} // namespace

// The strings, not the member names, are what gets registered. The three clip fields go in without
// the leading underscore their members have, so renaming a member is harmless while changing a
// string is not.
void TournamentBriefingWindow::Describe(Fields<TournamentBriefingWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_hangarHolder", &TournamentBriefingWindow::_hangarHolder);
    f("_slotTemplate", &TournamentBriefingWindow::_slotTemplate);
    f("_playButton", &TournamentBriefingWindow::_playButton);
    f("_rerollButton", &TournamentBriefingWindow::_rerollButton);
    f("_freeButton", &TournamentBriefingWindow::_freeButton);
    f("_freeTimerText", &TournamentBriefingWindow::_freeTimerText);
    f("_user", &TournamentBriefingWindow::_user);
    f("_currency", &TournamentBriefingWindow::_currency);
    f("_rating", &TournamentBriefingWindow::_rating);
    f("_enemyRating", &TournamentBriefingWindow::_enemyRating);
    f("_platformsInfo", &TournamentBriefingWindow::_platformsInfo);
    f("_ratingIcon", &TournamentBriefingWindow::_ratingIcon);
    f("_shipsHolder", &TournamentBriefingWindow::_shipsHolder);
    f("_shipsAnimations", &TournamentBriefingWindow::_shipsAnimations);
    f("rollClip", &TournamentBriefingWindow::_rollClip);
    f("emptyClip", &TournamentBriefingWindow::_emptyClip);
    f("shipClip", &TournamentBriefingWindow::_shipClip);
    f("_rerollText", &TournamentBriefingWindow::_rerollText);
    f("_playText", &TournamentBriefingWindow::_playText);
    f("_watchText", &TournamentBriefingWindow::_watchText);
    f("_freeRerollLeftFormat", &TournamentBriefingWindow::_freeRerollLeftFormat);
    f("_freeRerollText", &TournamentBriefingWindow::_freeRerollText);
    f("_freeTimerFormat", &TournamentBriefingWindow::_freeTimerFormat);
    f.Method("ActionView", &TournamentBriefingWindow::ActionView);
    f.Method("ActionReroll", &TournamentBriefingWindow::ActionReroll);
    f.Method("ActionFree", &TournamentBriefingWindow::ActionFree);
    f.Method("ActionPlay", &TournamentBriefingWindow::ActionPlay);
    f.Method("ActionOpenDrones", &TournamentBriefingWindow::ActionOpenDrones);
}

// Here for what its construction does; nothing below refers to it. Being const at namespace scope
// it has internal linkage, so the same name in another source file does not clash.
const Registered<TournamentBriefingWindow> registered;

// Roll switches the reroll button off while it plays, so each opening starts with it enabled,
// however the last one ended.
void TournamentBriefingWindow::BeforeOpen() {
    ScreenView<ITournamentBriefingView>::BeforeOpen();
    if (_rerollButton && _rerollButton->ButtonController())
        _rerollButton->ButtonController()->SetEnabled(true);
}

// The roll goes first, as its routine would otherwise carry on with this window's holders and
// buttons. Clearing the hangar also drops the selection, so the next opening starts with none.
void TournamentBriefingWindow::AfterClose() {
    StopRoll();
    ClearHangar();
    ScreenView<ITournamentBriefingView>::AfterClose();
}

// The enemy and the winnings

AssetId<Sprite> TournamentBriefingWindow::RatingIcon() const {
    // The icon in the tournament's config wins; the window's own one serves only when the config
    // has none.
    const SpriteLink& own = TournamentManagerConfig::Instance()->RatingIcon;
    return own ? own.Id() : _ratingIcon.Id();
}

void TournamentBriefingWindow::SetEnemy(std::string_view nickname, AvatarId avatar, CountryId country) {
    _user.SetData(nickname, avatar, country);
}

void TournamentBriefingWindow::SetEnemyPlatformLevels(const std::vector<UserPlatformInfo>& platforms) {
    if (_platformsInfo)
        _platformsInfo->SetPlatforms(platforms);
}

void TournamentBriefingWindow::SetEnemyRating(int32_t rating) {
    PanelExtensions::Show(&_enemyRating);
    // The enemy's rating fills the first number and leaves the last two at zero; SetCurrency and
    // SetRating do the reverse, with zero first and then score and bonus.
    _enemyRating.Content().SetData(RatingIcon(), rating, 0, 0);
}

void TournamentBriefingWindow::SetCurrency(int32_t score, int32_t bonus) {
    PanelExtensions::Show(&_currency);
    const Ptr<CurrencyConfig> currency = TournamentManagerConfig::Instance()->RewardCurrency.Config();
    _currency.Content().SetData(currency ? currency->Icon.Id() : AssetId<Sprite>(), 0, score, bonus);
}

void TournamentBriefingWindow::SetRating(int32_t score, int32_t bonus) {
    PanelExtensions::Show(&_rating);
    _rating.Content().SetData(RatingIcon(), 0, score, bonus);
}

// The buttons

void TournamentBriefingWindow::SetPlay(bool enabled) {
    if (!_playButton)
        return;
    _playButton->SetEnabled(enabled);
    _playButton->SetState(enabled ? ButtonState::CallToAction : ButtonState::Disabled);
}

void TournamentBriefingWindow::SetPlayPrice(const Ptr<CurrencyConfig>& currency, int32_t price) {
    if (!_playButton)
        return;
    // A price below 1 or a missing currency leaves the bare text, so a free raid shows no "0"
    // beside an icon.
    if (price < 1 || !currency)
        _playButton->SetText(Localized(_playText), FontSize);
    else
        _playButton->SetText(Localized(_playText), currency, price, FontSize, IconSize);
}

void TournamentBriefingWindow::SetRerollPrice(const Ptr<CurrencyConfig>& currency, int32_t price) {
    // Price 0 or no currency means a free reroll, which also sets _isFree and so decides whether
    // SetFreeReroll shows the video button.
    if (price == 0 || !currency) {
        SetRerollPriceFree();
        return;
    }
    _isFree = false;
    if (_rerollButton && _rerollButton->ButtonController())
        _rerollButton->ButtonController()->SetText(Localized(_rerollText), currency, price, FontSize, IconSize);
    _rerollButtonState = ButtonState::Normal;
    UpdateRerollButtonState();
}

// Only the reroll button changes here. The video button follows _isFree at the next SetFreeReroll.
void TournamentBriefingWindow::SetRerollPriceFree() {
    if (_rerollButton && _rerollButton->ButtonController())
        _rerollButton->ButtonController()->SetText(Localized(_rerollText), FontSize);
    _rerollButtonState = ButtonState::CallToAction;
    _isFree = true;
    UpdateRerollButtonState();
}

// While _animating is set the wanted state just stays in _rerollButtonState; Roll and StopRoll
// call this again once they clear the flag, so a price set during that time is not lost.
void TournamentBriefingWindow::UpdateRerollButtonState() {
    if (_animating || !_rerollButton)
        return;
    _rerollButton->SetPlateActive(true);
    if (_rerollButton->ButtonController())
        _rerollButton->ButtonController()->SetState(_rerollButtonState);
}

// Stored only: the button's text, state and plate change at the next SetFreeReroll.
void TournamentBriefingWindow::SetVideoWatched(bool watched) {
    _videoWatched = watched;
}

void TournamentBriefingWindow::SetFreeReroll(bool active, int32_t left, int32_t max) {
    _freeActive = active;
    if (!_freeButton)
        return;
    // A free reroll needs no video, so the video's button goes.
    _freeButton->Node().SetActive(!_isFree);
    if (const Ref<ButtonController>& button = _freeButton->ButtonController()) {
        button->SetEnabled(active);
        button->SetText(Localized(_videoWatched ? _rerollText : _watchText), FontSize);
    }
    // Inactive beats everything. When active, a watched video makes the button call for the reroll
    // itself, and an unwatched one offers the video. For example active, unwatched, left 2 and max
    // 3 gives Social, the watch text and a plate formatted from 2 and 3; once watched it gives
    // CallToAction, the reroll text and a plate without numbers.
    _freeButtonState =
        !active ? ButtonState::Disabled : (_videoWatched ? ButtonState::CallToAction : ButtonState::Social);
    _freeButton->SetPlateText(_videoWatched ? Localized(_freeRerollText) : Localized(_freeRerollLeftFormat, left, max));
    UpdateFreeButtonState();
}

// Works as UpdateRerollButtonState does, except that the plate shows only while free rerolls are
// active.
void TournamentBriefingWindow::UpdateFreeButtonState() {
    if (_animating || !_freeButton)
        return;
    _freeButton->SetPlateActive(_freeActive);
    if (_freeButton->ButtonController())
        _freeButton->ButtonController()->SetState(_freeButtonState);
}

void TournamentBriefingWindow::SetFreeTimer(TimeSpan remaining) {
    if (!_freeTimerText)
        return;
    // Zero or negative time clears the text, so an expired timer leaves no "0" behind.
    _freeTimerText->SetText(remaining <= TimeSpan::Zero
                                ? std::string()
                                : Localized(_freeTimerFormat, CommonUtility::FormatTimeSpan(remaining, 2, false, " ")));
}

// The hangar

void TournamentBriefingWindow::ClearHangar() {
    // The exchange empties _hangarSlots before the loop starts, so nothing called from it can find
    // a slot that is on its way out.
    for (auto& [ship, slot] : std::exchange(_hangarSlots, {})) {
        if (!slot)
            continue;
        // A slot may go back to a pool and be used again, so this window's click handler and the
        // selected look must not stay on it.
        slot->ClickEvent.RemoveAll(this);
        slot->UpdateSelect(false);
        DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
    }
    _selectedSlot = nullptr;
}

void TournamentBriefingWindow::SetShips(const std::vector<Ptr<TournamentBriefingShip>>& ships) {
    // Read before ClearHangar, which resets _selectedSlot. The ship is compared by identity
    // further down, so the selection survives a refill only if the same ShipData object is in the
    // new list.
    const Ptr<Object> selected = _selectedSlot ? _selectedSlot->Data() : nullptr;
    ClearHangar();
    // The new slots take their marks from each entry's Rolled flag, without BonusShipChangeEvent.
    // IsHot reads only this list, so it answers false for them until SetHot is called.
    _hotShips.clear();
    if (!_hangarHolder)
        return;
    for (const Ptr<TournamentBriefingShip>& entry : ships) {
        if (!entry || !entry->Ship || !entry->Ship->Config)
            continue;
        const ConfigId<ShipConfig> id(entry->Ship->Config);
        // One slot per ship config: the first entry wins, and a repeat is logged and skipped.
        if (_hangarSlots.contains(id)) {
            Log::Error(Args("Double ship {0}", entry->Ship->Config->Title));
            continue;
        }
        // The window's own template replaces the common slot prefab when it is set.
        const Ref<SceneObject> object = BriefingKit::SpawnUnder(_slotTemplate ? SceneObjectLinkSafe(_slotTemplate.Id())
                                                                              : UIPrefabConfig::Instance()->UniSlot115,
                                                                *_hangarHolder);
        const Ref<InspectionUniSlot> slot = object ? object->GetComponent<InspectionUniSlot>() : nullptr;
        if (!slot) {
            Log::Error("Not UniSlot");
            // The object was spawned but lacks the slot component, so it is given back rather than
            // left lying in the holder.
            if (object)
                DestroyOrMoveToPool(object);
            continue;
        }
        const ShipData& ship = *entry->Ship;
        const bool owned = Owned(ship);
        const auto data = Make<UnislotData>();
        data->Rank = ship.Rank();
        data->Title = ship.Config->Title;
        // Ownership and availability are separate. An owned ship that may not be chosen is shown
        // inactive, at level 0 and with its button off; one not owned has level 0 and no button
        // either, but is not marked inactive. The bonus mark needs Available and Rolled, not
        // ownership.
        data->IsGainedItem = owned;
        data->IsInactive = owned && !entry->Available;
        data->NeedGlow = data->IsHot = entry->Available && entry->Rolled;
        data->SetIcon(ship.Config->GetIcon(false, false));
        data->SetLevel(owned && entry->Available ? ship.Level() : 0);
        slot->SetData(entry->Ship, data, {});
        if (const Ref<ButtonController> button = slot->SlotButton())
            button->SetEnabled(owned && entry->Available);
        slot->SetEquipped(false);
        slot->ClickEvent.Add(this, [this](UniSlot& clicked) { ActionChooseSlot(clicked); });
        // Restores the look only. OnSelect is not raised, since the chosen ship has not changed.
        if (selected && selected == entry->Ship) {
            slot->UpdateSelect(true);
            _selectedSlot = slot;
        }
        _hangarSlots[id] = slot;
    }
}

// Goes the same way as a click, so a choice made by the presenter raises OnSelect too. A ship
// without a slot is ignored.
void TournamentBriefingWindow::SelectShip(const Ptr<ShipData>& ship) {
    if (!ship || !ship->Config)
        return;
    if (const auto found = _hangarSlots.find(ConfigId<ShipConfig>(ship->Config)); found != _hangarSlots.end())
        ActionChooseSlot(*found->second);
}

void TournamentBriefingWindow::ActionChooseSlot(UniSlot& slot) {
    const Ptr<ShipData> ship = slot.Data().As<ShipData>();
    if (!ship || !ship->Config)
        return;
    const auto found = _hangarSlots.find(ConfigId<ShipConfig>(ship->Config));
    // Choosing the selected slot again does nothing. As _selectedSlot is set before OnSelect, a
    // handler that selects the same ship again ends here instead of looping.
    if (found == _hangarSlots.end() || found->second == _selectedSlot)
        return;
    if (_selectedSlot)
        _selectedSlot->UpdateSelect(false);
    found->second->UpdateSelect(true);
    _selectedSlot = found->second;
    OnSelect(ship);
}

// The bonus marks

bool TournamentBriefingWindow::IsHot(ConfigId<ShipConfig> ship) const {
    return std::ranges::find(_hotShips, ship) != _hotShips.end();
}

// Keeps three things in step: the slot's view, the slot's data and _hotShips. The list and the
// event are handled even when the ship has no slot in the hangar.
void TournamentBriefingWindow::SetHot(const Ptr<ShipConfig>& ship, bool value) {
    const ConfigId<ShipConfig> id(ship);
    if (const auto found = _hangarSlots.find(id); found != _hangarSlots.end() && found->second) {
        const Ref<InspectionUniSlot>& slot = found->second;
        if (slot->View) {
            slot->View->ShowHot(value);
            slot->View->ShowGlow(value);
        }
        if (const Ptr<UnislotData>& data = slot->SlotItemData())
            data->IsHot = data->NeedGlow = value;
        const Ptr<ShipData> shown = slot->Data().As<ShipData>();
        // Owned bonus ships move to the front in the order they are marked. With A and B owned and
        // C not, A gets index 0, B gets 1, and C stays where it is.
        if (value && shown && Owned(*shown))
            slot->Node().SetSiblingIndex(_hotActiveSibling++);
    }
    // The list holds a ship once, however often it is marked.
    const auto at = std::ranges::find(_hotShips, id);
    if (value && at == _hotShips.end())
        _hotShips.push_back(id);
    else if (!value && at != _hotShips.end())
        _hotShips.erase(at);
    BonusShipChangeEvent(ship, value);
}

void TournamentBriefingWindow::ClearHot() {
    // Starts the front places again from 0, so the next set of bonus ships lines up from the first
    // slot.
    _hotActiveSibling = 0;
    for (const auto& [ship, slot] : _hangarSlots) {
        if (!slot)
            continue;
        if (slot->View) {
            slot->View->ShowHot(false);
            slot->View->ShowGlow(false);
        }
        if (const Ptr<UnislotData>& data = slot->SlotItemData())
            data->IsHot = data->NeedGlow = false;
    }
    _hotShips.clear();
    // A null ship stands for all of them, so one event covers the whole clearing.
    BonusShipChangeEvent(nullptr, false);
}

// The showcase

Ref<AnimationPlayer> TournamentBriefingWindow::Animate(size_t position, const std::string& clip) {
    if (position >= _shipsAnimations.size() || !_shipsAnimations[position] || clip.empty())
        return nullptr;
    _shipsAnimations[position]->Play(clip);
    return _shipsAnimations[position];
}

// Does not check the position: callers must keep it below the size of _shipsHolder. A ship without
// a UI prefab empties the holder, as no ship does.
void TournamentBriefingWindow::ShowShip(size_t position, const Ptr<ShipConfig>& ship) {
    const Ref<UI3DController>& holder = _shipsHolder[position];
    if (!holder)
        return;
    if (ship && ship->ShipUIPrefab)
        holder->Spawn(ship->GetShipUIPrefab(false, false).Id());
    else
        holder->ResetSpawn();
}

// Shows the outcome at once, without the roll. Ships beyond the number of holders are neither
// shown nor marked.
void TournamentBriefingWindow::SetRolledShips(const std::vector<Ptr<ShipConfig>>& ships) {
    ClearHot();
    StopRoll();
    for (size_t i = 0; i < _shipsHolder.size(); ++i) {
        if (i < ships.size()) {
            Animate(i, _shipClip);
            ShowShip(i, ships[i]);
            SetHot(ships[i], true);
        } else {
            ShowShip(i, nullptr);
            Animate(i, _emptyClip);
        }
    }
}

void TournamentBriefingWindow::PlayRolledShips(const std::vector<Ptr<ShipConfig>>& ships) {
    // Ends a roll still under way, so that two routines never drive the same holders.
    StopRoll();
    ClearHot();
    // All holders are emptied first, since Roll fills them one by one and leaves those without a
    // ship untouched.
    for (size_t i = 0; i < _shipsHolder.size(); ++i) {
        ShowShip(i, nullptr);
        Animate(i, _emptyClip);
    }
    _roll = StartRoutine(Roll(ships));
}

void TournamentBriefingWindow::StopRoll() {
    StopRoutine(_roll);
    // The flag tells whether button looks are being held back; if it is not set, there are none to
    // apply.
    if (!_animating)
        return;
    _animating = false;
    if (_rerollButton && _rerollButton->ButtonController())
        _rerollButton->ButtonController()->SetEnabled(true);
    if (_freeButton && _freeButton->ButtonController())
        _freeButton->ButtonController()->SetEnabled(_freeActive);
    UpdateRerollButtonState();
    UpdateFreeButtonState();
}

// Takes the list by value because the routine outlives the call that starts it; a reference could
// dangle after the first co_yield.
Routine TournamentBriefingWindow::Roll(std::vector<Ptr<ShipConfig>> ships) {
    _animating = true;
    // Sets the look directly, since the Update methods do nothing while _animating is set. The
    // stored states stay untouched and are applied at the end.
    for (const Ref<PriceButton>& button : {_rerollButton, _freeButton}) {
        if (!button)
            continue;
        button->SetPlateActive(false);
        if (button->ButtonController()) {
            button->ButtonController()->SetEnabled(false);
            button->ButtonController()->SetState(ButtonState::Disabled);
        }
    }
    // Stops at the shorter of the two: with three holders and two ships, the third stays empty.
    for (size_t i = 0; i < _shipsHolder.size() && i < ships.size(); ++i) {
        ShowShip(i, ships[i]);
        if (const Ref<AnimationPlayer> animation = Animate(i, _rollClip))
            co_yield Make<WaitForAnimationEnd>(animation);
        // Button looks that arrive while later ships roll show at once.
        _animating = false;
        // Marked only after the clip has ended, so the hangar does not give away a ship that is
        // still rolling.
        SetHot(ships[i], true);
    }
    // Needed when the loop had nothing to roll and never cleared the flag; the two Update calls
    // below would otherwise return at once and leave the buttons looking disabled.
    _animating = false;
    if (_rerollButton && _rerollButton->ButtonController())
        _rerollButton->ButtonController()->SetEnabled(true);
    if (_freeButton && _freeButton->ButtonController())
        _freeButton->ButtonController()->SetEnabled(_freeActive);
    UpdateRerollButtonState();
    UpdateFreeButtonState();
}

} // namespace corvane
