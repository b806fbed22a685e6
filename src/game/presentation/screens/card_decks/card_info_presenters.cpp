/*
 * Runs two small windows: one for a single card, one for the rewards of a deck. A factory checks
 * its config and the prefab config, makes the presenter and passes it to the view manager, and the
 * presenter fills the view when it opens. The card window can also lead on to the card decks
 * screen, carrying its card along as a wish for the first tab. The views treat the parts of their
 * prefab as optional and skip those that are not set.
 */
#include "game/presentation/screens/card_decks/card_info_presenters.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/screens/card_decks/card_deck_presenter.h"
#include "game/presentation/screens/card_decks/card_decks_presenter.h"

namespace corvane {

// The card is copied for the card presenter before it is moved into _cardConfig. This holds
// because members are initialized in the order of their declaration, so _cardPresenter has to stay
// declared above _cardConfig.
CardInfoPresenter::CardInfoPresenter(Ref<IItemManager> itemManager, Ptr<CardItemConfig> card, bool shopTransition)
    : _cardPresenter(Make<CardPresenter>(itemManager, card)),
      _cardConfig(std::move(card)),
      _shopTransition(shopTransition) {}

void CardInfoPresenter::OnOpen(ICardInfoView& view) {
    if (IUniSlot* slot = view.CardView())
        _cardPresenter->OnOpen(*slot);
    // Only the button's visibility depends on the flag; the subscription below is made either way.
    view.SetVisibleTransition(_shopTransition);
    view.SetDescription(LocalizedOrKey(_cardConfig->GetDescription()));
    _transitionToken = view.TransitionEvent.Subscribe(this, [this] { ShowCardCollections(); });
}

void CardInfoPresenter::OnClose(ICardInfoView&) {
    // Called even when the view had no slot and the card presenter was never opened.
    _cardPresenter->OnClose();
    _transitionToken.Dispose();
}

// To the decks, with the card's deck in front unless a configured deck or a complete one comes first.
void CardInfoPresenter::ShowCardCollections() {
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->CloseAllOrphanWindows(false);
    const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance();
    if (!prefabs)
        return;
    const ConfigId<AbstractPresenterConfig> decks = prefabs->CardDecksScreenPresenter.Id();
    Ptr<CardDecksPresenterParameters> parameters;
    if (PresenterConfigExtensions::TryGetParameters(decks, parameters)) {
        // The other parameters keep what the config gave them; the card is the one addition.
        parameters->CurrentCardConfig = ConfigId<CardItemConfig>(_cardConfig->ConfigId());
        PresenterConfigExtensions::Open(decks, parameters, true);
    } else {
        // Without parameters to extend, the screen still opens, but the card has no say in the
        // first tab.
        PresenterConfigExtensions::Open(decks, true);
    }
}

// Shows the first two rewards of the collection, one in each group, and leaves out further ones. A
// missing reward, or one that does not load, leaves its group empty; a failed first reward does
// not move the second forward.
void CardsDeckInfoPresenter::OnOpen(ICardsDeckInfoView& view) {
    view.SetCollectMode();
    std::vector<Ptr<IRewardObject>> first;
    std::vector<Ptr<IRewardObject>> second;
    if (_collection->Rewards) {
        const auto& rewards = *_collection->Rewards;
        if (!rewards.empty())
            if (const Ptr<IRewardObject> reward = rewards[0].Load())
                first.push_back(reward);
        if (rewards.size() > 1)
            if (const Ptr<IRewardObject> reward = rewards[1].Load())
                second.push_back(reward);
    }
    // Both lists are passed on even when empty, since that is what switches off their slots and
    // the plus.
    view.SetFirstRewards(first);
    view.SetSecondRewards(second);
}

void CardInfoPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_itemManager, "_itemManager");
}

// Without a card or a prefab config nothing opens. The presenter relies on this check, as it reads
// the card's config without one of its own.
void CardInfoPresenterFactory::Open(const Ptr<CardItemConfig>& card, bool showTransition, bool queued) {
    const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance();
    if (!card || !prefabs)
        return;
    _viewManager->OpenWindow<ICardInfoView>(prefabs->CardInfoPopup.Id(),
                                            Make<CardInfoPresenter>(_itemManager, card, showTransition), queued);
}

