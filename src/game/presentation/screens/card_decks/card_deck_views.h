/*
 * Declares the scene side of the card decks: one component for a deck's page and one for the
 * tabbed screen that holds the pages. Both are filled from described fields, take their data
 * through the overridden setters and report taps through events. The screen hands out its deck
 * views by tab index, and each of them is then driven through ICardDeckView alone.
 */
#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/window_views.h"
#include "game/presentation/screens/card_decks/card_deck_presenter.h"

#include <vector>

namespace corvane {

// These types are used here only inside Ref, so the names are enough and the full headers stay in
// the source file.
class ButtonController;
class CanvasGroup;
class Label;
class LayoutElement;
class PriceButton;
class RectTransform;
class UniSlot;

// One deck on its tab: its title and scores, its row of cards, the collect group and the panel that sells the missing
// cards, which slides open while the sale runs.
class CardDeckView final : public Component, public ICardDeckView {
public:
    static void Describe(Fields<CardDeckView>& f);

    void SetCardViewCount(int32_t count) override;
    void ClearSlots() override;
    void SetTitle(const std::string& title) override;
    void SetAvailableCollect(bool value) override;
    void SetBattlePassScore(int32_t score, const std::string& currencyId) override;
    IUniSlot* GetCardView(int32_t index) override;
    void SetBuyMode(bool value, bool instant) override;
    void SetBuyAvailable(const PriceItemData& priceData) override;
    void SetBuyTimer(TimeSpan remaining) override;
    void SetCollectCount(int32_t count) override;

    // The three actions are described by name, so that buttons in the layout can call them. They
    // only raise the event; the presenter subscribed to it does the work.
    void ActionCollect() { CollectEvent(); }
    void ActionShowInfo() { InfoEvent(); }
    void ActionBuyLackingCards() { BuyLackingCardsEvent(); }

    const std::vector<Ref<UniSlot>>& Slots() const { return _slots; }

private:
    Ref<Label> _title;
    Ref<Label> _score;
    Ref<Label> _buyTimer;
    Ref<Label> _collectCount;
    Ref<SceneObject> _collectGroup;
    Ref<PriceButton> _buyCardsButton;
    SceneObjectLinkSafe _slotPrefab;
    Ref<SceneObject> _slotsContainer;
    std::string _collectText;
    std::string _scoreFormat;
    Ref<CanvasGroup> _buyModeCanvas;
    Ref<LayoutElement> _buyModeLayoutElement;
    // The minimum height of the open panel. The closed one goes down to 0, so it leaves no gap in
    // the layout.
    float _buyModeLayoutHeight = 120;
    // In seconds, and used for opening as well as for hiding.
    float _buyModeHideDelay = 0.2f;

    // Filled by SetCardViewCount and emptied by ClearSlots; the position in it is the index that
    // GetCardView takes.
    std::vector<Ref<UniSlot>> _slots;
};

// The tabbed screen of the card decks: a page and a tab button for each deck, the chosen tab wider with a larger icon.
class CardDeckScreen final : public ScreenView<ICardsDeckView> {
public:
    // The parts of one tab. Its position in _tabs is the index used by all of the screen's
    // methods, and SetTabVisual skips any part that is not assigned.
    struct TabInfo {
        Ref<CardDeckView> DeckView;
        Ref<CanvasGroup> DeckCanvas;
        Ref<ButtonController> TabButton;
        Ref<LayoutElement> TabLayout;
        Ref<RectTransform> TabIcon;
        Ref<SceneObject> OfferVisual;

        static void Describe(Fields<TabInfo>& f);
    };

    static void Describe(Fields<CardDeckScreen>& f);

    void SetNextLevelScores(int32_t scores, int32_t maxScores, const std::string& currencyId) override;
    void SetTabVisual(int32_t index, bool instant) override;
    void SetOfferVisual(int32_t index, bool value) override;
    ICardDeckView* GetCardDeckView(int32_t index) override;

    // The entry for calls from the layout, always animated.
    void SetTabVisualExternal(int32_t index) { SetTabVisual(index, false); }
    // Only reports the wish to change. The tabs look the same until SetTabVisual is called.
    void ChangTab(int32_t index) { TabChanged(index); }

    const std::vector<TabInfo>& Tabs() const { return _tabs; }

private:
    Ref<Label> _nextLevelScores;
    std::string _nextLevelScoresFormat;
    std::vector<TabInfo> _tabs;
    float _tabDefaultWidth = 160;
    float _tabSelectedWidth = 220;
    Vector2 _tabIconDefaultSize{40, 40};
    Vector2 _tabIconSelectedSize{56, 56};
    // A duration in seconds, not a rate: a larger value makes the tabs change more slowly, and
    // zero makes them change at once.
    float _animationSpeed = 0.2f;
};

} // namespace corvane
