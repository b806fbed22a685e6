#pragma once

#include "base/callback.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/ground/windows/window_data.h"
#include "game/model/economy/shop/i_shop_manager.h"

#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class Label;
class LoadWindow;
class ShopItemConfig;

// The premium subscription: its features in two groups, what it grants, the time left, and its purchase.
class PremiumPopup final : public WindowBehaviour {
public:
    class Data final : public WindowData {
    public:
        ConfigId<BuyPlacementConfig> BuyPlacement; // Invalid: the current screen's.
        // Runs as soon as a purchase answers, whatever the answer.
        Action BuyCallback;
        // Runs once the popup has closed after a purchase that brought rewards, unless its back button closed it.
        Action ResultCallback;
        // Only the information, without the buy controls.
        bool IsMiddleOffer = false;
        std::string FullTimeKey; // Replaces the total's text.
        bool HighlightSpecial = false;
    };

    static void Describe(Fields<PremiumPopup>& f);

    void OnBuyClicked();
    void OnBackClicked();
    void UpdateBuyButton();

    Ref<Label> PriceText;
    std::string PremiumRemainFormat;
    SoundEventsChainLink WindowOpenSound;

protected:
    void BeforeOpen() override;
    void AfterClose() override;
    void OnDisable() override;

private:
    void OnBuy(const IShopManager::Results& results);
    void HideLoadPopup();

    Ref<SceneObject> _verdiumFeaturesContainer;
    Ref<SceneObject> _overdriveFeaturesContainer;
    SceneObjectLink _featureItemPrefab;
    Ref<ButtonController> _buyButton;
    Ref<SceneObject> _activeText;
    Ref<Label> _timerLabel;
    Ref<SceneObject> _oneTimeReward;
    Ref<SceneObject> _fullTimeReward;
    Ref<SceneObject> _buttonsGroup;
    Ref<Label> _oneTimeText;
    Ref<Label> _dailyText;
    Ref<Label> _fullTimeText;
    Ref<Label> _header;
    std::string _oneTimeCount;
    std::string _dailyCount;
    std::string _totalCount;
    std::string _premiumHeader;
    std::string _middleOfferHeader;
    std::string _oneTimeKey;
    std::string _dailyKey;
    std::string _totalKey;
    std::string _purchasedKey;
    std::string _priceFreeKey;

    Ptr<Data> _data;
    bool _needCallback = false;
    Ptr<ShopItemConfig> _premiumShopConfig;
    std::vector<Ref<SceneObject>> _featureList;
    Ref<LoadWindow> _loadPopup;
};

// The features of a finished premium purchase under a header. Nothing opens it yet.
class PremiumResultPopup final : public WindowBehaviour {
public:
    class Data final : public WindowData {
    public:
        bool IsMiddleOffer = false;
    };

    static void Describe(Fields<PremiumResultPopup>& f);

    void OnBackClicked() { ActionClose(); }

    Ref<SceneObject> FeaturesContainer;

protected:
    void BeforeOpen() override;
    void OnDisable() override;

private:
    Ref<SceneObject> _oneTimeReward;
    Ref<SceneObject> _fullTimeReward;
    Ref<Label> _header;
    SceneObjectLink _featureItemPrefab;
    std::string _premiumHeader;
    std::string _middleOfferHeader;
    std::vector<Ref<SceneObject>> _featureList;
};

} // namespace corvane
