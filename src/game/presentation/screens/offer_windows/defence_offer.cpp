/*
 * Drives a popup that pages through the items of an offer and redraws everything about the
 * selected one on a page change. Opening reads the offer data, hooks either the scroller or the
 * two buttons, and ends in the same refresh that later page changes run. Buying checks the
 * currency, raises the load window and waits for a callback, which closes the popup before the
 * rewards are shown. The scroller's page items spawn each item's own template and hold its
 * particles back until the popup has finished opening. Managers are looked up from the app
 * controller at the moment of use and may be null.
 */
#include "game/presentation/screens/offer_windows/defence_offer.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/gear/gear_score_helper.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/system/load_window.h"

#include <cmath>

namespace corvane {

// Binds string keys to members, so renaming a member must leave its key alone. The offer data, the
// local index, the buying flag and the timer tokens are run-time state and stay out of the list.
void DefenceOfferPopup::Describe(Fields<DefenceOfferPopup>& f) {
    f.Base<WindowBehaviour>();
    f("_buyCurrencyTitle", &DefenceOfferPopup::_buyCurrencyTitle);
    f("_coloredImages", &DefenceOfferPopup::_coloredImages);
    f("_colors", &DefenceOfferPopup::_colors);
    f("_hitpointsAfter", &DefenceOfferPopup::_hitpointsAfter);
    f("_hitpointsBefore", &DefenceOfferPopup::_hitpointsBefore);
    f("_minGlowRank", &DefenceOfferPopup::_minGlowRank);
    f("_offerItemName", &DefenceOfferPopup::_offerItemName);
    f("_oldPrice", &DefenceOfferPopup::_oldPrice);
    f("_price", &DefenceOfferPopup::_price);
    f("_priceIcon", &DefenceOfferPopup::_priceIcon);
    f("_roundPageScroll", &DefenceOfferPopup::_roundPageScroll);
    f("_showRewardSound", &DefenceOfferPopup::_showRewardSound);
    f("_showRewardTime", &DefenceOfferPopup::_showRewardTime);
    f("_uniSlots", &DefenceOfferPopup::_uniSlots);
    f("NextButton", &DefenceOfferPopup::NextButton);
    f("PreviousButton", &DefenceOfferPopup::PreviousButton);
    f.Method("ActionBuy", &DefenceOfferPopup::ActionBuy);
}

void DefenceOfferPage::Describe(Fields<DefenceOfferPage>& f) {
    f("_particleSystems", &DefenceOfferPage::_particleSystems);
    f.Method("OnBeforeClose", &DefenceOfferPage::OnBeforeClose);
}

void DefenceOfferRoundPageItem::Describe(Fields<DefenceOfferRoundPageItem>& f) {
    f("_prefabHolder", &DefenceOfferRoundPageItem::_prefabHolder);
    // Bound by name because the particles depend on it: until this method runs, a current page
    // just records that it wants them.
    f.Method("OnAfterOpen", &DefenceOfferRoundPageItem::OnAfterOpen);
}

// Nothing reads this object; constructing it is what registers the three types, so it must stay
// although it looks unused.
const Registered<DefenceOfferPopup, DefenceOfferPage, DefenceOfferRoundPageItem> registered;

namespace {

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label)
        label->SetText(text);
}

// Hit points the platform would have with the given stats, keeping its own turrets, energy level
// and geometry rank. Passing its own stats gives the present figure, passing offered ones the
// figure after a swap. A platform without geometry counts as rank C.
float PlatformHitpoints(const PlatformStatsConfig& stats, const IPlatformData& platform, int32_t level) {
    const Rank rank = platform.Geometry() ? platform.Geometry()->Rank : Rank::C;
    return GearScoreHelper::CalcPlatformHitpoints(stats, platform.TurretConfigs(), level, platform.EnergyLevel(), rank);
}

} // namespace

// The popup

int DefenceOfferPopup::ItemCount() const {
    // A missing popup data, offer or item list counts as zero items, which SelectedItem relies on.
    const Ref<IOfferStoreData> offer = _data ? _data->Offer : nullptr;
    return offer && offer->Items() ? static_cast<int>(offer->Items()->size()) : 0;
}

int DefenceOfferPopup::SelectedIndex() const {
    return _roundPageScroll ? _roundPageScroll->CurrentIndex() : _localIndex;
}

Ptr<OfferStoreItem> DefenceOfferPopup::SelectedItem() const {
    const int index = SelectedIndex();
    // This check also covers the dereferences below: the count is above zero just when the data,
    // the offer and its list exist, so an index that passes proves all three.
    if (index < 0 || index >= ItemCount())
        return nullptr;
    return (*_data->Offer->Items())[static_cast<size_t>(index)];
}

