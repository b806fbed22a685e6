/*
 * Runs the battle pass screen, from the checks before it opens to the claim of its rewards. The
 * factory decides whether the pass can open and builds the presenter for the active config; the
 * constructor makes the numbered nodes, and DoOpen subscribes to managers and view and asks for
 * the map, on which the nodes open once it has loaded. BattlePassWalk turns the score and the
 * claimed points into the state of each node, so Refresh has to run before RefreshNodes draws it.
 * A tick each second updates the remaining time and the buttons, and closes the screen when the
 * event is over.
 */
#include "game/presentation/screens/battle_pass/battle_pass_presenter.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/battle_pass_data.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"
#include "game/model/economy/items/upgrade/item_popup_interactor.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/offers/unlock_ship_data.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_result_group_config.h"
#include "game/model/economy/stores/i_store.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/presentation/kit/badges/carrier_notification_manager.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/screens/card_decks/card_decks_presenter.h"
#include "game/presentation/screens/universal_event/universal_event_shop.h"

#include <algorithm>
#include <set>

namespace corvane {

void BattlePassPresenterConfig::Describe(Fields<BattlePassPresenterConfig>& f) {
    f.With(ConfigTypeId{409});
    // The missions, shop and rules belong to the universal event and may be left empty until those screens exist.
    f.With(LinksMayBeEmpty{});
    f("Scene", &BattlePassPresenterConfig::Scene);
    f("CardDecksPresenter", &BattlePassPresenterConfig::CardDecksPresenter);
    f("MissionsPresenter", &BattlePassPresenterConfig::MissionsPresenter);
    f("ShopPresenter", &BattlePassPresenterConfig::ShopPresenter);
    f("QuestsPresenter", &BattlePassPresenterConfig::QuestsPresenter);
    f("RulesPresenter", &BattlePassPresenterConfig::RulesPresenter);
    f("BattlePassOffer", &BattlePassPresenterConfig::BattlePassOffer);
    f("BattlePassPlusOffer", &BattlePassPresenterConfig::BattlePassPlusOffer);
    f("NodeInfoPopup", &BattlePassPresenterConfig::NodeInfoPopup);
    f("OfferTags", &BattlePassPresenterConfig::OfferTags);
    f("EventEndsInText", &BattlePassPresenterConfig::EventEndsInText);
    f("RewardsAvailableText", &BattlePassPresenterConfig::RewardsAvailableText);
    f("NotificationConfig", &BattlePassPresenterConfig::NotificationConfig);
    f("RewardsNotifications", &BattlePassPresenterConfig::RewardsNotifications);
    f("AnimationExcludeWindows", &BattlePassPresenterConfig::AnimationExcludeWindows);
    f("BattlePassPlusTokens", &BattlePassPresenterConfig::BattlePassPlusTokens);
    DescribePrefab(f);
}

const Registered<BattlePassPresenterConfig> registered;

namespace {

// A list left out of the config gives an empty vector, so users of the parameters can loop over it
// without asking whether it was there. The caller names T, while L follows from the links passed
// in.
template <class T, class L>
std::vector<ConfigId<T>> IdsOf(const std::optional<std::vector<L>>& links) {
    std::vector<ConfigId<T>> ids;
    if (links)
        for (const L& link : *links)
            ids.push_back(ConfigId<T>(link.Id().Id));
    return ids;
}

// An event that can be activated but is not yet active counts as running too; a missing or
// unavailable one does not. CanOpen and OnSecond share this test, so the factory does not let in a
// state that the first tick would close.
bool Running(const Ref<IGameEventData>& event) {
    return event && event->Available() &&
           (event->Status() == GameEventStatus::Active || event->Status() == GameEventStatus::CanActivate);
}

std::vector<ConfigId<IRewardObject>> RewardIds(const std::vector<IRewardObjectLink>& links) {
    std::vector<ConfigId<IRewardObject>> ids;
    for (const IRewardObjectLink& link : links)
        ids.push_back(link.Id());
    return ids;
}

// std::clamp is undefined when its upper bound lies below the lower one, so a negative price is
// raised to 0 first. With a price of 100, a score 130 past the node's start gives 100, and one 20
// short of it gives 0.
int32_t Clamp(int32_t value, int32_t price) {
    return std::clamp(value, 0, std::max(price, 0));
}

} // namespace

Ptr<BattlePassPresenterParameters> BattlePassPresenterConfig::Parameters() const {
    const auto parameters = Make<BattlePassPresenterParameters>();
    parameters->Scene = Scene.Id();
    parameters->CardDecksPresenter = CardDecksPresenter.Id();
    parameters->MissionsPresenter = MissionsPresenter.Id();
    parameters->ShopPresenter = ShopPresenter.Id();
    parameters->QuestsPresenter = QuestsPresenter.Id();
    parameters->RulesPresenter = RulesPresenter.Id();
    parameters->BattlePassOffer = BattlePassOffer;
    parameters->BattlePassPlusOffer = BattlePassPlusOffer;
    parameters->NodeInfoPopup = NodeInfoPopup.Id();
    parameters->OfferTags = IdsOf<ClientTagConfig>(OfferTags);
    parameters->EventEndsInText = EventEndsInText;
    parameters->RewardsAvailableText = RewardsAvailableText;
    parameters->NotificationConfig = NotificationConfig.Id();
    // The namespace is spelled out because the config's own NotificationConfig member hides the
    // type of that name inside this method.
    parameters->RewardsNotifications = IdsOf<corvane::NotificationConfig>(RewardsNotifications);
    if (AnimationExcludeWindows)
        for (const SceneObjectLinkSafe& window : *AnimationExcludeWindows)
            parameters->AnimationExcludeWindows.push_back(window.Id());
    parameters->BattlePassPlusTokens = IdsOf<ItemConfig>(BattlePassPlusTokens);
    return parameters;
}

// The walk over the nodes

BattlePassNextLevel BattlePassWalk::Apply(const std::vector<Ptr<BattlePassNodePresenter>>& normal,
                                          const std::vector<Ptr<BattlePassNodePresenter>>& premium) const {
    // Places every node and, on the way, finds the level in progress: each node whose start the
    // score has reached overwrites next, so the last one reached stays. With normal prices of 100
    // and 100, a score of 150 ends as 50 of 100, and a score of exactly 100 already counts as 0 of
    // the second node's 100.
    BattlePassNextLevel next;
    // FullPrice is a total along the whole path, while both scores are counted from the node's own
    // start. A point at or below the last claimed one of its line is collected, so the two flags
    // of one node can differ.
    const auto place = [&](BattlePassNodePresenter& node, int32_t point, int32_t start) {
        node.Point = point;
        node.FullPrice = start + node.Price();
        node.CurrentScore = Clamp(Score - start, node.Price());
        node.LastScore = Clamp(LastScore - start, node.Price());
        node.SetNormalCollected(point <= NormalPoint);
        node.SetPremiumCollected(point <= PremiumPoint);
        node.HasPremium = Premium;
    };
    int32_t start = 0;
    int32_t point = 1;
    for (const Ptr<BattlePassNodePresenter>& node : normal) {
        place(*node, point, start);
        if (Score - start >= 0)
            next = {Score - start, node->Price()};
        start += node->Price();
        ++point;
    }
    const int32_t normalTotal = start;
    const auto normalCount = static_cast<int32_t>(normal.size());
    const auto premiumCount = static_cast<int32_t>(premium.size());
    int32_t cyclePrice = 0;
    for (const Ptr<BattlePassNodePresenter>& node : premium)
        cyclePrice += node->Price();
    // Division by an empty premium set counts as none.
    const int32_t over = std::max(Score - normalTotal, 0);
    // The premium nodes are used again cycle after cycle, and the cycle shown follows the claims.
    // With 2 normal and 2 premium nodes, a PremiumPoint of 3 gives (3 - 2) / 2 = 0, so the first
    // cycle stays until both its points are claimed; a PremiumPoint of 4 gives 1, and the nodes
    // then carry points 5 and 6.
    const int32_t cycles = premiumCount > 0 ? std::max(PremiumPoint - normalCount, 0) / premiumCount : 0;
    int32_t shown = normalTotal + cyclePrice * cycles;
    point = normalCount + premiumCount * cycles + 1;
    // The next level follows the score and not the claims, so it needs a start of its own. With a
    // normal total of 200, a cycle of 50 and 50 and a score of 330, over is 130 and scored starts
    // at 200 + 130 - 30 = 300. That leaves 30 of 50, even while the nodes still show an unclaimed
    // first cycle. The test on cyclePrice keeps the remainder from dividing by zero.
    int32_t scored = normalTotal + (cyclePrice > 0 ? over - over % cyclePrice : 0);
    for (const Ptr<BattlePassNodePresenter>& node : premium) {
        place(*node, point, shown);
        if (Score - scored >= 0)
            next = {Score - scored, node->Price()};
        scored += node->Price();
        shown += node->Price();
        ++point;
    }
    return next;
}

// The presenter

BattlePassPresenter::BattlePassPresenter(Managers managers, Ptr<BattlePassPresenterParameters> parameters,
                                         Ptr<BattlePassConfig> config)
    : _managers(std::move(managers)), _parameters(std::move(parameters)), _config(std::move(config)) {
    // The node constructor looks its rewards up in this set and keeps only the result, so the set
    // must be complete before the first node is made.
    std::set<uint32_t> rare;
    if (_config->RareRewards)
        for (const IRewardObjectLinkSafe& reward : *_config->RareRewards)
            rare.insert(reward.Id().Id);
    const BattlePassNodePresenter::ClickCallback click(this, [this](BattlePassNodePresenter& node) { OnClick(node); });
    // Numbers run on from the normal nodes into the premium ones: 10 normal and 5 premium points
    // get 1 to 10 and 11 to 15. DoOpen finds a node's view on the map by this number, so a change
    // in the sets moves nodes to other places on the map.
    int32_t number = 1;
    if (_config->NormalSet)
        for (const Ptr<BattlePassPoint>& point : *_config->NormalSet)
            _normalNodePresenters.push_back(
                Make<BattlePassNodePresenter>(number++, point->BattleScoresPrice, RewardIds(point->NormalRewards),
                                              RewardIds(point->PremiumRewards), rare, click));
    if (_config->PremiumSet)
        for (const Ptr<BattlePassPoint>& point : *_config->PremiumSet) {
            _premiumNodePresenters.push_back(
                Make<BattlePassNodePresenter>(number++, point->BattleScoresPrice, RewardIds(point->NormalRewards),
                                              RewardIds(point->PremiumRewards), rare, click));
            _premiumPrice += point->BattleScoresPrice;
        }
    if (_managers.DailyBonus)
        _dailyReward = _managers.DailyBonus->Generator(_config->DailyRewardGeneratorConfig.Id());
    if (_managers.GameEvents) {
        _fullGameEvent = _managers.GameEvents->GameEvent(_config->GameEvent.Id());
        _activeGameEvent = _managers.GameEvents->GameEvent(_config->ActiveGameEvent.Id());
    }
    _battlePassData = _managers.BattlePass->ActiveBattlePassData();
    Ptr<UniversalEventShopPresenterParameters> shop;
    if (_managers.Offers && PresenterConfigExtensions::TryGetParameters(_parameters->ShopPresenter, shop))
        _shopStore = _managers.Offers->Store<IStore>(shop->Shop);
}

void BattlePassPresenter::DoOpen(IBattlePassView& view) {
    // The pass's new-day badge keeps quiet until the next UTC midnight.
    if (_parameters->NotificationConfig.Id && _managers.Time)
        Settings::Instance()->SetTimeByConfig(_parameters->NotificationConfig.Id,
                                              _managers.Time->SystemTimeUTC().Date().AddDays(1));
    _tokens.push_back(_managers.Time->SecondEvent.Subscribe(this, [this] { OnSecond(); }));
    _tokens.push_back(_managers.BattlePass->ChangeEvent.Subscribe(
        this, [this](ConfigId<BattlePassConfig> pass) { OnPassChange(pass); }));
    // The callback is kept in a member because DoClose has to hand it back to have it removed.
    if (const Ptr<Condition>& premium = _config->AllowPremiumCondition) {
        _premiumCallback = Action(this, [this] { OnChanged(); });
        premium->AddChangeCallback(_premiumCallback);
    }
    if (_managers.Items)
        _tokens.push_back(_managers.Items->ItemChangeEvent.Subscribe(
            this, [this](const Ptr<ItemData>& item) { OnItemChange(item); }));
    const bool startAnimation = PresenterConfigExtensions::Open(_config->BriefingTutorialPresenter.Id(), false);
    // Runs before the map is asked for, so that the nodes have their points and scores when OnOpen
    // draws them, even if the map is there at once.
    Refresh();
    const bool hasPremium = _battlePassData && _battlePassData->Premium();
    view.LoadMap(_parameters->Scene, {this, [this, hasPremium, startAnimation](IBattlePassMapView& map) {
                                          OnMapLoaded(map);
                                          for (auto* nodes : {&_normalNodePresenters, &_premiumNodePresenters})
                                              for (const Ptr<BattlePassNodePresenter>& node : *nodes) {
                                                  node->HasPremium = hasPremium;
                                                  if (IBattlePassNodeView* nodeView = map.GetNodeView(node->Number()))
                                                      node->OnOpen(*nodeView);
                                              }
                                          map.ShowStartAnimation(startAnimation);
                                          FlyDecksScores();
                                      }});
    if (_managers.Offers) {
        _tokens.push_back(_managers.Offers->ActivateEvent.Subscribe(this, [this](auto) { RefreshOffers(); }));
        _tokens.push_back(_managers.Offers->DeactivateEvent.Subscribe(this, [this](auto) { RefreshOffers(); }));
    }
    _tokens.push_back(view.OpenMissionsEvent.Subscribe(this, [this] { OpenLinked(_parameters->MissionsPresenter); }));
    _tokens.push_back(view.OpenDecksEvent.Subscribe(this, [this] { OpenLinked(_parameters->CardDecksPresenter); }));
    _tokens.push_back(view.OpenShopEvent.Subscribe(this, [this] { OpenLinked(_parameters->ShopPresenter); }));
    _tokens.push_back(view.OpenQuestsEvent.Subscribe(this, [this] { OpenLinked(_parameters->QuestsPresenter); }));
    _tokens.push_back(view.OpenRulesEvent.Subscribe(this, [this] { OpenLinked(_parameters->RulesPresenter); }));
    _tokens.push_back(view.DailyRewardClickEvent.Subscribe(this, [this] { OnDailyRewardClick(); }));
    if (_fullGameEvent)
        _tokens.push_back(_fullGameEvent->ChangeEvent.Subscribe(this, [this](IGameEventData&) {
            RefreshOffers();
            RefreshPremium();
        }));
    if (_dailyReward)
        _tokens.push_back(
            _dailyReward->ChangeEvent.Subscribe(this, [this](IDailyRewardGeneratorData&) { UpdateDailyReward(); }));
    // The subscriptions above report only changes, so the first state is filled in by hand.
    // OnSecond may already close the screen here if the event has ended.
    RefreshOffers();
    OnSecond();
    UpdateDailyReward();
}

void BattlePassPresenter::DoClose(IBattlePassView&) {
    for (Token& token : std::exchange(_tokens, {}))
        token.Dispose();
    if (const Ptr<Condition>& premium = _config->AllowPremiumCondition; premium && _premiumCallback)
        premium->RemoveChangeCallback(_premiumCallback);
    _premiumCallback = {};
    for (auto* nodes : {&_normalNodePresenters, &_premiumNodePresenters})
        for (const Ptr<BattlePassNodePresenter>& node : *nodes)
            node->OnClose();
    // The offers' timer and the map's subscriptions are kept apart from _tokens: RefreshOffers
    // replaces the timer on its own, and the map's tokens are added only once it has loaded.
    _updateOffersToken.Dispose();
    for (Token& token : std::exchange(_mapTokens, {}))
        token.Dispose();
    _mapView = nullptr;
}

void BattlePassPresenter::OnMapLoaded(IBattlePassMapView& map) {
    _mapView = &map;
    map.SetAnimationExcludeWindows(_parameters->AnimationExcludeWindows);
    RefreshPremium();
    _mapTokens.push_back(
        map.BattlePassOfferClickEvent.Subscribe(this, [this](bool exclusive) { OnMapOfferClick(exclusive); }));
    _mapTokens.push_back(map.ShipClickEvent.Subscribe(this, [this] { OnShipClick(false); }));
    _mapTokens.push_back(map.SkinClickEvent.Subscribe(this, [this] { OnShipClick(true); }));
    _mapTokens.push_back(map.DroneClickEvent.Subscribe(this, [this] { OnDroneClick(); }));
}

std::string BattlePassPresenter::CurrencyId() const {
    return LocalizedOrKey(_config->BattleScoresID);
}

// Works out the nodes' numbers but draws none of them. RefreshNodes does that afterwards, or each
// node's own OnOpen the first time.
void BattlePassPresenter::Refresh() {
    if (!_battlePassData)
        return;
    BattlePassData& data = *_battlePassData;
    // The walk is filled before UpdateLastScore runs, so the nodes still get the score last shown
    // and can be drawn as filling up from there.
    const BattlePassWalk walk{data.Score(), data.LastScore(), data.NormalPoint(), data.PremiumPoint(), data.Premium()};
    // The next refresh animates only what is new from here.
    data.UpdateLastScore();
    const BattlePassNextLevel next = walk.Apply(_normalNodePresenters, _premiumNodePresenters);
    if (IBattlePassView* view = View())
        view->SetNextLevelScores(next.Scores, next.MaxScores, CurrencyId());
}

void BattlePassPresenter::RefreshNodes() {
    for (auto* nodes : {&_normalNodePresenters, &_premiumNodePresenters})
        for (const Ptr<BattlePassNodePresenter>& node : *nodes)
            node->Refresh();
    if (IBattlePassView* view = View())
        view->Animate();
}

void BattlePassPresenter::OnPassChange(ConfigId<BattlePassConfig> pass) {
    if (pass.Id != _config->ConfigId())
        return;
    Refresh();
    RefreshNodes();
}

// Refresh puts the premium state and the claimed points into the nodes, and RefreshNodes draws
// what it finds there, so it has to come after.
void BattlePassPresenter::OnChanged() {
    Refresh();
    RefreshPremium();
    RefreshNodes();
}

void BattlePassPresenter::OnItemChange(const Ptr<ItemData>& item) {
    if (!item || !item->Config)
        return;
    const uint32_t changed = item->Config->ConfigId();
    // Of all items only the plus tokens bear on the map's look; how many are held is counted
    // afresh in RefreshPremium.
    if (std::ranges::any_of(_parameters->BattlePassPlusTokens,
                            [&](ConfigId<ItemConfig> token) { return token.Id == changed; }))
        RefreshPremium();
}

void BattlePassPresenter::RefreshPremium() {
    if (!_mapView || !_battlePassData)
        return;
    const bool value = _battlePassData->Premium();
    const bool plus =
        _managers.Items && std::ranges::any_of(_parameters->BattlePassPlusTokens, [&](ConfigId<ItemConfig> token) {
            return _managers.Items->Count(token) > 0;
        });
    // The last argument tells the map whether the premium state differs from the one last shown,
    // so it is compared before UpdateLastPremium is called. As the method returns early without a
    // map, a change that comes during loading is still seen as one when OnMapLoaded calls it.
    _mapView->SetPremium(value, plus, value != _battlePassData->LastPremium());
    _battlePassData->UpdateLastPremium();
}

// A node's tap: the popup of a node not yet reached, the claim of a reached one, or the pass's offer.
void BattlePassPresenter::OnClick(BattlePassNodePresenter& node) {
    if (!_battlePassData)
        return;
    const int32_t score = _battlePassData->Score();
    // FullPrice is a total, so it is set against the whole score: at a score of 120, a node
    // complete at 200 opens the popup with 120 and 200, while one complete at 100 goes on to the
    // claim below.
    if (score < node.FullPrice) {
        _managers.Views->OpenPopup<IBattlePassNodeInfoView>(
            _parameters->NodeInfoPopup,
            Make<BattlePassNodeInfoPressenter>(node.Number(), score, node.FullPrice, CurrencyId()), false);
        return;
    }
    const bool premium = _battlePassData->Premium();
    // Only points up to the count of normal nodes are tested against NormalPoint. With 10 normal
    // nodes and a NormalPoint of 4, a reached point 5 can be claimed with or without premium, but
    // a point 11 only with premium and a PremiumPoint below 11.
    const bool claimable = (node.Point <= static_cast<int32_t>(_normalNodePresenters.size()) &&
                            _battlePassData->NormalPoint() < node.Point) ||
                           (premium && _battlePassData->PremiumPoint() < node.Point);
    // A reached node with nothing to claim leads to the pass's offer for a player without premium;
    // with premium the tap does nothing.
    if (claimable) {
        _claimWaiting = true;
        ISystemWindows::Current->ShowSingleLoad(ClaimWait, Action(this, [this] { _claimWaiting = false; }));
        // The request names the pass and not the tapped node, so a tap on one claimable node does
        // not limit the claim to it.
        _managers.BattlePass->RequestRewards(
            ConfigId<BattlePassConfig>(_config->ConfigId()),
            {this, [this](const RewardResultBase::List& results) { OnRewards(results); }});
    } else if (!premium) {
        ShowOffer(_parameters->BattlePassOffer);
    }
}

// Splits the results in two: each ship is added to the container on its own and ahead of the rest,
// which go as one list, last result first, into a single level rewards item.
void BattlePassPresenter::OnRewards(const RewardResultBase::List& results) {
    // An answer that comes after the wait has run out leaves the loading window alone: by then it may be another's.
    if (std::exchange(_claimWaiting, false))
        ISystemWindows::Current->HideSingleLoad();
    if (results.empty())
        return;
    RewardResultBase::List ships;
    RewardResultBase::List others;
    for (const Ptr<RewardResultBase>& result : results) {
        const Ptr<RewardResultItem> item = result.As<RewardResultItem>();
        if (item && item->Item.Load().As<ShipConfig>())
            ships.push_back(result);
        else
            others.push_back(result);
    }
    std::ranges::reverse(others);
    CommonRewardsContainer container;
    for (const Ptr<RewardResultBase>& ship : ships)
        ship.As<RewardResultItem>()->AddTo(container, EliteType{}, true);
    const auto levels = Make<LevelRewardsPopupItemData>();
    levels->LevelRewards = others;
    if (const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance())
        container.Add(prefabs->LevelRewardsItem.Id(), levels);
    container.ShowRewards();
    if (IBattlePassView* view = View())
        view->Animate();
}

void BattlePassPresenter::OnSecond() {
    IBattlePassView* view = View();
    if (!view)
        return;
    // The shop's button stands while the store that the shop's parameters name is active and the pass's shop rule
    // runs: the shop would not open otherwise.
    const Ref<IRuleData> rule = _managers.Rules ? _managers.Rules->Rule(_config->ShopRuleConfig.Id()) : nullptr;
    view->SetShopAvailable(_shopStore && _shopStore->IsActive() && rule && rule->State() == RuleState::Active);
    // Three cases follow. While both events run, the time left is that of the active one. When the
    // active one has stopped but is still available, the text changes to the one about rewards and
    // counts down to the end of the full event. Otherwise the screen closes.
    const DateTime now = _managers.Time->SystemTimeUTC();
    if (!Running(_fullGameEvent)) {
        CloseEnded(*view);
        return;
    }
    const bool active = Running(_activeGameEvent);
    // A missions button without its screen would lead nowhere.
    view->SetMissionsAvailable(active && _parameters->MissionsPresenter.Id);
    view->SetQuestsAvailable(active);
    if (active)
        view->SetRemaining(_parameters->EventEndsInText, _activeGameEvent->EndTime() - now);
    else if (_activeGameEvent && _activeGameEvent->Available())
        view->SetRemaining(_parameters->RewardsAvailableText, _fullGameEvent->EndTime() - now);
    else
        CloseEnded(*view);
}

// The pass is over: the screen goes, and the player is told why, once.
void BattlePassPresenter::CloseEnded(IBattlePassView& view) {
    // OnSecond can come here every second for as long as the view stands, so the flag lets only
    // the first call through.
    if (std::exchange(_ended, true))
        return;
    ISystemWindows::Current->ShowWarningKey(EndedKey, false);
    view.ActionClose();
}

void BattlePassPresenter::RefreshOffers() {
    IBattlePassView* view = View();
    if (!view)
        return;
    std::vector<Ptr<IOfferStoreData>> offers;
    if (_managers.Offers)
        for (const Ptr<IOfferStoreData>& offer : _managers.Offers->GetUIOffers(_parameters->OfferTags, true))
            if (const OfferStoreUIInfo* info = offer ? offer->GetUiInfo() : nullptr;
                info && info->LobbyUILeftPrefab.Id().Valid())
                offers.push_back(offer);
    // Sorted by rising priority, with 0 for an offer without a config. The sort is stable, so
    // priorities 5, 2 and 2 become 2, 2 and 5, with the two equal ones in the order the manager
    // gave.
    std::ranges::stable_sort(
        offers, {}, [](const Ptr<IOfferStoreData>& offer) { return offer->Config() ? offer->Config()->Priority : 0; });
    view->SetOffers(offers);
    const Ptr<CardDecksPresenterConfig> decks =
        PresenterConfigExtensions::Load(_parameters->CardDecksPresenter).As<CardDecksPresenterConfig>();
    // The event behind the card offer is named by the decks screen's config, so the offer is off
    // when that config can't be loaded or is of another kind.
    const Ref<IGameEventData> lacking =
        decks && _managers.GameEvents ? _managers.GameEvents->GameEvent(decks->LackingCardGameEvent.Id()) : nullptr;
    view->SetCardOfferAvailable(
        lacking && (lacking->Status() == GameEventStatus::Active || lacking->Status() == GameEventStatus::CanActivate));
    // The old timer goes before the early return as well: left in place, it would still fire after
    // the list has become empty, or run beside the new one.
    _updateOffersToken.Dispose();
    if (offers.empty())
        return;
    // One timer for the soonest expiry is enough, since its refresh sets the next one: with offers
    // that end at 12:00 and 15:00 it is set for 12:00, and the refresh then sets one for 15:00 if
    // only that offer is left.
    DateTime earliest = offers.front()->ExpireTime();
    for (const Ptr<IOfferStoreData>& offer : offers)
        earliest = std::min(earliest, offer->ExpireTime());
    _updateOffersToken = _managers.Time->AddTimer(earliest, Action(this, [this] { RefreshOffers(); }));
}

// Sums the pass scores over the simple rewards of each current reward: score rewards of 20 and 30
// beside one of another kind give 50. A null reward stands for an empty list, and without a daily
// generator the result is 0.
int32_t BattlePassPresenter::DailyScores() const {
    int32_t scores = 0;
    if (_dailyReward)
        for (const Ptr<IRewardObject>& reward : _dailyReward->GetCurrentRewards())
            for (const Ptr<IRewardObject>& simple :
                 reward ? reward->GetSimpleRewards() : std::vector<Ptr<IRewardObject>>{})
                if (const Ptr<RewardBattlePassScores> points = simple.As<RewardBattlePassScores>())
                    scores += points->Scores;
    return scores;
}

void BattlePassPresenter::UpdateDailyReward() {
    IBattlePassView* view = View();
    if (!view)
        return;
    const int32_t scores = DailyScores();
    view->SetDailyQuestScores(scores, CurrencyId());
    bool visible = false;
    if (_dailyReward) {
        const Ptr<Condition>& condition = _dailyReward->Config()->Condition;
        // Being active or meeting the condition is not enough: there must be rewards, and they
        // must hold pass scores, so a daily reward made up of other things stays hidden.
        visible =
            (_dailyReward->Active() || (condition && condition->Check())) && _dailyReward->HasRewards() && scores > 0;
    }
    view->SetDailyQuestVisible(visible);
}

void BattlePassPresenter::OnDailyRewardClick() {
    if (!_dailyReward)
        return;
    const Ptr<Condition>& condition = _dailyReward->Config()->Condition;
    // An unmet condition turns the tap into the offer of the plus pass; a reward with no condition
    // at all goes straight to the request.
    if (condition && !condition->Check()) {
        ShowOffer(_parameters->BattlePassPlusOffer);
        return;
    }
    _dailyReward->RequestRewards({this, [this](bool ok, const RewardResultBase::List& results) {
                                      // The view is asked for again because the answer may come
                                      // after the screen has closed; nothing is drawn then.
                                      IBattlePassView* view = View();
                                      if (!ok || !view)
                                          return;
                                      UpdateDailyReward();
                                      if (const Ref<FlyIconManager> fly = AppController::FlyIcon())
                                          for (const Ptr<RewardResultBase>& result : results)
                                              fly->FlyReward(result, view->FlyBattleScoresStart());
                                  }});
}

void BattlePassPresenter::FlyDecksScores() {
    if (!_battlePassData || _battlePassData->DecksScore < 1)
        return;
    if (IBattlePassView* view = View())
        if (const Ref<FlyIconManager> fly = AppController::FlyIcon())
            fly->FlyBattlePassScores(_config, _battlePassData->DecksScore, view->FlyDecksBattleScoresStart(), {});
    // Cleared even when there was no view or icon manager to fly them, so the same scores do not
    // fly at the next opening.
    _battlePassData->DecksScore = 0;
}

// Looks for an offer with the link's config id that is also available. A link with id 0 names no
// offer and is turned away before the search.
bool BattlePassPresenter::OfferAvailable(const MultiOfferStoreConfigLinkSafe& offer) const {
    if (!_managers.Offers || !offer.Id().Id)
        return false;
    return std::ranges::any_of(_managers.Offers->Offers(), [&](const Ptr<IOfferStoreData>& data) {
        return data && data->Config() && data->Config()->ConfigId() == offer.Id().Id && data->Available();
    });
}

void BattlePassPresenter::ShowOffer(const MultiOfferStoreConfigLinkSafe& offer) const {
    const Ptr<MultiOfferStoreConfig> config = offer.Load();
    if (!config || !config->UIInfo)
        return;
    PresenterConfigExtensions::Open(config->UIInfo->GetActualUiInfo().Presenter.Id(), false);
}

void BattlePassPresenter::OnMapOfferClick(bool exclusive) {
    const bool pass = OfferAvailable(_parameters->BattlePassOffer);
    const bool plus = OfferAvailable(_parameters->BattlePassPlusOffer);
    // An exclusive tap needs both offers: it opens the pass's one when both are available, and
    // otherwise does nothing, without a warning. A plain tap tries the pass, then the plus, and
    // warns only when neither is on sale.
    if (exclusive) {
        if (pass && plus)
            ShowOffer(_parameters->BattlePassOffer);
    } else if (pass) {
        ShowOffer(_parameters->BattlePassOffer);
    } else if (plus) {
        ShowOffer(_parameters->BattlePassPlusOffer);
    } else if (ISystemWindows::Current) {
        ISystemWindows::Current->ShowWarningKey(NotOnSaleKey, false);
    }
}

void BattlePassPresenter::OnShipClick(bool skin) {
    const ConfigId<ShipConfig> ship = _config->MainShip.Id();
    const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance();
    if (!ship.Id || !prefabs || !_managers.Windows || !_managers.Ships)
        return;
    const auto data = Make<UnlockShipPopupData>();
    data->ShipConfig = ship;
    // For the skin the briefing depends on ownership alone. For the ship it also takes too few
    // craft items, so a player who has enough of them gets no briefing even before owning the
    // ship. The ship's id serves as the item id in that check.
    data->Briefing = skin ? !_managers.Ships->HasSkin(ship)
                          : !_managers.Ships->OwnedShip(ship, true) &&
                                !EvolveUtils::IsCraftItemsEnough(ConfigId<ItemConfig>(ship.Id));
    data->ForceAce = true;
    data->ForceAceValue = skin;
    _managers.Windows->OpenWindow(prefabs->UnlockShip.Id(), data, false, false);
}

void BattlePassPresenter::OnDroneClick() {
    if (const Ptr<ItemConfig> drone = _config->MainDrone.Load())
        if (const Ref<ItemPopupInteractor> popups = AppContainerHolder::Get<ItemPopupInteractor>())
            popups->OpenPopup(drone.Get());
}

void BattlePassPresenter::OpenLinked(ConfigId<AbstractPresenterConfig> presenter) const {
    PresenterConfigExtensions::Open(presenter, true);
}

// The factory

void BattlePassPresenterFactory::Declare(Dependencies& needs) {
    // Open hands this set to the presenter by value, so each presenter works with its own copy of
    // the references.
    needs.Inject(_managers.BattlePass, "_battlePassManager");
    needs.Inject(_managers.GameEvents, "_gameEventManager");
    needs.Inject(_managers.Rules, "_ruleManager");
    needs.Inject(_managers.Views, "_viewManager");
    needs.Inject(_managers.Windows, "_windowManager");
    needs.Inject(_managers.Offers, "_offerManager");
    needs.Inject(_managers.Ships, "_shipManager");
    needs.Inject(_managers.Time, "_timeManager");
    needs.Inject(_managers.DailyBonus, "_dailyBonusManager");
    needs.Inject(_managers.Items, "_itemManager");
}

bool BattlePassPresenterFactory::CanOpen(PrefabId prefab, const Ptr<BattlePassPresenterParameters>& parameters) {
    if (!prefab.Valid() || !_managers.BattlePass)
        return false;
    const Ptr<BattlePassConfig> config = _managers.BattlePass->ActiveBattlePassConfig().Load();
    if (!config)
        return false;
    const Ref<IGameEventData> full = _managers.GameEvents->GameEvent(config->GameEvent.Id());
    const Ref<IGameEventData> active = _managers.GameEvents->GameEvent(config->ActiveGameEvent.Id());
    // The full event has to be running, while for the active one it is enough here to be
    // available; the tests below decide what that is worth once it no longer runs.
    if (!full || !active || !Running(full) || !active->Available())
        return false;
    if (active->Status() == GameEventStatus::Active || active->Status() == GameEventStatus::CanActivate)
        return true;
    // With the active event not running, the screen needs another reason to open, and a lit badge
    // for rewards is the first one tried.
    if (parameters && !parameters->RewardsNotifications.empty())
        if (const Ref<CarrierNotificationManager> badges =
                AppContainerHolder::GetOptional<CarrierNotificationManager>();
            badges && badges->GetStatus(parameters->RewardsNotifications))
            return true;
    // A pass without a shop rule may open here, unlike in OnSecond, where a missing rule keeps the
    // shop button off. So the last refusal is left for a rule that exists but is not active.
    const Ref<IRuleData> rule = _managers.Rules->Rule(config->ShopRuleConfig.Id());
    return !rule || rule->State() == RuleState::Active;
}

// Does not repeat the event tests of CanOpen; if the pass has ended, the OnSecond call in DoOpen
// closes the screen. Null parameters are replaced by default ones, because the presenter's
// constructor already reads through the pointer.
bool BattlePassPresenterFactory::Open(PrefabId prefab, const Ptr<BattlePassPresenterParameters>& parameters,
                                      bool pushCurrentToStack) {
    const Ptr<BattlePassConfig> config =
        _managers.BattlePass ? _managers.BattlePass->ActiveBattlePassConfig().Load() : nullptr;
    if (!config)
        return false;
    const auto presenter =
        Make<BattlePassPresenter>(_managers, parameters ? parameters : Make<BattlePassPresenterParameters>(), config);
    return _managers.Views->OpenScreen<IBattlePassView>(prefab, Ptr<IWindowPresenter<IBattlePassView>>(presenter),
                                                        pushCurrentToStack);
}

} // namespace corvane
