/*
 * Sells the premium subscription and lists its features, and has a second, simpler popup that only
 * lists them. BeforeOpen reads the window data, loads the subscription's shop item and fills the
 * texts; UpdateBuyButton then chooses between price, timer and active state. A purchase runs from
 * OnBuyClicked through the shop to OnBuy, with a load window that also marks the purchase as
 * running. OnBuy leaves a flag that AfterClose turns into the result callback. Features built at
 * opening are cleared when the popup is disabled.
 */
#include "game/presentation/screens/shops/premium_popup.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/mechanics/premium_manager_config.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/rewards/pending_views.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {
namespace {

const Registered<PremiumPopup, PremiumResultPopup> registered;

using Extensions::Show;

// A layout may leave out a label; its text is then skipped.
void SetText(const Ref<Label>& label, const std::string& text) {
    if (label)
        label->SetText(text);
}

// Duration in seconds of the first premium reward among the item's simple rewards. Later premium
// rewards are not added to it, and an item without a reward or without premium in it gives 0.
uint32_t PremiumDuration(const ShopItemConfig& subscription) {
    const Ptr<IRewardObject> reward = subscription.Reward.Load();
    if (!reward)
        return 0;
    for (const Ptr<IRewardObject>& simple : reward->GetSimpleRewards())
        if (const Ptr<RewardPremium> premium = simple.As<RewardPremium>())
            return premium->Duration;
    return 0;
}

} // namespace

void PremiumPopup::Describe(Fields<PremiumPopup>& f) {
    f.Base<WindowBehaviour>();
    f("_verdiumFeaturesContainer", &PremiumPopup::_verdiumFeaturesContainer);
    f("_overdriveFeaturesContainer", &PremiumPopup::_overdriveFeaturesContainer);
    f("_featureItemPrefab", &PremiumPopup::_featureItemPrefab);
    f("_buyButton", &PremiumPopup::_buyButton);
    f("PriceText", &PremiumPopup::PriceText);
    f("_activeText", &PremiumPopup::_activeText);
    f("_timerLabel", &PremiumPopup::_timerLabel);
    f("_oneTimeReward", &PremiumPopup::_oneTimeReward);
    f("_fullTimeReward", &PremiumPopup::_fullTimeReward);
    f("_buttonsGroup", &PremiumPopup::_buttonsGroup);
    f("_oneTimeText", &PremiumPopup::_oneTimeText);
    f("_dailyText", &PremiumPopup::_dailyText);
    f("_fullTimeText", &PremiumPopup::_fullTimeText);
    f("_header", &PremiumPopup::_header);
    f("_oneTimeCount", &PremiumPopup::_oneTimeCount);
    f("_dailyCount", &PremiumPopup::_dailyCount);
    f("_totalCount", &PremiumPopup::_totalCount);
    f("_premiumHeader", &PremiumPopup::_premiumHeader);
    f("_middleOfferHeader", &PremiumPopup::_middleOfferHeader);
    f("PremiumRemainFormat", &PremiumPopup::PremiumRemainFormat);
    f("_oneTimeKey", &PremiumPopup::_oneTimeKey);
    f("_dailyKey", &PremiumPopup::_dailyKey);
    f("_totalKey", &PremiumPopup::_totalKey);
    f("_purchasedKey", &PremiumPopup::_purchasedKey);
    f("_priceFreeKey", &PremiumPopup::_priceFreeKey);
    f("WindowOpenSound", &PremiumPopup::WindowOpenSound);
    f.Method("OnBuyClicked", &PremiumPopup::OnBuyClicked);
    f.Method("OnBackClicked", &PremiumPopup::OnBackClicked);
}

void PremiumPopup::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    _data = GetData<Data>();
    // Each opening starts with no result callback pending; only a purchase with rewards raises the
    // flag.
    _needCallback = false;
    if (WindowOpenSound)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(WindowOpenSound.Config().Get(), Ref<Object>(this));
    const Ptr<PremiumManagerConfig>& premium = PremiumManagerConfig::Instance();
    // Has to be loaded before UpdateBuyButton, which writes no price without it.
    _premiumShopConfig = premium ? premium->PremiumSubscription.Load() : nullptr;
    PremiumFeatureItem::UpdateFeatures(_featureItemPrefab, _verdiumFeaturesContainer, _overdriveFeaturesContainer,
                                       _featureList, _data && _data->HighlightSpecial);
    // Missing data counts as the full popup, with buy controls and the one-time reward.
    const bool full = !_data || !_data->IsMiddleOffer;
    if (full)
        UpdateBuyButton();
    Show(_oneTimeReward, full);
    SetText(_oneTimeText, Args(LocalizedOrKey(_oneTimeKey), _oneTimeCount));
    SetText(_dailyText, Args(LocalizedOrKey(_dailyKey), _dailyCount));
    // The caller's own key both replaces the total's text and keeps that block visible in a middle
    // offer. A middle offer without a key hides the block; the full popup shows it either way.
    const bool fullTimeKey = _data && !_data->FullTimeKey.empty();
    Show(_fullTimeReward, full || fullTimeKey);
    SetText(_fullTimeText,
            fullTimeKey ? LocalizedOrKey(_data->FullTimeKey) : Args(LocalizedOrKey(_totalKey), _totalCount));
    Show(_buttonsGroup, full);
    SetText(_header, LocalizedOrKey(full ? _premiumHeader : _middleOfferHeader));
}

