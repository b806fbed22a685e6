/*
 * Runs the dice board's screen, from the config that names its parts, through the factory that
 * decides whether it may open, to the presenter that drives the view. The view's signals, the
 * managers' events and a tick each second lead into refresh methods, which send the view counts,
 * offers and remaining time. A roll goes from OnRollDice to the server, then through OnRollAnswer,
 * the pawn's walk and OnPawnStopped to OnRollFinished. The map arrives separately through
 * OnMapLoaded, so the roll path has to work with or without it. What DoOpen subscribes, DoClose
 * must undo.
 */
#include "game/presentation/screens/dice_board/game_board_presenter.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/chests/carousel_rewards_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/rewards/carousel_reward_presenter.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/game_board/game_board_config.h"
#include "game/model/mechanics/game_board/i_game_board_manager.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/screens/dice_board/box_reward_popup.h"
#include "game/presentation/screens/dice_board/boxes_presenter.h"
#include "game/presentation/screens/dice_board/game_board_node.h"
#include "game/presentation/screens/dice_board/game_board_sub_scene.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/system/load_window.h"

#include <algorithm>
#include <set>
#include <utility>

namespace corvane {

namespace {

// How long a roll waits for the server's answer behind the loading window: one that never comes leaves the board
// usable again.
constexpr float RollWait = 30; // Seconds.

// An event that can still be activated counts as rolling too. CanOpen and OnSecond share this
// test, so a board that was allowed to open is not closed by its first tick for that same status.
bool Rolling(GameEventStatus status) {
    return status == GameEventStatus::Active || status == GameEventStatus::CanActivate;
}

// An absent list and an empty one both give an empty result, so the parameters need no optional.
// Order and duplicates are kept.
template <class T>
std::vector<ConfigId<T>> IdsOf(const std::optional<std::vector<ConfigLinkSafe<T>>>& links) {
    std::vector<ConfigId<T>> ids;
    if (links)
        for (const ConfigLinkSafe<T>& link : *links)
            ids.push_back(link.Id());
    return ids;
}

} // namespace

// A new field has to be listed here and also copied in Parameters(): the presenter is given the
// parameters and never sees this config.
void DedurazudGameBoardPresenterConfig::Describe(Fields<DedurazudGameBoardPresenterConfig>& f) {
    f.With(ConfigTypeId{406});
    // The tutorials may stay empty for good, and the rules, boxes, quests and pass screens come on their own.
    f.With(LinksMayBeEmpty{});
    f("Scene", &DedurazudGameBoardPresenterConfig::Scene);
    f("GameBoard", &DedurazudGameBoardPresenterConfig::GameBoard);
    f("CraftAvailablePresenter", &DedurazudGameBoardPresenterConfig::CraftAvailablePresenter);
    f("RulesPresenter", &DedurazudGameBoardPresenterConfig::RulesPresenter);
    f("BoxesPresenter", &DedurazudGameBoardPresenterConfig::BoxesPresenter);
    f("QuestsPresenter", &DedurazudGameBoardPresenterConfig::QuestsPresenter);
    f("StartTutorialPresenter", &DedurazudGameBoardPresenterConfig::StartTutorialPresenter);
    f("DiceTutorialPresenter", &DedurazudGameBoardPresenterConfig::DiceTutorialPresenter);
    f("BoxContainerRewardPopup", &DedurazudGameBoardPresenterConfig::BoxContainerRewardPopup);
    f("MiniBoxRewardPopup", &DedurazudGameBoardPresenterConfig::MiniBoxRewardPopup);
    // The only required field: CanOpen refuses a board that has no condition.
    f("AvailableCondition", &DedurazudGameBoardPresenterConfig::AvailableCondition).Required();
    f("GameEventPresenter", &DedurazudGameBoardPresenterConfig::GameEventPresenter);
    f("NotAvailablePresenter", &DedurazudGameBoardPresenterConfig::NotAvailablePresenter);
    f("BattlePassPresenter", &DedurazudGameBoardPresenterConfig::BattlePassPresenter);
    f("FreeBoxItem", &DedurazudGameBoardPresenterConfig::FreeBoxItem);
    f("BonusBoxItem", &DedurazudGameBoardPresenterConfig::BonusBoxItem);
    f("ActiveGameEvent", &DedurazudGameBoardPresenterConfig::ActiveGameEvent);
    f("FullGameEvent", &DedurazudGameBoardPresenterConfig::FullGameEvent);
    f("OfferTags", &DedurazudGameBoardPresenterConfig::OfferTags);
    f("RareRewards", &DedurazudGameBoardPresenterConfig::RareRewards);
    DescribePrefab(f);
}

// Constructed during static initialization; nothing here uses it by name.
const Registered<DedurazudGameBoardPresenterConfig> registeredConfig;

// Builds a new object on each call, turning the config's links into plain ids. Whoever uses an id
// loads it later and has to cope with one that is not set.
Ptr<DedurazudGameBoardPresenterParameters> DedurazudGameBoardPresenterConfig::Parameters() const {
    const auto parameters = Make<DedurazudGameBoardPresenterParameters>();
    parameters->Scene = Scene.Id();
    parameters->GameBoard = GameBoard.Id();
    parameters->CraftAvailablePresenter = CraftAvailablePresenter.Id();
    parameters->RulesPresenter = RulesPresenter.Id();
    parameters->BoxesPresenter = BoxesPresenter.Id();
    parameters->QuestsPresenter = QuestsPresenter.Id();
    parameters->StartTutorialPresenter = StartTutorialPresenter.Id();
    parameters->DiceTutorialPresenter = DiceTutorialPresenter.Id();
    parameters->BoxContainerRewardPopup = BoxContainerRewardPopup.Id();
    parameters->MiniBoxRewardPopup = MiniBoxRewardPopup.Id();
    // The condition is handed over as the same shared object, not as an id, so CanOpen checks the
    // very instance that the config holds.
    parameters->AvailableCondition = AvailableCondition;
    parameters->GameEventPresenter = GameEventPresenter.Id();
    parameters->NotAvailablePresenter = NotAvailablePresenter.Id();
    parameters->BattlePassPresenter = BattlePassPresenter.Id();
    parameters->FreeBoxItem = FreeBoxItem.Id();
    parameters->BonusBoxItem = BonusBoxItem.Id();
    parameters->ActiveGameEvent = ActiveGameEvent.Id();
    parameters->FullGameEvent = FullGameEvent.Id();
    parameters->OfferTags = IdsOf(OfferTags);
    parameters->RareRewards = IdsOf(RareRewards);
    return parameters;
}

// The factory

void DedurazudGameBoardPresenterFactory::Declare(Dependencies& needs) {
    // Every member of Services is filled here and then copied into each presenter that Open makes,
    // so a new member needs a line here as well. The view manager stays with the factory.
    needs.Inject(_services.GameBoards, "_gameBoardManager");
    needs.Inject(_services.Amulets, "_amuletManager");
    needs.Inject(_services.GameEvents, "_gameEventManager");
    needs.Inject(_services.Offers, "_offerManager");
    needs.Inject(_services.Currencies, "_currencyManager");
    needs.Inject(_services.Time, "_timeManager");
    needs.Inject(_services.Windows, "_windowManager");
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_services.Platforms, "_platformManager");
    needs.Inject(_services.Items, "_itemManager");
}