void DefenceOfferPopup::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    _data = GetData<OfferPopupData>();
    // A reused popup starts with buying allowed, whatever state its last showing ended in.
    _buying = false;
    // One paging method is hooked, never both: with a scroller the buttons are ignored. AfterClose
    // makes the same test to unhook, so the scroller must not be swapped while the popup is open.
    if (_roundPageScroll) {
        // Hooked before SetData, so a page change raised while the pages are being set is already
        // heard.
        _roundPageScroll->PageChangedEvent.Add(this, &DefenceOfferPopup::OnPageChanged);
        _roundPageScroll->OnOpen();
        std::vector<Ptr<Object>> pages;
        if (_data && _data->Offer)
            for (const Ptr<OfferStoreItem>& item : OrEmpty(_data->Offer->Items()))
                pages.push_back(item);
        _roundPageScroll->SetData(std::move(pages));
    } else {
        if (NextButton)
            NextButton->Clicked.Add(this, &DefenceOfferPopup::OnNext);
        if (PreviousButton)
            PreviousButton->Clicked.Add(this, &DefenceOfferPopup::OnPrevious);
    }
    // A step of 0 draws the first view and also brings a kept index back into range: index 4 from
    // an earlier offer becomes 0 when this one has 3 items.
    Step(0);
}

void DefenceOfferPopup::AfterClose() {
    WindowBehaviour::AfterClose();
    // Slot reveals that are still waiting are let go here, as they would otherwise animate and
    // sound on a closed popup.
    ObservableUtils::ReleaseTokens(_animationTokens);
    if (_roundPageScroll) {
        _roundPageScroll->PageChangedEvent.RemoveAll(this);
        _roundPageScroll->OnClose();
    } else {
        if (NextButton)
            NextButton->Clicked.RemoveAll(this);
        if (PreviousButton)
            PreviousButton->Clicked.RemoveAll(this);
    }
}

// Moves the buttons' index and redraws. With 3 items, a step of -1 from 0 gives 2 and a step of +1
// from 2 gives 0; with no items the index stays 0. With a scroller the index is left alone, since
// the scroller holds the page.
void DefenceOfferPopup::Step(int delta) {
    if (!_roundPageScroll) {
        const int count = ItemCount();
        _localIndex += delta;
        if (_localIndex < 0)
            _localIndex = count > 0 ? count - 1 : 0;
        else if (_localIndex >= count)
            _localIndex = 0;
    }
    UpdateOffer();
}

void DefenceOfferPopup::UpdateOffer() {
    const Ptr<OfferStoreItem> item = SelectedItem();
    // The updates below use ShopItemConfig unchecked, and UpdatePrice also uses the popup's offer;
    // this test and the range check in SelectedItem vouch for both. Without an item the popup
    // keeps what it last drew.
    if (!item || !item->ShopItemConfig)
        return;
    UpdateRewards(*item);
    UpdatePrice(*item);
    UpdateDefence(*item);
    UpdateColors(*item);
}

void DefenceOfferPopup::UpdateRewards(const OfferStoreItem& item) {
    SetText(_offerItemName, item.ShopItemConfig->Title());
    const Ptr<IRewardObject> reward = item.ShopItemConfig->Reward.Load();
    const std::vector<Ptr<IRewardObject>> rewards =
        reward ? reward->GetSimpleRewards() : std::vector<Ptr<IRewardObject>>();
    // Paging can happen in the middle of a reveal. The old timers have to go first, or they would
    // animate slots that already hold the next pack's rewards.
    ObservableUtils::ReleaseTokens(_animationTokens);
    for (size_t index = 0; index < _uniSlots.size(); ++index) {
        const Ref<UniSlot> slot = _uniSlots[index];
        if (!slot)
            continue;
        // Slots beyond the reward list, or facing a null reward, are switched off. Rewards beyond
        // the last slot are not shown.
        const bool active = index < rewards.size() && rewards[index];
        slot->Node().SetActive(active);
        if (!active)
            continue;
        const Ptr<UnislotData> data = rewards[index]->GetSlotData();
        // Set before the data reaches the slot. Ranks compare by order, so the threshold rank
        // itself glows as well.
        if (data)
            data->NeedGlow = data->Rank >= _minGlowRank;
        slot->SetData(rewards[index], data, {});
        // The slot is active but transparent until its timer starts the fade-in.
        if (slot->View)
            slot->View->SetCanvasGroupAlpha(0);
        // The delay grows with the slot's index: at the default of 0.1 the slots appear at 0, 0.1
        // and 0.2. A skipped slot still uses up its place, so the ones after it do not move
        // forward. The token is kept so that paging or closing can drop the timer.
        _animationTokens.push_back(
            ObservableUtils::Timer(_showRewardTime * static_cast<float>(index),
                                   {this, [this, slot] {
                                        if (slot && slot->View)
                                            slot->View->DoCanvasGroupAnimation();
                                        if (_showRewardSound)
                                            if (const Ref<ISoundManager> sounds = AppController::Sound())
                                                sounds->Execute(_showRewardSound.Config().Get(), Ref<Object>(this));
                                    }}));
    }
}

