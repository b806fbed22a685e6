/*
 * Declares the chain that opens the ship screen: the config makes parameters, the factory turns
 * them into a screen presenter, and that presenter hands out pages which bind a presenter for a
 * single ship. The parameters object is shared by the screen and its pages. Both presenters fill
 * in hooks called by their base classes, which is why most of their methods are protected
 * overrides.
 */
#pragma once

#include "game/ground/windows/presenter_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/inspection_parameters.h"
#include "game/presentation/screens/inspection/inspection_craft_page_presenter.h"
#include "game/presentation/screens/inspection/ship/inspection_ship_views.h"

#include <unordered_map>

namespace corvane {

// The managers appear here just as type arguments of Ref, so a declaration is enough; the source
// file includes their full headers.
class IAmuletManager;
class IShipManager;
// Declared early because the scroll item below names it as a template argument before the class
// itself is defined.
class InspectionItemShipPresenter;

// A page of the ship screen's scroll: it binds a new page presenter of its ship each time it is handed the page.
class InspectionShipScrollItem final : public RoundPageView<InspectionItemShipPresenter, IInspectionItemShipView> {};

// The page of one ship: its upgrades by credits and by crystals, its stats and its amulet buttons.
class InspectionItemShipPresenter final
    : public InspectionCraftPagePresenter<IInspectionItemShipView, ShipData, InspectionShipPresenterParameters> {
public:
    InspectionItemShipPresenter(ConfigId<ShipConfig> ship, Ptr<InspectionShipPresenterParameters> parameters,
                                Ref<IShipManager> shipManager, Ref<IItemManager> itemManager,
                                Ref<ITimeManager> timeManager, Ref<IViewManager> viewManager,
                                Ref<IWindowManager> windowManager, Ref<IShopManager> shopManager,
                                Ref<IAmuletManager> amuletManager);

    // Null when the ship manager had no data for the id given at construction. The reference
    // points at the presenter's own member, so it must not outlive the presenter.
    const Ptr<ShipData>& Ship() const { return _shipData; }

protected:
    const Ptr<ShipData>& CraftData() const override { return _shipData; }
    ItemUpgradePrice ListedCrystalPrice() const override;
    bool IsOwned() override;
    std::string GetBuyDescription() override;
    std::vector<InfoStatIconItem::Data> GetStats() override;
    bool IsMaxLevel() override;
    bool CheckCreditPrice(ItemUpgradePrice& price) override;
    void UpgradeByCredit(Callback<void(bool)> callback) override;
    void UpgradeByCrystal(Callback<void(bool)> callback) override;
    bool IsCardCollect() override { return false; }
    void DoOpen(IInspectionItemShipView& view) override;
    void DoClose(IInspectionItemShipView& view) override;
    void DoRefresh(IInspectionItemShipView& view) override;

private:
    ItemUpgradePrice CreditPrice() const;
    void RefreshAmulets(IInspectionItemShipView& view);
    void OnOpenAugChoose();

    // Must stay declared before _shipManager: the constructor reads the ship through its manager
    // argument and then moves that argument into _shipManager. With the two swapped, the lookup
    // would go through a reference already moved from.
    Ptr<ShipData> _shipData;
    Ref<IShipManager> _shipManager;
    // May be null; RefreshAmulets() then reports no amulets.
    Ref<IAmuletManager> _amuletManager;
};

// The ship screen: every ship of the fleet list, owned or not, in the fleet's order.
class InspectionShipPresenter final : public InspectionPresenter<ShipConfig> {
public:
    InspectionShipPresenter(Ptr<InspectionShipPresenterParameters> parameters, Ref<IShipManager> shipManager,
                            Ref<IItemManager> itemManager, Ref<IShopManager> shopManager, Ref<IViewManager> viewManager,
                            Ref<IWindowManager> windowManager, Ref<ITimeManager> timeManager,
                            Ref<IAmuletManager> amuletManager);

protected:
    void DoOpen(IInspectionView& view) override;
    void DoClose(IInspectionView& view) override;
    // The ship the opener asked for. The config does not set it, so an opening through the
    // config's own parameters returns the default id.
    ConfigId<ShipConfig> GetSelected() override { return _parameters->SelectedShip; }
    bool ContainsItem(ConfigId<ShipConfig> config) override;
    Ptr<Object> GetObject(ConfigId<ShipConfig> config) override;
    ConfigId<ShipConfig> GetConfig(const Ptr<Object>& object) override;
    std::vector<Ptr<Object>> GetObjects() override;
    Ptr<Object> GetScrollData(const Ptr<Object>& object) override;
    Ptr<UnislotData> GetSlotData(const Ptr<Object>& object) override;
    bool IsOwned() override;
    bool IsEquipped(ConfigId<ShipConfig> config) override;
    bool IsSale() override;
    Ptr<ItemData> GetEvolutionItem() override;
    int32_t GetRequireCount(Rank rank) override;
    void Equip(ConfigId<ShipConfig> config) override;

private:
    void OnSlotChanged(ItemSlotType type);