// The order matters: the parameters are tested for null before anything reads them, and the event
// is asked for only once the board's config and the condition have passed.
bool DedurazudGameBoardPresenterFactory::CanOpen(PrefabId prefab,
                                                 const Ptr<DedurazudGameBoardPresenterParameters>& parameters) {
    if (!prefab.Valid() || !parameters || !parameters->GameBoard.Load())
        return false;
    // A missing condition means closed, not open to everyone.
    if (!parameters->AvailableCondition || !parameters->AvailableCondition->Check())
        return false;
    const Ref<IGameEventData> event = _services.GameEvents->GameEvent(parameters->ActiveGameEvent);
    return event && event->Available() && Rolling(event->Status());
}

bool DedurazudGameBoardPresenterFactory::Open(PrefabId prefab,
                                              const Ptr<DedurazudGameBoardPresenterParameters>& parameters,
                                              bool pushCurrentToStack) {
    // Checked again because the condition or the event may have changed since a caller last asked.
    // It also guarantees non-null parameters to the presenter, whose constructor reads them
    // without a test.
    if (!CanOpen(prefab, parameters))
        return false;
    return _viewManager->OpenScreen(
        prefab,
        Ptr<IWindowPresenter<IDedurazudGameBoardView>>(Make<DedurazudGameBoardPresenter>(_services, parameters)),
        pushCurrentToStack);
}

