#pragma once

#include "base/callback.h"
#include "base/signal.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/amulets/amulet_craft_parameters.h"

#include <set>
#include <string>
#include <vector>

namespace corvane {

class CurrencyConfig;
class IAmuletManager;
class IShipManager;
class IShopManager;
class IViewManager;
class IWindowManager;
class ShipData;
class ShopItemConfigPrice;
class Sprite;

// One ability card of the craft screen.
struct AmuletCraftAbilityInfo {
    int32_t Index = 0;
    bool Checked = false; // Marked for a reroll.
    AssetId<Sprite> Icon;
    std::string Title;       // Localised.
    std::string Description; // Localised and formatted.
};

// The amulet craft screen as its presenter sees it.
class IAmuletCraftView : public IWindowView {
public:
    Signal<int32_t> CheckAbilityEvent;
    Signal<> RerollShipEvent;
    Signal<> RerollAbilitiesEvent;
    Signal<> CraftEvent;
    Signal<> ShowAbilitiesEvent;

    virtual int32_t AbilityViewCount() const = 0;
    virtual void SetAbility(const AmuletCraftAbilityInfo& ability) = 0;
    virtual void SetAbilitiesAnimated(std::vector<AmuletCraftAbilityInfo> abilities, Action callback) = 0;
    virtual void SetShip(int32_t currentShipIndex, std::vector<RewardSlotData> ships) = 0;
    virtual void StartShipAnimation(int32_t currentShipIndex, Action callback) = 0;
    virtual void SetShipRerollPrice(ConfigId<CurrencyConfig> currency, int32_t price) = 0;
    virtual void SetAbilitiesRerollPrice(ConfigId<CurrencyConfig> currency, int32_t price) = 0;
    virtual void SetAbilitiesRerollEnabled(bool value) = 0;
    virtual void SetShipRerollEnabled(bool value) = 0;
    virtual void SetRerollAbilitiesDisabled() = 0;
    virtual void SetCraftEnabled(bool value) = 0;
};

// Where an unfinished amulet is finished: its ship can be rerolled on a roulette, the abilities marked can be rerolled
// together, the list of every ability it can roll can be looked at, and completing it, once confirmed, shows the
// amulet and closes the screen.
class AmuletCraftPresenter final : public AbstractPresenter<IAmuletCraftView> {
public:
    // A slot of the ship roulette.
    struct ShipSlotData {
        Ptr<corvane::ShipData> Ship;
        Ptr<UnislotData> _slotData;

        RewardSlotData ToRewardSlotData() const;
    };

    AmuletCraftPresenter(Ptr<AmuletCraftPresenterParameters> parameters, Ref<IAmuletManager> amuletManager,
                         Ref<IShopManager> shopManager, Ref<IShipManager> shipManager,
                         Ref<IWindowManager> windowManager);

    const Ptr<AmuletData>& Amulet() const { return _parameters->Amulet; }
    // The index in the roulette of the amulet's ship, -1 when it is not there.
    int32_t CurrentShipIndex() const;
    // Always the shop's real price.
    Ptr<ShopItemConfigPrice> RerollShipPrice() const;
    // None with nothing marked or no prices; past the list's end, its last entry.
    Ptr<ShopItemConfigPrice> RerollAbilitiesPrice() const;
    const std::vector<ShipSlotData>& Ships() const { return _ships; }

protected:
    void DoOpen(IAmuletCraftView& view) override;
    void DoClose(IAmuletCraftView& view) override;

private:
    ShipSlotData CreateShipSlotData(const Ptr<ShipConfig>& ship) const;
    AmuletCraftAbilityInfo GetAbilityInfo(int32_t index) const;
    void UpdateAbilities();
    void UpdateAbility(int32_t index);
    void UpdateRerollShipButton();
    void UpdateRerollAbilitiesButton();
    void SetControlsEnabled(bool value);
    void OnCheckAbility(int32_t index);
    void OnRerollShip();
    void OnRerollAbilities();
    void OnCraft();
    void Craft();
    void OnShowAbilities();

    Ptr<AmuletCraftPresenterParameters> _parameters;
    Ref<IAmuletManager> _amuletManager;
    Ref<IShopManager> _shopManager;
    Ref<IShipManager> _shipManager;
    Ref<IWindowManager> _windowManager;
    std::set<int32_t> _selectedAbilities;
    std::vector<ShipSlotData> _ships;
};

class AmuletCraftPresenterFactory final : public Object, public IPresenterFactory<AmuletCraftPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<AmuletCraftPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<AmuletCraftPresenterParameters>& parameters, bool pushCurrentToStack) override;
    void Preload(PrefabId, const Ptr<AmuletCraftPresenterParameters>&) override {}

private:
    Ref<IViewManager> _viewManager;
    Ref<IAmuletManager> _amuletManager;
    Ref<IShopManager> _shopManager;
    Ref<IShipManager> _shipManager;
    Ref<IWindowManager> _windowManager;
};

class AmuletCraftPresenterConfig final
    : public PresenterConfig<AmuletCraftPresenterParameters, AmuletCraftPresenterFactory> {
public:
    PresenterConfigLinkSafe AbilitiesPresenter;
    PresenterConfigLink AugCreateTutorialPresenter; // None opens no tutorial.
    SceneObjectLinkSafe AmuletRewardPrefab;
    std::optional<PopupYesNoLocalizationData> CraftConfirmData;

    static void Describe(Fields<AmuletCraftPresenterConfig>& f);

protected:
    Ptr<AmuletCraftPresenterParameters> Parameters() const override;
};

} // namespace corvane
