/*
 * Sells a locked stage's platform through a default item and a premium one, and shows what the
 * purchase brought. On opening, the offer hands both items their shop configs and buy handlers,
 * finds the running premium offer and starts a countdown that ticks every second. Both buy paths
 * check that the stage is still locked, set _buying, raise the loading window and end in the same
 * OnBuy. While _buying is set the offer refuses to close, so OnBuy has to clear it before anything
 * else. A small separate popup leads the player to the core window.
 */
#include "game/presentation/screens/unlock_platform/unlock_platform_offer.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/economy/currency/tech_generator.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/presentation/kit/carrier/platform_stat.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"

#include <cmath>

namespace corvane {
namespace {

const Registered<UnlockPlatformOfferItem, UnlockPlatformOffer, RepairPlatformPopup> registered;

// Long enough that only the answer takes the loading window down.
constexpr float BuyLoadSeconds = 999999;

using Extensions::Show;

// Looks up the generator row for the current core level. The result is null when the config or the
// turret manager is absent, so callers test it before use.
const TechCurrencyGeneratorEntry* GeneratorRow() {
    const Ptr<TechCurrencyGeneratorConfig> generator = MechanicConfig::Instance()->TechCurrencyGenerator.Load();
    const Ref<ITurretManager> turrets = AppController::Turret();
    return generator && turrets ? generator->GetParams(turrets->CoreLevel()) : nullptr;
}

// The item that a premium offer sells first.
Ptr<ShopItemConfig> PremiumItem(const MultiOfferStoreConfig& offer) {
    // Each link from the slots down to the first item may be missing, and any gap gives null. Just
    // the first item of the first slot counts; further slots and items are ignored.
    if (!offer.Slots || offer.Slots->empty() || !offer.Slots->front() || !offer.Slots->front()->Items ||
        offer.Slots->front()->Items->empty() || !offer.Slots->front()->Items->front())
        return nullptr;
    return offer.Slots->front()->Items->front()->Item.Load();
}

} // namespace

// The item

void UnlockPlatformOfferItem::Describe(Fields<UnlockPlatformOfferItem>& f) {
    f("_randomPlatformPicture", &UnlockPlatformOfferItem::_randomPlatformPicture);
    f("_platformSlot", &UnlockPlatformOfferItem::_platformSlot);
    f("_levelLabel", &UnlockPlatformOfferItem::_levelLabel);
    f("_turretSlot", &UnlockPlatformOfferItem::_turretSlot);
    f("_buyButton", &UnlockPlatformOfferItem::_buyButton);
    f("_platformStat", &UnlockPlatformOfferItem::_platformStat);
    f("_priceLabel", &UnlockPlatformOfferItem::_priceLabel);
    f("_premiumItem", &UnlockPlatformOfferItem::_premiumItem);
    f("_platformLevelFormat", &UnlockPlatformOfferItem::_platformLevelFormat);
    f.Method("BuyAction", &UnlockPlatformOfferItem::BuyAction);
}

// A null shop item returns before anything is touched, so the earlier content and buy action stay
// in place.
void UnlockPlatformOfferItem::SetData(const Ptr<ShopItemConfig>& shopItem, Action buyAction) {
    if (!shopItem)
        return;
    _buyAction = std::move(buyAction);
    const Ptr<IRewardObject> reward = shopItem->Reward.Load();
    Ptr<RewardPlatform> platform;
    Ptr<RewardTurretBox> turretBox;
    // The first platform and the first turret box in the container are taken, in whatever order
    // they stand. For turret box A, platform P, platform Q, the result is P with A, and Q is
    // ignored. A reward that is not a container can give a platform but no turret box, so the
    // turret slot is then hidden.
    if (const Ptr<RewardContainer> container = reward.As<RewardContainer>()) {
        for (const IRewardObjectLink& link : OrEmpty(container->Rewards)) {
            const Ptr<IRewardObject> each = link.Load();
            if (!platform && each.As<RewardPlatform>())
                platform = each.As<RewardPlatform>();
            else if (!turretBox && each.As<RewardTurretBox>())
                turretBox = each.As<RewardTurretBox>();
        }
    } else {
        platform = reward.As<RewardPlatform>();
    }

    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<ITurretManager> turrets = AppController::Turret();
    // Without the managers, progress and core level fall back to 0, and the item is still filled.
    const int32_t progress = modes ? modes->Progress() : 0;
    const int32_t coreLevel = turrets ? turrets->CoreLevel() : 0;
    // The two are exclusive: the premium item shows the actual platform in 3D, the default one a
    // picture in its place. Without a platform in the reward both are hidden.
    Show(_platformSlot, platform && _premiumItem);
    Show(_randomPlatformPicture, platform && !_premiumItem);
    if (platform) {
        // The model comes from the first geometry that the first platform's provider gives for
        // this progress. A gap anywhere in that chain skips the spawn and leaves the rest of the
        // item to be filled.
        if (_premiumItem && _platformSlot && !platform->Platforms.empty() && platform->Platforms[0])
            if (const Ptr<PlatformProvider> provider = platform->Platforms[0]->Platform.Load())
                if (const auto geometries = provider->GetGeometries(progress); geometries && !geometries->empty())
                    if (const Ptr<PlatformConfig> geometry = geometries->front().Load())
                        _platformSlot->Spawn(geometry->Prefab.Id());
        const Ptr<UnislotData> slot = platform->GetSlotData(progress, coreLevel, nullptr);
        if (_levelLabel && slot)
            _levelLabel->SetText(Args(LocalizedOrKey(_platformLevelFormat), slot->LevelDescription.value_or("")));
        if (_platformStat)
            _platformStat->SetData(*platform);
    }
    Show(_turretSlot, turretBox != nullptr);
    if (turretBox && _turretSlot)
        _turretSlot->SetData(turretBox, turretBox->GetSlotDataByCoreLevel(coreLevel), {});
    const Ref<IShopManager> shop = AppController::Shop();
    // A shop item without a price counts as free, as it does in BuyDefault, so the button and the
    // purchase agree.
    const Ptr<ShopItemConfigPrice> price = shopItem->Price ? shopItem->Price : ShopItemConfigPrice::Free();
    if (_buyButton && shop)
        if (const Ptr<ShopItemConfigPrice> real = shop->GetRealPrice(*price))
            _buyButton->SetText(real->CurrencyConfig.Id(), real->Value, 25, 17);
    if (_priceLabel && shop)
        _priceLabel->SetText(shop->GetFormattedPrice(shopItem));
}

void UnlockPlatformOfferItem::BuyAction() {
    if (_buyAction)
        _buyAction();
}

// The offer calls this when it is disabled, so that the spawned model goes away with the window.
void UnlockPlatformOfferItem::Destroy3D() {
    if (_platformSlot)
        _platformSlot->ResetSpawn();
}

// The offer

void UnlockPlatformOffer::Describe(Fields<UnlockPlatformOffer>& f) {
    f.Base<WindowBehaviour>();
    f("_defaultItem", &UnlockPlatformOffer::_defaultItem);
    f("_premiumItem", &UnlockPlatformOffer::_premiumItem);
    f("_premiumButton", &UnlockPlatformOffer::_premiumButton);
    f("_premiumRunning", &UnlockPlatformOffer::_premiumRunning);
    f("_timerLabel", &UnlockPlatformOffer::_timerLabel);
    f("_generatorPrefab", &UnlockPlatformOffer::_generatorPrefab);
    f("_generatorProduction", &UnlockPlatformOffer::_generatorProduction);
    f("_evolutionClip", &UnlockPlatformOffer::_evolutionClip);
    f("_ui3DControllerIndex", &UnlockPlatformOffer::_ui3DControllerIndex);
    f("_productionKey", &UnlockPlatformOffer::_productionKey);
    f("_generatorRateFormat", &UnlockPlatformOffer::_generatorRateFormat);
    f("_newGeneratorTitle", &UnlockPlatformOffer::_newGeneratorTitle);
    f("_unavailableText", &UnlockPlatformOffer::_unavailableText);
    f("_notEnoughCurrency", &UnlockPlatformOffer::_notEnoughCurrency);
    f.Method("BuyDefault", &UnlockPlatformOffer::BuyDefault);
    f.Method("BuyPremium", &UnlockPlatformOffer::BuyPremium);
    f.Method("ActionExit", &UnlockPlatformOffer::ActionExit);
}

const SceneObjectLinkSafe& UnlockPlatformOffer::Prefab() {
    return UIPrefabConfig::Instance()->UnlockOfferPopup;
}

// A half is rounded away from zero: 12.4 an hour gives 12, and 12.5 gives 13.
int32_t UnlockPlatformOffer::GeneratorRate() {
    const TechCurrencyGeneratorEntry* row = GeneratorRow();
    return row ? static_cast<int32_t>(std::lround(row->GetSpeedPerHour())) : 0;
}

// State left from an earlier opening is reset first. The running offer must be found before
// UpdateTimer is called, because the timer reads _premiumOffer to decide whether the premium
// button works.
void UnlockPlatformOffer::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    _buying = false;
    const Ptr<Data> data = OfferData();
    _premiumOffer = nullptr;
    if (data && _defaultItem)
        _defaultItem->SetData(data->DefaultConfig, {this, &UnlockPlatformOffer::BuyDefault});
    const Ptr<ShopItemConfig> premium = data && data->PremiumConfig ? PremiumItem(*data->PremiumConfig) : nullptr;
    Show(_premiumItem, premium != nullptr);
    if (premium) {
        if (_premiumItem)
            _premiumItem->SetData(premium, {this, &UnlockPlatformOffer::BuyPremium});
        // The shop item comes from the config, but the expiry time belongs to the running offer,
        // which is matched by being built on the same config object. If none matches, the premium
        // item is still shown, with its button disabled and the unavailable text in place of the
        // countdown.
        if (const Ref<IOfferManager> offers = AppController::Offer())
            for (const Ptr<IOfferStoreData>& offer : offers->Offers())
                if (offer && offer->Config() && offer->Config().Get() == data->PremiumConfig.Get()) {
                    _premiumOffer = offer;
                    break;
                }
    }
    // Called once directly so that the countdown is right at opening and does not wait for the
    // first second to pass.
    UpdateTimer();
    // _timerOn keeps a repeated opening from subscribing twice, and tells OnDisable whether there
    // is a subscription to remove.
    if (const Ref<ITimeManager> time = AppController::Time(); time && !_timerOn) {
        time->SecondEvent.Add(this, &UnlockPlatformOffer::UpdateTimer);
        _timerOn = true;
    }
    if (const TechCurrencyGeneratorEntry* row = GeneratorRow(); row && _generatorProduction)
        _generatorProduction->SetText(Args(LocalizedOrKey(_productionKey), std::lround(row->GetSpeedPerHour())));
}

