#pragma once

#include "base/math/vector.h"
#include "base/token.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/economy/offers/offer_popup_data.h"
#include "game/model/economy/shop/i_shop_manager.h"

#include <vector>

namespace corvane {

class ButtonController;
class Image;
class Label;
class LoadWindow;
class UniSlot;

// One offer of several products, one product at a time: its rewards fade into a row of slots, its old and new price
// and its purchase. The arrows and a sideways swipe turn to the next or previous product, wrapping round.
class MultiofferPopup final : public WindowBehaviour {
public:
    static void Describe(Fields<MultiofferPopup>& f);

    std::vector<Ref<UniSlot>> UniSlots;
    std::vector<Ref<SceneObject>> UniSlotBorders; // One rare mark a reward position.
    Ref<SceneObject> OldPriceGroup;
    Ref<Label> OldPriceCount;
    Ref<Label> PriceCount;
    Ref<Image> PriceIcon; // The icon of the price's currency, when the popup has one.
    Ref<ButtonController> BuyButton;
    float SwipeDistance = 20; // Scaled by the screen's density.
    SoundEventsChainLink OpenSound;
    SoundEventsChainLink TileSound;

    static constexpr float TileDelay = 0.05f;  // Seconds between two slots fading in.
    static constexpr float RealMoneyWait = 30; // Seconds that the loading window waits for the store.

    void OnNextButtonCkick();
    void OnPrevButtonCkick();
    void OnBuyButtonCkick();
    void OnBackButtonClick() { ActionClose(); }
    void ShowParticles(bool state);
    void SetActiveSlotBorder(int slotId, bool active);

    int SelectedNumber() const { return _selectedNumber; }
    const Ptr<OfferPopupData>& Data() const { return _data; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void BeforeOpen() override;
    void AfterClose() override;

private:
    int ItemCount() const;
    Ptr<ShopItemConfig> SelectedItem() const;
    void UpdateOffer();
    void FillSlots(const ShopItemConfig& config);
    void PlayAppearance();
    void OnTouchBegin(Vector2 position);
    void OnTouchMove(Vector2 position, Vector2 delta);
    void OnBought(bool success, const IShopManager::Results& results);
    void HideLoading();

    Ptr<OfferPopupData> _data;
    int _selectedNumber = 0;
    Ref<LoadWindow> _loadingPopup;
    uint32_t _loadingShown = 0;
    bool _buying = false;
    std::vector<Ref<SceneObject>> _fxs;
    std::vector<Token> _appearance;
    float _swipeDistance = 0;
    bool _swiping = false;
};

} // namespace corvane