// Runs at opening and again after each purchase answer, so it must set both sides of every choice,
// not just switch things on. Without a player or time manager, the controls stay as they are.
void PremiumPopup::UpdateBuyButton() {
    const Ref<IPlayerManager> player = AppController::Player();
    const Ref<ITimeManager> time = AppController::Time();
    if (!player || !time)
        return;
    const bool premium = player->Premium();
    const TimeSpan remaining = player->PremiumExpire() - time->SystemTimeUTC();
    const Ptr<PremiumManagerConfig>& config = PremiumManagerConfig::Instance();
    // Premium with at least the configured limit left cannot be extended yet. With a limit of 3
    // days, 5 days or exactly 3 days left show the active text and hide the buy button; 2 days
    // left show the button again.
    const bool runsLong = premium && config && !(remaining < config->GetPremiumLimitTimeForBuy());
    Show(_activeText, runsLong);
    if (_timerLabel)
        _timerLabel->Node().SetActive(premium);
    if (_buyButton)
        _buyButton->Node().SetActive(!runsLong);
    // Enabling the button here also undoes the disabling done by OnBuyClicked, once the answer has
    // come.
    if (!runsLong && _buyButton && _premiumShopConfig) {
        _buyButton->SetEnabled(true);
        _buyButton->SetState(ButtonState::CallToAction);
        const Ref<IShopManager> shop = AppController::Shop();
        const Ptr<ShopItemConfigPrice> real =
            shop && _premiumShopConfig->Price ? shop->GetRealPrice(*_premiumShopConfig->Price) : nullptr;
        // Whether the item is free is judged by the price the shop returns, not by the configured
        // one.
        const bool free =
            real && real->CurrencyConfig.ConfigId() == CurrencyManagerConfig::Instance()->FreeCurrency.ConfigId();
        if (free) {
            SetText(PriceText, LocalizedOrKey(_priceFreeKey));
        } else {
            // Without a shop the price reads as question marks, so the label never keeps an old
            // price.
            const std::string price = shop ? shop->GetFormattedPrice(_premiumShopConfig) : std::string("???");
            const std::string duration = CommonUtility::FormatTimeSpan(
                TimeSpan::FromSeconds(PremiumDuration(*_premiumShopConfig)), 1, true, " ");
            // For a player who already has premium the price tells what is added: a duration text
            // of "30d" and a price text of "500" give "+30d 500". Without premium it is the price
            // alone.
            SetText(PriceText, premium ? Args("+{0} {1}", duration, price) : price);
        }
    }
    // The rest fills only the timer label, which was hidden above for a player without premium.
    if (!premium)
        return;
    const Ref<ILimitManager> limits = AppController::Limit();
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    const Ptr<ILimitData> limit = limits && mechanics && mechanics->PremiumLimitConfig
                                      ? limits->Limit(mechanics->PremiumLimitConfig.Id())
                                      : nullptr;
    const Ptr<LimitConfig> limitConfig = limit ? limit->Config() : nullptr;
    // A limit that lasts forever wins over any expiry time, so no countdown is shown.
    if (limitConfig && limitConfig->Type == LimitType::Forever) {
        SetText(_timerLabel, LocalizedOrKey("lobby_shop_item_forever"));
        return;
    }
    // An expiry of MinValue stands for a purchase without a countdown. It is tested first because
    // the remaining time is then far below zero. Any other expiry already in the past leaves the
    // label's text unchanged.
    if (player->PremiumExpire() == DateTime::MinValue)
        SetText(_timerLabel, LocalizedOrKey(_purchasedKey));
    else if (!(remaining < TimeSpan::Zero))
        SetText(_timerLabel, Localized(PremiumRemainFormat, CommonUtility::FormatTimeSpan(remaining, 2, true, " ")));
}

