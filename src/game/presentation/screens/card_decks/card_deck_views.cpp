/*
 * Puts on screen what the deck presenters decide and turns tabs and panels on and off.
 * CardDeckView spawns the card slots from a pool, writes the labels and slides the buy panel,
 * while CardDeckScreen shows one deck's page at a time and resizes the tabs. Neither decides what
 * is owned or on sale: values come in through the setters, and taps go out as events. Most setters
 * first check that their element is assigned, so a layout may leave out parts it does not show.
 */
#include "game/presentation/screens/card_decks/card_deck_views.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/fitters.h"
#include "engine/canvas/rect_transform.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/button_state.h"
#include "game/model/economy/items/common_utility.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/shop/price_item_data.h"

namespace corvane {

void CardDeckView::Describe(Fields<CardDeckView>& f) {
    f("_title", &CardDeckView::_title);
    f("_score", &CardDeckView::_score);
    f("_buyTimer", &CardDeckView::_buyTimer);
    f("_collectCount", &CardDeckView::_collectCount);
    f("_collectGroup", &CardDeckView::_collectGroup);
    f("_buyCardsButton", &CardDeckView::_buyCardsButton);
    // The slot prefab and its container are the two required fields, since no card can be shown
    // without them.
    f("_slotPrefab", &CardDeckView::_slotPrefab).Required();
    f("_slotsContainer", &CardDeckView::_slotsContainer).Required();
    f("_collectText", &CardDeckView::_collectText);
    f("_scoreFormat", &CardDeckView::_scoreFormat);
    f("_buyModeCanvas", &CardDeckView::_buyModeCanvas);
    f("_buyModeLayoutElement", &CardDeckView::_buyModeLayoutElement);
    f("_buyModeLayoutHeight", &CardDeckView::_buyModeLayoutHeight);
    f("_buyModeHideDelay", &CardDeckView::_buyModeHideDelay);
    f.Method("ActionCollect", &CardDeckView::ActionCollect);
    f.Method("ActionShowInfo", &CardDeckView::ActionShowInfo);
    f.Method("ActionBuyLackingCards", &CardDeckView::ActionBuyLackingCards);
}

// The old slots go first, so a repeated call replaces the row instead of adding to it.
void CardDeckView::SetCardViewCount(int32_t count) {
    ClearSlots();
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> prefab = _slotPrefab.Config();
    // Without a prefab the loop never runs and the row stays empty.
    for (int32_t i = 0; i < count && prefab; ++i) {
        const Ref<SceneObject> spawned = SpawnOrInstantiate(pool, prefab, _slotsContainer);
        // Only objects that carry a UniSlot are kept, so _slots can end up shorter than count.
        // GetCardView then returns null for the rest.
        if (const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr)
            _slots.push_back(slot);
    }
}

// The list is emptied before the slots are released, so GetCardView cannot return one that is on
// its way out.
void CardDeckView::ClearSlots() {
    for (const Ref<UniSlot>& slot : std::exchange(_slots, {})) {
        if (!slot)
            continue;
        // A marker means that the slot came from a pool and goes back there. One that was
        // instantiated directly has to be destroyed.
        if (const Ref<PoolMarker> marker = slot->Node().GetComponent<PoolMarker>())
            marker->Despawn();
        else
            slot->Node().Destroy();
    }
}

void CardDeckView::SetTitle(const std::string& title) {
    if (_title)
        _title->SetText(title);
}

void CardDeckView::SetAvailableCollect(bool value) {
    if (_collectGroup)
        _collectGroup->SetActive(value);
}

// The format takes the score first and the currency id second.
void CardDeckView::SetBattlePassScore(int32_t score, const std::string& currencyId) {
    if (_score)
        _score->SetText(Localized(_scoreFormat, score, currencyId));
}

// Any index outside the row gives null, which the presenter reads as the end of the slots.
IUniSlot* CardDeckView::GetCardView(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(_slots.size()) ? _slots[static_cast<size_t>(index)].Get()
                                                                     : nullptr;
}

// Fades the panel and changes its layout height together, so that the neighbours move as it
// appears or goes. The node is active during both movements and is switched off only once the
// panel is hidden.
void CardDeckView::SetBuyMode(bool value, bool instant) {
    if (!_buyModeCanvas)
        return;
    // The same duration serves for showing and hiding. A configured value of zero or less makes
    // every change instant.
    const float seconds = instant ? 0 : _buyModeHideDelay;
    const Ref<CanvasGroup> canvas = _buyModeCanvas;
    const Ref<LayoutElement> layout = _buyModeLayoutElement;
    const float height = value ? _buyModeLayoutHeight : 0;
    // The node has to be active before the fade in, or the panel would not be seen while it grows.
    if (value)
        canvas->Node().SetActive(true);
    if (seconds <= 0) {
        canvas->Alpha = value ? 1 : 0;
        if (layout)
            layout->SetMinHeight(height);
        if (!value)
            canvas->Node().SetActive(false);
        return;
    }
    Tweens::Fade(canvas, value ? 1.0f : 0.0f, seconds);
    if (layout)
        Tweens::Property(layout, &LayoutElement::MinHeight, &LayoutElement::SetMinHeight, height, seconds);
    // This tween changes nothing by itself and only marks the end of the fade out. The alpha is
    // checked there because the panel may have been shown again in the meantime, and then the node
    // must stay active.
    if (!value)
        Tweens::Between(Ref<CardDeckView>(this), 0.0f, 1.0f, seconds, [canvas](float done) {
            if (done >= 1 && canvas && canvas->Alpha <= 0)
                canvas->Node().SetActive(false);
        });
}

void CardDeckView::SetBuyAvailable(const PriceItemData& priceData) {
    if (_buyCardsButton)
        _buyCardsButton->SetData(priceData);
}

void CardDeckView::SetBuyTimer(TimeSpan remaining) {
    if (_buyTimer)
        _buyTimer->SetText(CommonUtility::FormatTimeSpan(remaining, 2, true, " "));
}

// The number appears only from two sets up: with the text "Collect", a count of 3 gives "Collect
// x3", while 1 gives "Collect".
void CardDeckView::SetCollectCount(int32_t count) {
    if (!_collectCount)
        return;
    const std::string text = LocalizedOrKey(_collectText);
    _collectCount->SetText(count > 1 ? Args("{0} x{1}", text, count) : text);
}

// The screen

void CardDeckScreen::TabInfo::Describe(Fields<TabInfo>& f) {
    f("DeckView", &TabInfo::DeckView);
    f("DeckCanvas", &TabInfo::DeckCanvas);
    f("TabButton", &TabInfo::TabButton);
    f("TabLayout", &TabInfo::TabLayout);
    f("TabIcon", &TabInfo::TabIcon);
    f("OfferVisual", &TabInfo::OfferVisual);
}

// The base's fields are described as well, so the screen keeps the ones it inherits.
void CardDeckScreen::Describe(Fields<CardDeckScreen>& f) {
    f.Base<ScreenBehaviour>();
    f("_nextLevelScores", &CardDeckScreen::_nextLevelScores);
    f("_nextLevelScoresFormat", &CardDeckScreen::_nextLevelScoresFormat);
    f("_tabs", &CardDeckScreen::_tabs);
    f("_tabDefaultWidth", &CardDeckScreen::_tabDefaultWidth);
    f("_tabSelectedWidth", &CardDeckScreen::_tabSelectedWidth);
    f("_tabIconDefaultSize", &CardDeckScreen::_tabIconDefaultSize);
    f("_tabIconSelectedSize", &CardDeckScreen::_tabIconSelectedSize);
    f("_animationSpeed", &CardDeckScreen::_animationSpeed);
    f.Method("SetTabVisualExternal", &CardDeckScreen::SetTabVisualExternal);
    f.Method("ChangTab", &CardDeckScreen::ChangTab);
}

// Here the currency id comes first, before the scores and the maximum, unlike the order in
// SetBattlePassScore.
void CardDeckScreen::SetNextLevelScores(int32_t scores, int32_t maxScores, const std::string& currencyId) {
    if (_nextLevelScores)
        _nextLevelScores->SetText(Localized(_nextLevelScoresFormat, currencyId, scores, maxScores));
}

// Goes over every tab, not just the old and the new one, so the result does not depend on what was
// selected before. An index that matches no tab leaves them all unselected.
void CardDeckScreen::SetTabVisual(int32_t index, bool instant) {
    const float seconds = instant ? 0 : _animationSpeed;
    for (size_t i = 0; i < _tabs.size(); ++i) {
        const TabInfo& tab = _tabs[i];
        const bool selected = static_cast<int32_t>(i) == index;
        // The pages switch at once even when the tabs are animated. The hidden ones only turn
        // transparent, so they must also stop taking hits, or they could catch taps meant for the
        // chosen page.
        if (tab.DeckCanvas) {
            tab.DeckCanvas->Alpha = selected ? 1 : 0;
            tab.DeckCanvas->TakesHits = selected;
            tab.DeckCanvas->Interactable = selected;
        }
        if (tab.TabButton) {
            // The chosen tab's button is disabled because its page is already open.
            tab.TabButton->SetEnabled(!selected, false, false);
            tab.TabButton->SetState(selected ? ButtonState::Normal : ButtonState::Disabled);
            // The other tabs wear the dark face of a disabled button, and so take its light words, though they can
            // be tapped.
            tab.TabButton->SetEnabledVisual(selected, false, true);
        }
        // With the default sizes the chosen tab grows from 160 to 220 wide and its icon from 40 to
        // 56.
        const float width = selected ? _tabSelectedWidth : _tabDefaultWidth;
        const Vector2 size = selected ? _tabIconSelectedSize : _tabIconDefaultSize;
        if (seconds <= 0) {
            if (tab.TabLayout)
                tab.TabLayout->SetMinWidth(width);
            if (tab.TabIcon)
                tab.TabIcon->SetSize(size);
            continue;
        }
        if (tab.TabLayout)
            Tweens::Property(tab.TabLayout, &LayoutElement::MinWidth, &LayoutElement::SetMinWidth, width, seconds);
        if (tab.TabIcon)
            Tweens::Property(tab.TabIcon, &RectTransform::Size, &RectTransform::SetSize, size, seconds);
    }
}

// An index out of range or a tab without an offer mark is ignored.
void CardDeckScreen::SetOfferVisual(int32_t index, bool value) {
    if (index >= 0 && index < static_cast<int32_t>(_tabs.size()) && _tabs[static_cast<size_t>(index)].OfferVisual)
        _tabs[static_cast<size_t>(index)].OfferVisual->SetActive(value);
}

// Null for an index out of range and for a tab with no deck view assigned, so callers have to
// check.
ICardDeckView* CardDeckScreen::GetCardDeckView(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(_tabs.size()))
        return nullptr;
    return _tabs[static_cast<size_t>(index)].DeckView.Get();
}

// Constructing this object at program start registers both components; nothing else here refers to
// it.
const Registered<CardDeckView, CardDeckScreen> registeredDeckViews;

} // namespace corvane