// The presenter

DedurazudGameBoardPresenter::DedurazudGameBoardPresenter(Services services,
                                                         Ptr<DedurazudGameBoardPresenterParameters> parameters)
    : _services(std::move(services)), _parameters(std::move(parameters)) {
    // Looked up once and kept for the presenter's life; later ticks read the status and end time
    // from this same object. It may be null, which OnSecond allows for.
    _activeGameEvent = _services.GameEvents->GameEvent(_parameters->ActiveGameEvent);
    const std::set<uint32_t> rare = [&] {
        std::set<uint32_t> ids;
        for (const ConfigId<IRewardObject> id : _parameters->RareRewards)
            ids.insert(id.Id);
        return ids;
    }();
    const Ptr<GameBoardConfig> board = _parameters->GameBoard.Load();
    // Without a board there are no nodes and no prices, so OnRollDice turns down every index.
    if (!board)
        return;
    for (const Ptr<GameBoardPoint>& point : board->Points) {
        if (!point)
            continue;
        // The first reward that listings show.
        ConfigId<IRewardObject> reward;
        // Hidden rewards and links that do not load are passed over. With rewards hidden, A, B the
        // node shows A; when nothing qualifies the id stays invalid and the node cannot be rare.
        for (const IRewardObjectLinkSafe& link : point->Rewards)
            if (const Ptr<IRewardObject> loaded = link.Load(); loaded && loaded->Type != RewardType::Hidden) {
                reward = link.Id();
                break;
            }
        _nodePresenters.push_back(Make<DedurazudGameBoardNodePresenter>(point->Number, point->MoveToNumber, reward,
                                                                        reward.Valid() && rare.contains(reward.Id)));
    }
    // Copied with its null entries, because the position is the index that the view sends in
    // RollDiceEvent and that goes on to the server. Dropping a null would shift every later price.
    _rollDicePrices = board->Price;
}

DedurazudGameBoardPresenter::~DedurazudGameBoardPresenter() = default;

// Subscriptions come first and the first refreshes after them, so a change made in between is not
// missed. The tokens and the view's handlers are taken back in DoClose.
void DedurazudGameBoardPresenter::DoOpen(IDedurazudGameBoardView& view) {
    _tokens.push_back(
        _services.Offers->ActivateEvent.Subscribe(this, [this](ConfigId<OfferStoreConfig>) { RefreshOffers(); }));
    _tokens.push_back(
        _services.Offers->DeactivateEvent.Subscribe(this, [this](ConfigId<OfferStoreConfig>) { RefreshOffers(); }));
    // Box counts and amulet parts are both plain currency amounts, so either may have moved. Both
    // refreshes compare with the last value sent, which keeps unrelated changes cheap.
    _tokens.push_back(_services.Currencies->ChangeEvent.Subscribe(this, [this](const Ptr<CurrencyConfig>&) {
        RefreshBoxes();
        RefreshAmulet();
    }));
    _tokens.push_back(_services.Time->SecondEvent.Subscribe(this, [this] { OnSecond(); }));
    if (const Ptr<ShopItemConfig> bonus = _parameters->BonusBoxItem.Load(); bonus && bonus->Condition) {
        // Kept in a field because DoClose has to hand the same callback back to remove it.
        _bonusConditionCallback = Action(this, [this] { OnBonusConditionChangeEvent(); });
        bonus->Condition->AddChangeCallback(_bonusConditionCallback);
    }
    view.RollDiceEvent.Add(this, &DedurazudGameBoardPresenter::OnRollDice);
    view.CraftAmuletEvent.Add(this, &DedurazudGameBoardPresenter::OnCraftAmulet);
    view.OpenAmuletPartInfoEvent.Add(this, &DedurazudGameBoardPresenter::OnOpenAmuletPartInfo);
    view.OpenRulesEvent.Add(this, &DedurazudGameBoardPresenter::OnOpenRules);
    view.OpenBoxesEvent.Add(this, &DedurazudGameBoardPresenter::OnOpenBoxes);
    view.OpenQuestsEvent.Add(this, &DedurazudGameBoardPresenter::OnOpenQuests);
    // The event belongs to the UICurrencyItem class and not to one item, so this listens to all of
    // them for as long as the token lives.
    _tokens.push_back(UICurrencyItem::CurrencyChangeEvent.Subscribe(this, [this](const Ptr<CurrencyConfig>&, bool) {
        RefreshBoxes();
        RefreshAmulet();
    }));
    PresenterConfigExtensions::Open(_parameters->StartTutorialPresenter, false);
    // The map may be bound after this method has returned; until OnMapLoaded runs, _mapView is
    // null and a roll's answer skips the walk.
    view.LoadMap(_parameters->Scene, {this, [this](IDedurazudGameBoardMapView& map) { OnMapLoaded(map); }});
    RefreshBoxes();
    RefreshAmulet();
    RefreshOffers();
    // A null price leaves its button unset but keeps its index, so the other buttons still match
    // their prices.
    for (size_t i = 0; i < _rollDicePrices.size(); ++i)
        if (const Ptr<ShopItemConfigPrice>& price = _rollDicePrices[i])
            view.SetRollDicePrice(static_cast<int32_t>(i), price->CurrencyConfig.Id(), price->Value);
    // Shows the remaining time at once instead of a second later. It comes last because it may
    // find the event over and ask the view to close.
    OnSecond();
}

