/*
 * Shows the products of one offer a product at a time, with price, rewards and a buy button.
 * BeforeOpen takes the offer from the window data. The next and previous buttons, or a horizontal
 * swipe, then move the selected index, and UpdateOffer redraws the price, fills the reward tiles
 * and replays their staggered appearance. Buying goes through the offer, and its result closes the
 * popup and, on success, shows the rewards. The selected index, the buying flag and the number of
 * the latest loading window request tie these steps together.
 */
#include "game/presentation/screens/offer_windows/multioffer_popup.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/dpi_manager.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/utility/stub_item.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/system/load_window.h"

namespace corvane {

void MultiofferPopup::Describe(Fields<MultiofferPopup>& f) {
    f.Base<WindowBehaviour>();
    f("UniSlots", &MultiofferPopup::UniSlots);
    f("UniSlotBorders", &MultiofferPopup::UniSlotBorders);
    f("OldPriceGroup", &MultiofferPopup::OldPriceGroup);
    f("OldPriceCount", &MultiofferPopup::OldPriceCount);
    f("PriceCount", &MultiofferPopup::PriceCount);
    f("PriceIcon", &MultiofferPopup::PriceIcon);
    f("BuyButton", &MultiofferPopup::BuyButton);
    f("SwipeDistance", &MultiofferPopup::SwipeDistance);
    f("OpenSound", &MultiofferPopup::OpenSound);
    f("TileSound", &MultiofferPopup::TileSound);
    f.Method("OnNextButtonCkick", &MultiofferPopup::OnNextButtonCkick);
    f.Method("OnPrevButtonCkick", &MultiofferPopup::OnPrevButtonCkick);
    f.Method("OnBuyButtonCkick", &MultiofferPopup::OnBuyButtonCkick);
    f.Method("OnBackButtonClick", &MultiofferPopup::OnBackButtonClick);
}

const Registered<MultiofferPopup> registered;

namespace {

// Does nothing for an unset sound link or while there is no sound manager.
void Play(const SoundEventsChainLink& sound, Object& scope) {
    if (!sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound.Config().Get(), Ref<Object>(&scope));
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label)
        label->SetText(text);
}

} // namespace

void MultiofferPopup::OnCreate() {
    WindowBehaviour::OnCreate();
    // Emptied first so that the list holds each emitter object once even if creation runs again.
    _fxs.clear();
    // Inactive emitters are collected too, because ShowParticles can only switch on what is listed
    // here. The list keeps the scene objects, since it is those that get toggled.
    for (const Ref<ParticleEmitter>& emitter : Node().GetComponentsInChildren<ParticleEmitter>(Inactive::Include))
        _fxs.push_back(Ref<SceneObject>(&emitter->Node()));
}

void MultiofferPopup::ShowParticles(bool state) {
    for (const Ref<SceneObject>& fx : _fxs)
        if (fx)
            fx->SetActive(state);
}

void MultiofferPopup::OnEnable() {
    WindowBehaviour::OnEnable();
    if (const Ref<IInputManager> input = AppController::Input()) {
        input->TouchBeginEvent.Add(this, &MultiofferPopup::OnTouchBegin);
        input->TouchMoveEvent.Add(this, &MultiofferPopup::OnTouchMove);
    }
}

void MultiofferPopup::OnDisable() {
    // Drops a half-made swipe, so that its distance does not count towards the first swipe after
    // the popup is enabled again.
    _swipeDistance = 0;
    if (const Ref<IInputManager> input = AppController::Input()) {
        input->TouchBeginEvent.RemoveAll(this);
        input->TouchMoveEvent.RemoveAll(this);
    }
    WindowBehaviour::OnDisable();
}

void MultiofferPopup::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    // Must come before the index check and UpdateOffer: ItemCount and SelectedItem both read
    // _data.
    _data = GetData<OfferPopupData>();
    // A pooled popup keeps its index from the last offer, which may have had more products.
    if (_selectedNumber >= ItemCount())
        _selectedNumber = 0;
    Play(OpenSound, *this);
    UpdateOffer();
}

void MultiofferPopup::AfterClose() {
    // Drops the tile timers still waiting, so that no tile sound or fade starts after the popup
    // has closed.
    ObservableUtils::ReleaseTokens(_appearance);
    WindowBehaviour::AfterClose();
}

