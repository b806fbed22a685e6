/*
 * Declares the view that draws a slot's record. SetData draws a whole record through the public
 * setters, which other code can also call one by one for a single mark or text, and ResetView
 * empties the tile again. Parts are held as Refs and may be missing, which is why most visibility
 * changes go through the guarded Show helpers. The count label is looked up at run time, so
 * SetCount and SetCountRange do nothing before OnCreate has found it.
 */
#pragma once

#include "base/math/color.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/component.h"
#include "engine/tweens/tween.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/economy/items/common_utility.h"

namespace corvane {

namespace ui {
class BorderLine;
}
class ButtonController;
class UniSlotLootBoxView;
class UnislotData;

// Draws a slot record into the tile's pictures, words and marks. Every part is optional: what the template lacks is
// skipped. A pooled tile comes back empty, since the view resets itself whenever it is disabled.
class UniSlotView : public Component {
public:
    Ref<UniSlotLootBoxView> LootBox;
    // The loot box opens by itself once shown.
    bool LootBoxAutoOpen = true;
    Ref<Image> RankBackground;
    Ref<Image> RankIcon;
    Ref<SceneObject> MetaPanel; // The level panel.
    Ref<Label> DayLabel;
    Ref<SceneObject> NewNotification;
    Ref<SceneObject> PromoMark;
    Ref<SceneObject> InactiveMark;
    Ref<SceneObject> HotMark;
    Ref<SceneObject> ShopNotification;
    // SetStarsCount derives the width from the height, so the height sets the width given to one
    // star.
    Ref<RectTransform> SlotStarContainer;
    Ref<Label> Level;
    Ref<SceneObject> Count; // The count panel.
    // Alpha 0 means not set; OnCreate then takes the count label's own colour.
    Color DefaultCountColor = Color(0, 0, 0, 0);
    // Alpha 0 means no blink: PlayBlinkCount(true) then ends a running one instead of starting
    // one.
    Color BlinkCountColor = Color(0, 0, 0, 0);
    Ref<SceneObject> RecipePanel;
    SoundEventsChainLink EquipSound;
    SoundEventsChainLink AnimationSound;

    static void Describe(Fields<UniSlotView>& f);

    const Ref<SceneObject>& CanvasGroupTransform() const { return _canvasGroupTransform; }
    // Null until OnCreate, and after it too if the count panel is missing or holds no label.
    const Ref<Label>& CountText() const { return _countText; }
    const Ref<ButtonController>& SlotButton() const { return _slotButton; }
    // The picture of what the slot holds; hidden when its record names none.
    const Ref<Image>& IconImage() const { return _icon; }

    // The record is read during the call and not kept, so a later change to it shows only after
    // another call.
    void SetData(const UnislotData& slotData);
    void ResetView();

    void SetRank(Rank rank, AssetId<Sprite> background, bool needGlow, bool hideRankBackground);
    void ResetRank();
    void SetIcon(AssetId<Sprite> iconId);
    void SetLevel(std::string_view level);
    void ShowRecipe(bool state);
    void SetCount(std::string_view count, bool forceActive);
    void SetCountRange(int32_t current, int32_t max, std::string_view format);
    void ShowTime(int32_t seconds);
    void UpdateShop(bool state);
    void ShowEnergy(std::string_view energy, Color color);
    void ShowSideBar(std::string_view text);
    void SetShirt(AssetId<Sprite> shirt, bool active);
    bool ShirtActive() const { return _shirtActive; }
    void SetShirtActive(bool active);
    void ShowNotification(bool show);
    void ShowImprove(bool show);
    void ShowEquipped(bool show) { Show(_equipped, show); }
    void ShowEquippedIcon(bool show) { Show(_equippedIcon, show); }
    void ShowBorder(bool show) { Show(_selectBorder, show); }
    void ShowNew(bool show) { Show(NewNotification, show); }
    void ShowUnlock(bool show) { Show(_unlockMark, show); }
    void ShowInactive(bool show) { Show(InactiveMark, show); }
    void ShowHot(bool show) { Show(HotMark, show); }
    void ShowGlow(bool show);
    void ShowSale(bool show) { Show(_saleMark, show); }
    void ShowEvent(bool show) { Show(_eventMark, show); }
    void ShowMegaBorder(bool show) { Show(_megaBorder, show); }
    void ShowFavorite(bool show) { Show(_favorite, show); }
    void ShowBuilding(bool show) { Show(_buildingNotificator, show); }
    void ShowCount(bool show) { Show(Count, show); }
    // Shows or hides the rank background; a later SetRank or SetShirtActive decides anew.
    void ShowRank(bool show);
    void ShowDayLabel(bool show);
    void SetStarsCount(int32_t count);
    void SetButtonEnabled(bool value);
    void SetButtonEffect(bool effect);
    // 0 without a content group.
    float CanvasGroupAlpha() const;
    // Applies to the content and the loot box group alike, so 0 hides both.
    void SetCanvasGroupAlpha(float alpha);
    void SetCanvasGroupBlocksRayCast(bool blocks);
    void DoCanvasGroupAnimation();
    void PlayEquipSound();
    // Passing true while a blink exists resumes it rather than starting a second; passing false
    // ends it.
    void PlayBlinkCount(bool state);
    void ShowLootBox(bool show, ItemType type, double openDelayMill);
    // Ignored unless the box is active in the scene; the clip starts a frame later at the soonest.
    void OpenLootBox(ItemType type, double openDelayMill);

    void OnCreate() override;
    void OnDisable() override { ResetView(); }

private:
    static void Show(const Ref<SceneObject>& part, bool show) {
        if (part)
            part->SetActive(show);
    }
    // A label is a component, so its node is what gets switched.
    static void Show(const Ref<Label>& part, bool show) {
        if (part)
            part->Node().SetActive(show);
    }
    void PlaySound(const SoundEventsChainLink& sound);
    Routine OpenLootBoxLater(ItemType type, double openDelayMill);
    Routine PlayClosedLater(ItemType type, double openDelayMill);

    Ref<ButtonController> _slotButton;
    Ref<Image> _icon;
    Ref<SceneObject> _equipped;
    Ref<SceneObject> _equippedIcon;
    Ref<SceneObject> _selectBorder;
    Ref<SceneObject> _notificator;
    Ref<SceneObject> _improveNotificator;
    Ref<CanvasGroup> _canvasGroupAlpha;
    Ref<CanvasGroup> _lootBoxGroupAlpha;
    Ref<SceneObject> _unlockMark;
    Ref<SceneObject> _saleMark;
    Ref<SceneObject> _eventMark;
    Ref<SceneObject> _megaBorder;
    Ref<SceneObject> _energyMeta;
    Ref<SceneObject> _favorite;
    Ref<Label> _energy;
    Ref<SceneObject> _sideBar;
    Ref<Label> _sideText;
    Ref<Image> _shirt;
    Ref<ui::BorderLine> _borderGlow;
    Ref<SceneObject> _recipe;
    Ref<SceneObject> _buildingNotificator;
    Ref<Tween> _sequence; // The count blink.

    // The object of _canvasGroupAlpha, filled by OnCreate, or by ResetView if still empty.
    Ref<SceneObject> _canvasGroupTransform;
    Ref<Label> _countText;
    // Holds what SetShirtActive was last asked for, even when the template has no shirt.
    bool _shirtActive = false;
    // One handle for both routines, so opening the box cancels a closed clip still waiting, and
    // the other way round.
    RoutineHandle _lootBoxRoutine;
};

} // namespace corvane
