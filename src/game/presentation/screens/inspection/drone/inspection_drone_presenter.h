/*
 * Declares the drone inspection screen in two layers: a list presenter that works on config ids
 * and supplies objects, scroll data and slot data, and a page presenter that deals with the
 * prices, ownership and upgrades of one drone. Both fill in hooks of shared inspection base
 * classes, so the order in which these overrides run is set by the bases. The scroll item joins
 * the two layers. One parameters type runs through the config, the factory and both presenters.
 */
#pragma once

#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/items/inspection_parameters.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/presentation/screens/inspection/drone/inspection_drone_views.h"
#include "game/presentation/screens/inspection/inspection_craft_page_presenter.h"

#include <unordered_map>

namespace corvane {

class ICurrencyManager;
class IMateManager;
class IShipManager;
class InspectionItemDronePresenter;

// A page of the drone screen's scroll: it binds a new page presenter of its drone each time it is handed the page.
class InspectionDroneScrollItem final : public RoundPageView<InspectionItemDronePresenter, IInspectionItemDroneView> {};

// The page of one drone: its upgrades by credits, which also spend experience, and by crystals, and its stats.
class InspectionItemDronePresenter final
    : public InspectionCraftPagePresenter<IInspectionItemDroneView, MateData, InspectionDronePresenterParameters> {
public:
    // The page starts from a config id, while Mate() and CraftData() both return the MateData kept
    // in _mateData, so outside callers and the base class see the same object.
    InspectionItemDronePresenter(ConfigId<MateConfig> mate, Ptr<InspectionDronePresenterParameters> parameters,
                                 Ref<IMateManager> mateManager, Ref<IItemManager> itemManager,
                                 Ref<ITimeManager> timeManager, Ref<IViewManager> viewManager,
                                 Ref<IShopManager> shopManager, Ref<ICurrencyManager> currencyManager,
                                 Ref<IWindowManager> windowManager);

    const Ptr<MateData>& Mate() const { return _mateData; }

protected:
    const Ptr<MateData>& CraftData() const override { return _mateData; }
    ItemUpgradePrice ListedCrystalPrice() const override;
    bool IsOwned() override;
    std::string GetBuyDescription() override;
    std::vector<InfoStatIconItem::Data> GetStats() override;
    bool IsMaxLevel() override;
    // The price comes in by non-const reference, so an override can change the caller's price as
    // well as answer yes or no.
    bool CheckCreditPrice(ItemUpgradePrice& price) override;
    // Both upgrades return nothing and report through the bool callback, so a caller must wait for
    // the callback before it acts on the outcome.
    void UpgradeByCredit(Callback<void(bool)> callback) override;
    void UpgradeByCrystal(Callback<void(bool)> callback) override;
    bool IsCardCollect() override { return true; }
    void DoOpen(IInspectionItemDroneView& view) override;
    void DoClose(IInspectionItemDroneView& view) override;
    void DoRefresh(IInspectionItemDroneView& view) override;

private:
    // Returned by value, so it is a snapshot: once an upgrade has spent experience, the figures
    // have to be taken again.
    struct Experience {
        int32_t Need = 0;
        int32_t Own = 0;
        int32_t Free = 0;
        bool HasFreeCurrency = false;
    };

    Experience CurrentExperience() const;
    ItemUpgradePrice CreditPrice() const;
    void OnOpenExpInfoClicked();

    Ptr<MateData> _mateData;
    Ref<IMateManager> _mateManager;
    Ref<ICurrencyManager> _currencyManager;
};

// The drone screen: every drone, owned or not, in the drone bay's order.
class InspectionDronePresenter final : public InspectionPresenter<MateConfig> {
public:
    InspectionDronePresenter(Ptr<InspectionDronePresenterParameters> parameters, Ref<IShipManager> shipManager,
                             Ref<IMateManager> mateManager, Ref<IItemManager> itemManager,
                             Ref<IShopManager> shopManager, Ref<ICurrencyManager> currencyManager,
                             Ref<ITimeManager> timeManager, Ref<IViewManager> viewManager,
                             Ref<IWindowManager> windowManager);

protected:
    void DoOpen(IInspectionView& view) override;
    void DoClose(IInspectionView& view) override;
    ConfigId<MateConfig> GetSelected() override;
    bool ContainsItem(ConfigId<MateConfig> config) override;
    // GetObject goes from an id to a type-erased object and GetConfig goes back, so the two have
    // to agree for a drone to keep one identity across the list, the scroll and the slots.
    Ptr<Object> GetObject(ConfigId<MateConfig> config) override;
    ConfigId<MateConfig> GetConfig(const Ptr<Object>& object) override;
    std::vector<Ptr<Object>> GetObjects() override;
    Ptr<Object> GetScrollData(const Ptr<Object>& object) override;
    Ptr<UnislotData> GetSlotData(const Ptr<Object>& object) override;
    bool IsOwned() override;
    bool IsEquipped(ConfigId<MateConfig> config) override;
    bool IsSale() override { return false; }
    Ptr<ItemData> GetEvolutionItem() override;
    int32_t GetRequireCount(Rank rank) override;
    void Equip(ConfigId<MateConfig> config) override;

private:
    void OnSlotChanged(ItemSlotType type);

    Ptr<InspectionDronePresenterParameters> _parameters;
    Ref<IShipManager> _shipManager;
    Ref<IMateManager> _mateManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<ITimeManager> _timeManager;
    Ref<IWindowManager> _windowManager;
    // Holds one scroll data object per numeric key, so a repeated lookup can hand out the same
    // object again.
    std::unordered_map<uint32_t, Ptr<InspectionDroneScrollItem::Data>> _datas;
};

class InspectionDronePresenterFactory final : public Object,
                                              public IPresenterFactory<InspectionDronePresenterParameters> {
public:
    // No constructor here takes the managers, so they are declared as needs and must be in place
    // before Open. The fields below match the eight managers that InspectionDronePresenter takes.
    void Declare(Dependencies& needs) override;

    // Only the prefab id is tested; the parameters are ignored, so null parameters do not make
    // this false.
    bool CanOpen(PrefabId prefab, const Ptr<InspectionDronePresenterParameters>&) override { return prefab.Valid(); }
    // Always over the current screen, which goes on the stack.
    bool Open(PrefabId prefab, const Ptr<InspectionDronePresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<IWindowManager> _windowManager;
    Ref<IItemManager> _itemManager;
    Ref<IShipManager> _shipManager;
    Ref<IMateManager> _mateManager;
    Ref<IShopManager> _shopManager;
    Ref<ITimeManager> _timeManager;
    Ref<ICurrencyManager> _currencyManager;
};

// Carries the screen's settings as described fields and hands them out through Parameters(), in
// the type that the factory's CanOpen and Open take.
class InspectionDronePresenterConfig final
    : public PresenterConfig<InspectionDronePresenterParameters, InspectionDronePresenterFactory> {
public:
    SceneObjectLinkSafe ItemPrefab;
    int32_t CrystalUpgradeCount = 5;
    Color ConfirmBuyTextColor = Color::White;
    int32_t ConfirmBuyTextSize = 22;
    std::string NotEnoughWarning;
    std::string NotExpWarning;
    std::string LockedWarning;

    static void Describe(Fields<InspectionDronePresenterConfig>& f);

protected:
    Ptr<InspectionDronePresenterParameters> Parameters() const override;
};

} // namespace corvane
