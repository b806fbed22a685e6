#pragma once

#include "base/callback.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/battleship_menu_type.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/economy/shop/i_shop_manager.h"

#include <string>

namespace corvane {

class ButtonController;
class IOfferStoreData;
class Label;
class MultiOfferStoreConfig;
class PlatformStat;
class ShopItemConfig;
class UI3DController;
class UniSlot;

// One way to unlock a stage: the platform it brings with its level and ranges, the turret that comes with it and the
// price.
class UnlockPlatformOfferItem final : public Component {
public:
    static void Describe(Fields<UnlockPlatformOfferItem>& f);

    void SetData(const Ptr<ShopItemConfig>& shopItem, Action buyAction);
    void BuyAction();
    void Destroy3D();

private:
    Ref<SceneObject> _randomPlatformPicture;
    Ref<UI3DController> _platformSlot;
    Ref<Label> _levelLabel;
    Ref<UniSlot> _turretSlot;
    Ref<ButtonController> _buyButton;
    Ref<PlatformStat> _platformStat;
    Ref<Label> _priceLabel;
    bool _premiumItem = false;
    std::string _platformLevelFormat = "{0}";

    Action _buyAction;
};

// Sells the platform of a locked stage beyond the first: once for coins, and while a premium offer runs in its premium
// form with a countdown. A purchase shows the new platform and the generator that comes with it, moves the lobby to
// the stage, and repairs it once the rewards are closed.
class UnlockPlatformOffer final : public WindowBehaviour {
public:
    class Data final : public corvane::WindowData {
    public:
        Ptr<ShopItemConfig> DefaultConfig;
        int32_t Index = 0;
        Ptr<MultiOfferStoreConfig> PremiumConfig;

        BattleshipMenuType MenuType() const {
            return Index == 1 ? BattleshipMenuType::StageFake1 : BattleshipMenuType::StageFake2;
        }
    };

    static void Describe(Fields<UnlockPlatformOffer>& f);
    static const SceneObjectLinkSafe& Prefab();

    void BuyDefault();
    void BuyPremium();
    void ActionExit() { ActionClose(); }
    // Not while a purchase waits for its answer, which closes the offer itself.
    void ActionClose() override;

    // Tech points an hour at the core level, rounded; 0 without a generator row.
    static int32_t GeneratorRate();

protected:
    void BeforeOpen() override;
    void OnDisable() override;

private:
    Ptr<Data> OfferData() const { return GetData<Data>(); }
    bool StageStillLocked() const;
    void UpdateTimer();
    void OnBuy(const IShopManager::Results& rewards);

    Ref<UnlockPlatformOfferItem> _defaultItem;
    Ref<UnlockPlatformOfferItem> _premiumItem;
    Ref<ButtonController> _premiumButton;
    Ref<SceneObject> _premiumRunning;
    Ref<Label> _timerLabel;
    SceneObjectLinkSafe _generatorPrefab;
    Ref<Label> _generatorProduction;
    std::string _evolutionClip;
    int32_t _ui3DControllerIndex = 0;
    std::string _productionKey = "{0}";
    std::string _generatorRateFormat = "{0}";
    std::string _newGeneratorTitle;
    std::string _unavailableText;
    std::string _notEnoughCurrency;

    Ptr<IOfferStoreData> _premiumOffer;
    bool _timerOn = false;
    bool _buying = false;
};

// A short word on a broken platform, with the way to the core.
class RepairPlatformPopup final : public PopupContent {
public:
    static void Describe(Fields<RepairPlatformPopup>& f);

    void BeforeOpen() override;
    void ActionOpenCore();

private:
    std::string _headerKey;
};

} // namespace corvane
