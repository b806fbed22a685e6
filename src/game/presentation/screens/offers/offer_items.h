#pragma once

#include "base/math/vector.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/unislot_data.h"
#include "game/presentation/screens/shops/offers_panel.h"

#include <string>
#include <vector>

namespace corvane {

class IRewardObject;
class RewardsCarousel;
class UI3DController;
class UniSlot;

// An offer's tile with its rewards in a strip: the offer's own show rewards, else those of its dearest product.
class OfferItemRewards : public OfferItemBase {
public:
    static void Describe(Fields<OfferItemRewards>& f);

    void SetOffer(const Ref<IOfferStoreData>& offer) override;
    void Reset() override;

    std::vector<Ptr<IRewardObject>> GetRewards() const;
    const Ref<RewardsCarousel>& Carousel() const { return _rewardsCarousel; }

protected:
    // The reward in its slot, glowing from the tile's glow rank.
    RewardSlotData SlotOf(const Ptr<IRewardObject>& reward) const;
    Ptr<UnislotData> SlotDataOf(const IRewardObject& reward) const;
    void ShowRewards();
    void Show(std::vector<RewardSlotData> items);

    Ref<RewardsCarousel> _rewardsCarousel;
    Rank _minGlowRank = Rank::S;
};

// A battle pass offer's tile, showing what the active pass promises.
class OfferItemBattlePass final : public OfferItemRewards {
public:
    static void Describe(Fields<OfferItemBattlePass>& f);

    void SetOffer(const Ref<IOfferStoreData>& offer) override;

private:
    bool _isPlusOffer = false;
};

// A tile of a ship between two drones, with the first rewards; a skin shows on the offer's ship.
class OfferItemShips final : public OfferItemRewards {
public:
    static void Describe(Fields<OfferItemShips>& f);

    void SetOffer(const Ref<IOfferStoreData>& offer) override;

private:
    Ref<UI3DController> _ship;
    Ref<UI3DController> _leftBrobot;
    Ref<UI3DController> _rightBrobot;
    SceneObjectLinkSafe _shipPrefab;
    SceneObjectLinkSafe _leftBrobotPrefab;
    SceneObjectLinkSafe _rightBrobotPrefab;
    int32_t _showRewardCount = 3;
};

// A starter offer's tile: the featured ship or drone as the model, the rest in the strip.
class OfferItemStarterShip final : public OfferItemRewards {
public:
    static void Describe(Fields<OfferItemStarterShip>& f);

    void SetOffer(const Ref<IOfferStoreData>& offer) override;

private:
    Ref<UI3DController> _prefabHolder;
    // The model's picture, drawn where the interface shows no models.
    Ref<Image> _picture;
    Vector3 _shipScale = Vector3::One;
    Vector3 _mateScale = Vector3::One;
};

// A ship's evolution offer: the ship, its pilot, the step of rank and the ship before and after.
class OfferItemEvolution final : public OfferItemBase {
public:
    static void Describe(Fields<OfferItemEvolution>& f);

    void SetOffer(const Ref<IOfferStoreData>& offer) override;

private:
    Ref<Image> _pilotImage;
    Ref<Label> _evolutionRankText;
    Ref<UI3DController> _ship;
    Ref<UniSlot> _beforeSlot;
    Ref<UniSlot> _afterSlot;
    std::string _evolutionRankFormat;
};

} // namespace corvane
