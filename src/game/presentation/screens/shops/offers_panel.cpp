/*
 * Shows the shop's offers as pages that turn by themselves, with a selector marking the current
 * one. The panel passes the offers that have a shop tile to the scroll; a page item spawns the
 * offer's tile prefab and gives the tile its offer. The tile follows the offer's availability and,
 * for the countdown, the clock's second event. Page changes come back from the scroll to move the
 * mark and restart the turn period, a link that exists just between the panel's OnOpen and
 * OnClose.
 */
#include "game/presentation/screens/shops/offers_panel.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_logging.h"
#include "game/model/economy/offers/offer_popup_data.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/rules/rule_elements.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"

namespace corvane {
namespace {

const Registered<OfferItemBase, ShopOfferSelector, OfferScrollItem, OffersPanel> registered;

// The shop template of an offer that the panel can show, or null.
const OfferStoreUIInfo* ShopInfo(const IOfferStoreData* offer) {
    const OfferStoreUIInfo* info = offer ? offer->GetUiInfo() : nullptr;
    if (!info)
        return nullptr;
    // The prefab is tested on the result of GetActualUiInfo, and callers read the discount, timer
    // rule and window from that same result. The pointer is borrowed, not owned.
    const OfferStoreUIInfo& actual = info->GetActualUiInfo();
    return actual.ShopPrefab ? &actual : nullptr;
}

} // namespace

void OfferItemBase::Describe(Fields<OfferItemBase>& f) {
    f("_button", &OfferItemBase::_button);
    f("_timerText", &OfferItemBase::_timerText);
    f("_timerGroup", &OfferItemBase::_timerGroup);
    f("_ruleTimer", &OfferItemBase::_ruleTimer);
    f("_title", &OfferItemBase::_title);
    f("_discountText", &OfferItemBase::_discountText);
    f("_discountFormat", &OfferItemBase::_discountFormat);
    f.Method("ActionClickView", &OfferItemBase::ActionClickView);
}

// Takes a new offer or null. Reset has to run while _offer still points to the old offer; after
// the assignment its handler could no longer be removed, and the tile would go on answering the
// old offer's changes.
void OfferItemBase::SetOffer(const Ref<IOfferStoreData>& offer) {
    Reset();
    // A reused tile may still carry the previous offer's rule, so it is emptied even when the new
    // offer is null.
    if (_ruleTimer)
        _ruleTimer->SetRuleConfig({});
    _offer = offer;
    if (!offer)
        return;
    offer->AvailableChangeEvent.Add(this, &OfferItemBase::OnOfferChanged);
    if (_title)
        _title->SetText(LocalizedOrKey(offer->Config()->Title));
    if (_discountText) {
        // The UI info holds the share of the old price that is paid; the plate shows what is taken off.
        const OfferStoreUIInfo* info = ShopInfo(offer.Get());
        // A DiscountValue of 70 gives 30 and shows the plate. 100 gives 0 and 0 gives 100, and
        // both hide it, as does an offer without shop info.
        const int32_t off = info ? 100 - info->DiscountValue : 0;
        const bool shown = off > 0 && off < 100;
        // The plate is the label's parent. Where the label sits directly on the tile, that parent
        // is the tile itself and hiding it would hide the whole offer, hence the comparison below.
        _discountText->SetText(shown ? Localized(_discountFormat, off) : std::string(" "));
        // Without a discount the plate goes too, not only its text.
        if (const Ref<SceneObject> plate = _discountText->Node().Parent(); plate && plate.Get() != &Node())
            plate->SetActive(shown);
    }
    UpdateButton();
    // Raised before Listen, which refuses to subscribe while it is down; UpdateExpireTime may
    // lower it again at once. A tile in an inactive hierarchy does not subscribe here but in
    // OnEnable.
    _counting = true;
    Listen(Node().IsActiveInHierarchy());
    UpdateExpireTime();
}

void OfferItemBase::Reset() {
    if (_offer)
        _offer->AvailableChangeEvent.Remove(this, &OfferItemBase::OnOfferChanged);
}

void OfferItemBase::UpdateButton() {
    if (!_offer || !_button)
        return;
    const bool available = _offer->Available();
    _button->SetEnabled(available, true, true);
    _button->SetState(available ? ButtonState::CallToAction : ButtonState::Disabled);
}

void OfferItemBase::UpdateExpireTime() {
    const Ref<ITimeManager> time = AppController::Time();
    if (!_offer)
        return;
    // A tile without a plain countdown may show the time left of the offer's own rule.
    const OfferStoreUIInfo* info = ShopInfo(_offer.Get());
    if (info && info->CustomTimerRule && _ruleTimer && !_timerText) {
        _ruleTimer->SetRuleConfig(info->CustomTimerRule);
        return;
    }
    if (!_timerText || !time)
        return;
    // An offer that never expires has no countdown.
    const DateTime expire = _offer->ExpireTime();
    const TimeSpan remaining = expire - time->SystemTimeUTC();
    // Exactly zero left still counts as shown; the countdown ends once the difference turns
    // negative.
    const bool shows = expire < DateTime::MaxValue && remaining >= TimeSpan::Zero;
    if (_timerGroup)
        _timerGroup->SetActive(shows);
    if (shows) {
        _timerText->SetText(CommonUtility::FormatTimeSpan(remaining, 2, true, " "));
        return;
    }
    _timerText->SetText(" ");
    // Nothing is left to count, so the second event is dropped. With the flag down OnEnable cannot
    // bring it back; a new SetOffer can.
    _counting = false;
    Listen(false);
}

// _listening mirrors whether the handler is added, so repeated calls from OnEnable and SetOffer
// never add it twice. The request is cut by _counting first: Listen(true) on a finished countdown
// acts as Listen(false).
void OfferItemBase::Listen(bool listen) {
    const Ref<ITimeManager> time = AppController::Time();
    listen = listen && _counting;
    if (!time || listen == _listening)
        return;
    _listening = listen;
    if (listen)
        time->SecondEvent.Add(this, &OfferItemBase::UpdateExpireTime);
    else
        time->SecondEvent.Remove(this, &OfferItemBase::UpdateExpireTime);
}

void OfferItemBase::OnEnable() {
    Listen(true);
}

void OfferItemBase::OnDisable() {
    Listen(false);
}

// An offer with a presenter config opens through it and ends there. The window prefab is the
// fallback, and its opening is logged here when OpenWindow succeeds.
void OfferItemBase::ActionClickView() {
    const OfferStoreUIInfo* info = _offer ? ShopInfo(_offer.Get()) : nullptr;
    if (!info)
        return;
    if (const Ptr<AbstractPresenterConfig> presenter =
            PresenterConfigExtensions::Load(ConfigId<AbstractPresenterConfig>(info->Presenter.ConfigId()))) {
        presenter->Open(false);
        return;
    }
    const Ref<IWindowManager> windows = AppController::Window();
    if (windows && info->UIPrefab &&
        windows->OpenWindow(info->UIPrefab.Id(), Make<OfferPopupData>(_offer), false, false))
        LogOfferWindowOpened(*_offer);
}

void ShopOfferSelector::Describe(Fields<ShopOfferSelector>& f) {
    f("_image", &ShopOfferSelector::_image);
    f("_selectedColor", &ShopOfferSelector::_selectedColor);
    f("_unselectedColor", &ShopOfferSelector::_unselectedColor);
    f("_selected", &ShopOfferSelector::_selected);
}

void ShopOfferSelector::SetSelected(bool selected) {
    _selected = selected;
    if (_image)
        _image->SetColor(selected ? _selectedColor : _unselectedColor);
}

void OfferScrollItem::Describe(Fields<OfferScrollItem>& f) {
    f("_content", &OfferScrollItem::_content);
}

void OfferScrollItem::SetData(const Ptr<Object>& data) {
    const Ptr<IOfferStoreData> offer = data.As<IOfferStoreData>();
    const OfferStoreUIInfo* info = ShopInfo(offer.Get());
    // Data that is not an offer with a shop tile changes nothing: the earlier tile stays as it
    // was.
    if (!info)
        return;
    // Two offers in a row with the same prefab keep the tile and swap just the offer in it. A
    // different prefab gives the old tile back and spawns a new one.
    if (info->ShopPrefab.Id() != _prefab) {
        OnClose();
        const Ref<SceneObject> prefab = info->ShopPrefab.Config();
        const Ref<IPoolManager> pools = AppController::Pool();
        const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
        const Ref<SceneObject> parent = _content ? _content : Ref<SceneObject>(&Node());
        Ref<SceneObject> tile;
        if (prefab)
            tile = pool ? pool->Spawn(prefab, parent,
                                      {this,
                                       [this](Ref<SceneObject> object) {
                                           if (_view && &_view->Node() == object.Get())
                                               _view = nullptr;
                                       }})
                        : Instantiate(prefab, parent);
        // OnClose has cleared _prefab by now, and it is set again once a tile with an
        // OfferItemBase is in place, so a failed attempt is repeated with the next data.
        if (!tile)
            return;
        // A pooled tile comes back at the parent's origin; it belongs in the middle of the page.
        RectTransform::Of(*tile).SetAnchoredPosition({0, 0});
        const Ref<OfferItemBase> view = tile->GetComponent<OfferItemBase>();
        if (!view) {
            DestroyOrMoveToPool(tile);
            return;
        }
        _view = view;
        _prefab = info->ShopPrefab.Id();
    }
    if (_view)
        _view->SetOffer(Ref<IOfferStoreData>(offer.Get()));
}

// Lets go of the offer's handler but keeps the tile and its prefab id, so the next offer with the
// same prefab needs no spawn.
void OfferScrollItem::ResetData() {
    if (_view)
        _view->Reset();
}

void OfferScrollItem::OnClose() {
    _prefab = {};
    // _view is emptied before the tile goes back, so the callback given to Spawn finds no view to
    // clear and a second OnClose has nothing to return. Reset comes before the return, or a pooled
    // tile would stay subscribed to its offer.
    if (const Ref<OfferItemBase> view = std::exchange(_view, nullptr)) {
        view->Reset();
        DestroyOrMoveToPool(Ref<SceneObject>(&view->Node()));
    }
}

void OffersPanel::Describe(Fields<OffersPanel>& f) {
    f("_offersGroup", &OffersPanel::_offersGroup);
    f("_scroll", &OffersPanel::_scroll);
    f("_shopOfferControls", &OffersPanel::_shopOfferControls);
    f("_offerScrollRect", &OffersPanel::_offerScrollRect);
    // This name has no leading underscore, unlike the member's, and is not to be evened out with
    // its neighbours.
    f("shopOfferSelectors", &OffersPanel::_shopOfferSelectors);
    f("_autoScrollPeriod", &OffersPanel::_autoScrollPeriod);
}

void OffersPanel::OnOpen() {
    if (!_scroll)
        return;
    _scroll->OnOpen();
    _scroll->PageChangedEvent.Add(this, &OffersPanel::OnPageChanged);
}

// The page event is dropped before the scroll closes, so a page change reported during that
// closing cannot start the timer again.
void OffersPanel::OnClose() {
    _timer = {};
    if (!_scroll)
        return;
    _scroll->PageChangedEvent.Remove(this, &OffersPanel::OnPageChanged);
    _scroll->OnClose();
}

void OffersPanel::SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) {
    CanvasSystem::RebuildNow(RectTransform::Of(Node()));
    // _count, the selectors and the page indices all refer to this filtered list: 4 offers of
    // which one has no shop prefab make 3 pages. The scroll takes Object pointers, hence the cast;
    // OfferScrollItem casts them back.
    std::vector<Ptr<Object>> shown;
    for (const Ptr<IOfferStoreData>& offer : offers)
        if (ShopInfo(offer.Get()))
            if (auto* object = dynamic_cast<Object*>(offer.Get()))
                shown.push_back(Ptr<Object>(object));
    // Taken before the list is moved into the scroll, after which its size can no longer be relied
    // on.
    _count = static_cast<int>(shown.size());
    if (_offersGroup)
        _offersGroup->SetActive(_count > 0);
    // Read before SetData hands over a new list, as the scroll's index afterwards need not be the
    // page the player was on.
    const int remembered = _scroll ? _scroll->CurrentIndex() : 0;
    if (_scroll)
        _scroll->SetData(std::move(shown));
    // A single offer has nothing to turn to, so the controls, the scroll rect and the selectors
    // all go off. With 3 offers and 5 selectors the first 3 show.
    const bool several = _count >= 2;
    if (_shopOfferControls)
        _shopOfferControls->SetActive(several);
    if (_offerScrollRect)
        _offerScrollRect->SetEnabled(several);
    for (size_t i = 0; i < _shopOfferSelectors.size(); ++i)
        if (_shopOfferSelectors[i])
            _shopOfferSelectors[i]->Node().SetActive(several && static_cast<int>(i) < _count);
    if (_count == 0)
        return;
    // The first page is marked, then the remembered one is asked for by position, not by offer.
    // Index 2 is restored in a new list of 3 offers but not in one of 2, where it would be out of
    // range.
    MarkSelector(0);
    RestartAutoScrollTimer();
    if (_scroll && remembered > 0 && remembered < _count)
        _scroll->SetPage(remembered, false);
}

