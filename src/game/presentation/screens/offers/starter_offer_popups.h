#pragma once

#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/shop/i_shop_manager.h"

#include <string>
#include <vector>

namespace corvane {

class AbilityConfig;
class IOfferManager;
class IOfferStoreData;
class ItemConfig;
class IViewManager;
class Image;
class Label;
class OfferPopupData;
class RewardItem;
class RewardShip;
class UI3DController;
class UniSlot;

class StarterOfferAbcPresenterParameters final : public Object, public IPresenterParameters {
public:
    ConfigId<OfferStoreConfig> Offer;
};

// What the starter offer's window shows: the time left, the rewards beside the featured ship or drone with its
// abilities, and the old and new prices; it tells of the buy and ability-info buttons.
class IStarterOfferAbcView : public IWindowView {
public:
    Signal<> BuyActionEvent;
    Signal<> AbilityInfoEvent;

    virtual void SetRemaining(TimeSpan time) = 0;
    virtual void SetRewards(const std::vector<RewardSlotData>& rewards) = 0;
    virtual void SetShipVisual(const SceneObjectLink& uiPrefab, const SpriteLink& pilotImage) = 0;
    virtual void SetMateVisual(const SceneObjectLink& uiPrefab) = 0;
    virtual void SetAbilities(const std::vector<Ptr<AbilityConfig>>& abilities, bool isShipVisual) = 0;
    virtual void SetPrices(const std::string& newPrice, const std::string& oldPrice) = 0;
    virtual void ClearRewards() = 0;
    virtual void LockInterface() = 0;
    virtual void UnlockInterface() = 0;
};

// A starter offer featuring a ship or a drone, with its countdown; the window closes when the offer runs out.
class StarterOfferAbcPresenter final : public Object, public IWindowPresenter<IStarterOfferAbcView> {
public:
    explicit StarterOfferAbcPresenter(Ref<IOfferStoreData> offerData) : _offerData(std::move(offerData)) {}

    void OnOpen(IStarterOfferAbcView& view) override;
    void OnClose(IStarterOfferAbcView& view) override;

private:
    void UpdateData();
    void SetVisual();
    void UpdatePrices();
    void OnTick();
    void BuyAction();
    void OpenAbilityInfo();
    void OnBuy(bool success, const IShopManager::Results& results);

    Ref<IStarterOfferAbcView> _view;
    Ref<IOfferStoreData> _offerData;
    Ptr<RewardItem> _mateReward;
    Ptr<RewardShip> _shipReward;
    Ptr<ItemConfig> _itemConfig;
};

class StarterOfferAbcPresenterFactory final : public Object,
                                              public IPresenterFactory<StarterOfferAbcPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    // Only while its offer is there and available.
    bool CanOpen(PrefabId prefab, const Ptr<StarterOfferAbcPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<StarterOfferAbcPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<IOfferManager> _offerManager;
};

// One starter offer and its window template.
class StarterOfferAbcPresenterConfig final
    : public PresenterConfig<StarterOfferAbcPresenterParameters, StarterOfferAbcPresenterFactory> {
public:
    OfferStoreConfigLinkSafe Offer;

    static void Describe(Fields<StarterOfferAbcPresenterConfig>& f);

protected:
    Ptr<StarterOfferAbcPresenterParameters> Parameters() const override;
};

// An ability line of the featured ship or drone.
struct AbilityInfo {
    Ref<Label> Description;
    Ref<Image> Icon;

    static void Describe(Fields<AbilityInfo>& f);
};

class StarterOfferAbcPopup final : public WindowView<IStarterOfferAbcView> {
public:
    static void Describe(Fields<StarterOfferAbcPopup>& f);

    void OnBuyActionClick() { BuyActionEvent(); }
    void OnAbilityInfoClick() { AbilityInfoEvent(); }

    void SetRemaining(TimeSpan time) override;
    void SetRewards(const std::vector<RewardSlotData>& rewards) override;
    void SetShipVisual(const SceneObjectLink& uiPrefab, const SpriteLink& pilotImage) override;
    void SetMateVisual(const SceneObjectLink& uiPrefab) override;
    void SetAbilities(const std::vector<Ptr<AbilityConfig>>& abilities, bool isShipVisual) override;
    void SetPrices(const std::string& newPrice, const std::string& oldPrice) override;
    void ClearRewards() override;
    void LockInterface() override;
    void UnlockInterface() override;

    const std::vector<Ref<UniSlot>>& Slots() const { return _slots; }

private:
    std::vector<AbilityInfo> _shipAbilities;
    std::vector<AbilityInfo> _mateAbilities;
    Ref<SceneObject> _shipGroup;
    Ref<SceneObject> _mateGroup;
    Ref<Label> _timerText;
    Ref<Label> _newPriceText;
    Ref<Label> _oldPriceText;
    Ref<SceneObject> _rewardsContainer;
    Ref<Image> _pilotImage;
    Ref<UI3DController> _shipPrefabHolder;
    Ref<UI3DController> _matePrefabHolder;
    // The featured item's picture, drawn where the interface shows no models.
    Ref<Image> _shipPicture;
    Ref<Image> _matePicture;
    std::string _timerFormat;
    std::vector<Ref<UniSlot>> _slots;
    bool _locked = false;
};

// The starter offer as its template sets it: a ship between two drones, its slots, and the premium that a middle
// offer brings.
class StarterOfferPopup final : public WindowBehaviour {
public:
    static void Describe(Fields<StarterOfferPopup>& f);

    void PremiumInfoAction();
    void BuyAction();

protected:
    void BeforeOpen() override;
    void OnDisable() override;

private:
    void UpdatePrices();
    void OnBuy(bool success, const IShopManager::Results& results);

    Ref<UI3DController> _ship;
    Ref<UI3DController> _leftBrobot;
    Ref<UI3DController> _rightBrobot;
    SceneObjectLinkSafe _shipPrefab;
    SceneObjectLinkSafe _leftBrobotPrefab;
    SceneObjectLinkSafe _rightBrobotPrefab;
    std::vector<Ref<UniSlot>> _slots;
    Ref<Image> _avatarImage;
    Ref<Label> _oldPriceText;
    Ref<Label> _newPriceText;
    bool _middleOffer = false;
    bool _lightOffer = false;
    std::string _noEnoughCurrencyString;
    std::string _offerPremiumKey;

    Ptr<OfferPopupData> _data;
    bool _buying = false;
};

} // namespace corvane
