#pragma once

#include "base/math/color.h"
#include "base/token.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/economy/offers/offer_popup_data.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/presentation/kit/widgets/scroll/round_page_item.h"

#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class Image;
class Label;
class OfferStoreItem;
class ParticleEmitter;
class PlatformStatsConfig;
class RoundPageScroll;
class UniSlot;

// The carrier-defence packs of one offer, one pack at a time: its rewards revealed slot after slot, its price, its
// colour, and the carrier's defence hit points now and once the offered platforms are fitted. The template pages
// either with a scroller of the packs' own pages or with previous and next buttons, both wrapping round.
class DefenceOfferPopup final : public WindowBehaviour {
public:
    static void Describe(Fields<DefenceOfferPopup>& f);

    void ActionBuy();

    // The pack shown: the scroller's page, or the buttons' index.
    int SelectedIndex() const;
    Ptr<OfferStoreItem> SelectedItem() const;
    const Ptr<OfferPopupData>& Data() const { return _data; }
    const std::vector<Ref<UniSlot>>& UniSlots() const { return _uniSlots; }
    const Ref<Label>& Price() const { return _price; }
    const Ref<Label>& OldPrice() const { return _oldPrice; }
    const Ref<Label>& HitpointsBefore() const { return _hitpointsBefore; }
    const Ref<Label>& HitpointsAfter() const { return _hitpointsAfter; }
    const Ref<Label>& OfferItemName() const { return _offerItemName; }

    // The carrier's defence hit points with these stats offered to its platforms: each platform in stage order takes
    // the offered stats that give it the most hit points, when they beat its own, and each offered stats count once.
    static int32_t GearScore(const std::vector<Ptr<PlatformStatsConfig>>& offered);
    // The platform stats that the item's platform rewards would give now.
    static std::vector<Ptr<PlatformStatsConfig>> OfferedStats(const OfferStoreItem& item);

    Ref<ButtonController> NextButton;
    Ref<ButtonController> PreviousButton;

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    int ItemCount() const;
    void Step(int delta);
    void OnNext() { Step(1); }
    void OnPrevious() { Step(-1); }
    void OnPageChanged(int) { UpdateOffer(); }
    void UpdateOffer();
    void UpdateRewards(const OfferStoreItem& item);
    void UpdatePrice(const OfferStoreItem& item);
    void UpdateDefence(const OfferStoreItem& item);
    void UpdateColors(const OfferStoreItem& item);
    void OnBought(bool success, const IShopManager::Results& results);

    std::vector<Token> _animationTokens;
    std::string _buyCurrencyTitle;
    std::vector<Ref<Image>> _coloredImages;
    std::vector<Color> _colors;
    Ptr<OfferPopupData> _data;
    Ref<Label> _hitpointsAfter;
    Ref<Label> _hitpointsBefore;
    Rank _minGlowRank = Rank::S;
    Ref<Label> _offerItemName;
    Ref<Label> _oldPrice;
    Ref<Label> _price;
    Ref<Image> _priceIcon; // The icon of the price's currency, when the template has one.
    Ref<RoundPageScroll> _roundPageScroll;
    SoundEventsChainLink _showRewardSound;
    float _showRewardTime = 0.1f;
    std::vector<Ref<UniSlot>> _uniSlots;
    // Kept between openings: a pooled popup opens on the pack last shown.
    int _localIndex = 0;
    bool _buying = false;
};

// The root of a pack's page template: its particle effects play while the page is the current one.
class DefenceOfferPage final : public Component {
public:
    static void Describe(Fields<DefenceOfferPage>& f);

    void OnBeforeClose() { DisabledParticles(); }
    void EnabledParticles();
    void DisabledParticles();

private:
    std::vector<Ref<ParticleEmitter>> _particleSystems;
};

// A page of the defence offer's scroller: shows the pack's own page template, its particles on only while it is the
// current page of an opened popup.
class DefenceOfferRoundPageItem final : public RoundPageItem {
public:
    static void Describe(Fields<DefenceOfferRoundPageItem>& f);

    void SetData(const Ptr<Object>& data) override;
    void OnClose() override;
    void OnStartMove() override;
    void OnPageChanged() override;
    void OnAfterOpen();

    const Ref<DefenceOfferPage>& View() const { return _view; }

protected:
    void OnEnable() override;

private:
    void ReleaseView();

    Ref<SceneObject> _prefabHolder;
    Ref<DefenceOfferPage> _view;
    bool _opened = false;
    bool _needShowParticles = false;
    AssetId<SceneObject> _prefab;
};

} // namespace corvane