    // Never null when the factory makes the presenter, since it replaces missing parameters. Page
    // factories copy this pointer, so pages see the same object.
    Ptr<InspectionShipPresenterParameters> _parameters;
    Ref<IShipManager> _shipManager;
    Ref<IWindowManager> _windowManager;
    Ref<ITimeManager> _timeManager;
    Ref<IAmuletManager> _amuletManager;
    // Page records by ship config id. GetScrollData() adds one the first time a ship is asked for
    // and gives the same one back afterwards; DoClose() empties the map.
    std::unordered_map<uint32_t, Ptr<InspectionShipScrollItem::Data>> _datas;
};

// Holds the injected managers and passes them to a new screen presenter on each opening, so no
// screen state is kept here between openings.
class InspectionShipPresenterFactory final : public Object,
                                             public IPresenterFactory<InspectionShipPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    // The prefab alone decides. Parameters may be null, because Open() supplies default ones.
    bool CanOpen(PrefabId prefab, const Ptr<InspectionShipPresenterParameters>&) override { return prefab.Valid(); }
    // Always over the current screen, which goes on the stack.
    bool Open(PrefabId prefab, const Ptr<InspectionShipPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<IWindowManager> _windowManager;
    Ref<IItemManager> _itemManager;
    Ref<IShipManager> _shipManager;
    Ref<IShopManager> _shopManager;
    Ref<ITimeManager> _timeManager;
    Ref<IAmuletManager> _amuletManager;
};

// The designer's settings for the screen. Changing one affects an opening through Parameters(),
// which copies the values, so presenters already made keep what they were given.
class InspectionShipPresenterConfig final
    : public PresenterConfig<InspectionShipPresenterParameters, InspectionShipPresenterFactory> {
public:
    SceneObjectLinkSafe ItemPrefab;
    // Opened from a ship page with the ship's id in fresh parameters, so the link itself need not
    // name a ship.
    PresenterConfigLink AugChoose;
    int32_t CrystalUpgradeCount = 5;
    Color ConfirmBuyTextColor = Color::White;
    int32_t ConfirmBuyTextSize = 22;
    // Null means no condition, and the amulets are unlocked from the start.
    Ptr<Condition> AmuletUnlockCondition;
    // Just the number shown in the locked text; the lock is decided by AmuletUnlockCondition. A
    // value of 10 with no condition still leaves the amulets unlocked.
    int32_t AmuletUnlockLevel = 0;
    // Handed to the shop utility together with the price when a credit upgrade is checked.
    std::string NotEnoughWarning;
    std::string LockedWarning;

    static void Describe(Fields<InspectionShipPresenterConfig>& f);

protected:
    Ptr<InspectionShipPresenterParameters> Parameters() const override;
};

} // namespace corvane