// Leaves the presenter fit to be opened again: subscriptions, the map and the cached counts all
// go, while the nodes and prices built in the constructor stay.
void DedurazudGameBoardPresenter::DoClose(IDedurazudGameBoardView& view) {
    _lockTutorials = false;
    // A tutorial refresh that was put off during a roll is dropped, not run on a closed board.
    _triggerTutorial = false;
    for (Token& token : _tokens)
        token.Dispose();
    _tokens.clear();
    if (const Ptr<ShopItemConfig> bonus = _parameters->BonusBoxItem.Load(); bonus && bonus->Condition)
        bonus->Condition->RemoveChangeCallback(_bonusConditionCallback);
    _bonusConditionCallback = {};
    view.RollDiceEvent.RemoveAll(this);
    view.CraftAmuletEvent.RemoveAll(this);
    view.OpenAmuletPartInfoEvent.RemoveAll(this);
    view.OpenRulesEvent.RemoveAll(this);
    view.OpenBoxesEvent.RemoveAll(this);
    view.OpenQuestsEvent.RemoveAll(this);
    // This runs for every node, also for those whose view was not found and for all of them when
    // the map never loaded, so OnClose has to bear being called without an OnOpen.
    for (const Ptr<DedurazudGameBoardNodePresenter>& node : _nodePresenters)
        node->OnClose();
    // Held apart from the other tokens because RefreshOffers replaces this timer each time it
    // runs.
    _updateOffersToken.Dispose();
    if (IDedurazudGameBoardMapView* map = _mapView.Get())
        map->OpenBattlePassEvent.RemoveAll(this);
    _mapView = nullptr;
    // Forgetting the counts makes the next opening send them even if they are unchanged; otherwise
    // the early return in the refreshes would leave a new view without values.
    _partCount.reset();
    _boxCount.reset();
    // OnRollAnswer turns these two waits on. Ending them here means that closing in the middle of
    // a walk does not leave them set.
    _services.Platforms->WaitLockRecyclePlatform(false);
    _services.Items->WaitRegisterAutoCraftPopup(false);
}