void UnlockPlatformOffer::OnDisable() {
    if (const Ref<ITimeManager> time = AppController::Time(); time && _timerOn)
        time->SecondEvent.Remove(this, &UnlockPlatformOffer::UpdateTimer);
    _timerOn = false;
    for (const Ref<UnlockPlatformOfferItem>& item : {_defaultItem, _premiumItem})
        if (item)
            item->Destroy3D();
    WindowBehaviour::OnDisable();
}

// Availability is asked again on each tick, so an offer that runs out while the window is open
// loses its running mark, its countdown and its button without a reopening.
void UnlockPlatformOffer::UpdateTimer() {
    const bool available = _premiumOffer && _premiumOffer->Available();
    Show(_premiumRunning, available);
    if (_timerLabel) {
        const Ref<ITimeManager> time = AppController::Time();
        _timerLabel->SetText(available && time ? CommonUtility::FormatTimeSpan(
                                                     _premiumOffer->ExpireTime() - time->SystemTimeUTC(), 2, true, " ")
                                               : LocalizedOrKey(_unavailableText));
    }
    if (!_premiumButton)
        return;
    _premiumButton->SetEnabled(available);
    _premiumButton->SetState(available ? ButtonState::Normal : ButtonState::Disabled);
}

// ActionExit and the early exits of the buy methods come through here too, so none of them can
// close the offer during a purchase.
void UnlockPlatformOffer::ActionClose() {
    if (!_buying)
        WindowBehaviour::ActionClose();
}

