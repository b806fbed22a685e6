/*
 * Fills a slot with an object and answers taps on it. Both SetData overloads go through Show,
 * which clears the slot, finds the item's type, lets the subclass draw through UpdateSlot, and
 * only then stores the click callback and subscribes. InfoUnislot opens the item's window when no
 * callback takes the tap, CustomUnislot only calls back, and EmptySlot shows or hides a
 * background.
 */
#include "game/ui/slots/uni_slot.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/scene/scene_object.h"
#include "game/economy/rewards/reward_result_base.h"
#include "game/social/user_info.h"
#include "game/ui/framework/ui_prefab_config.h"
#include "game/ui/slots/uni_slot_view.h"

namespace corvane {
namespace {

const Registered<InfoUnislot, CustomUnislot, EmptySlot> registered;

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
    Show(currentObject, &data, openLootBoxDelayMill, std::move(callback));
}

void UniSlot::SetData(const Ptr<Object>& currentObject, double openLootBoxDelayMill, ClickCallback callback) {
    Show(currentObject, nullptr, openLootBoxDelayMill, std::move(callback));
}

// data points to a pointer to tell two cases apart: null means that the slot data is looked up
// from the object, while the address of a null pointer means that the caller gave none on purpose,
// and nothing is looked up.
void UniSlot::Show(const Ptr<Object>& currentObject, const Ptr<UnislotData>* data, double openLootBoxDelayMill,
                   ClickCallback callback) {
    // Clearing comes before the null check, so a null object empties the slot; the callback passed
    // with it is dropped.
    ResetData();
    _data = currentObject;
    if (!_data)
        return;
    _type = CommonUtility::GetItemType(_data);
    if (data)
        UpdateSlot(*data);
    else
        UpdateSlot();
    // Has to follow UpdateSlot, which stores the slot data that is changed here. For rewards
    // ForceLootBox overrides whatever IsLootBox held, and the view is told in both cases, so a box
    // shown earlier is also taken away.
    if (_data.Is<RewardResultBase>() && _slotItemData) {
        _slotItemData->IsLootBox = _slotItemData->ForceLootBox;
        if (View)
            View->ShowLootBox(_slotItemData->IsLootBox, _type, openLootBoxDelayMill);
    }
    ClickedCallBack = std::move(callback);
    SubscribeAll();
}

void UniSlot::UpdateSlot() {
    UpdateSlot(CommonUtility::GetSlotData(_data));
}

void UniSlot::OnEnable() {
    // Show subscribes as well, so SubscribeAll must bear being called again without an unsubscribe
    // in between.
    SubscribeAll();
    if (_data && _slotItemData)
        UpdateSlot(_slotItemData);
}

void InfoUnislot::Describe(Fields<InfoUnislot>& f) {
    f.Base<UniSlot>();
}

void InfoUnislot::UpdateSlot(const Ptr<UnislotData>& data) {
    // Null data is stored too, but the view then stays as ResetData left it.
    SetSlotItemData(data);
    if (View && data)
        View->SetData(*data);
}

void InfoUnislot::SetEquipped(bool value) {
    // With the equip mode None the call does nothing, so callers need not check the mode first.
    if (View && EquipMode() != EquipMode::None)
        View->ShowEquipped(value);
}

void InfoUnislot::OnClicked() {
    if (!Data())
        return;
    // A callback takes the tap over completely; the item's window opens only without one.
    if (ClickedCallBack) {
        ClickedCallBack(Data());
        return;
    }
    // The slot may have been filled without slot data. It is then looked up at the first tap and
    // kept for later ones.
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
    // Without this a tap on the next object could open its window from the old object's slot data.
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
    // Unlike InfoUnislot, this does not check that the slot holds an object, so the callback must
    // allow for null.
    if (ClickedCallBack)
        ClickedCallBack(Data());
}

void CustomUnislot::ResetData() {
    UniSlot::ResetData();
    if (View)
        View->ResetView();
    // Show subscribes again once a new object is in; after a null object the slot stays
    // unsubscribed until it is next enabled.
    UnSubscribeAll();
    SetShown(nullptr);
}

void EmptySlot::Describe(Fields<EmptySlot>& f) {
    f("_slotBack", &EmptySlot::_slotBack);
    f("_visible", &EmptySlot::_visible);
}

const SceneObjectLinkSafe& EmptySlot::Prefab() {
    return UIPrefabConfig::Instance()->EmptySlot;
}

void EmptySlot::Assign(bool visible) {
    // Stored before the update, because UpdateSlot reads the field.
    _visible = visible;
    UpdateSlot();
}

void EmptySlot::UpdateSlot() {
    // Switches the background's object only, so the slot itself stays active and keeps its place.
    if (_slotBack)
        _slotBack->Node().SetActive(_visible);
}

// Fills in the icon and the level only. Rank keeps its default C, and Count stays 0, which a slot
// does not show. No user gives no slot data.
Ptr<UnislotData> UnislotExtensions::GetSlotData(const IUserInfo* user) {
    if (!user)
        return nullptr;
    auto slot = Make<UnislotData>();
    auto& info = const_cast<IUserInfo&>(*user);
    slot->SetIcon(info.Avatar().Icon());
    slot->SetLevel(info.Level());
    return slot;
}

} // namespace corvane