// Gives 0 for missing data, a missing offer or a missing item list alike, so callers need only one
// test for "nothing to show".
int MultiofferPopup::ItemCount() const {
    const Ref<IOfferStoreData> offer = _data ? _data->Offer : nullptr;
    return offer && offer->Items() ? static_cast<int>(offer->Items()->size()) : 0;
}

// Null when the index is out of range or the entry is empty. A non-null result also proves that
// _data and its offer exist, which UpdateOffer and OnBuyButtonCkick rely on when they use
// _data->Offer without a test.
Ptr<ShopItemConfig> MultiofferPopup::SelectedItem() const {
    if (_selectedNumber < 0 || _selectedNumber >= ItemCount())
        return nullptr;
    const Ptr<OfferStoreItem>& item = (*_data->Offer->Items())[static_cast<size_t>(_selectedNumber)];
    return item ? item->ShopItemConfig : nullptr;
}

void MultiofferPopup::OnNextButtonCkick() {
    const int count = ItemCount();
    if (count == 0)
        return;
    // Wraps past the end: with three products the index goes 0, 1, 2, 0.
    _selectedNumber = _selectedNumber + 1 >= count ? 0 : _selectedNumber + 1;
    UpdateOffer();
}

void MultiofferPopup::OnPrevButtonCkick() {
    const int count = ItemCount();
    if (count == 0)
        return;
    // Wraps below zero: with three products, going back from 0 selects 2.
    _selectedNumber = _selectedNumber - 1 < 0 ? count - 1 : _selectedNumber - 1;
    UpdateOffer();
}

// The id is a reward's position in the product, not the tile it landed in. Ids outside the border
// list are ignored, as a product may have more rewards than there are borders.
void MultiofferPopup::SetActiveSlotBorder(int slotId, bool active) {
    if (slotId < 0 || slotId >= static_cast<int>(UniSlotBorders.size()))
        return;
    if (const Ref<SceneObject>& border = UniSlotBorders[static_cast<size_t>(slotId)])
        border->SetActive(active);
}

void MultiofferPopup::UpdateOffer() {
    // OnBuyButtonCkick leaves the button disabled, so each redraw enables it again. What blocks a
    // second purchase during a running one is _buying, not the button.
    if (BuyButton)
        BuyButton->SetEnabled(true, false, false);
    const Ptr<ShopItemConfig> config = SelectedItem();
    const Ref<IShopManager> shop = AppController::Shop();
    if (!config || !shop)
        return;
    // A product without a price is handled as a free one, here and when buying.
    const Ptr<ShopItemConfigPrice> price = config->Price ? config->Price : ShopItemConfigPrice::Free();
    const Ptr<ShopItemConfigPrice> real = shop->GetRealPrice(*price);
    const Ptr<CurrencyConfig> currency = price->CurrencyConfig.Load();
    // A price whose currency cannot be loaded also takes this branch, where the shop formats both
    // texts. Without UI info, 100 is passed as the discount value.
    if (!currency || currency->IsRealMoney) {
        const OfferStoreUIInfo* ui = _data->Offer->GetUiInfo();
        SetText(OldPriceCount,
                shop->GetFormattedDiscountPrice(config, static_cast<float>(ui ? ui->DiscountValue : 100)));
        SetText(PriceCount, shop->GetFormattedPrice(config));
    } else {
        // The old price appears only when it differs from the real one. With a price of 500 and a
        // real price of 400, the group shows 500 beside 400; with 500 for both, the group is
        // hidden.
        const int32_t realValue = real ? real->Value : price->Value;
        if (OldPriceGroup)
            OldPriceGroup->SetActive(price->Value != realValue);
        if (price->Value != realValue)
            SetText(OldPriceCount, ToText(price->Value));
        SetText(PriceCount, ToText(realValue));
    }
    if (PriceIcon) {
        // The icon follows the currency of the real price, and that of the listed price only if
        // there is no real one. It is hidden for real money and for a currency without an icon.
        const Ptr<CurrencyConfig> paid = real ? real->CurrencyConfig.Load() : currency;
        PriceIcon->Node().SetActive(paid && !paid->IsRealMoney && paid->Icon);
        if (paid && paid->Icon)
            PriceIcon->SetSprite(paid->Icon.Config());
    }
    FillSlots(*config);
    PlayAppearance();
}

