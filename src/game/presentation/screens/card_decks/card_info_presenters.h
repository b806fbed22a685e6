/*
 * Declares the card info window and the deck rewards window, each split into a view interface, a
 * presenter, a factory and the view itself. Presenters know the interfaces alone, and the views
 * report back through signals. The factories get their managers by injection and create a new
 * presenter for each window they open. Callers that have no factory at hand can reach the card
 * window through the opener.
 */
#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/windows/popup_content_view.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/items/cards/i_card_info_opener.h"

#include <vector>

namespace corvane {

class CardCollectionConfig;
class CardItemConfig;
class CardPresenter;
class IItemManager;
class IRewardObject;
class IUniSlot;
class IViewManager;
class Label;
class UniSlot;

// The card info window: the card in its slot, its words, and when asked the way to the decks with its deck in front.
class ICardInfoView : public IWindowView {
public:
    // Raised by the view when the player asks for the decks.
    Signal<> TransitionEvent;

    // Null when the prefab has no slot for the card; the presenter then shows the rest of the
    // window.
    virtual IUniSlot* CardView() = 0;
    virtual void SetVisibleTransition(bool value) = 0;
    virtual void SetDescription(const std::string& description) = 0;
};

// What collecting a deck gives: its first reward and, after a plus, its second.
class ICardsDeckInfoView : public IWindowView {
public:
    virtual void SetViewMode() = 0;
    virtual void SetCollectMode() = 0;
    virtual void SetFirstRewards(const std::vector<Ptr<IRewardObject>>& rewards) = 0;
    // An empty list also hides the plus between the two groups.
    virtual void SetSecondRewards(const std::vector<Ptr<IRewardObject>>& rewards) = 0;
};

class CardInfoPresenter final : public Object, public IWindowPresenter<ICardInfoView> {
public:
    // The card must not be null. With shopTransition the window shows the button that leads to the
    // decks.
    CardInfoPresenter(Ref<IItemManager> itemManager, Ptr<CardItemConfig> card, bool shopTransition);

    void OnOpen(ICardInfoView& view) override;
    void OnClose(ICardInfoView& view) override;

private:
    void ShowCardCollections();

    Ptr<CardPresenter> _cardPresenter;
    Ptr<CardItemConfig> _cardConfig;
    bool _shopTransition;
    // Holds the subscription from OnOpen to OnClose; its handler captures the presenter.
    Token _transitionToken;
};

class CardsDeckInfoPresenter final : public Object, public IWindowPresenter<ICardsDeckInfoView> {
public:
    explicit CardsDeckInfoPresenter(Ptr<CardCollectionConfig> collection) : _collection(std::move(collection)) {}

    void OnOpen(ICardsDeckInfoView& view) override;
    // Nothing to undo, as OnOpen subscribes to nothing.
    void OnClose(ICardsDeckInfoView&) override {}

private:
    Ptr<CardCollectionConfig> _collection;
};

class CardInfoPresenterFactory final : public Object, public ISceneInstant {
public:
    void Declare(Dependencies& needs) override;
    // Passes queued on to the view manager and reports no result, so a caller does not learn that
    // nothing was opened.
    void Open(const Ptr<CardItemConfig>& card, bool showTransition, bool queued);

private:
    Ref<IViewManager> _viewManager;
    Ref<IItemManager> _itemManager;
};

// The card info window for the slots of cards outside the decks, through the scene's factory.
class CardInfoWindowOpener final : public Object, public ICardInfoOpener {
public:
    void OpenCard(const Ptr<CardItemConfig>& card, bool showTransition) override;
};

class CardsDeckInfoPresenterFactory final : public Object, public ISceneInstant {
public:
    void Declare(Dependencies& needs) override;
    void Open(const Ptr<CardCollectionConfig>& collection, bool queued);

private:
    Ref<IViewManager> _viewManager;
};

class CardInfoView final : public WindowView<ICardInfoView> {
public:
    static void Describe(Fields<CardInfoView>& f);

    IUniSlot* CardView() override;
    void SetVisibleTransition(bool value) override;
    void SetDescription(const std::string& description) override;
    // Raises the signal that leads to CardInfoPresenter::ShowCardCollections; the view itself
    // knows nothing of the decks.
    void ActionTransition() { TransitionEvent(); }

private:
    Ref<UniSlot> _cardView;
    Ref<SceneObject> _transitionButton;
    Ref<Label> _description;
};

class CardsDeckInfoView final : public PopupContentView<ICardsDeckInfoView> {
public:
    static void Describe(Fields<CardsDeckInfoView>& f);

    void SetViewMode() override;
    void SetCollectMode() override;
    void SetFirstRewards(const std::vector<Ptr<IRewardObject>>& rewards) override;
    void SetSecondRewards(const std::vector<Ptr<IRewardObject>>& rewards) override;

private:
    Ref<SceneObject> _viewMode;
    Ref<SceneObject> _collectMode;
    // The size of each list caps how many rewards its group can show, and entries may be unset.
    std::vector<Ref<UniSlot>> _firstRewards;
    std::vector<Ref<UniSlot>> _secondRewards;
    Ref<SceneObject> _plus;
};

} // namespace corvane