// Without a shop, a price or a loadable currency the price widgets are left untouched.
void DefenceOfferPopup::UpdatePrice(const OfferStoreItem& item) {
    const Ref<IShopManager> shop = AppController::Shop();
    const Ptr<ShopItemConfigPrice>& price = item.ShopItemConfig->Price;
    if (!shop || !price)
        return;
    const Ptr<CurrencyConfig> currency = price->CurrencyConfig.Load();
    if (!currency)
        return;
    // The price really charged may differ from the listed one in value and in currency, and may be
    // null, in which case the listed price stands.
    const Ptr<ShopItemConfigPrice> real = shop->GetRealPrice(*price);
    if (_priceIcon) {
        // The icon follows the currency being charged, not the listed one, and is hidden for real
        // money or when the currency has no icon.
        const Ptr<CurrencyConfig> paid = real ? real->CurrencyConfig.Load() : currency;
        _priceIcon->Node().SetActive(paid && !paid->IsRealMoney && paid->Icon);
        if (paid && paid->Icon)
            _priceIcon->SetSprite(paid->Icon.Config());
    }
    // Real-money prices come from the shop as ready text, because the configured value is not what
    // the labels show. Without UI info 100 is passed as the discount value.
    if (currency->IsRealMoney) {
        const OfferStoreUIInfo* ui = _data->Offer->GetUiInfo();
        SetText(_oldPrice,
                shop->GetFormattedDiscountPrice(item.ShopItemConfig, static_cast<float>(ui ? ui->DiscountValue : 100)));
        SetText(_price, shop->GetFormattedPrice(item.ShopItemConfig));
        return;
    }
    // The old price appears just when the two values differ: listed 500 and charged 400 shows
    // both, while 500 and 500 hides the old one.
    const int32_t realValue = real ? real->Value : price->Value;
    if (_oldPrice)
        _oldPrice->Node().SetActive(price->Value != realValue);
    SetText(_oldPrice, ToText(price->Value));
    SetText(_price, ToText(realValue));
}

// Rewards of other kinds, and platform rewards that find nothing, add no entry. Two rewards
// leading to the same stats add two entries, and GearScore counts them as two.
std::vector<Ptr<PlatformStatsConfig>> DefenceOfferPopup::OfferedStats(const OfferStoreItem& item) {
    std::vector<Ptr<PlatformStatsConfig>> offered;
    const Ptr<IRewardObject> reward = item.ShopItemConfig ? item.ShopItemConfig->Reward.Load() : nullptr;
    if (!reward)
        return offered;
    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<ITurretManager> turrets = AppController::Turret();
    const int32_t progress = modes ? modes->Progress() : 0;
    const int32_t coreLevel = turrets ? turrets->CoreLevel() : 0;
    for (const Ptr<IRewardObject>& simple : reward->GetSimpleRewards())
        if (const Ptr<RewardPlatform> platform = simple.As<RewardPlatform>()) {
            // The search can return several configs; the first stands for the reward, so one
            // reward adds at most one entry.
            const std::vector<PlatformStatsConfigLinkSafe> found = platform->FindPlatforms(progress, coreLevel);
            if (!found.empty())
                if (const Ptr<PlatformStatsConfig> stats = found.front().Load())
                    offered.push_back(stats);
        }
    return offered;
}

