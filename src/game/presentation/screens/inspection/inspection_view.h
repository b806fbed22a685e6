#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/window_views.h"
#include "game/presentation/screens/inspection/inspection_views.h"

namespace corvane {

class ButtonController;
class Image;
class InfoAbilityContainer;
class InspectionInventory;
class InspectionStateMonitor;
class ProgressBar;
class RoundPageScroll;

// The inspection screen of ships or drones: the pages of the crafts over the grid of their slots, the abilities panel,
// the card progress with the state badge, and the equip and craft buttons. It keeps the pages and the grid on the
// same craft and tells its presenter which craft is shown.
class InspectionView : public ScreenView<IInspectionView> {
public:
    static void Describe(Fields<InspectionView>& f);

    Signal<>& EquipEvent() override { return _equipEvent; }
    Signal<>& CraftEvent() override { return _craftEvent; }
    Signal<>& EvolutionEvent() override { return _evolutionEvent; }
    Signal<const Ptr<Object>&>& ObjectChanged() override { return _objectChanged; }

    void SetSale(bool hasSale) override;
    void SetShipState(InspectionState state) override;
    void SetProgress(float count, float universalCount, float requiredCount, bool hasNextRank) override;
    void SetEquippedState(bool equipped, bool owned) override;
    void SetCraftState(bool hasCraft, bool canCraft) override;
    void SetAbilities(const Ptr<Object>& object) override;
    void SetObjects(const std::vector<Ptr<Object>>& objects, SlotDataGetter getSlotData,
                    ScrollDataGetter getScrollData) override;
    void SetObject(const Ptr<Object>& object) override;
    void UpdateObject(const Ptr<Object>& object) override;
    void Sort(const std::vector<Ptr<Object>>& objects) override;

    void OnEquipClick() { _equipEvent(); }
    void OnCraftClick() { _craftEvent(); }
    void OnEvolutionClick() { _evolutionEvent(); }
    void OnAbilitiesCloseClick();

    const Ptr<Object>& SelectedObject() const { return _selectedObject; }
    const Ref<InspectionInventory>& Inventory() const { return _inspectionInventory; }
    const Ref<RoundPageScroll>& Pages() const { return _pageScroll; }
    const Ref<ProgressBar>& Progress() const { return _progressBar; }
    const Ref<ButtonController>& CraftButton() const { return _craftButton; }

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    Ref<InspectionStateMonitor> Monitor() const;
    void OnDragToggled(bool state);
    void OnPageChanged(int index);
    void OnSlotClicked(const Ptr<Object>& object);

    Ref<RoundPageScroll> _pageScroll;
    Ref<InspectionInventory> _inspectionInventory;
    Ref<InfoAbilityContainer> _abilityContainer;
    Ref<SceneObject> _abilitiesToggledMask;
    Ref<ProgressBar> _progressBar;
    Ref<Image> _stateImage;
    SpriteLink _stateInfo;
    SpriteLink _stateCraft;
    SpriteLink _stateEvolution;
    SpriteLink _stateUpgrade;
    Ref<SceneObject> _saleBlock;
    Ref<ButtonController> _craftButton;
    Ref<SceneObject> _equipButton;
    Ref<SceneObject> _equippedButton;
    // The inventory's slots; the shared tile when the template names none.
    SceneObjectLinkSafe _slotPrefab;
    Ptr<Object> _selectedObject;
    std::vector<Ptr<Object>> _objects;
    Signal<> _equipEvent;
    Signal<> _craftEvent;
    Signal<> _evolutionEvent;
    Signal<const Ptr<Object>&> _objectChanged;
};

} // namespace corvane