// A price that the player cannot pay from what they hold warns and leaves the button as it is; a real-money price is
// the store's to check.
void PremiumPopup::OnBuyClicked() {
    // A load window still held means that a purchase is running, so a second tap sends nothing.
    if (!_premiumShopConfig || !_premiumShopConfig->Price || _loadPopup)
        return;
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const ConfigId<CurrencyConfig> priceCurrency(_premiumShopConfig->Price->CurrencyConfig.ConfigId());
    if (currencies && priceCurrency.Id != CurrencyManagerConfig::Instance()->PurchaseCurrency.ConfigId()) {
        const Ptr<ICurrencyData> held = currencies->Currency(priceCurrency);
        // With a price of 100, holding 99 warns and holding 100 goes on to the shop. A currency
        // for which the manager returns no data is not stopped here either.
        if (held && held->Value() < _premiumShopConfig->Price->Value) {
            WarningWindow::Show("Not enough currency.", true);
            return;
        }
    }
    const Ref<IShopManager> shop = AppController::Shop();
    if (!shop)
        return;
    // Disabled until the answer; OnBuy calls UpdateBuyButton, which enables it again.
    if (_buyButton) {
        _buyButton->SetEnabled(false);
        _buyButton->SetState(ButtonState::Disabled);
    }
    // The window comes through the callback, and the reference is kept so that HideLoadPopup can
    // take it down.
    LoadWindow::Show({this, [this](LoadWindow& window) { _loadPopup = &window; }}, LoadWindow::MaxTimeToLive, {});
    shop->Buy(_premiumShopConfig, {this, &PremiumPopup::OnBuy},
              _data ? _data->BuyPlacement : ConfigId<BuyPlacementConfig>());
}

// The load window goes and the button is refreshed before the result is looked at, so a failed
// purchase also leaves the popup usable.
void PremiumPopup::OnBuy(const IShopManager::Results& results) {
    HideLoadPopup();
    UpdateBuyButton();
    if (_data && _data->BuyCallback)
        _data->BuyCallback();
    // No rewards: the flag stays down, and closing the popup later runs no result callback.
    if (!results || results->empty())
        return;
    if (const Ref<FlyIconManager> flights = AppController::FlyIcon()) {
        // Each currency result gets its own flight from the popup's node; other kinds of reward
        // are passed over.
        for (const Ptr<RewardResultBase>& result : *results)
            if (const Ptr<RewardResultCurrency> currency = result.As<RewardResultCurrency>())
                flights->FlyCurrency(currency->Config.Load(), currency->Value, Node().Position());
    }
    // Raised before the rewards are shown, so that a close from here on finds it.
    _needCallback = true;
    const Ptr<CommonRewardsContainer> container = Make<CommonRewardsContainer>();
    container->AddPremium(false, "");
    container->ShowRewards({}, false);
}

void PremiumPopup::OnBackClicked() {
    // Must be cleared before ActionClose, because AfterClose reads it.
    _needCallback = false;
    ActionClose();
}

void PremiumPopup::AfterClose() {
    // The exchange lowers the flag before the callback runs, so one purchase gives at most one
    // call, even if the callback leads back here.
    if (std::exchange(_needCallback, false) && _data && _data->ResultCallback)
        _data->ResultCallback();
    WindowBehaviour::AfterClose();
}

// A load window still up is hidden too, so it does not outlast the popup. The feature items are
// cleared here and built again by the next BeforeOpen.
void PremiumPopup::OnDisable() {
    HideLoadPopup();
    PremiumFeatureItem::ClearFeatures(_featureList);
}

void PremiumPopup::HideLoadPopup() {
    // The member is emptied before Hide, so a second call, as from OnDisable after OnBuy, does
    // nothing.
    if (const Ref<LoadWindow> popup = std::exchange(_loadPopup, nullptr))
        popup->Hide();
}

void PremiumResultPopup::Describe(Fields<PremiumResultPopup>& f) {
    f.Base<WindowBehaviour>();
    f("FeaturesContainer", &PremiumResultPopup::FeaturesContainer);
    f("_oneTimeReward", &PremiumResultPopup::_oneTimeReward);
    f("_fullTimeReward", &PremiumResultPopup::_fullTimeReward);
    f("_header", &PremiumResultPopup::_header);
    f("_featureItemPrefab", &PremiumResultPopup::_featureItemPrefab);
    f("_premiumHeader", &PremiumResultPopup::_premiumHeader);
    f("_middleOfferHeader", &PremiumResultPopup::_middleOfferHeader);
    f.Method("OnBackClicked", &PremiumResultPopup::OnBackClicked);
}

// Missing data counts as a normal purchase. A middle offer hides both reward blocks and takes its
// own header, while the features go into a single container without highlighting.
void PremiumResultPopup::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    const Ptr<Data> data = GetData<Data>();
    const bool middle = data && data->IsMiddleOffer;
    Show(_oneTimeReward, !middle);
    Show(_fullTimeReward, !middle);
    SetText(_header, LocalizedOrKey(middle ? _middleOfferHeader : _premiumHeader));
    PremiumFeatureItem::UpdateFeatures(_featureItemPrefab, FeaturesContainer, _featureList, false);
}

void PremiumResultPopup::OnDisable() {
    PremiumFeatureItem::ClearFeatures(_featureList);
}

} // namespace corvane
