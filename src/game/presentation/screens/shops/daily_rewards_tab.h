#pragma once

#include "base/math/color.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/presentation/screens/shops/shops_window.h"

#include <vector>

namespace corvane {

class IDailyBonusManager;
class IOfferManager;
class IOfferStoreData;
class IRewardObject;
class Image;
class Label;
class OffersPanel;
class ScrollView;
class UniSlot;

// The daily tab as its presenter sees it: the offers over the month's rewards.
class IDailyRewardsView {
public:
    virtual ~IDailyRewardsView() = default;
    virtual void SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) = 0;
    // Days before the current one are taken; the current one waits while `hasReward`.
    virtual void SetRewards(const std::vector<Ptr<IRewardObject>>& rewards, int currentRewardIndex, bool hasReward) = 0;
};

// Fills the daily tab for one opening, and again as a new day's reward arrives or an offer opens or closes.
class DailyRewardsPresenter final : public Object {
public:
    DailyRewardsPresenter(Ref<IDailyBonusManager> dailyBonus, Ref<IOfferManager> offers);

    void OnOpen(IDailyRewardsView& view);
    void OnClose();

private:
    void UpdateOffers();
    void UpdateRewards();
    void OnOfferChanged(ConfigId<OfferStoreConfig>) { UpdateOffers(); }

    Ref<IDailyBonusManager> _dailyBonus;
    Ref<IOfferManager> _offers;
    Ref<IDailyRewardsView> _view;
};

// A day of the daily tab: its reward, its number until it is the day to take, then the get button; once taken, the
// received mark.
class DailyRewardsItem final : public Component {
public:
    static void Describe(Fields<DailyRewardsItem>& f);

    void SetData(const Ptr<IRewardObject>& reward, int day, bool equipped, bool active, bool glow);
    void SetActiveReward(bool active, bool equipped);
    // Holds input until the server answers; a failure leaves the day waiting.
    void ActionGet();

    RectTransform& Rect() { return RectTransform::Of(Node()); }
    const Ref<SceneObject>& GetButton() const { return _getButton; }
    const Ref<SceneObject>& ReceivedBack() const { return _receivedBack; }
    const Ref<Label>& DayText() const { return _dayText; }

private:
    Ref<UniSlot> _rewardSlot;
    Ref<Label> _dayText;
    Color _dayDefaultColor = Color::White;
    Color _dayReceivedColor = Color::White;
    Ref<Image> _itemBack;
    SpriteLink _defaultBack;
    SpriteLink _selectedBack;
    Ref<SceneObject> _receivedBack;
    Ref<SceneObject> _getButton;
    std::string _dayTextFormat;
    Ptr<IRewardObject> _reward;
};

// The daily tab's content: the offers panel over a tile for each day of the month, scrolled to the current one.
class DailyRewardsView final : public Component, public IDailyRewardsView, public ITabView {
public:
    static void Describe(Fields<DailyRewardsView>& f);

    ConfigId<BuyPlacementConfig> Placement() const override { return _placement.Id(); }
    void OnOpen() override;
    void OnClose() override;

    void SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) override;
    void SetRewards(const std::vector<Ptr<IRewardObject>>& rewards, int currentRewardIndex, bool hasReward) override;

    const std::vector<Ref<DailyRewardsItem>>& Items() const { return _items; }
    const Ref<SceneObject>& RewardsContent() const { return _rewardsContent; }

private:
    Ref<DailyRewardsItem> GetOrCreateItem(size_t index);
    void ScrollTo(DailyRewardsItem& target);

    BuyPlacementConfigLink _placement;
    Ref<corvane::OffersPanel> _offersPanel;
    Ref<SceneObject> _rewardsContent;
    Ref<ScrollView> _rewardsScroll;
    float _minAutoScrollDistance = 0;
    std::vector<Ref<DailyRewardsItem>> _items;
};

} // namespace corvane