// The last entry of the track is the pawn's cell, and 0 stands for a board without a track. With a
// track of 3, 7 the pawn is on 7: nodes up to 7 are passed, but only 3 and 7 are collected.
void DedurazudGameBoardPresenter::OnMapLoaded(IDedurazudGameBoardMapView& map) {
    const Ptr<GameBoardData> board = _services.GameBoards->GameBoard(_parameters->GameBoard);
    const std::vector<int32_t>& track = board ? board->Track() : GameBoardData::EmptyTrack;
    const int32_t current = track.empty() ? 0 : track.back();
    for (const Ptr<DedurazudGameBoardNodePresenter>& node : _nodePresenters) {
        node->Passed = current >= node->Number();
        node->Collected = std::ranges::find(track, node->Number()) != track.end();
        // Both flags are set before OnOpen so that the node has them when it meets its view. A
        // node that the map has no view for is skipped.
        if (IDedurazudGameBoardNodeView* nodeView = map.GetNodeView(node->Number()))
            node->OnOpen(*nodeView);
    }
    map.SetCurrent(current);
    map.OpenBattlePassEvent.Add(this, &DedurazudGameBoardPresenter::OnOpenBattlePass);
    _mapView = &map;
}

void DedurazudGameBoardPresenter::OnSecond() {
    IDedurazudGameBoardView* view = View();
    if (!view || !_activeGameEvent)
        return;
    // The rolls are over: the board goes, and the player is told why, once.
    if (!Rolling(_activeGameEvent->Status())) {
        // The tick goes on until the screen has really closed, so the flag keeps the warning and
        // the close request from being repeated each second.
        if (!std::exchange(_ended, true)) {
            ISystemWindows::Current->ShowWarningKey(EndedKey, false);
            view->ActionClose();
        }
        return;
    }
    view->SetRemaining(_activeGameEvent->EndTime() - _services.Time->SystemTimeUTC());
}

// The shown amount, which lags behind while won amounts fly in, so that the counts do not run ahead of the icons.
int32_t DedurazudGameBoardPresenter::Boxes(const ShopItemConfig* item) const {
    // A price of zero or less would make the division below fail or mean nothing, so such an item
    // counts as no boxes.
    if (!item || !item->Price || item->Price->Value <= 0)
        return 0;
    const Ptr<ICurrencyData> currency = DedurazudHeldCurrency(*_services.Currencies, item->Price->CurrencyConfig.Id());
    if (!currency)
        return 0;
    // Whole boxes only. With 25 held, of which 10 were just won and are held back as -10, a price
    // of 10 gives 15 / 10 = 1 box; once the hold is lifted it gives 2.
    return (currency->Value() + currency->AdditionalValue()) / item->Price->Value;
}

void DedurazudGameBoardPresenter::RefreshBoxes() {
    IDedurazudGameBoardView* view = View();
    if (!view)
        return;
    int32_t count = Boxes(_parameters->FreeBoxItem.Load().Get());
    // Bonus currency may pile up while its condition fails, but it is counted only once the boxes
    // can be opened. That is why a change of the condition also leads here.
    if (const Ptr<ShopItemConfig> bonus = _parameters->BonusBoxItem.Load();
        bonus && bonus->Condition && bonus->Condition->Check())
        count += Boxes(bonus.Get());
    // The cached count is empty after opening, so a first count of 0 differs from it and is still
    // sent.
    if (_boxCount == count)
        return;
    _boxCount = count;
    view->SetBoxCount(count);
    if (count > 0)
        RefreshTutorial();
}

// Worked out anew on each call from the craft presenter's parameters; null when they yield no
// item.
Ptr<ShopItemConfig> DedurazudGameBoardPresenter::AmuletItem() const {
    return DedurazudCraftAmuletShards(*_services.Currencies, _parameters->CraftAvailablePresenter).Item;
}

void DedurazudGameBoardPresenter::RefreshAmulet() {
    IDedurazudGameBoardView* view = View();
    if (!view)
        return;
    const DedurazudAmuletShards shards =
        DedurazudCraftAmuletShards(*_services.Currencies, _parameters->CraftAvailablePresenter);
    const int32_t price = shards.Price;
    const int32_t value = shards.Shown;
    // Only the shown amount is compared, so a new price alone does not redraw the progress.
    if (_partCount == value)
        return;
    _partCount = value;
    // With a price of 10, 7 parts show as progress 7 of 10, while 23 parts show as 2 amulets and
    // the 3 left over are not shown. Without a price the view gets 0 of 0, which avoids dividing
    // by zero.
    const int32_t amulets = price > 0 ? value / price : 0;
    if (amulets < 1) {
        view->SetAmuletProgress(price > 0 ? value % price : 0, price);
        return;
    }
    view->SetAmuletCount(amulets);
    RefreshTutorial();
}