void CardInfoWindowOpener::OpenCard(const Ptr<CardItemConfig>& card, bool showTransition) {
    if (!card)
        return;
    // The factory is looked up at each call and not kept, and where the container has none the
    // request is dropped quietly.
    if (const Ref<CardInfoPresenterFactory> factory = AppContainerHolder::GetOptional<CardInfoPresenterFactory>())
        factory->Open(card, showTransition, false);
}

void CardsDeckInfoPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
}

// The check on the collection matters to the presenter, which dereferences it on opening.
void CardsDeckInfoPresenterFactory::Open(const Ptr<CardCollectionConfig>& collection, bool queued) {
    const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance();
    if (!collection || !prefabs)
        return;
    _viewManager->OpenPopup<ICardsDeckInfoView>(prefabs->CardCollectionInfoPopup.Id(),
                                                Make<CardsDeckInfoPresenter>(collection), queued);
}

// The views

void CardInfoView::Describe(Fields<CardInfoView>& f) {
    f.Base<WindowBehaviour>();
    f("_cardView", &CardInfoView::_cardView);
    f("_transitionButton", &CardInfoView::_transitionButton);
    f("_description", &CardInfoView::_description);
    f.Method("ActionTransition", &CardInfoView::ActionTransition);
}

IUniSlot* CardInfoView::CardView() {
    return _cardView.Get();
}

void CardInfoView::SetVisibleTransition(bool value) {
    if (_transitionButton)
        _transitionButton->SetActive(value);
}

void CardInfoView::SetDescription(const std::string& description) {
    if (_description)
        _description->SetText(description);
}

void CardsDeckInfoView::Describe(Fields<CardsDeckInfoView>& f) {
    f.Base<PopupContentView<ICardsDeckInfoView>>();
    f("_viewMode", &CardsDeckInfoView::_viewMode);
    f("_collectMode", &CardsDeckInfoView::_collectMode);
    f("_firstRewards", &CardsDeckInfoView::_firstRewards);
    f("_secondRewards", &CardsDeckInfoView::_secondRewards);
    f("_plus", &CardsDeckInfoView::_plus);
}

// The mirror of SetCollectMode: each call sets both objects, so the modes can be switched in
// either direction without a reset.
void CardsDeckInfoView::SetViewMode() {
    if (_viewMode)
        _viewMode->SetActive(true);
    if (_collectMode)
        _collectMode->SetActive(false);
}

void CardsDeckInfoView::SetCollectMode() {
    if (_viewMode)
        _viewMode->SetActive(false);
    if (_collectMode)
        _collectMode->SetActive(true);
}

namespace {

// Puts rewards into slots by index and returns how many pairs there are. Three slots and two
// rewards light the first two slots, turn the third off and return 2; two slots and four rewards
// return 2 as well and leave two rewards out. An unset slot is skipped but still uses up its
// index, so its reward is not shown and yet counts. Rewards must not be null.
size_t FillSlots(const std::vector<Ref<UniSlot>>& slots, const std::vector<Ptr<IRewardObject>>& rewards) {
    const size_t shown = std::min(slots.size(), rewards.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i])
            continue;
        // Surplus slots are switched off too, so a second call with fewer rewards leaves none of
        // the earlier ones on screen.
        slots[i]->Node().SetActive(i < shown);
        if (i < shown)
            slots[i]->SetData(rewards[i], rewards[i]->GetSlotData(), {});
    }
    return shown;
}

} // namespace

void CardsDeckInfoView::SetFirstRewards(const std::vector<Ptr<IRewardObject>>& rewards) {
    FillSlots(_firstRewards, rewards);
}

void CardsDeckInfoView::SetSecondRewards(const std::vector<Ptr<IRewardObject>>& rewards) {
    // The plus follows the slots filled and not the rewards passed: with no second slots in the
    // prefab it stays off even if there is a second reward.
    const size_t shown = FillSlots(_secondRewards, rewards);
    if (_plus)
        _plus->SetActive(shown > 0);
}

const Registered<CardInfoView, CardsDeckInfoView> registeredCardInfo;

} // namespace corvane
