#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace corvane {

class IOfferStoreData;
class Image;
class Label;
class UiRuleTimer;

// The button through which a screen advertises an offer: its icon, its discount and a countdown to its end (or the
// timer of a rule), hidden while the offer is not available. A press opens the offer's presenter, or else its window.
// The screens hand it their offers again whenever those change.
class LobbyOfferItem : public Component {
public:
    static void Describe(Fields<LobbyOfferItem>& f);

    Ref<Label> TimerLabel;
    Ref<Image> PlaneIcon;
    Ref<SceneObject> DiscountGroup;
    Ref<Label> DiscountText;

    // Null hides the tile.
    virtual void SetData(const Ptr<IOfferStoreData>& offer);
    // Stops its countdown before it goes back to its pool.
    virtual void ResetData();
    // What a screen does with its tiles when its offers change or it closes: each stops its countdown and goes back to
    // its pool, or is destroyed if it has none. The list is left empty.
    static void ReturnAll(std::vector<Ref<LobbyOfferItem>>& items);
    void OnClick();

    const Ptr<IOfferStoreData>& Offer() const { return _offerData; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowDiscount(int32_t discount);
    void UpdateExpireTime();
    void OnTimeTick();
    void StopTick();

    Ref<UiRuleTimer> _ruleTimer;
    Ptr<IOfferStoreData> _offerData;
};

} // namespace corvane
