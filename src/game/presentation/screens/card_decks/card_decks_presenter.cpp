/*
 * Opens the screen of the active battle pass's card decks and turns complete decks into rewards.
 * The config fills the parameters, the factory waits for the pass's event when it can still be
 * activated, and the presenter then builds one deck presenter for each collection that loads. A
 * deck's place in the list is also its tab index, in the view calls as in the two vectors of the
 * presenter. Collecting runs from a deck's callback through a server request to the reward
 * windows, and the answer may come after the screen has closed, so the code that touches the view
 * checks for it first.
 */
#include "game/presentation/screens/card_decks/card_decks_presenter.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/battle_pass_data.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/kit/rewards/card_reward_view.h"
#include "game/presentation/screens/card_decks/card_deck_presenter.h"

#include <algorithm>
#include <limits>

namespace corvane {

void CardDecksPresenterConfig::Describe(Fields<CardDecksPresenterConfig>& f) {
    f.With(ConfigTypeId{412});
    f("LackingCardGameEvent", &CardDecksPresenterConfig::LackingCardGameEvent);
    f("BuyCardsConfirmText", &CardDecksPresenterConfig::BuyCardsConfirmText);
    f("BuyCardsCurrencyColor", &CardDecksPresenterConfig::BuyCardsCurrencyColor);
    f("BuyCardsCurrencySize", &CardDecksPresenterConfig::BuyCardsCurrencySize);
    f("CurrentCollectionConfigs", &CardDecksPresenterConfig::CurrentCollectionConfigs);
    DescribePrefab(f);
}

// Registration happens while this object is constructed at static initialization. A const at
// namespace scope is local to its source file, so other files can use the same name.
const Registered<CardDecksPresenterConfig> registered;

// Builds a new object at each call, so a caller that sets a field on the result does not change
// the config. CurrentCardConfig stays at its default here, since it comes from the caller and not
// from the config.
Ptr<CardDecksPresenterParameters> CardDecksPresenterConfig::Parameters() const {
    const auto parameters = Make<CardDecksPresenterParameters>();
    parameters->LackingCardGameEvent = LackingCardGameEvent;
    parameters->BuyCardsConfirmText = BuyCardsConfirmText;
    parameters->BuyCardsCurrencyColor = BuyCardsCurrencyColor;
    parameters->BuyCardsCurrencySize = BuyCardsCurrencySize;
    parameters->CurrentCollectionConfigs = CurrentCollectionConfigs;
    return parameters;
}

// The factory

void CardDecksPresenterFactory::Declare(Dependencies& needs) {
    // These managers land in one struct, which OpenView hands on whole to each presenter it makes.
    needs.Inject(_managers.BattlePass, "_battlePassManager");
    needs.Inject(_managers.Server, "_serverManager");
    needs.Inject(_managers.Items, "_itemManager");
    needs.Inject(_managers.Limits, "_limitManager");
    needs.Inject(_managers.Windows, "_windowManager");
    needs.Inject(_managers.GameEvents, "_gameEventManager");
    needs.Inject(_managers.Shop, "_shopManager");
    needs.Inject(_managers.Time, "_timeManager");
    needs.Inject(_viewManager, "_viewManager");
}

// A pass whose event waits to be switched on opens once the event runs. A second open during the wait replaces the
// stored one; the wait ends after ServerWait with the open forgotten, so that a late activation opens nothing.
bool CardDecksPresenterFactory::Open(PrefabId prefab, const Ptr<CardDecksPresenterParameters>& parameters,
                                     bool pushCurrentToStack) {
    const Ptr<BattlePassConfig> pass = _managers.BattlePass->ActiveBattlePassConfig().Load();
    if (!pass)
        return false;
    // Null parameters become default ones here, because OpenView dereferences them without a
    // check.
    StoredOpen open{prefab, parameters ? parameters : Make<CardDecksPresenterParameters>(), pushCurrentToStack};
    // With no event, or with one in another status than CanActivate, there is nothing to switch on
    // and the screen opens at once.
    const Ref<IGameEventData> event = _managers.GameEvents->GameEvent(pass->GameEvent.Id());
    if (!event || event->Status() != GameEventStatus::CanActivate)
        return OpenView(open);
    // Read before the store below, after which the optional is always filled. An open that comes
    // during a wait only swaps the stored request: the subscription, the loading window and its
    // running time stay those of the first one, so a second open 20 seconds in still has 10
    // seconds left.
    const bool waiting = _callback.has_value();
    _callback = std::move(open);
    if (waiting)
        return true;
    ISystemWindows::Current->ShowSingleLoad(ServerWait, Action(this, [this] { EndWait(false); }));
    // Subscribed before Activate, so that a status change raised during that very call is heard
    // too. Changes to a status other than Active leave the wait running.
    _waitToken = event->ChangeEvent.Subscribe(this, [this](IGameEventData& changed) {
        if (changed.Status() != GameEventStatus::Active || !_callback)
            return;
        // Copied out first, because EndWait resets _callback and OpenView still needs the request.
        const StoredOpen stored = *_callback;
        EndWait(true);
        OpenView(stored);
    });
    event->Activate();
    // True here means that the open is pending; the result of the later OpenView reaches no
    // caller.
    return true;
}

// Ends the wait for both outcomes. The activation passes true to take the loading window down,
// while the timeout passes false, as it is the loading window's own action.
void CardDecksPresenterFactory::EndWait(bool hideLoad) {
    _waitToken.Dispose();
    _callback.reset();
    if (hideLoad)
        ISystemWindows::Current->HideSingleLoad();
}

bool CardDecksPresenterFactory::OpenView(const StoredOpen& open) {
    // Asked again although Open has checked it, since the pass can end during the wait and the
    // presenter's constructor throws without one.
    if (!_managers.BattlePass->ActiveBattlePassConfig().Load())
        return false;
    // The presenter takes the parameters by value, so later changes to the shared object do not
    // reach an open screen.
    const auto presenter = Make<CardDecksPresenter>(_managers, *open.Parameters);
    return _viewManager->OpenScreen<ICardsDeckView>(open.Prefab, Ptr<IWindowPresenter<ICardsDeckView>>(presenter),
                                                    open.Push);
}

// The presenter

CardDecksPresenter::CardDecksPresenter(Managers managers, CardDecksPresenterParameters parameters)
    : _managers(std::move(managers)), _parameters(std::move(parameters)) {
    // Loaded once and kept for the presenter's life, so the screen stays with this pass even if
    // another becomes active.
    _battlePassConfig = _managers.BattlePass->ActiveBattlePassConfig().Load();
    if (!_battlePassConfig)
        throw StateError("_battlePassConfig != null");
    // Links that do not load are left out, so a tab index counts loaded collections and not
    // entries of the config. With three links of which the second fails, the third deck gets index
    // 1.
    if (_battlePassConfig->Collections)
        for (const CardCollectionConfigLinkSafe& link : *_battlePassConfig->Collections)
            if (const Ptr<CardCollectionConfig> collection = link.Load())
                _collections.push_back(collection);
    // The values are matched by position, so their order has to follow the fields of
    // CardDeckPresenter::Managers, which is not the order of this class's own struct.
    const CardDeckPresenter::Managers deckManagers{_managers.Items,      _managers.Limits, _managers.Windows,
                                                   _managers.GameEvents, _managers.Shop,   _managers.Time,
                                                   _managers.Server};
    // Keeps _cardDeckPresenters parallel to _collections: FindCurrentTabIndex returns an index
    // from either one as the tab.
    for (const Ptr<CardCollectionConfig>& collection : _collections)
        _cardDeckPresenters.push_back(
            Make<CardDeckPresenter>(ConfigId<BattlePassConfig>(_battlePassConfig->ConfigId()), deckManagers, collection,
                                    Callback<void(const Ptr<CardCollectionConfig>&)>(
                                        this, [this](const Ptr<CardCollectionConfig>& deck) { Collect(deck); }),
                                    _parameters));
}

void CardDecksPresenter::OnOpen(ICardsDeckView& view) {
    // Set before the rest, since RefreshScores does nothing without a view.
    _view = &view;
    _tokens.push_back(view.TabChanged.Subscribe(this, [this](int32_t index) { OnChangeTab(index); }));
    _tokens.push_back(_managers.BattlePass->ChangeEvent.Subscribe(
        this, [this](ConfigId<BattlePassConfig> pass) { OnBattlePassChange(pass); }));
    RefreshScores();
    // A deck beyond the template's tabs gets no view and stays closed.
    for (size_t i = 0; i < _cardDeckPresenters.size(); ++i)
        if (ICardDeckView* deck = view.GetCardDeckView(static_cast<int32_t>(i))) {
            _cardDeckPresenters[i]->OnOpen(*deck);
            _cardDeckPresenters[i]->UpdateView();
            view.SetOfferVisual(static_cast<int32_t>(i), _cardDeckPresenters[i]->HasOffer());
        }
    // Comes after the decks have been drawn, so their first drawing still finds the cards marked
    // as new.
    ClearNewMarks(nullptr);
    view.SetTabVisual(FindCurrentTabIndex(), true);
}

void CardDecksPresenter::OnClose(ICardsDeckView& view) {
    // The member is emptied before the first token is disposed, so the loop runs over a list that
    // nothing else can reach.
    for (Token& token : std::exchange(_tokens, {}))
        token.Dispose();
    for (size_t i = 0; i < _cardDeckPresenters.size(); ++i)
        if (ICardDeckView* deck = view.GetCardDeckView(static_cast<int32_t>(i)))
            _cardDeckPresenters[i]->OnClose(*deck);
    // Done again for cards that arrived while the screen was open.
    ClearNewMarks(nullptr);
    // From here on a late server answer skips the redraw in OnCollected.
    _view = nullptr;
}

void CardDecksPresenter::OnChangeTab(int32_t index) {
    if (_view)
        _view->SetTabVisual(index, false);
}

// Another pass's change leaves the scores alone.
void CardDecksPresenter::OnBattlePassChange(ConfigId<BattlePassConfig> configId) {
    if (configId.Id == _battlePassConfig->ConfigId())
        RefreshScores();
}

void CardDecksPresenter::RefreshScores() {
    if (!_view)
        return;
    // Without pass data the scores show as 0 of 0.
    const Ptr<BattlePassData> data = _managers.BattlePass->ActiveBattlePassData();
    _view->SetNextLevelScores(data ? data->ScorePointScore() : 0, data ? data->ScorePointPrice() : 0,
                              LocalizedOrKey(_battlePassConfig->BattleScoresID));
}

// The order of the blocks is the priority: a configured collection, then a complete deck, then the
// deck holding the requested card, then the first tab. If deck 0 is complete but the config names
// the deck at index 2, the result is 2.
int32_t CardDecksPresenter::FindCurrentTabIndex() const {
    // The outer loop runs over the tabs, so the leftmost match wins whatever the order of the
    // configured list: for tabs A, B, C and a list of C, A the result is 0. A list that matches no
    // tab falls through to the next rule.
    if (_parameters.CurrentCollectionConfigs && !_parameters.CurrentCollectionConfigs->empty())
        for (size_t i = 0; i < _collections.size(); ++i)
            for (const CardCollectionConfigLinkSafe& current : *_parameters.CurrentCollectionConfigs)
                if (current.Id().Id == _collections[i]->ConfigId())
                    return static_cast<int32_t>(i);
    for (size_t i = 0; i < _cardDeckPresenters.size(); ++i)
        if (_cardDeckPresenters[i]->CardsCollected())
            return static_cast<int32_t>(i);
    if (_parameters.CurrentCardConfig.Id)
        for (size_t i = 0; i < _collections.size(); ++i)
            if (_collections[i]->Cards)
                for (const CardItemConfigLinkSafe& card : *_collections[i]->Cards)
                    if (card.Id().Id == _parameters.CurrentCardConfig.Id)
                        return static_cast<int32_t>(i);
    return 0;
}

void CardDecksPresenter::UpdateView() {
    for (size_t i = 0; i < _cardDeckPresenters.size(); ++i) {
        _cardDeckPresenters[i]->UpdateView();
        if (_view)
            _view->SetOfferVisual(static_cast<int32_t>(i), _cardDeckPresenters[i]->HasOffer());
    }
}

// Null stands for all collections. Otherwise the match is by address, so the argument has to be
// one of the objects held in _collections.
void CardDecksPresenter::ClearNewMarks(const CardCollectionConfig* only) {
    for (const Ptr<CardCollectionConfig>& collection : _collections) {
        if ((only && collection.Get() != only) || !collection->Cards)
            continue;
        for (const CardItemConfigLinkSafe& card : *collection->Cards)
            if (const Ptr<ItemData> item = _managers.Items->Item(ConfigId<ItemConfig>(card.Id().Id)))
                _managers.Items->NoteNewItem(item);
    }
}

// The number of full sets is the smallest count among the deck's cards, and one request combines
// them all. Counts of 3, 1 and 2 give one set; counts of 3, 0 and 2 give none, and nothing is
// sent.
void CardDecksPresenter::Collect(const Ptr<CardCollectionConfig>& collection) {
    int32_t sets = std::numeric_limits<int32_t>::max();
    if (collection->Cards)
        for (const CardItemConfigLinkSafe& card : *collection->Cards)
            sets = std::min(sets, _managers.Items->Count(ConfigId<ItemConfig>(card.Id().Id)));
    // The check for an empty list is needed on its own: with no cards the loop leaves sets at the
    // largest int32_t, which would pass for a huge number of sets.
    if (!collection->Cards || collection->Cards->empty() || sets <= 0)
        return;
    ClearNewMarks(collection.Get());
    // Tells OnCollected that the loading window is still this request's to hide. The timeout
    // clears it and does not cancel the request, so the rewards of a late answer are still
    // handled.
    _collectWaiting = true;
    ISystemWindows::Current->ShowSingleLoad(CardDecksPresenterFactory::ServerWait,
                                            Action(this, [this] { _collectWaiting = false; }));
    _managers.Server->CombineCards(
        ConfigId<CardCollectionConfig>(collection->ConfigId()), sets,
        {this, [this](const std::vector<Ptr<RewardResultBase>>& results) { OnCollected(results); }});
}

// The rewards always show and the pass always hears of its scores; the decks are redrawn only while the screen is open.
void CardDecksPresenter::OnCollected(const std::vector<Ptr<RewardResultBase>>& results) {
    // An answer after the wait has run out leaves the loading window alone: by then it may be another's.
    if (std::exchange(_collectWaiting, false))
        ISystemWindows::Current->HideSingleLoad();
    if (_view)
        UpdateView();
    if (!results.empty()) {
        RewardResultBase::List cards;
        RewardResultBase::List rest;
        for (const Ptr<RewardResultBase>& result : results) {
            // Cards are told apart by the item's config and not by the kind of result: an item
            // that is no card goes to the rest, like a result that is no item, and a null result
            // goes to neither list.
            const Ptr<RewardResultItem> item = result.As<RewardResultItem>();
            if (item && item->Item.Load().As<CardItemConfig>())
                cards.push_back(result);
            else if (result)
                rest.push_back(result);
        }
        CommonRewardsContainer container;
        if (!rest.empty())
            CommonRewardsContainerExtensions::AddRewardsGroup(container, rest, false, true, false, false);
        if (!cards.empty())
            if (const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance())
                container.AddRewardView<ICardRewardView>(prefabs->CardRewardsItem.Id(),
                                                         Make<CardRewardPresenter>(std::move(cards)));
        container.ShowRewards();
    }
    // Runs for an empty answer and a closed screen as well. A score of 120 after a last score of
    // 100 stores 20.
    if (const Ptr<BattlePassData> data = _managers.BattlePass->ActiveBattlePassData())
        data->DecksScore = data->Score() - data->LastScore();
}

} // namespace corvane