// While a roll holds the lock the request is only remembered, so that a tutorial does not cut into
// the walk. Several requests become one, which OnRollFinished carries out.
void DedurazudGameBoardPresenter::RefreshTutorial() {
    if (_lockTutorials) {
        _triggerTutorial = true;
        return;
    }
    if (const Ref<ITutorialManager> tutorials = AppController::Tutorial())
        tutorials->ForceUpdateTutorial();
    _triggerTutorial = false;
}

// Runs on opening, when an offer starts or stops, and by its own timer at the next expiry.
void DedurazudGameBoardPresenter::RefreshOffers() {
    IDedurazudGameBoardView* view = View();
    if (!view)
        return;
    std::vector<Ptr<IOfferStoreData>> offers;
    // Null offers are dropped, and so are those without a prefab for the left side of the lobby.
    for (const Ptr<IOfferStoreData>& offer : _services.Offers->GetUIOffers(_parameters->OfferTags, true))
        if (const OfferStoreUIInfo* info = offer ? offer->GetUiInfo() : nullptr;
            info && info->LobbyUILeftPrefab.Id().Valid())
            offers.push_back(offer);
    // The lowest priority value comes first, and an offer without a config counts as 0. The sort
    // is stable, so equal priorities keep the manager's order and do not swap places between
    // refreshes.
    std::ranges::stable_sort(
        offers, {}, [](const Ptr<IOfferStoreData>& offer) { return offer->Config() ? offer->Config()->Priority : 0; });
    view->SetOffers(offers);
    // The old timer goes before the empty check, so it cannot fire for offers that are no longer
    // shown.
    _updateOffersToken.Dispose();
    if (offers.empty())
        return;
    // One timer is enough: with offers ending at 12:00 and 15:00 it is set for 12:00, and the
    // refresh it causes sets the next one.
    DateTime earliest = offers.front()->ExpireTime();
    for (const Ptr<IOfferStoreData>& offer : offers)
        earliest = std::min(earliest, offer->ExpireTime());
    _updateOffersToken = _services.Time->AddTimer(earliest, Action(this, [this] { RefreshOffers(); }));
}

void DedurazudGameBoardPresenter::OnBonusConditionChangeEvent() {
    RefreshBoxes();
}

// Rolling

void DedurazudGameBoardPresenter::OnRollDice(int32_t index) {
    if (index < 0 || index >= std::ssize(_rollDicePrices) || !_rollDicePrices[index]) {
        Log::Error("There is no roll price {0}", index);
        return;
    }
    // One roll at a time: the loading window hides the buttons, and this guards the taps that reach them anyway.
    if (_rolling)
        return;
    // Asked before any flag is set or number used, so a player who cannot pay leaves the board
    // just as it was.
    if (ShopUtility::ShowCurrencyBuyIfNeed(*_rollDicePrices[index], "buy_more_title"))
        return;
    _lockTutorials = true;
    _rolling = true;
    // Both callbacks keep their own copy of the number. If roll 1 runs out of time and roll 2 is
    // sent, the late answer to 1 no longer matches and is ignored.
    const uint32_t roll = ++_rollNumber;
    // The server says nothing of a roll that it refuses silently or loses: the wait ends and the board takes rolls
    // again. An answer that comes later is still shown while no other roll has been sent.
    LoadWindow::ShowSingle(RollWait, Action(this, [this, roll] {
                               // Without this test an old roll's timeout could clear the flag
                               // while a newer roll is still waiting, and let a third one through.
                               if (roll == _rollNumber)
                                   _rolling = false;
                           }));
    _services.GameBoards->RollDice(
        _parameters->GameBoard, index,
        {this, [this, roll](int32_t result, const std::vector<int32_t>& moves, const RewardResultBase::List* rewards) {
             if (roll != _rollNumber)
                 return;
             OnRollAnswer(result, moves, rewards);
         }});
}