// A greedy pass over the stages. With platforms at 100 and 120 and one offered config worth 150 on
// either, the first platform takes it and the total is 150 + 120 = 270. An empty list gives the
// present total. Without a carrier or its mechanics config the result is 0.
int32_t DefenceOfferPopup::GearScore(const std::vector<Ptr<PlatformStatsConfig>>& offered) {
    const Ref<ITurretManager> turrets = AppController::Turret();
    const Ref<CarrierManager> carrier = AppController::Carrier();
    const Ptr<CarrierMechanicsConfig>& mechanics = CarrierMechanicsConfig::Instance();
    if (!carrier || !mechanics)
        return 0;
    const int32_t level = turrets ? turrets->CoreLevel() : 0;
    // A working copy, because a config that has been used is removed from it.
    std::vector<Ptr<PlatformStatsConfig>> pool = offered;
    double sum = 0;
    for (int32_t index = 0; index < mechanics->MaxStageCount; ++index) {
        // Stages without a platform or stats add nothing and use up no offered config.
        const Ptr<IPlatformData> platform = carrier->CarrierDraft().GetPlatform(index);
        if (!platform || !platform->Stats())
            continue;
        float own = PlatformHitpoints(*platform->Stats(), *platform, level);
        // The first of the pool with the most hit points on this platform.
        auto best = pool.end();
        float bestHitpoints = 0;
        for (auto candidate = pool.begin(); candidate != pool.end(); ++candidate) {
            if (!*candidate)
                continue;
            const float hitpoints = PlatformHitpoints(**candidate, *platform, level);
            if (best == pool.end() || hitpoints > bestHitpoints) {
                best = candidate;
                bestHitpoints = hitpoints;
            }
        }
        // The comparison is strict: a config that merely equals the platform's own stays in the
        // pool for a later stage. Erasing invalidates the iterator, which is not used again before
        // the next stage searches anew.
        if (best != pool.end() && bestHitpoints > own) {
            own = bestHitpoints;
            pool.erase(best);
        }
        sum += own;
    }
    // Rounded once, after summing, so that the stages do not each add a rounding error.
    return static_cast<int32_t>(std::nearbyint(sum));
}

void DefenceOfferPopup::UpdateDefence(const OfferStoreItem& item) {
    if (!_hitpointsBefore || !_hitpointsAfter)
        return;
    // Both figures come from the same calculation, the first with nothing offered, so they differ
    // just by what the pack brings. A pack without platforms shows the same number twice.
    _hitpointsBefore->SetText(NumberFormatter::SetNumToK(static_cast<float>(GearScore({}))));
    _hitpointsAfter->SetText(NumberFormatter::SetNumToK(static_cast<float>(GearScore(OfferedStats(item)))));
}

void DefenceOfferPopup::UpdateColors(const OfferStoreItem& item) {
    Color color = Color::White;
    if (!_colors.empty()) {
        const int last = static_cast<int>(_colors.size()) - 1;
        // Colours go by page position, and pages past the end reuse the last colour: with 3
        // colours, page index 4 takes index 2.
        color = _colors[static_cast<size_t>(std::clamp(SelectedIndex(), 0, last))];
    } else {
        // With no colours in the template the reward's rank decides, and white remains when there
        // is no reward or no rank info.
        const Ptr<IRewardObject> reward = item.ShopItemConfig->Reward.Load();
        if (const Ptr<RankInfo> info = reward ? MechanicConfig::GetRankInfo(reward->Rank) : nullptr)
            color = info->RankColor;
    }
    if (_hitpointsAfter)
        _hitpointsAfter->SetColor(color);
    if (_offerItemName)
        _offerItemName->SetColor(color);
    for (const Ref<Image>& image : _coloredImages)
        if (image)
            image->SetColor(color);
}

void DefenceOfferPopup::ActionBuy() {
    const Ptr<OfferStoreItem> item = SelectedItem();
    const Ref<IShopManager> shop = AppController::Shop();
    // A second tap while the purchase waits would pay twice.
    if (_buying || !item || !item->ShopItemConfig || !shop)
        return;
    // An item without a price is treated as free, so the check below has something to work on.
    const Ptr<ShopItemConfigPrice> price =
        item->ShopItemConfig->Price ? item->ShopItemConfig->Price : ShopItemConfigPrice::Free();
    const Ptr<ShopItemConfigPrice> real = shop->GetRealPrice(*price);
    // A true result means that the currency purchase was offered instead. Leaving before the flag
    // is set lets the player tap buy again afterwards.
    if (real && ShopUtility::ShowCurrencyBuyIfNeed(*real, _buyCurrencyTitle))
        return;
    // Set before Buy, because a callback that ran inside Buy would clear the flag, and setting it
    // afterwards would leave buying blocked.
    _buying = true;
    LoadWindow::ShowSingle(999999, {});
    item->Buy({this, &DefenceOfferPopup::OnBought});
}