// Keeps two counters: position runs over the rewards, slot over the tiles used. They drift apart
// because one reward may take several tiles or none: a loot of three entries fills tiles 0 to 2,
// so the currency after it, at position 1, goes to tile 3.
void MultiofferPopup::FillSlots(const ShopItemConfig& config) {
    const Ptr<IRewardObject> reward = config.Reward.Load();
    const std::vector<Ptr<IRewardObject>> rewards =
        reward ? reward->GetSimpleRewards() : std::vector<Ptr<IRewardObject>>();
    size_t slot = 0;
    // Captures slot by reference, so this and showWith advance the same counter and fill one
    // common row. Calls made once the row is full are ignored.
    const auto show = [&](const Ptr<Object>& shown) {
        if (slot >= UniSlots.size())
            return;
        const Ref<UniSlot>& target = UniSlots[slot++];
        if (target && shown) {
            target->Node().SetActive(true);
            target->SetData(shown, 0, {});
        }
    };
    const auto showWith = [&](const Ptr<Object>& shown, const Ptr<UnislotData>& data) {
        if (slot >= UniSlots.size())
            return;
        const Ref<UniSlot>& target = UniSlots[slot++];
        if (target && shown && data) {
            target->Node().SetActive(true);
            target->SetData(shown, data, {});
        }
    };
    for (size_t position = 0; position < rewards.size(); ++position) {
        const Ptr<IRewardObject>& own = rewards[position];
        if (!own)
            continue;
        // A reward's rare mark stands at its own position, even when the row is full before its turn.
        SetActiveSlotBorder(static_cast<int>(position), own->Rare);
        if (slot >= UniSlots.size())
            continue;
        // The alternative, when needed and present, replaces only what the tile shows; the rare
        // mark above comes from the original reward.
        const Ptr<IRewardObject> alternative = own->NeedAlternativeReward() ? own->GetAlternativeReward() : nullptr;
        const Ptr<IRewardObject> shown = alternative ? alternative : own;
        // Has to stand before the test for Base, which would otherwise drop boxes and unlocks as
        // hidden.
        if (shown.As<RewardCurrency>() || shown->Type == RewardType::Box || shown->Type == RewardType::Unlock) {
            show(StubItem::GetObjectFromReward(shown, true));
        } else if (shown->Type != RewardType::Base) {
            continue; // Hidden.
        } else if (const Ptr<RewardLoot> loot = shown.As<RewardLoot>()) {
            // Each entry gets its own tile until the row is full: with one tile left, a loot of
            // three entries shows only its first.
            for (const LootItem& entry : loot->Items)
                if (slot < UniSlots.size())
                    show(StubItem::GetObjectFromReward(entry.RewardObject.Load(), false));
        } else if (const Ptr<RewardChanceBox> chance = shown.As<RewardChanceBox>()) {
            show(StubItem::GetObjectFromReward(chance->Reward.Load(), false));
        } else if (const Ptr<RewardItemsLoot> items = shown.As<RewardItemsLoot>()) {
            for (const Ptr<ItemsLootItem>& entry : OrEmpty(items->Items))
                if (entry && slot < UniSlots.size())
                    show(StubItem::GetItemData(entry->ItemConfig.Load(), entry->Level, entry->Count));
        } else if (shown.As<RewardSinglePlatform>() || shown.As<RewardPlatform>() || shown.As<RewardTurretBox>()) {
            // These rewards supply their own slot data, so they go through showWith instead of a
            // stub object.
            showWith(shown, shown->GetSlotData());
        } else if (const Ptr<RewardItem> item = shown.As<RewardItem>()) {
            show(StubItem::GetItemData(item->Config.Load(), item->Level, item->Count));
        }
    }
    // Slots past the last filled one would still show the previous product's rewards.
    for (; slot < UniSlots.size(); ++slot)
        if (const Ref<UniSlot>& rest = UniSlots[slot])
            rest->Node().SetActive(false);
    // The loop above sets only borders that have a reward at their position. With three rewards
    // and five borders, borders 3 and 4 are switched off here.
    for (size_t position = rewards.size(); position < UniSlotBorders.size(); ++position)
        SetActiveSlotBorder(static_cast<int>(position), false);
}

