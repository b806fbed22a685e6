#pragma once

#include "game/ground/windows/popup.h"
#include "game/model/economy/items/common_utility.h"

#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class InfoEvolve;
class Label;
class PopupInfoWindowData;
class ScrollView;
class ShopItemConfig;
class UniSlot;
class UnislotData;
struct PopupInfoBuyData;

// What both info popups make of the object that they are handed: configs and rewards become the thing they stand
// for, and a shop offer the reward it sells.
struct ShownObject {
    Ptr<Object> Base;
    Ptr<Object> Object;
    Ptr<UnislotData> SlotData;
    ItemType Type = ItemType::Unknown;
    Ptr<ShopItemConfig> ShopConfig;
    // An evolution card shown as what it evolves into.
    bool Recipe = false;
};

// Draws the buy button of an info popup from the caller's buy data.
namespace PopupInfoHelper {
void UpdatePrice(const PopupInfoBuyData* buyData, const Ref<ButtonController>& buyButton,
                 const Ref<SceneObject>& buttonContainer);
} // namespace PopupInfoHelper

// The full info popup of an item: its slot and title, how far it is towards its next rank for a ship or drone, what
// its abilities do, how a ship that the player lacks is unlocked, and a buy button when the caller sells it.
class PopupInfo final : public PopupContent {
public:
    Ref<UniSlot> InfoIcon;
    Ref<InfoEvolve> Evolve;
    Ref<SceneObject> EvolveInfo;
    std::string CollectCardsForCraft;
    std::string CollectCardForEvolve;
    Ref<SceneObject> AbilitiesContainer;
    Ref<SceneObject> ControlsPanel;
    Ref<ButtonController> BuyButton;
    Ref<SceneObject> UnlockInfoObject;
    Ref<Label> UnlockInfoText;

    static void Describe(Fields<PopupInfo>& f);
    static const SceneObjectLinkSafe& Prefab();
    // Takes the object of the window data as the full popup shows it.
    static ShownObject Take(const PopupInfoWindowData& data);

    void BeforeOpen() override;
    void OnBuyClick();
    void OnDisable() override;
    void OnDestroy() override { ClearAbilities(); }

    const Ptr<Object>& Shown() const { return _object; }
    ItemType Type() const { return _type; }
    size_t AbilityRows() const { return _abilities.size(); }

private:
    void UpdateTexts(bool recipe);
    void ClearAbilities();

    Ref<Label> _evolveInfoText;
    Ptr<Object> _baseObject;
    Ptr<Object> _object;
    ItemType _type = ItemType::Unknown;
    Ptr<ShopItemConfig> _shopConfig;
    Ptr<UnislotData> _slotData;
    Ptr<PopupInfoWindowData> _data;
    std::vector<Ref<SceneObject>> _abilities;
};

// The small info popup: the slot, title and description of a thing, how many the player has, its stats when it has
// some, and a buy button when the caller sells it. Its words depend on the kind of thing.
class PopupSmallInfo final : public PopupContent {
public:
    Ref<UniSlot> InfoIcon;
    Ref<Label> Count;
    Ref<Label> Description;
    Ref<SceneObject> ButtonContainer;
    Ref<ButtonController> BuyButton;
    // One variable: the number.
    std::string CountString = "popup_info_count";

    static void Describe(Fields<PopupSmallInfo>& f);
    static const SceneObjectLinkSafe& Prefab();
    static ShownObject Take(const PopupInfoWindowData& data);

    void BeforeOpen() override;
    void OnBuyClick();
    void OnDisable() override;

    const Ptr<Object>& Shown() const { return _object; }
    const std::string& Header() const { return _header; }

private:
    void UpdateTexts(const PopupInfoWindowData& data);
    void SetHeader(std::string header);
    void ShowCount(bool shown, const std::string& text = {});
    std::string CountLine(int64_t count, bool spaced) const;

    Ref<SceneObject> _statsBlock;
    Ref<Label> _stats;
    Ptr<Object> _object;
    Ptr<Object> _baseObject;
    Ptr<UnislotData> _slotData;
    ItemType _type = ItemType::Unknown;
    Ptr<ShopItemConfig> _shopConfig;
    std::string _header;
};

// A fixed help text about drone experience.
class PopupExpInfo final : public PopupContent {
public:
    static void Describe(Fields<PopupExpInfo>& f);
    static const SceneObjectLinkSafe& Prefab();

    void BeforeOpen() override;

private:
    std::string _popupHeader;
};

// A fixed help text about the stats, opened by the stats buttons; it always opens at its top.
class InspectionStatsHelpPopup final : public PopupContent {
public:
    static void Describe(Fields<InspectionStatsHelpPopup>& f);
    static const SceneObjectLinkSafe& Prefab();

    void OnCreate() override;
    void BeforeOpen() override;

private:
    std::string _popupHeader;
    Ref<ScrollView> _scroll;
};

} // namespace corvane
