#pragma once

#include "base/math/color.h"
#include "base/token.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/presentation/kit/widgets/scroll/round_page_item.h"

#include <vector>

namespace corvane {

class ButtonController;
class IOfferStoreData;
class Image;
class Label;
class RoundPageScroll;
class ScrollView;
class UiRuleTimer;

// An offer's tile in the shop's offers panel: its button opens the offer's window, and its countdown runs to the
// offer's expiry.
class OfferItemBase : public Component {
public:
    static void Describe(Fields<OfferItemBase>& f);

    // Drops the previous offer's subscription; a tile whose countdown stopped at an expiry counts again.
    virtual void SetOffer(const Ref<IOfferStoreData>& offer);
    virtual void Reset();
    void UpdateExpireTime();
    // The offer's presenter, else its window with the offer's data.
    void ActionClickView();

    const Ref<IOfferStoreData>& Offer() const { return _offer; }
    bool Counting() const { return _counting; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    const Ref<Label>& Title() const { return _title; }

private:
    void OnOfferChanged(ConfigId<OfferStoreConfig>) { UpdateButton(); }
    void UpdateButton();
    void Listen(bool listen);

    Ref<ButtonController> _button;
    Ref<Label> _timerText;
    // What holds the countdown with its clock; hidden while there is no time to show.
    Ref<SceneObject> _timerGroup;
    Ref<UiRuleTimer> _ruleTimer;
    Ref<Label> _title;
    Ref<Label> _discountText;
    std::string _discountFormat;
    Ref<IOfferStoreData> _offer;
    bool _counting = false;
    bool _listening = false;
};

// A page dot of the offers panel, in the selected colour on the page shown.
class ShopOfferSelector final : public Component {
public:
    static void Describe(Fields<ShopOfferSelector>& f);

    bool Selected() const { return _selected; }
    void SetSelected(bool selected);

private:
    Ref<Image> _image;
    Color _selectedColor = Color::White;
    Color _unselectedColor = Color::White;
    bool _selected = false;
};

// A page of the offers panel: the tile of the offer's own shop template, kept while the next offer uses the same one.
class OfferScrollItem final : public RoundPageItem {
public:
    static void Describe(Fields<OfferScrollItem>& f);

    void SetData(const Ptr<Object>& data) override;
    void ResetData() override;
    void OnClose() override;

    const Ref<OfferItemBase>& View() const { return _view; }

private:
    Ref<SceneObject> _content;
    AssetId<SceneObject> _prefab;
    Ref<OfferItemBase> _view;
};

// The offers at the top of the store and daily tabs: one page an offer with a shop template, a selector dot for each,
// turned on by itself every few seconds.
class OffersPanel final : public Component {
public:
    static void Describe(Fields<OffersPanel>& f);

    void OnOpen();
    void OnClose();
    void SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers);
    void RestartAutoScrollTimer();

    int OfferCount() const { return _count; }
    const std::vector<Ref<ShopOfferSelector>>& Selectors() const { return _shopOfferSelectors; }
    const Ref<RoundPageScroll>& Scroll() const { return _scroll; }

private:
    void OnPageChanged(int index);
    void MarkSelector(int index);

    Ref<SceneObject> _offersGroup;
    Ref<RoundPageScroll> _scroll;
    Ref<SceneObject> _shopOfferControls;
    Ref<ScrollView> _offerScrollRect;
    std::vector<Ref<ShopOfferSelector>> _shopOfferSelectors;
    float _autoScrollPeriod = 0;
    Token _timer;
    int _count = 0;
};

} // namespace corvane
