/*
 * Keeps the page scroll, the slot grid and the state monitor on one selected object and draws the
 * state the presenter computes. Page turns and slot clicks both end in SetObject, which stores the
 * selection, moves the widgets and then signals the presenter, whose refresh comes back through
 * the setters. Button clicks are only passed on as signals. Widgets missing from the template are
 * skipped, so each part of the screen is optional.
 */
#include "game/presentation/screens/inspection/inspection_view.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/windows/button_state.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/inspection/info_ability_container.h"
#include "game/presentation/screens/inspection/inspection_inventory.h"
#include "game/presentation/screens/inspection/inspection_state_monitor.h"

#include <algorithm>

namespace corvane {
namespace {

// Nothing reads this constant; constructing it during static initialisation is its whole use.
const Registered<InspectionView> registered;

} // namespace

// Ties names to the fields and click handlers. The strings are separate from the C++ identifiers,
// so renaming a member doesn't rename what is registered here.
void InspectionView::Describe(Fields<InspectionView>& f) {
    f.Base<ScreenBehaviour>();
    f("_pageScroll", &InspectionView::_pageScroll);
    f("_inspectionInventory", &InspectionView::_inspectionInventory);
    f("_abilityContainer", &InspectionView::_abilityContainer);
    f("_abilitiesToggledMask", &InspectionView::_abilitiesToggledMask);
    f("_progressBar", &InspectionView::_progressBar);
    f("_stateImage", &InspectionView::_stateImage);
    f("_stateInfo", &InspectionView::_stateInfo);
    f("_stateCraft", &InspectionView::_stateCraft);
    f("_stateEvolution", &InspectionView::_stateEvolution);
    f("_stateUpgrade", &InspectionView::_stateUpgrade);
    f("_saleBlock", &InspectionView::_saleBlock);
    f("_craftButton", &InspectionView::_craftButton);
    f("_equipButton", &InspectionView::_equipButton);
    f("_equippedButton", &InspectionView::_equippedButton);
    f("_slotPrefab", &InspectionView::_slotPrefab);
    f.Method("OnEquipClick", &InspectionView::OnEquipClick);
    f.Method("OnCraftClick", &InspectionView::OnCraftClick);
    f.Method("OnEvolutionClick", &InspectionView::OnEvolutionClick);
    f.Method("OnAbilitiesCloseClick", &InspectionView::OnAbilitiesCloseClick);
}

// Null when there is no container or it holds no monitor, so callers test the result each time
// instead of keeping it.
Ref<InspectionStateMonitor> InspectionView::Monitor() const {
    const Ptr<IContainer>& container = AppContainerHolder::Container();
    return container ? container->GetOptional<InspectionStateMonitor>() : nullptr;
}

void InspectionView::BeforeOpen() {
    if (const Ref<InspectionStateMonitor> monitor = Monitor())
        monitor->DragToggled.Add(this, &InspectionView::OnDragToggled);
    // Binds the presenter, whose opening lays out the crafts and selects one before the pages exist.
    ScreenView<IInspectionView>::BeforeOpen();
    if (_pageScroll) {
        // Subscribed only after the presenter has made its first selection, so page changes raised
        // while the crafts are laid out don't come back as player input.
        _pageScroll->PageChangedEvent.Add(this, &InspectionView::OnPageChanged);
        _pageScroll->OnOpen();
    }
}

void InspectionView::AfterClose() {
    ScreenView<IInspectionView>::AfterClose();
    if (_inspectionInventory)
        _inspectionInventory->ResetData();
    if (AppContainerHolder::Container())
        if (const Ref<InspectionStateMonitor> monitor = Monitor())
            monitor->DragToggled.RemoveAll(this);
    // Clears the selection in the grid and the monitor, so neither keeps pointing at the last
    // craft. The object-changed signal fires with null here, after the base class has closed.
    SetObject(nullptr);
    if (_pageScroll) {
        _pageScroll->PageChangedEvent.RemoveAll(this);
        _pageScroll->OnClose();
    }
}

void InspectionView::OnDragToggled(bool state) {
    if (_abilitiesToggledMask)
        _abilitiesToggledMask->SetActive(state);
}

void InspectionView::OnAbilitiesCloseClick() {
    // The view doesn't close the panel itself; it only asks through the monitor's ForceDragClose
    // signal.
    if (const Ref<InspectionStateMonitor> monitor = Monitor())
        monitor->DragClose();
}

void InspectionView::SetSale(bool hasSale) {
    if (_saleBlock)
        _saleBlock->SetActive(hasSale);
}

void InspectionView::SetShipState(InspectionState state) {
    if (!_stateImage)
        return;
    const SpriteLink* picture = nullptr;
    switch (state) {
    case InspectionState::Info: picture = &_stateInfo; break;
    case InspectionState::Craft: picture = &_stateCraft; break;
    case InspectionState::Evolution: picture = &_stateEvolution; break;
    case InspectionState::Upgrade: picture = &_stateUpgrade; break;
    }
    // An unset link clears the sprite, so the badge of the previous state doesn't stay on screen.
    _stateImage->SetSprite(picture && *picture ? picture->Config() : nullptr);
}

void InspectionView::SetProgress(float count, float universalCount, float requiredCount, bool hasNextRank) {
    if (!_progressBar)
        return;
    // Universal cards add to the craft's own. With 30 own, 10 universal and 50 required, the bar
    // gets 30, 40 and 50 and the text is "40/50". With 60 own the total is 70, but the text stops
    // at "50/50". With no universal cards the second value is 0, not a repeat of the count.
    const float total = universalCount > 0 ? count + universalCount : count;
    if (hasNextRank) {
        _progressBar->SetData(count, universalCount > 0 ? count + universalCount : 0, requiredCount, true);
        _progressBar->SetProgressText(
            Args("{0}/{1}", static_cast<int64_t>(std::min(total, requiredCount)), static_cast<int64_t>(requiredCount)));
    } else {
        _progressBar->SetData(0, 0, 0, false);
        // Without a next rank there is no target to cap at, so the full total is shown.
        _progressBar->SetProgressText(Args("{0}", static_cast<int64_t>(total)));
    }
}

// A craft that is neither owned nor equipped shows neither button.
void InspectionView::SetEquippedState(bool equipped, bool owned) {
    if (_equipButton)
        _equipButton->SetActive(owned && !equipped);
    if (_equippedButton)
        _equippedButton->SetActive(equipped);
}

void InspectionView::SetCraftState(bool hasCraft, bool canCraft) {
    if (!_craftButton)
        return;
    // The node's activity decides whether the button is seen at all; the state sets its look and
    // the enabled flag whether it responds. The last two are set together so that a greyed button
    // can't be pressed.
    _craftButton->Node().SetActive(hasCraft);
    _craftButton->SetState(canCraft ? ButtonState::Normal : ButtonState::Disabled);
    _craftButton->SetEnabled(canCraft);
}

void InspectionView::SetAbilities(const Ptr<Object>& object) {
    if (_abilityContainer)
        _abilityContainer->ApplyObject(object);
}

void InspectionView::SetObjects(const std::vector<Ptr<Object>>& objects, SlotDataGetter getSlotData,
                                ScrollDataGetter getScrollData) {
    // Pages and grid get the same list in the same order. The click handler captures this, so the
    // inventory must not call it after the view is gone.
    _objects = objects;
    if (_pageScroll)
        _pageScroll->SetData(_objects, getScrollData);
    if (_inspectionInventory)
        _inspectionInventory->SetData(_objects, _slotPrefab ? _slotPrefab.Id() : UniSlot::Prefab().Id(),
                                      std::move(getSlotData),
                                      [this](const Ptr<Object>& object) { OnSlotClicked(object); });
}

void InspectionView::SetObject(const Ptr<Object>& object) {
    // Stored before the widgets move: if SetPage raises a page change, OnPageChanged finds the
    // object already selected and stops, which prevents endless recursion. A null object clears
    // the grid's selection but leaves the page where it is.
    _selectedObject = object;
    if (_inspectionInventory)
        _inspectionInventory->ShowItem(object);
    if (_pageScroll && object)
        _pageScroll->SetPage(object, true);
    _objectChanged(object);
    // The drag panel and the abilities strip follow the inspected object through the monitor.
    if (AppContainerHolder::Container())
        if (const Ref<InspectionStateMonitor> monitor = Monitor())
            monitor->SetCurrentObject(object, true, false);
}

// Updates only the slot; a page follows item changes through its own presenter.
void InspectionView::UpdateObject(const Ptr<Object>& object) {
    if (_inspectionInventory)
        _inspectionInventory->UpdateData(object);
}

void InspectionView::Sort(const std::vector<Ptr<Object>>& objects) {
    _objects = objects;
    if (_pageScroll)
        _pageScroll->Sort(objects);
    if (_inspectionInventory) {
        _inspectionInventory->Sort(objects);
        // Reordering moves the slots, so the selected one is shown again. The selection itself
        // doesn't change and no signal is raised.
        _inspectionInventory->ShowItem(_selectedObject);
    }
}

void InspectionView::OnPageChanged(int index) {
    if (!_pageScroll)
        return;
    const Ptr<Object> object = _pageScroll->GetDataByIndex(index);
    // Objects are compared by pointer, so the list must keep the same instances for a craft while
    // it is selected.
    if (!object || object == _selectedObject)
        return;
    SetObject(object);
}

void InspectionView::OnSlotClicked(const Ptr<Object>& object) {
    // A click on the slot already selected acts as the equip button. It fires even when that
    // button is hidden, so the presenter's Equip can be called for a craft that isn't owned or is
    // already equipped.
    if (object && object == _selectedObject) {
        _equipEvent();
        return;
    }
    SetObject(object);
}

} // namespace corvane