void DedurazudGameBoardPresenter::OnRollAnswer(int32_t result, const std::vector<int32_t>& moves,
                                               const RewardResultBase::List* rewards) {
    // An answer that comes after the wait has run out leaves the loading window alone: by then it may be another's.
    if (std::exchange(_rolling, false))
        LoadWindow::HideSingle();
    if (result < 0 || !rewards)
        return;
    _services.Platforms->WaitLockRecyclePlatform(true);
    _services.Items->WaitRegisterAutoCraftPopup(true);
    if (IDedurazudGameBoardView* view = View())
        view->RollDice(result);
    // Built before the walk, not after it: building it also takes the won amounts out of the shown
    // counts, and that has to be in force while the pawn is still moving.
    const Ptr<CommonRewardsContainer> container = CreateRewardsContainer(*rewards);
    // The map loads after the screen opens: a roll answered before it is bound shows its rewards at once.
    IDedurazudGameBoardMapView* map = _mapView.Get();
    if (!map) {
        OnPawnStopped(container);
        return;
    }
    // The callback holds its own reference to the container, which keeps it alive for the length
    // of the walk.
    map->Move(moves, Action(this, [this, container] { OnPawnStopped(container); }));
}

void DedurazudGameBoardPresenter::OnPawnStopped(const Ptr<CommonRewardsContainer>& container) {
    // The held-back amounts are released before the popup, so the counts catch up once the pawn
    // has landed. The list is then emptied, ready for the next roll.
    if (const Ref<FlyIconManager> flyIcons = AppController::FlyIcon())
        for (const Ptr<CurrencyConfig>& currency : _changedCurrencies)
            flyIcons->ResetAdditionalValue(currency);
    _changedCurrencies.clear();
    // An empty container never calls back: a roll that won nothing is finished now.
    if (container->Items().empty()) {
        OnRollFinished();
        return;
    }
    container->ShowRewards(Action(this, [this] { OnRollFinished(); }), false);
}

void DedurazudGameBoardPresenter::OnRollFinished() {
    // Unlocked first: RefreshTutorial would otherwise put the request off again.
    _lockTutorials = false;
    if (_triggerTutorial)
        RefreshTutorial();
    // When this reports true, neither of the two presenters below is opened after the roll.
    if (_services.Platforms->TryLockRecyclePlatform())
        return;
    PresenterConfigExtensions::Open(_parameters->DiceTutorialPresenter, false);
    PresenterConfigExtensions::Open(_parameters->CraftAvailablePresenter, false);
}

