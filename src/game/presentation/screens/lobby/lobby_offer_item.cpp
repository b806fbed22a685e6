/*
 * Fills an offer tile from its store data and keeps its countdown running. SetData stores the
 * offer, draws the discount and icon, and then hands the time to the rule timer or to
 * UpdateExpireTime, which subscribes OnTimeTick to the time manager. That subscription is the
 * state to watch: StopTick ends it on disable, reset and destroy, and OnEnable takes it up again
 * from the stored offer. A press reads the same stored offer.
 */
#include "game/presentation/screens/lobby/lobby_offer_item.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_logging.h"
#include "game/model/economy/offers/offer_popup_data.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/presentation/kit/utility/stub_item.h"
#include "game/presentation/kit/widgets/rules/rule_elements.h"

namespace corvane {

void LobbyOfferItem::Describe(Fields<LobbyOfferItem>& f) {
    f("TimerLabel", &LobbyOfferItem::TimerLabel);
    f("RuleTimer", &LobbyOfferItem::_ruleTimer);
    f("PlaneIcon", &LobbyOfferItem::PlaneIcon);
    f("DiscountGroup", &LobbyOfferItem::DiscountGroup);
    f("DiscountText", &LobbyOfferItem::DiscountText);
    f.Method("OnClick", &LobbyOfferItem::OnClick);
}

const Registered<LobbyOfferItem> registered;

// A timer linked in the scene wins; otherwise one on the same object is used, if there is one.
void LobbyOfferItem::OnCreate() {
    if (!_ruleTimer)
        _ruleTimer = Node().GetComponent<UiRuleTimer>();
}

void LobbyOfferItem::SetData(const Ptr<IOfferStoreData>& offer) {
    Node().SetActive(offer != nullptr);
    // Tiles are reused, so the rule of the previous offer is cleared before anything else can
    // return early.
    if (_ruleTimer)
        _ruleTimer->SetRuleConfig({});
    if (!offer)
        return;
    // Stored before the availability check, so Offer gives the new offer even while the tile is
    // hidden.
    _offerData = offer;
    if (!offer->Available()) {
        Node().SetActive(false);
        return;
    }
    const OfferStoreUIInfo* ui = offer->GetUiInfo();
    if (!ui)
        return;

    const Ptr<OfferStoreConfig> config = offer->Config();
    const bool ships = config.As<ShipOfferStoreConfig>() != nullptr;
    const bool multi = config.As<MultiOfferStoreConfig>() != nullptr;
    if (ships && DiscountGroup) {
        // Stays 0 if any step from item to reward to ship to config is missing, and ShowDiscount
        // then hides the group.
        int32_t discount = 0;
        const Ptr<OfferStoreItem> item = offer->Item();
        const Ptr<IRewardObject> reward =
            item && item->ShopItemConfig ? item->ShopItemConfig->Reward.Load() : Ptr<IRewardObject>();
        if (const Ptr<ShipData> ship = StubItem::GetObjectFromReward(reward).As<ShipData>(); ship && ship->Config)
            discount = ShipUtility::GetOfferDiscount(*ship->Config);
        ShowDiscount(discount);
    } else if (multi && DiscountGroup) {
        // DiscountValue counts the other way round here: 70 is shown as 30%, and 100 gives 0 and
        // hides the group.
        ShowDiscount(100 - ui->DiscountValue);
    }
    if ((ships || multi) && PlaneIcon && ui->UIIcon)
        PlaneIcon->SetSprite(ui->UIIcon.Config());

    // A rule drives the timer only on a tile without its own label; with a label the offer's
    // expiry is counted down instead.
    if (ui->CustomTimerRule && _ruleTimer && !TimerLabel)
        _ruleTimer->SetRuleConfig(ui->CustomTimerRule);
    else
        UpdateExpireTime();
}

// Uses DiscountGroup unchecked, so callers must test it first, as SetData does.
void LobbyOfferItem::ShowDiscount(int32_t discount) {
    DiscountGroup->SetActive(discount > 0);
    if (discount > 0 && DiscountText)
        DiscountText->SetText(Args("{0}%", discount));
}

void LobbyOfferItem::ResetData() {
    StopTick();
}

void LobbyOfferItem::UpdateExpireTime() {
    if (!TimerLabel)
        return;
    TimerLabel->SetText("");
    // Comes before the subscription below, since SetData and OnEnable can both lead here and a
    // second handler would otherwise be added.
    StopTick();
    const Ref<ITimeManager> time = AppController::Time();
    if (!_offerData || !time)
        return;
    const DateTime expire = _offerData->ExpireTime();
    // An offer that expires at MaxValue has no end, and one already past has nothing to count;
    // both leave the label empty.
    if (expire < DateTime::MaxValue && expire > time->SystemTimeUTC()) {
        time->TickEvent.Add(this, &LobbyOfferItem::OnTimeTick);
        // Writes the time at once instead of leaving the label blank until the next tick.
        OnTimeTick();
    }
}

void LobbyOfferItem::OnTimeTick() {
    const Ref<ITimeManager> time = AppController::Time();
    if (!TimerLabel || !_offerData || !time)
        return;
    const TimeSpan remaining = _offerData->ExpireTime() - time->SystemTimeUTC();
    // Exactly zero is still written; below zero the last text stays.
    if (remaining >= TimeSpan::Zero)
        TimerLabel->SetText(CommonUtility::FormatTimeSpan(remaining, 2, true, " "));
}

void LobbyOfferItem::StopTick() {
    if (const Ref<ITimeManager> time = AppController::Time())
        time->TickEvent.Remove(this, &LobbyOfferItem::OnTimeTick);
}

void LobbyOfferItem::OnEnable() {
    if (_offerData)
        UpdateExpireTime();
}

void LobbyOfferItem::OnDisable() {
    StopTick();
}

void LobbyOfferItem::OnDestroy() {
    StopTick();
}

void LobbyOfferItem::ReturnAll(std::vector<Ref<LobbyOfferItem>>& items) {
    // The list is emptied before the loop, so code that runs during the returns finds no tile in
    // it.
    for (const Ref<LobbyOfferItem>& item : std::exchange(items, {})) {
        if (!item)
            continue;
        item->ResetData();
        if (const Ref<PoolMarker> marker = item->Node().GetComponent<PoolMarker>())
            marker->Despawn();
        else
            item->Node().Destroy();
    }
}

void LobbyOfferItem::OnClick() {
    if (!_offerData)
        return;
    const OfferStoreUIInfo* ui = _offerData->GetUiInfo();
    if (!ui)
        return;
    // The offer's presenter takes precedence, and on this path nothing is logged here.
    if (const Ptr<AbstractPresenterConfig> presenter = ui->Presenter.Load()) {
        presenter->Open(true);
        return;
    }
    const Ref<IWindowManager> windows = AppController::Window();
    if (!windows || !ui->UIPrefab ||
        !windows->OpenWindow(ui->UIPrefab.Id(), Make<OfferPopupData>(_offerData), false, false))
        return;
    // Reached only when the window really opened, so a refused opening is not logged.
    LogOfferWindowOpened(*_offerData);
}

} // namespace corvane
