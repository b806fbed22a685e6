/*
 * Shows the dice board's numbers, die and offers, and passes button presses on. The presenter
 * drives it through the view interface: setters write straight to the widgets, and nearly every
 * widget is checked for null first, so a template may leave it out. Presses come back through the
 * Action methods, which raise the matching events. Two things outlive a single call, the running
 * roll routine and the list of spawned offer items, and AfterClose ends both. SetAmuletCount and
 * SetAmuletProgress switch the same three groups in opposite ways, so the later call decides what
 * is visible.
 */
#include "game/presentation/screens/dice_board/game_board_screen.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/wait_helpers.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/dice_board/game_board_sub_scene.h"
#include "game/presentation/screens/lobby/lobby_offer_item.h"

namespace corvane {

// Each member is tied to the string given here, not to its C++ name, so the two can be renamed
// apart. _rollDiceRoutine and _offerItems are left out because they are run-time state, filled by
// RollDice and SetOffers.
void DedurazudGameBoardScreen::Describe(Fields<DedurazudGameBoardScreen>& f) {
    f.Base<ScreenBehaviour>();
    f("_maxVisibleOffers", &DedurazudGameBoardScreen::_maxVisibleOffers);
    f("_offersContainer", &DedurazudGameBoardScreen::_offersContainer);
    f("_timer", &DedurazudGameBoardScreen::_timer);
    f("_boxCount", &DedurazudGameBoardScreen::_boxCount);
    f("_amuletCount", &DedurazudGameBoardScreen::_amuletCount);
    f("_amuletProgressBar", &DedurazudGameBoardScreen::_amuletProgressBar);
    f("_amuletGroup", &DedurazudGameBoardScreen::_amuletGroup);
    f("_amuletProgressGroup", &DedurazudGameBoardScreen::_amuletProgressGroup);
    f("_rollDiceGroup", &DedurazudGameBoardScreen::_rollDiceGroup);
    f("_rollDiceButtons", &DedurazudGameBoardScreen::_rollDiceButtons);
    f("_diceGroup", &DedurazudGameBoardScreen::_diceGroup);
    f("_diceAnimation", &DedurazudGameBoardScreen::_diceAnimation);
    f("_rollDiceClips", &DedurazudGameBoardScreen::_rollDiceClips);
    f("_rollDiceClipNames", &DedurazudGameBoardScreen::_rollDiceClipNames);
    f.Method("ActionRollDice", &DedurazudGameBoardScreen::ActionRollDice);
    f.Method("ActionCraftAmulet", &DedurazudGameBoardScreen::ActionCraftAmulet);
    f.Method("ActionOpenAmuletPartInfo", &DedurazudGameBoardScreen::ActionOpenAmuletPartInfo);
    f.Method("ActionOpenRules", &DedurazudGameBoardScreen::ActionOpenRules);
    f.Method("ActionOpenBoxes", &DedurazudGameBoardScreen::ActionOpenBoxes);
    f.Method("ActionOpenQuests", &DedurazudGameBoardScreen::ActionOpenQuests);
}

const Registered<DedurazudGameBoardScreen> registeredScreen;

// The clips play by their names, which the template pairs with the faces.
void DedurazudGameBoardScreen::OnCreate() {
    ScreenView::OnCreate();
    if (!_diceAnimation)
        return;
    // Stops at the shorter of the two lists, so a clip without a name, or a name without a clip,
    // is passed over. A name that the player already has a state for keeps that state.
    for (size_t i = 0; i < _rollDiceClips.size() && i < _rollDiceClipNames.size(); ++i)
        if (_rollDiceClips[i] && !_diceAnimation->State(_rollDiceClipNames[i]))
            _diceAnimation->AddClip(_rollDiceClips[i], _rollDiceClipNames[i]);
}

// RollDiceRoutine hides the die in its last step, which a roll stopped by AfterClose does not
// reach. Hiding it here keeps a die from an earlier opening off the screen.
void DedurazudGameBoardScreen::BeforeOpen() {
    if (_diceGroup)
        _diceGroup->SetActive(false);
    ScreenView::BeforeOpen();
}

void DedurazudGameBoardScreen::AfterClose() {
    StopRoutine(_rollDiceRoutine);
    ClearOffers();
    ScreenView::AfterClose();
}

// The callback runs only when the sub-scene has loaded and implements the map interface; otherwise
// nothing is reported, so a caller must not count on an answer. The cast has to be dynamic, since
// the map interface is a separate base beside SubScene and not part of it.
void DedurazudGameBoardScreen::LoadMap(ConfigId<SceneConfig> scene,
                                       Callback<void(IDedurazudGameBoardMapView&)> callback) {
    OpenSubScene(scene, {this, [callback = std::move(callback)](Ref<SubScene> loaded) {
                             auto* map = loaded ? dynamic_cast<IDedurazudGameBoardMapView*>(loaded.Get()) : nullptr;
                             if (map && callback)
                                 callback(*map);
                         }});
}

void DedurazudGameBoardScreen::SetRemaining(TimeSpan remaining) {
    if (_timer)
        _timer->SetText(CommonUtility::FormatTimeSpan(remaining, 2, true, " "));
}

// Zero and negative counts hide the panel; 1 is the first value shown.
void DedurazudGameBoardScreen::SetBoxCount(int32_t value) {
    if (value < 1)
        PanelExtensions::Hide(&_boxCount);
    else
        PanelExtensions::Show(&_boxCount, std::to_string(value));
}

// While an amulet is ready the roll buttons give way to the craft group: the player crafts before rolling on.
void DedurazudGameBoardScreen::SetAmuletCount(int32_t count) {
    if (_amuletGroup)
        _amuletGroup->SetActive(true);
    if (_amuletProgressGroup)
        _amuletProgressGroup->SetActive(false);
    if (_rollDiceGroup)
        _rollDiceGroup->SetActive(false);
    if (_amuletCount)
        _amuletCount->SetText(std::to_string(count));
}

// Reverses the three switches of SetAmuletCount, so the roll buttons are back once progress is
// shown again. Neither method looks at its numbers to choose the state: the caller chooses by
// which one it calls.
void DedurazudGameBoardScreen::SetAmuletProgress(int32_t value, int32_t max) {
    if (_amuletGroup)
        _amuletGroup->SetActive(false);
    if (_amuletProgressGroup)
        _amuletProgressGroup->SetActive(true);
    if (_rollDiceGroup)
        _rollDiceGroup->SetActive(true);
    if (_amuletProgressBar) {
        _amuletProgressBar->SetData(static_cast<float>(value), static_cast<float>(max), false);
        // With 3 of 10 the bar gets 3 and 10 as floats, while the text is made from the integers
        // and reads 3/10.
        _amuletProgressBar->SetProgressText(Args("{0}/{1}", value, max));
    }
}

void DedurazudGameBoardScreen::SetRollDicePrice(int32_t index, ConfigId<CurrencyConfig> currency, int32_t value) {
    // The negative check has to come before the indexing. std::ssize is signed, so the upper bound
    // compares without turning the index into a large unsigned number. An index without a button
    // is ignored.
    if (index < 0 || index >= std::ssize(_rollDiceButtons) || !_rollDiceButtons[index])
        return;
    _rollDiceButtons[index]->SetText(currency, value, 20, 14);
}

// Stops the earlier roll first; left running, it would hide the die in the middle of the new one.
void DedurazudGameBoardScreen::RollDice(int32_t value) {
    StopRoutine(_rollDiceRoutine);
    _rollDiceRoutine = StartRoutine(RollDiceRoutine(value));
}

Routine DedurazudGameBoardScreen::RollDiceRoutine(int32_t value) {
    if (_diceGroup)
        _diceGroup->SetActive(true);
    if (_diceAnimation) {
        // Faces count from 1 and the names from 0: with six names, face 6 plays entry 5. A value
        // of 0 or 7 starts no clip, yet the routine still goes through the wait and then hides the
        // die.
        if (value >= 1 && value <= std::ssize(_rollDiceClipNames))
            _diceAnimation->Play(_rollDiceClipNames[value - 1]);
        co_yield Make<WaitForAnimationEnd>(_diceAnimation);
    }
    if (_diceGroup)
        _diceGroup->SetActive(false);
}

// An offer without both lobby templates still takes one of the places.
void DedurazudGameBoardScreen::SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) {
    ClearOffers();
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> parent = _offersContainer ? Ref<SceneObject>(&_offersContainer->Node()) : nullptr;
    // The limit counts positions in the list, not items shown. With a limit of 2 and three offers,
    // if the first is skipped, the second appears and the third is not tried.
    for (int32_t i = 0; i < _maxVisibleOffers && i < std::ssize(offers); ++i) {
        const OfferStoreUIInfo* info = offers[i] ? offers[i]->GetUiInfo() : nullptr;
        // Both template ids must be valid although the left one alone is spawned here. Without a
        // container there is no parent, and every offer is skipped.
        if (!info || !info->LobbyUILeftPrefab.Id().Valid() || !info->LobbyUIRightPrefab.Id().Valid() || !parent)
            continue;
        const Ref<SceneObject> prefab = info->LobbyUILeftPrefab.Config();
        if (!prefab)
            continue;
        const Ref<SceneObject> spawned = SpawnOrInstantiate(pool, prefab, parent);
        const Ref<LobbyOfferItem> item = spawned ? spawned->GetComponent<LobbyOfferItem>() : nullptr;
        if (!item) {
            Log::Error("LobbyOfferItem is null in {0}", info->LobbyUILeftPrefab.Path());
            continue;
        }
        // The data is set before the item is recorded; the record is what ClearOffers later hands
        // back.
        item->SetData(offers[i]);
        _offerItems.push_back(item);
    }
}

void DedurazudGameBoardScreen::ClearOffers() {
    LobbyOfferItem::ReturnAll(_offerItems);
}

// The index is passed on unchecked, so the listener has to judge its range. As in the other Action
// methods, a press without listeners does nothing.
void DedurazudGameBoardScreen::ActionRollDice(int32_t index) {
    if (RollDiceEvent.HasListeners())
        RollDiceEvent(index);
}

void DedurazudGameBoardScreen::ActionCraftAmulet() {
    if (CraftAmuletEvent.HasListeners())
        CraftAmuletEvent();
}

void DedurazudGameBoardScreen::ActionOpenAmuletPartInfo() {
    if (OpenAmuletPartInfoEvent.HasListeners())
        OpenAmuletPartInfoEvent();
}

void DedurazudGameBoardScreen::ActionOpenRules() {
    if (OpenRulesEvent.HasListeners())
        OpenRulesEvent();
}

void DedurazudGameBoardScreen::ActionOpenBoxes() {
    if (OpenBoxesEvent.HasListeners())
        OpenBoxesEvent();
}

void DedurazudGameBoardScreen::ActionOpenQuests() {
    if (OpenQuestsEvent.HasListeners())
        OpenQuestsEvent();
}

} // namespace corvane
