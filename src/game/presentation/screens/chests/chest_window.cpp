/*
 * Fills the chest screen's widgets from calls made through the IChestView setters, and returns
 * clicks as signals or as animations started directly. Describe binds string names to fields and
 * handlers. Most setters test their widget first, so a layout that leaves one unbound simply skips
 * that update. Model setters go through SpawnInto. SetDemoRewards feeds the carousel and also
 * builds pooled slots in _detailedRewards; ShowDetailedAction later hands those to the description
 * animation, and AfterClose returns them, so the list is shared state whose slots must go back to
 * the pool.
 */
#include "game/presentation/screens/chests/chest_window.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/chests/loot_box_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/presentation/kit/rewards/carousel/chest_rewards_carousel.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/chests/super_chest_description_animation.h"

#include <algorithm>

namespace corvane {

// Pairs a string name with each bound field and handler. The strings are plain text to the
// compiler, so renaming a member does not carry over to its string and both have to be changed
// together.
void ChestWindow::Describe(Fields<ChestWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_descriptions", &ChestWindow::_descriptions);
    f("_detailedDescription", &ChestWindow::_detailedDescription);
    f("_altDetailedDescription", &ChestWindow::_altDetailedDescription);
    f("_progressBar", &ChestWindow::_progressBar);
    f("_progressText", &ChestWindow::_progressText);
    f("_detailedDescriptionAnimation", &ChestWindow::_detailedDescriptionAnimation);
    f("_detailedRewardsHolder", &ChestWindow::_detailedRewardsHolder);
    f("_mainItemController", &ChestWindow::_mainItemController);
    f("_mainItemDetailedController", &ChestWindow::_mainItemDetailedController);
    f("_leftItemController", &ChestWindow::_leftItemController);
    f("_rightItemController", &ChestWindow::_rightItemController);
    f("_chestController", &ChestWindow::_chestController);
    f("_podiumController", &ChestWindow::_podiumController);
    f("_carousel", &ChestWindow::_carousel);
    f("_freeExpireTime", &ChestWindow::_freeExpireTime);
    f("_buy", &ChestWindow::_buy);
    f("_buyMultiple", &ChestWindow::_buyMultiple);
    f("_shopItems", &ChestWindow::_shopItems);
    f("_openButtonTextKey", &ChestWindow::_openButtonTextKey);
    f("_watchVideoButtonTextKey", &ChestWindow::_watchVideoButtonTextKey);
    f.Method("BuyX1Action", &ChestWindow::BuyX1Action);
    f.Method("BuyX10Action", &ChestWindow::BuyX10Action);
    f.Method("ShowDropRatesAction", &ChestWindow::ShowDropRatesAction);
    f.Method("OpenDetailedAction", &ChestWindow::OpenDetailedAction);
    f.Method("ShowDetailedAction", &ChestWindow::ShowDetailedAction);
    f.Method("CloseDetailedAction", &ChestWindow::CloseDetailedAction);
    f.Method("BackAction", &ChestWindow::BackAction);
}

void ChestsWindow::Describe(Fields<ChestsWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_shipController", &ChestsWindow::_shipController);
    f("_shipPrefab", &ChestsWindow::_shipPrefab);
    f("_wildCardController", &ChestsWindow::_wildCardController);
    f("_wildCardPrefab", &ChestsWindow::_wildCardPrefab);
    f("_turretBoxController", &ChestsWindow::_turretBoxController);
    f("_turretBoxPrefab", &ChestsWindow::_turretBoxPrefab);
    f("_superChestController", &ChestsWindow::_superChestController);
    f("_superChestPrefab", &ChestsWindow::_superChestPrefab);
    f("_superChestPodiumController", &ChestsWindow::_superChestPodiumController);
    f("_superChestPodiumPrefab", &ChestsWindow::_superChestPodiumPrefab);
    f("_chestController", &ChestsWindow::_chestController);
    f("_chestPrefab", &ChestsWindow::_chestPrefab);
    f("_chestPodiumController", &ChestsWindow::_chestPodiumController);
    f("_chestPodiumPrefab", &ChestsWindow::_chestPodiumPrefab);
    f("_carousel", &ChestsWindow::_carousel);
    f("_superChestButton", &ChestsWindow::_superChestButton);
    f("_priceBars", &ChestsWindow::_priceBars);
    f("_openedObjects", &ChestsWindow::_openedObjects);
    f("_closedObjects", &ChestsWindow::_closedObjects);
    f("_descriptionText", &ChestsWindow::_descriptionText);
    f("_superChestDescriptionAnimation", &ChestsWindow::_superChestDescriptionAnimation);
    f("_rewardHolder", &ChestsWindow::_rewardHolder);
    f("_soloOpenButton", &ChestsWindow::_soloOpenButton);
    f("_multipleOpenButton", &ChestsWindow::_multipleOpenButton);
    f("_freeChestLabel", &ChestsWindow::_freeChestLabel);
    f("_chestsCountFormat", &ChestsWindow::_chestsCountFormat);
    f("_footerTimerFormat", &ChestsWindow::_footerTimerFormat);
    f("_superChestDescriptionKey", &ChestsWindow::_superChestDescriptionKey);
    f("RewardShipDescription", &ChestsWindow::RewardShipDescription);
    f("FreeLimitChestTimerKey", &ChestsWindow::FreeLimitChestTimerKey);
    f("OpenButtonTextKey", &ChestsWindow::OpenButtonTextKey);
    f("WatchButtonTextKey", &ChestsWindow::WatchButtonTextKey);
}

// A namespace-scope constant whose constructor runs during static initialization, so both window
// types are handed to Registered without any function here being called.
const Registered<ChestWindow, ChestsWindow> registered;

// Shared by the model setters. An unbound controller is skipped, so a screen without side models,
// for instance, can still be given them.
void ChestWindow::SpawnInto(const Ref<UI3DController>& controller, const SceneObjectLink& item) {
    if (controller)
        controller->Spawn(item.Id());
}

// One text goes to several labels, and empty entries in the list are passed over without stopping
// the loop.
void ChestWindow::SetDescription(const std::string& description) {
    for (const Ref<Label>& text : _descriptions)
        if (text)
            text->SetText(description);
}

// Switches the label's node on as well as setting its text, because HideDetailedDescription may
// have switched it off earlier.
void ChestWindow::SetDetailedDescription(const std::string& description) {
    if (!_detailedDescription)
        return;
    _detailedDescription->Node().SetActive(true);
    _detailedDescription->SetText(description);
}

void ChestWindow::HideDetailedDescription() {
    if (_detailedDescription)
        _detailedDescription->Node().SetActive(false);
}

void ChestWindow::ShowAltDetailedDescription() {
    if (_altDetailedDescription)
        _altDetailedDescription->SetActive(true);
}

void ChestWindow::HideAltDetailedDescription() {
    if (_altDetailedDescription)
        _altDetailedDescription->SetActive(false);
}

// Splits progress into pieces already owned and universal ones that could fill the gap. With 30
// owned, 10 universal and 60 required, the bar gets 30 and 40 out of 60 and the text reads 40/60.
void ChestWindow::ShowProgress(int32_t existedCount, int32_t uniCount, int32_t requiredCount) {
    // A chest with no main item, or one with nothing left to gather, has nothing to count towards: no bar reads 0/0.
    if (requiredCount <= 0)
        return HideProgress();
    if (_progressBar) {
        _progressBar->Node().SetActive(true);
        // Universal pieces count only up to what is still lacking: 30 owned, 50 universal and 60
        // required give 30 + min(50, 30) = 60. The inner max keeps the gap from going negative, so
        // 70 owned gives 70 and not less.
        const int32_t secondary = existedCount + std::min(uniCount, std::max(0, requiredCount - existedCount));
        _progressBar->SetData(static_cast<float>(existedCount), static_cast<float>(secondary),
                              static_cast<float>(requiredCount), true);
    }
    // The text is capped at the requirement, so 30 owned and 50 universal against 60 read 60/60
    // and not 80/60.
    if (_progressText)
        _progressText->SetText(Args("{0}/{1}", std::min(existedCount + uniCount, requiredCount), requiredCount));
}

void ChestWindow::HideProgress() {
    if (_progressBar)
        _progressBar->Node().SetActive(false);
}

// The main item has two previews, one on the normal view and one on the detailed view, and both
// are filled here so they show the same model.
void ChestWindow::SetMainItem(const SceneObjectLink& item) {
    SpawnInto(_mainItemController, item);
    SpawnInto(_mainItemDetailedController, item);
}

void ChestWindow::SetLeftItem(const SceneObjectLink& item) {
    SpawnInto(_leftItemController, item);
}

void ChestWindow::SetRightItem(const SceneObjectLink& item) {
    SpawnInto(_rightItemController, item);
}

void ChestWindow::SetChest(const SceneObjectLink& item) {
    SpawnInto(_chestController, item);
}

void ChestWindow::SetPodium(const SceneObjectLink& item) {
    SpawnInto(_podiumController, item);
}

// The carousel takes the whole list, while the detailed view takes just the rewards flagged
// ShowInDetailed. May be called repeatedly: the slots of the previous call are released before new
// ones are spawned.
void ChestWindow::SetDemoRewards(const std::vector<Ptr<LootBoxReward>>& items) {
    if (_carousel)
        _carousel->SetData(items, std::nullopt);
    // Runs before the checks below, so the old slots leave the screen even when there is no prefab
    // config, pool or holder to build new ones with.
    ReleaseDetailedRewards();
    const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance();
    const Ref<IPoolManager> pools = AppController::Pool();
    if (!prefabs || !pools || !_detailedRewardsHolder)
        return;
    for (const Ptr<LootBoxReward>& reward : items) {
        if (!reward || !reward->ShowInDetailed)
            continue;
        const Ref<SceneObject> spawned =
            pools->CommonUIPool()->Spawn(prefabs->ResultUniSlot75.Config(), _detailedRewardsHolder);
        const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
        // A spawned object without a UniSlot cannot be filled, so it is passed over and never
        // enters _detailedRewards.
        if (!slot)
            continue;
        const RewardSlotData data = ChestRewardsCarousel::SlotDataOf(*reward);
        slot->SetData(data.Data, data.SlotData, {});
        // Recorded so that ReleaseDetailedRewards can return it; a slot left out of this list
        // would stay under the holder.
        _detailedRewards.push_back(slot);
    }
}

void ChestWindow::ReleaseDetailedRewards() {
    // The exchange empties the field before the first slot is released, so a second call finds
    // nothing and no slot is returned twice.
    for (const Ref<UniSlot>& slot : std::exchange(_detailedRewards, {}))
        if (slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
}

// The count serves twice, as the label and as the currency amount: a count of 3 shows x3 with an
// amount of 3.
void ChestWindow::SetCanOpenFree(int32_t count, const CurrencyConfigLink& currency) {
    if (!_buy)
        return;
    _buy->SetState(ButtonState::CallToAction);
    _buy->SetText(Args("x{0}", count), currency.Load(), count, 25, 17);
}

void ChestWindow::SetCanOpenVideo() {
    if (!_buy)
        return;
    _buy->SetState(ButtonState::CallToAction);
    _buy->SetText(LocalizedOrKey(_openButtonTextKey), 25);
}

// Uses the Social state, which sets the button apart from the CallToAction one that
// SetCanOpenVideo gives it.
void ChestWindow::SetCanWatchVideo() {
    if (!_buy)
        return;
    _buy->SetState(ButtonState::Social);
    _buy->SetText(LocalizedOrKey(_watchVideoButtonTextKey), 25);
}

// An opening the player cannot make leaves the button in the Normal state, not Disabled. A null
// price shows no currency and an amount of 0.
void ChestWindow::SetCanBuy(bool canOpen, const Ptr<ShopItemConfigPrice>& price) {
    if (!_buy)
        return;
    _buy->SetState(canOpen ? ButtonState::CallToAction : ButtonState::Normal);
    _buy->SetText("x1", price ? price->CurrencyConfig.Load() : nullptr, price ? price->Value : 0, 25, 17);
}

void ChestWindow::SetCanBuyMultiple(bool canOpen, int32_t count, const Ptr<ShopItemConfigPrice>& price) {
    if (!_buyMultiple)
        return;
    _buyMultiple->SetState(canOpen ? ButtonState::CallToAction : ButtonState::Normal);
    // The count is widened to 64 bits before multiplying. A price of 300 for 10 openings gives
    // 3000, and 300,000,000 for 10 gives 3,000,000,000, which a 32-bit int could not hold.
    _buyMultiple->SetText(Args("x{0}", count), price ? price->CurrencyConfig.Load() : nullptr,
                          static_cast<int64_t>(count) * (price ? price->Value : 0), 25, 17);
}

void ChestWindow::ShowFreeExpireTime(const std::string& message) {
    _freeExpireTime->SetText(message);
}

void ChestWindow::HideFreeExpireTime() {
    _freeExpireTime->SetText("");
}

// An index outside the bound tiles gives null, so callers can ask for more offers than the layout
// has and must test the result. The pointer is not an owning one; the list keeps the Ref.
IChestOfferItemView* ChestWindow::GetOfferItemView(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(_shopItems.size()))
        return nullptr;
    return _shopItems[index].Get();
}

void ChestWindow::ShowDetailedAction() {
    if (_detailedDescriptionAnimation)
        _detailedDescriptionAnimation->ShowChestDescription(_detailedRewards);
}

// Puts the main item back to its Lobby animation once the detailed view is told to close.
void ChestWindow::CloseDetailedAction() {
    if (_detailedDescriptionAnimation)
        _detailedDescriptionAnimation->CloseSuperChest();
    if (_mainItemController)
        _mainItemController->PlayAnimation(UI3DAnimationType::Lobby);
}

void ChestWindow::AfterClose() {
    // Goes before the base close, while the window still has its slots to hand back.
    ReleaseDetailedRewards();
    ScreenView<IChestView>::AfterClose();
}

} // namespace corvane
