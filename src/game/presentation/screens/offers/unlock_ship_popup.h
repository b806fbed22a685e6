#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/economy/offers/unlock_ship_data.h"
#include "game/model/economy/shop/i_shop_manager.h"

#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class Image;
class Label;
class OfferPopupData;
class ShipConfig;
class UI3DController;

// A ship with its pilot, title, word and model on a podium, in one of three forms chosen by the data it opens with:
// an unlocked or rewarded ship, a ship that can be bought at once, or an evolution offer that raises a ship owned.
class UnlockShipPopup final : public WindowBehaviour {
public:
    using Data = UnlockShipPopupData;
    using BuyData = UnlockShipPopupBuyData;

    static void Describe(Fields<UnlockShipPopup>& f);

    // Buys the ship in the buy form, opens the ship's inspection after a fresh unlock, and closes.
    void ActionButtonClicked();
    // Buys the evolution offer.
    void SaleAction();
    void ActionExit() { ActionClose(); }

    void SetVisibleUnlockItems(bool visible);
    void SetVisibleBuyItems(bool visible);
    void SetVisibleEvolutionItems(bool visible);

protected:
    void BeforeOpen() override;
    void OnDisable() override;

private:
    void DrawShip(const ShipConfig& config, bool forceAce, bool forceAceValue);
    void SetEvoluteOffer(const OfferPopupData& data);
    void OnBuy(const IShopManager::Results& results);
    void OnSale(bool success, const IShopManager::Results& results);
    void Unlock();

    Ref<Image> _pilotImage;
    Ref<Label> _titleText;
    Ref<UI3DController> _ship;
    // The ship's picture, drawn where the interface shows no models.
    Ref<Image> _shipImage;
    SceneObjectLink _podiumPrefab;
    Ref<UI3DController> _podium;
    SoundEventsChainLink _openDebriefingSound;
    Ref<Label> _hangarText;
    Ref<Label> _hangarTitle;
    std::string _hangarTitleBriefing;
    std::string _hangarTitleDebriefing;
    Ref<ButtonController> _button;
    Ref<ButtonController> _discountButton;
    Ref<Label> _evolutionRankText;
    std::vector<Ref<SceneObject>> _evolutionVisibleItems;
    std::vector<Ref<SceneObject>> _unlockVisibleItems;
    std::vector<Ref<SceneObject>> _buyVisibleItems;
    Ref<Label> _buyPlaneDescription;
    Ref<Label> _buyRanksText;
    Ref<Label> _buttonText;
    std::string _buyRanksTextFormat;
    std::string _buttonTextBriefing;
    std::string _buttonTextDebriefing;
    std::string _evolutionRankFormat;
    // The header of each form.
    Ref<Label> _header;
    std::string _headerUnlock;
    std::string _headerBuy;
    std::string _headerEvolution;

    Ptr<ShipConfig> _evolutionShip;
    Ptr<corvane::WindowData> _opened;
    // A purchase waits for its answer; a second tap sends nothing.
    bool _buying = false;
};

} // namespace corvane