// A true result also guarantees that OfferData is not null; BuyDefault and BuyPremium use the data
// without a further test on the strength of it.
bool UnlockPlatformOffer::StageStillLocked() const {
    const Ptr<Data> data = OfferData();
    const Ref<CarrierManager> carrier = AppController::Carrier();
    return data && carrier && carrier->IsLocked(data->Index);
}

// If the stage was unlocked in the meantime, the offer closes and nothing is bought. Otherwise an
// affordable price goes to the shop, and a price that fails the check leads to a way to get the
// currency or to a warning.
void UnlockPlatformOffer::BuyDefault() {
    if (!StageStillLocked())
        return ActionClose();
    const Ptr<Data> data = OfferData();
    const Ref<IShopManager> shop = AppController::Shop();
    if (!data->DefaultConfig || !shop)
        return;
    const Ptr<ShopItemConfigPrice> price =
        data->DefaultConfig->Price ? data->DefaultConfig->Price : ShopItemConfigPrice::Free();
    const Ptr<ShopItemConfigPrice> real = shop->GetRealPrice(*price);
    if (real && shop->CheckPrice(*real)) {
        // Held open behind the loading window until the answer, so that a back pressed meanwhile cannot leave the
        // purchase unanswered, and a second tap cannot pay twice.
        if (_buying)
            return;
        // The flag and the loading window must both be in place before Buy is called. Were the
        // answer to arrive inside that call, OnBuy would clear them first, and setting them
        // afterwards would leave the offer locked behind the loading window.
        _buying = true;
        LoadWindow::ShowSingle(BuyLoadSeconds, {});
        return shop->Buy(data->DefaultConfig, {this, &UnlockPlatformOffer::OnBuy});
    }
    if (!CommonUtility::CanPurchase(*data->DefaultConfig, false, true))
        return;
    // A currency that can itself be bought opens its purchase; for any other, or when there is no
    // real price, the player gets the plain warning.
    if (real && ShopUtility::CanCurrencyBuy(real->CurrencyConfig.Id()))
        return ShopUtility::ShowCurrencyBuy(real->CurrencyConfig.Load());
    WarningWindow::Show(LocalizedOrKey(_notEnoughCurrency), true);
}