// The flag, the load window and the popup are dealt with first, on success and failure alike. A
// failed purchase, or one without results, thus closes the popup and shows nothing more.
void DefenceOfferPopup::OnBought(bool success, const IShopManager::Results& results) {
    _buying = false;
    LoadWindow::HideSingle();
    ActionClose();
    if (!success || !results)
        return;
    // Sorted into three lists so that the container receives platforms first, then turrets, then
    // the rest. Order within each list is kept, and the last test below drops null results.
    std::vector<Ptr<RewardResultPlatform>> platforms;
    std::vector<Ptr<RewardResultTurret>> turrets;
    RewardResultBase::List rest;
    for (const Ptr<RewardResultBase>& result : *results) {
        if (const Ptr<RewardResultPlatform> platform = result.As<RewardResultPlatform>())
            platforms.push_back(platform);
        else if (const Ptr<RewardResultTurret> turret = result.As<RewardResultTurret>())
            turrets.push_back(turret);
        else if (result)
            rest.push_back(result);
    }
    CommonRewardsContainer container;
    CommonRewardsContainerExtensions::AddRewards(container, platforms, false);
    CommonRewardsContainerExtensions::AddRewards(container, turrets, false);
    CommonRewardsContainerExtensions::AddRewards(container, rest, false);
    container.ShowRewards();
}

// A page's particles

void DefenceOfferPage::EnabledParticles() {
    for (const Ref<ParticleEmitter>& system : _particleSystems)
        if (system) {
            // The node is activated before its effect plays; DisabledParticles undoes the two in
            // reverse order.
            system->Node().SetActive(true);
            system->Play(WithChildren::Yes);
        }
}

void DefenceOfferPage::DisabledParticles() {
    for (const Ref<ParticleEmitter>& system : _particleSystems)
        if (system) {
            // Clears as well as stops, so particles already in the air do not reappear when the
            // page is shown again.
            system->StopAndClear(WithChildren::Yes);
            system->Node().SetActive(false);
        }
}

// A page of the scroller

void DefenceOfferRoundPageItem::OnEnable() {
    RoundPageItem::OnEnable();
    // A reused page item starts over as unopened, so its particles wait for OnAfterOpen again.
    _opened = false;
    _needShowParticles = false;
}

// The member is emptied before the object is handed back, so nothing can reach the view through it
// afterwards, and a second call does nothing.
void DefenceOfferRoundPageItem::ReleaseView() {
    if (const Ref<DefenceOfferPage> view = std::exchange(_view, nullptr))
        DestroyOrMoveToPool(Ref<SceneObject>(&view->Node()));
}

void DefenceOfferRoundPageItem::SetData(const Ptr<Object>& data) {
    const Ptr<OfferStoreItem> item = data.As<OfferStoreItem>();
    if (!item || !item->Info || !item->Info->UIInfo)
        return;
    const SceneObjectLink& link = item->Info->UIInfo->GetActualUiInfo().UIPrefab;
    const AssetId<SceneObject> id = link.Id();
    // The template already on show is kept rather than respawned. An invalid id also leaves the
    // present view in place.
    if (!id.Valid() || id == _prefab)
        return;
    ReleaseView();
    const Ref<SceneObject> original = link.Config();
    if (!original)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    // Both ways put the copy under the holder; the pool has to be given the template's local
    // position itself, with no rotation.
    const Ref<SceneObject> spawned =
        pool && WindowManager::PoolEnabled()
            ? pool->Spawn(original, original->LocalPosition(), Quaternion::Identity, _prefabHolder)
            : Instantiate(original, _prefabHolder);
    const Ref<DefenceOfferPage> page = spawned ? spawned->GetComponent<DefenceOfferPage>() : nullptr;
    // A template whose root lacks the page component is handed back at once instead of being left
    // under the holder with nothing to control it.
    if (!page) {
        if (spawned)
            DestroyOrMoveToPool(spawned);
        return;
    }
    _view = page;
    _prefab = id;
}

void DefenceOfferRoundPageItem::OnClose() {
    // The id has to be forgotten along with the view, or the next SetData with the same template
    // would return early and leave the page empty.
    _prefab = {};
    ReleaseView();
}

void DefenceOfferRoundPageItem::OnStartMove() {
    if (_view)
        _view->DisabledParticles();
}

void DefenceOfferRoundPageItem::OnPageChanged() {
    if (!_view)
        return;
    // A page can become current before the popup has finished opening. The wish is then noted, and
    // OnAfterOpen carries it out.
    if (_opened)
        _view->EnabledParticles();
    else
        _needShowParticles = true;
}

void DefenceOfferRoundPageItem::OnAfterOpen() {
    _opened = true;
    // Just the page that became current has the flag set, so the others stay dark. It is cleared
    // either way, so an old wish cannot fire later.
    if (_needShowParticles && _view)
        _view->EnabledParticles();
    _needShowParticles = false;
}

} // namespace corvane