void MultiofferPopup::PlayAppearance() {
    // Cancels the previous run first. Otherwise flipping quickly through products would leave two
    // sets of timers sounding and fading the same tiles.
    ObservableUtils::ReleaseTokens(_appearance);
    for (size_t index = 0; index < UniSlots.size(); ++index) {
        const Ref<UniSlot> slot = UniSlots[index];
        if (!slot || !slot->View)
            continue;
        // Made transparent right away, since the timer fires later and the tile would be visible
        // until its turn.
        slot->View->SetCanvasGroupAlpha(0);
        // Tile 0 starts with no delay and tile 3 after three times TileDelay. The token is kept in
        // _appearance so that a new run or closing can drop the timer.
        _appearance.push_back(
            ObservableUtils::Timer(static_cast<float>(index) * TileDelay, {this, [this, slot] {
                                                                               Play(TileSound, *this);
                                                                               if (slot && slot->View)
                                                                                   slot->View->DoCanvasGroupAnimation();
                                                                           }}));
    }
}

// A swipe counts only if it begins while this popup is the last window of the current screen.
void MultiofferPopup::OnTouchBegin(Vector2) {
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    _swiping = screen && screen->LastWindow().Get() == this;
}

void MultiofferPopup::OnTouchMove(Vector2, Vector2 delta) {
    if (!_swiping)
        return;
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    // Checked on every move, because another window may open on top in the middle of a swipe.
    if (!screen || screen->LastWindow().Get() != this) {
        _swiping = false;
        return;
    }
    const Ref<IDpiManager> dpi = AppContainerHolder::GetOptional<IDpiManager>();
    // Moves add up, scaled by the DPI factor or by 1 without a DPI manager. If SwipeDistance were
    // 100, moves of -60 and -50 would sum to -110 and select the next product; a positive sum
    // beyond the limit selects the previous one.
    _swipeDistance += delta.x * (dpi ? dpi->Scale() : 1.0f);
    if (_swipeDistance < -SwipeDistance) {
        _swipeDistance = 0;
        // Ends the gesture, so one touch turns at most one product however far it travels.
        _swiping = false;
        OnNextButtonCkick();
    } else if (_swipeDistance > SwipeDistance) {
        _swipeDistance = 0;
        _swiping = false;
        OnPrevButtonCkick();
    }
}

void MultiofferPopup::OnBuyButtonCkick() {
    const Ptr<ShopItemConfig> config = SelectedItem();
    const Ref<IShopManager> shop = AppController::Shop();
    if (_buying || !config || !shop)
        return;
    const Ptr<ShopItemConfigPrice> price = config->Price ? config->Price : ShopItemConfigPrice::Free();
    const Ptr<ShopItemConfigPrice> real = shop->GetRealPrice(*price);
    // A true result ends the attempt before _buying is set or the button disabled, so the player
    // can press buy again.
    if (real && ShopUtility::ShowCurrencyBuyIfNeed(*real, ShopUtility::DefaultWarning))
        return;
    if (BuyButton) {
        BuyButton->SetEnabled(false, false, false);
        BuyButton->WarningDisabledText = LocalizedOrKey("lobby_shop_item_waitingbuy_warning");
    }
    // Set before the loading window is requested and before Buy. The window's callback tests it,
    // and a result delivered from within Buy must be able to clear it for good.
    _buying = true;
    const Ptr<CurrencyConfig> currency = price->CurrencyConfig.Load();
    if (currency && currency->IsRealMoney) {
        // Numbers this request so that a window arriving late can be recognised. If the purchase
        // ends first, HideLoading raises the counter from 1 to 2, and the callback holding 1 hides
        // its window instead of storing it.
        const uint32_t shown = ++_loadingShown;
        LoadWindow::Show({this,
                          [this, shown](LoadWindow& window) {
                              if (shown == _loadingShown && _buying)
                                  _loadingPopup = &window;
                              else
                                  window.Hide();
                          }},
                         RealMoneyWait, {});
    }
    _data->Offer->Buy(config, {this, &MultiofferPopup::OnBought});
}

void MultiofferPopup::HideLoading() {
    // Outdates a loading window that has been requested but has not arrived; the lines below deal
    // with one already stored.
    ++_loadingShown;
    // The member is cleared before Hide runs, so a repeated call finds nothing left to hide.
    if (const Ref<LoadWindow> window = std::exchange(_loadingPopup, nullptr))
        window->Hide();
}

void MultiofferPopup::OnBought(bool success, const IShopManager::Results& results) {
    _buying = false;
    HideLoading();
    // The popup closes after a failed purchase too. On success it closes before the rewards are
    // shown.
    ActionClose();
    if (!success || !results)
        return;
    CommonRewardsContainer container;
    CommonRewardsContainerExtensions::AddRewardsGroup(container, *results, false, false, false, false);
    container.ShowRewards();
}

} // namespace corvane