// Unlike BuyDefault, this compares no price beforehand and leaves that to the shop. The purchase
// also carries the id of the running offer's config, so it cannot start unless BeforeOpen found
// that offer.
void UnlockPlatformOffer::BuyPremium() {
    if (!StageStillLocked())
        return ActionClose();
    const Ptr<Data> data = OfferData();
    const Ptr<ShopItemConfig> item = data->PremiumConfig ? PremiumItem(*data->PremiumConfig) : nullptr;
    const Ref<IShopManager> shop = AppController::Shop();
    if (_buying || !item || !shop || !_premiumOffer || !_premiumOffer->Config())
        return;
    _buying = true;
    LoadWindow::ShowSingle(BuyLoadSeconds, {});
    shop->Buy(item, ConfigId<AbstractStoreConfig>(_premiumOffer->Config()->ConfigId()),
              {this, &UnlockPlatformOffer::OnBuy});
}

void UnlockPlatformOffer::OnBuy(const IShopManager::Results& rewards) {
    // Cleared before the result is looked at, since ActionClose below does nothing while it is
    // set. With null rewards the offer stays open, and the player can try again or leave.
    _buying = false;
    LoadWindow::HideSingle();
    if (!rewards)
        return;
    if (const Ptr<Data> data = OfferData()) {
        // Index 1 leads to StageFake1 and any other index to StageFake2. The offer's data is read
        // here, ahead of the close below.
        BattleshipClickRouter::OpenBaseMenu(data->MenuType());
        if (const Ref<LobbyManager> lobby = AppController::Lobby())
            lobby->ToLobbyMenu(data->MenuType(), false);
    }
    ActionClose();
    const std::string rate = Args(LocalizedOrKey(_generatorRateFormat), GeneratorRate());
    std::vector<Ptr<RewardResultPlatform>> platforms;
    RewardResultBase::List rest;
    // Splits the results so that platforms can be shown first; null results are dropped and the
    // order within each group is kept. Results of currency, platform, turret are shown as
    // platform, generator, currency, turret, with the generator added by hand because it is not
    // taken from the results.
    for (const Ptr<RewardResultBase>& result : *rewards) {
        if (const Ptr<RewardResultPlatform> platform = result.As<RewardResultPlatform>())
            platforms.push_back(platform);
        else if (result)
            rest.push_back(result);
    }
    CommonRewardsContainer container;
    for (const Ptr<RewardResultPlatform>& platform : platforms)
        platform->AddTo(container, true);
    container.AddBuilding(_generatorPrefab, _newGeneratorTitle, rate, rate, _evolutionClip, _ui3DControllerIndex);
    CommonRewardsContainerExtensions::AddRewards(container, rest, false);
    // By the time the rewards are closed the offer has already been told to close, so the callback
    // has no owner, captures nothing and looks the carrier up when it runs.
    container.ShowRewards({Owner::None(),
                           [] {
                               if (const Ref<CarrierManager> carrier = AppController::Carrier())
                                   carrier->RepairPlatform();
                           }},
                          false);
}

// The repair popup

void RepairPlatformPopup::Describe(Fields<RepairPlatformPopup>& f) {
    f.Base<PopupContent>();
    f("_headerKey", &RepairPlatformPopup::_headerKey);
    f.Method("ActionOpenCore", &RepairPlatformPopup::ActionOpenCore);
}

void RepairPlatformPopup::BeforeOpen() {
    // The key is handed on as it is; no translation happens here.
    if (SetPopupHeader)
        SetPopupHeader(_headerKey);
}

void RepairPlatformPopup::ActionOpenCore() {
    BattleshipClickRouter::OpenCoreWindow();
    ActionClose();
}

} // namespace corvane
