#pragma once

#include "base/callback.h"
#include "base/fields/enum_info.h"
#include "base/signal.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/items/common_utility.h"

#include <functional>

namespace corvane {

class ButtonController;
class Image;
class IUserInfo;
class ShipData;
class UniSlotView;
enum class ItemSlotType : int32_t;

enum class EquipMode : int32_t { None = 0, Normal = 1 };
CORVANE_ENUM(EquipMode, None, Normal)

class IUniSlot {
public:
    using ClickCallback = Callback<void(const Ptr<Object>&)>;

    virtual ~IUniSlot() = default;

    // The tile's button, or null.
    virtual Ref<ButtonController> SlotButton() const = 0;
    virtual void SetData(const Ptr<Object>& obj, const Ptr<UnislotData>& data, ClickCallback callback) = 0;
};

// The tile that shows one thing the player can own or receive: it holds the thing, its type and the record last
// drawn, hands the record to its view and routes clicks. What a click does is each kind of slot's own.
class UniSlot : public Component, public IUniSlot {
public:
    ClickCallback ClickedCallBack;
    Ref<UniSlotView> View;
    Signal<UniSlot&> ClickEvent;

    static void Describe(Fields<UniSlot>& f);
    // The shared tile template.
    static const SceneObjectLinkSafe& Prefab();

    const Ptr<Object>& Data() const { return _data; }
    ItemType Type() const { return _type; }
    corvane::EquipMode EquipMode() const { return _equipMode; }
    const Ptr<UnislotData>& SlotItemData() const { return _slotItemData; }

    Ref<ButtonController> SlotButton() const override;
    void SetData(const Ptr<Object>& obj, const Ptr<UnislotData>& data, ClickCallback callback) override {
        SetData(obj, data, 0, std::move(callback));
    }
    // The record is required. A reward result shows its loot box when its record asks for one, opened after the
    // delay in milliseconds.
    virtual void SetData(const Ptr<Object>& currentObject, const Ptr<UnislotData>& data, double openLootBoxDelayMill,
                         ClickCallback callback);
    // The same, with the record that the object gives of itself.
    void SetData(const Ptr<Object>& currentObject, double openLootBoxDelayMill, ClickCallback callback);
    virtual void SubscribeAll() {}
    virtual void UnSubscribeAll() {}
    // Draws the object's own record anew.
    virtual void UpdateSlot();
    virtual void UpdateSlot(const Ptr<UnislotData>& data) = 0;
    virtual void SetEquipped(bool value) = 0;
    virtual void OnClicked() = 0;
    virtual void ResetData() { ClickEvent.Clear(); }

    void SubscribeClick(Signal<UniSlot&>::Listener action) { ClickEvent.Add(std::move(action)); }
    void UnsubscribeClick(const Signal<UniSlot&>::Listener& action) { ClickEvent.Remove(action); }

    void OnCreate() override { _equipMode = corvane::EquipMode::Normal; }
    void OnEnable() override;
    void OnDisable() override { UnSubscribeAll(); }
    void OnDestroy() override { ResetData(); }

protected:
    void OnClickEvent() { ClickEvent(*this); }
    void SetShown(Ptr<Object> data) { _data = std::move(data); }
    void SetSlotItemData(Ptr<UnislotData> data) { _slotItemData = std::move(data); }

private:
    void Show(const Ptr<Object>& currentObject, const Ptr<UnislotData>* data, double openLootBoxDelayMill,
              ClickCallback callback);

    Ptr<Object> _data;
    ItemType _type = ItemType::Unknown;
    corvane::EquipMode _equipMode = corvane::EquipMode::Normal;
    Ptr<UnislotData> _slotItemData;
};

// The common tile: a click runs the screen's callback or opens the thing's info window.
class InfoUnislot final : public UniSlot {
public:
    static void Describe(Fields<InfoUnislot>& f);

    void UpdateSlot(const Ptr<UnislotData>& data) override;
    using UniSlot::UpdateSlot;
    void SetEquipped(bool value) override;
    void OnClicked() override;
    void ResetData() override;
};

// A tile whose click only runs the screen's callback.
class CustomUnislot final : public UniSlot {
public:
    static void Describe(Fields<CustomUnislot>& f);

    void UpdateSlot(const Ptr<UnislotData>& data) override;
    using UniSlot::UpdateSlot;
    void SetEquipped(bool) override {}
    void OnClicked() override;
    void ResetData() override;
};

// The tile of the ship and drone lists on the inspection and briefing screens. It keeps its equipped mark, and a
// drone's ship slot, in step with the fleet, shows a border on a ship that carries an amulet, and clears an item's
// new mark once it is selected.
class InspectionUniSlot final : public UniSlot {
public:
    static void Describe(Fields<InspectionUniSlot>& f);

    void UpdateSlot() override;
    void UpdateSlot(const Ptr<UnislotData>& data) override;
    void SetEquipped(bool value) override;
    void OnClicked() override;
    void ResetData() override;
    void SubscribeAll() override;
    void UnSubscribeAll() override;

    void UpdateSelect(bool selected);
    void UpdateEquip();
    void ShowAugBorder(bool show);

private:
    void OnShipChanged(const Ptr<ShipData>&, const Ptr<ShipData>&) { UpdateEquip(); }
    void OnSlotChanged(ItemSlotType) { UpdateEquip(); }

    Ref<SceneObject> _augmentationBorder;
    bool _subscribedShip = false;
    bool _subscribedSlot = false;
};

// A placeholder tile whose background may be hidden.
class EmptySlot final : public Component {
public:
    static void Describe(Fields<EmptySlot>& f);
    static const SceneObjectLinkSafe& Prefab();

    void Assign(bool visible);
    void UpdateSlot();

    void OnEnable() override { UpdateSlot(); }

private:
    Ref<Image> _slotBack;
    bool _visible = false;
};

namespace UnislotExtensions {
// Null for no user; else the user's avatar and level.
Ptr<UnislotData> GetSlotData(const IUserInfo* user);
} // namespace UnislotExtensions

} // namespace corvane