// Not a pure builder: it also lowers the shown amount of each currency won and notes it in
// _changedCurrencies. OnPawnStopped has to follow, or the counts stay too low.
Ptr<CommonRewardsContainer> DedurazudGameBoardPresenter::CreateRewardsContainer(const RewardResultBase::List& rewards) {
    const auto container = Make<CommonRewardsContainer>();
    const Ptr<ShopItemConfig> freeItem = _parameters->FreeBoxItem.Load();
    const Ptr<ShopItemConfig> bonusItem = _parameters->BonusBoxItem.Load();
    // A missing item or price gives an invalid id. The Valid() tests below keep a reward whose
    // currency is invalid too from being taken for box currency.
    const auto currencyOf = [](const Ptr<ShopItemConfig>& item) {
        return item && item->Price ? item->Price->CurrencyConfig.Id() : ConfigId<CurrencyConfig>();
    };
    const ConfigId<CurrencyConfig> freeCurrency = currencyOf(freeItem);
    const ConfigId<CurrencyConfig> bonusCurrency = currencyOf(bonusItem);
    int32_t freeCount = 0;
    int32_t bonusCount = 0;
    std::vector<Ptr<RewardResultBase>> plain;
    std::vector<std::pair<Ptr<RewardLoot>, std::vector<CarouselReward>>> loots;
    const Ref<FlyIconManager> flyIcons = AppController::FlyIcon();
    for (const Ptr<RewardResultBase>& reward : rewards) {
        if (!reward)
            continue;
        if (const auto currency = reward.As<RewardResultCurrency>()) {
            if (flyIcons)
                if (const Ptr<CurrencyConfig> config = currency->Config.Load()) {
                    // If 10 were won and the balance is already 30, the -10 makes the count show
                    // 20 until the pawn stops.
                    flyIcons->AddAdditionalValue(config, -currency->Value);
                    // A currency won twice is lowered twice but listed once, since a single reset
                    // clears its whole offset.
                    if (std::ranges::find(_changedCurrencies, config) == _changedCurrencies.end())
                        _changedCurrencies.push_back(config);
                }
            // Box currency is taken out before the sources are looked at, so even when it came
            // from a loot box it goes to the boxes popup and not to the roulette. If both items
            // used one currency, it would count as free.
            if (currency->Config.Valid() && currency->Config == freeCurrency) {
                freeCount += currency->Value;
                continue;
            }
            if (currency->Config.Valid() && currency->Config == bonusCurrency) {
                bonusCount += currency->Value;
                continue;
            }
        }
        Ptr<RewardLoot> loot;
        // Searched from the end, so the last source that is a loot box wins: with sources A, B,
        // both loot boxes, the reward belongs to B.
        for (auto source = reward->Sources.rbegin(); source != reward->Sources.rend() && !loot; ++source)
            if (source->Valid())
                loot = source->Load().As<RewardLoot>();
        if (!loot) {
            plain.push_back(reward);
            continue;
        }
        // Rewards of one loot box share one popup, and the popups keep the order in which the
        // boxes first appear. A map keyed by pointer would lose that order.
        auto entry = std::ranges::find(loots, loot, &std::pair<Ptr<RewardLoot>, std::vector<CarouselReward>>::first);
        if (entry == loots.end())
            entry = loots.insert(loots.end(), {loot, {}});
        entry->second.emplace_back(Ptr<Object>(reward));
    }
    bool special = false;
    // The sums only decide whether the popup appears; it is given the two shop items and not the
    // amounts.
    if (freeCount >= 1 || bonusCount >= 1) {
        // The battle pass that the boxes screen offers while bonus boxes are locked.
        Ptr<DedurazudBoxesPresenterParameters> boxes;
        PresenterConfigExtensions::TryGetParameters(_parameters->BoxesPresenter, boxes);
        container->AddRewardView<IDedurazudBoxContainerRewardPopupView>(
            _parameters->BoxContainerRewardPopup,
            Make<DedurazudBoxContainerRewardPopupPresenter>(freeItem, bonusItem, boxes->BattlePassPresenter));
        special = true;
    }
    // Each list is moved into its presenter and is spent afterwards. Only whether there were any
    // loot boxes is asked below, and the move does not change that.
    for (auto& [loot, list] : loots)
        container->AddRewardView<ICarouselRewardView>(_parameters->MiniBoxRewardPopup,
                                                      Make<CarouselRewardPresenter>(std::move(list), *loot));
    special = special || !loots.empty();
    // Called even with no plain rewards; the flag tells it whether a popup of another kind is
    // already in the container.
    CommonRewardsContainerExtensions::AddRewards(*container, plain, special);
    return container;
}

void DedurazudGameBoardPresenter::OnCraftAmulet() {
    // The item is looked up at the moment of the tap, and without one the tap does nothing.
    if (const Ptr<ShopItemConfig> item = AmuletItem())
        _services.Amulets->Craft(ConfigId<ShopItemConfig>(item->ConfigId()), {});
}

void DedurazudGameBoardPresenter::OnOpenAmuletPartInfo() {
    DedurazudShowAmuletShardInfo(AmuletItem(), _services.Windows);
}

void DedurazudGameBoardPresenter::OnOpenBattlePass() {
    const Ptr<ShopItemConfig> bonus = _parameters->BonusBoxItem.Load();
    // Once bonus boxes are unlocked the tap is ignored, as there is nothing left for the pass to
    // unlock here. A missing item or condition counts as locked and opens the pass screen.
    if (bonus && bonus->Condition && bonus->Condition->Check())
        return;
    PresenterConfigExtensions::Open(_parameters->BattlePassPresenter, false);
}

void DedurazudGameBoardPresenter::OnOpenRules() {
    PresenterConfigExtensions::Open(_parameters->RulesPresenter, false);
}

void DedurazudGameBoardPresenter::OnOpenBoxes() {
    PresenterConfigExtensions::Open(_parameters->BoxesPresenter, false);
}

void DedurazudGameBoardPresenter::OnOpenQuests() {
    PresenterConfigExtensions::Open(_parameters->QuestsPresenter, true);
}

} // namespace corvane
