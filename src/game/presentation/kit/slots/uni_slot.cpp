/*
 * Draws game objects in slots and handles their clicks. Both SetData overloads end in Show, which
 * resets the slot, stores the object, finds its type and calls the virtual UpdateSlot, where the
 * info, custom and inspection slots keep the UnislotData and pass it to View. The inspection slot
 * also follows ship and mate changes through the ship manager. EmptySlot only shows or hides its
 * background. The order in Show matters, since later steps read the object and type set by earlier
 * ones.
 */
#include "game/presentation/kit/slots/uni_slot.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/slots/uni_slot_view.h"

namespace corvane {
namespace {

const Registered<InfoUnislot, CustomUnislot, InspectionUniSlot, EmptySlot> registered;

} // namespace

void UniSlot::Describe(Fields<UniSlot>& f) {
    f("View", &UniSlot::View);
    f.Method("OnClicked", &UniSlot::OnClicked);
}

const SceneObjectLinkSafe& UniSlot::Prefab() {
    return UIPrefabConfig::Instance()->UniSlot115;
}

Ref<ButtonController> UniSlot::SlotButton() const {
    return View ? View->SlotButton() : nullptr;
}

void UniSlot::SetData(const Ptr<Object>& currentObject, const Ptr<UnislotData>& data, double openLootBoxDelayMill,
                      ClickCallback callback) {
    // Passing the address keeps two cases apart in Show: a null pointer means that the slot works
    // out its own data, while a pointer to a null Ptr means that the caller gave data and it is
    // empty.
    Show(currentObject, &data, openLootBoxDelayMill, std::move(callback));
}

void UniSlot::SetData(const Ptr<Object>& currentObject, double openLootBoxDelayMill, ClickCallback callback) {
    Show(currentObject, nullptr, openLootBoxDelayMill, std::move(callback));
}

void UniSlot::Show(const Ptr<Object>& currentObject, const Ptr<UnislotData>* data, double openLootBoxDelayMill,
                   ClickCallback callback) {
    // Comes before the new object is stored, because the derived ResetData methods clear the shown
    // object. A null object therefore leaves the slot reset and ends here.
    ResetData();
    _data = currentObject;
    if (!_data)
        return;
    // Must precede UpdateSlot: InspectionUniSlot chooses between the ship and mate marks by
    // Type().
    _type = CommonUtility::GetItemType(_data);
    if (data)
        UpdateSlot(*data);
    else
        UpdateSlot();
    // For a reward result, ForceLootBox overrides whatever IsLootBox said. This follows
    // UpdateSlot, which supplies the slot data, and View is told again with the delay.
    if (_data.Is<RewardResultBase>() && _slotItemData) {
        _slotItemData->IsLootBox = _slotItemData->ForceLootBox;
        if (View)
            View->ShowLootBox(_slotItemData->IsLootBox, _type, openLootBoxDelayMill);
    }
    ClickedCallBack = std::move(callback);
    // Last, because InspectionUniSlot picks its event by the stored object and type.
    SubscribeAll();
}

void UniSlot::UpdateSlot() {
    UpdateSlot(CommonUtility::GetSlotData(_data));
}

// Redraws from the kept slot data and doesn't build it anew. SubscribeAll also runs from Show, so
// an override has to bear repeated calls.
void UniSlot::OnEnable() {
    SubscribeAll();
    if (_data && _slotItemData)
        UpdateSlot(_slotItemData);
}

void InfoUnislot::Describe(Fields<InfoUnislot>& f) {
    f.Base<UniSlot>();
}

void InfoUnislot::UpdateSlot(const Ptr<UnislotData>& data) {
    // Kept even when null; View then stays as ResetData left it.
    SetSlotItemData(data);
    if (View && data)
        View->SetData(*data);
}

void InfoUnislot::SetEquipped(bool value) {
    if (View && EquipMode() != EquipMode::None)
        View->ShowEquipped(value);
}

void InfoUnislot::OnClicked() {
    if (!Data())
        return;
    // A callback replaces the default action entirely. Without one, missing slot data is built on
    // the first click and then used to open the window.
    if (ClickedCallBack) {
        ClickedCallBack(Data());
        return;
    }
    if (!SlotItemData())
        SetSlotItemData(CommonUtility::GetSlotData(Data()));
    if (SlotItemData())
        SlotItemData()->OpenWindow(Data());
}

void InfoUnislot::ResetData() {
    UniSlot::ResetData();
    if (View)
        View->ResetView();
    SetShown(nullptr);
    SetSlotItemData(nullptr);
}

void CustomUnislot::Describe(Fields<CustomUnislot>& f) {
    f.Base<UniSlot>();
}

void CustomUnislot::UpdateSlot(const Ptr<UnislotData>& data) {
    SetSlotItemData(data);
    if (View && data)
        View->SetData(*data);
}

void CustomUnislot::OnClicked() {
    // The shown object is passed as it stands, so the callback can receive null from a slot that
    // shows nothing.
    if (ClickedCallBack)
        ClickedCallBack(Data());
}

void CustomUnislot::ResetData() {
    UniSlot::ResetData();
    if (View)
        View->ResetView();
    UnSubscribeAll();
    SetShown(nullptr);
}

void InspectionUniSlot::Describe(Fields<InspectionUniSlot>& f) {
    f.Base<UniSlot>();
    f("_augmentationBorder", &InspectionUniSlot::_augmentationBorder);
}

void InspectionUniSlot::UpdateSlot() {
    const Ptr<UnislotData> data = CommonUtility::GetSlotData(Data());
    // The sale mark is worked out only on this path; data handed in by a caller keeps its own Sale
    // value.
    if (const Ptr<ShipData> ship = Data().As<ShipData>(); ship && data)
        data->Sale = ShipUtility::HasSale(ship->Config.Get());
    UpdateSlot(data);
}

void InspectionUniSlot::UpdateSlot(const Ptr<UnislotData>& data) {
    SetSlotItemData(data);
    // Only ships set the border here. Other items rely on ResetData having hidden it, or a reused
    // slot would keep the border of an earlier ship.
    if (const Ptr<ShipData> ship = Data().As<ShipData>()) {
        const Ref<IAmuletManager> amulets = AppContainerHolder::GetOptional<IAmuletManager>();
        ShowAugBorder(amulets && ship->Config &&
                      !amulets->GetAmuletsForShip(ConfigId<ShipConfig>(ship->Config->ConfigId())).empty());
    }
    if (View && data)
        View->SetData(*data);
    // Runs after SetData, so the equip marks are applied to a slot that is already drawn.
    UpdateEquip();
}

void InspectionUniSlot::SetEquipped(bool value) {
    if (View && EquipMode() != EquipMode::None)
        View->ShowEquipped(value);
}

void InspectionUniSlot::OnClicked() {
    // Raises OnClickEvent and doesn't use ClickedCallBack, unlike the other two slots.
    if (Data())
        OnClickEvent();
}

void InspectionUniSlot::ResetData() {
    UniSlot::ResetData();
    if (View)
        View->ResetView();
    ShowAugBorder(false);
    UpdateSelect(false);
    UnSubscribeAll();
    SetShown(nullptr);
}

void InspectionUniSlot::ShowAugBorder(bool show) {
    if (_augmentationBorder)
        _augmentationBorder->SetActive(show);
}

void InspectionUniSlot::UpdateEquip() {
    // Ships get the equipped mark, mates the name of the slot that they sit in, and other types
    // nothing. SetEquipped checks EquipMode for ships; mates need the check below.
    if (Type() == ItemType::Ship) {
        SetEquipped(ShipUtility::IsEquipped(Data()));
        return;
    }
    if (Type() != ItemType::Mate || EquipMode() == EquipMode::None || !View)
        return;
    const Ptr<MateData> mate = Data().As<MateData>();
    const Ptr<SlotData> slot = mate ? MateUtility::GetMateSlotByData(*mate) : nullptr;
    const Ref<IStringManager> strings = AppContainerHolder::GetOptional<IStringManager>();
    // An empty text hides the side bar.
    View->ShowSideBar(slot && strings ? strings->GetValueByKey(slot->Config.SlotName, nullptr) : std::string());
}

void InspectionUniSlot::UpdateSelect(bool selected) {
    if (!View)
        return;
    View->SetButtonEffect(!selected);
    View->ShowBorder(selected);
    // Deselecting stops here, so the reset of a slot never marks its item as seen. Selecting a new
    // mate or ship notes it as seen, then hides the mark.
    if (!selected)
        return;
    if (const Ptr<MateData> mate = Data().As<MateData>(); mate && MateUtility::IsNewMate(mate.Get()))
        MateUtility::NoteNewMate(mate.Get());
    if (const Ptr<ShipData> ship = Data().As<ShipData>(); ship && ShipUtility::IsNewShip(ship.Get()))
        ShipUtility::NoteNewShip(ship.Get());
    View->ShowNew(false);
}

void InspectionUniSlot::SubscribeAll() {
    const Ref<IShipManager> ships = AppContainerHolder::GetOptional<IShipManager>();
    if (!Data() || !ships)
        return;
    // The flags allow one subscription per event however often Show and OnEnable call this. A slot
    // enabled while empty returns above and subscribes when Show gives it an object.
    if (Type() == ItemType::Mate && !_subscribedSlot) {
        ships->SlotChangeEvent.Add(this, &InspectionUniSlot::OnSlotChanged);
        _subscribedSlot = true;
    } else if (Type() == ItemType::Ship && !_subscribedShip) {
        ships->ShipChangeEvent.Add(this, &InspectionUniSlot::OnShipChanged);
        _subscribedShip = true;
    }
}

void InspectionUniSlot::UnSubscribeAll() {
    // The container is checked first, since the slot may be reset when there is none left.
    const Ref<IShipManager> ships =
        AppContainerHolder::Container() ? AppContainerHolder::GetOptional<IShipManager>() : nullptr;
    // Goes by the flags and not by Type(), so the right handler is removed whatever the slot shows
    // now.
    if (ships && _subscribedSlot)
        ships->SlotChangeEvent.Remove(this, &InspectionUniSlot::OnSlotChanged);
    if (ships && _subscribedShip)
        ships->ShipChangeEvent.Remove(this, &InspectionUniSlot::OnShipChanged);
    _subscribedSlot = _subscribedShip = false;
}

void EmptySlot::Describe(Fields<EmptySlot>& f) {
    f("_slotBack", &EmptySlot::_slotBack);
    f("_visible", &EmptySlot::_visible);
}

const SceneObjectLinkSafe& EmptySlot::Prefab() {
    return UIPrefabConfig::Instance()->EmptySlot;
}

void EmptySlot::Assign(bool visible) {
    // Stored first, because UpdateSlot reads _visible.
    _visible = visible;
    UpdateSlot();
}

void EmptySlot::UpdateSlot() {
    if (_slotBack)
        _slotBack->Node().SetActive(_visible);
}

Ptr<UnislotData> UnislotExtensions::GetSlotData(const IUserInfo* user) {
    // No user gives null data, which the UpdateSlot overloads accept without drawing.
    if (!user)
        return nullptr;
    auto slot = Make<UnislotData>();
    // The cast lets Avatar and Level be called through a const pointer; the user is only read
    // here.
    auto& info = const_cast<IUserInfo&>(*user);
    slot->SetIcon(info.Avatar().Icon());
    slot->SetLevel(info.Level());
    return slot;
}

} // namespace corvane