void OffersPanel::OnPageChanged(int index) {
    MarkSelector(index);
    RestartAutoScrollTimer();
}

// Runs over all selectors, so the earlier mark is cleared in the same pass. An index past the last
// selector leaves none marked.
void OffersPanel::MarkSelector(int index) {
    for (size_t i = 0; i < _shopOfferSelectors.size(); ++i)
        if (_shopOfferSelectors[i])
            _shopOfferSelectors[i]->SetSelected(static_cast<int>(i) == index);
}

// Every change of page, by the timer or by the player, counts the period anew. While a finger is down on the pages
// the turn waits a period more: a tile's button keeps its place as its page turns and takes the next offer, so a tap
// that a turn overtook would open the offer after the one the player meant.
void OffersPanel::RestartAutoScrollTimer() {
    // The old token goes before the guard, so a period of zero or less leaves no timer held and
    // the pages turn by hand alone.
    _timer = {};
    const Ref<ITimeManager> time = AppController::Time();
    if (_autoScrollPeriod <= 0 || !time)
        return;
    // The turn asks for the current index plus one without wrapping it: from the last of 3 pages,
    // index 2, it passes 3, so the scroll has to accept an index one past the end.
    _timer = time->AddTimer(time->SystemTimeUTC().AddSeconds(_autoScrollPeriod),
                            Action{this, [this] {
                                       if (!_scroll)
                                           return;
                                       if (EventSystem::Get().IsHeld(_scroll->Node()))
                                           RestartAutoScrollTimer();
                                       else
                                           _scroll->SetPage(_scroll->CurrentIndex() + 1, true);
                                   }});
}

} // namespace corvane
