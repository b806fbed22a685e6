#pragma once

#include "base/callback.h"
#include "base/math/color.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/assets/asset_links.h"

namespace corvane {

class Sprite;

// What one universal slot shows of a thing that the player can own or receive, and what a click on it opens. The
// builder fills it; the slot and its view only read it, but for the loot-box flag of reward results.
class UnislotData : public Object {
public:
    corvane::Rank Rank = corvane::Rank::C;
    // Not shown below 1 unless IsForceCount.
    int32_t Count = 0;
    bool HideRankBackground = false;
    // The content data of the click popup; null builds an item-info one.
    Ptr<Object> InfoData;
    // Opened on click instead of the popup, with its data.
    SceneObjectLinkSafe CustomWindow;
    Ptr<Object> CustomWindowData;
    bool SkipAlternative = false;
    bool IsRecipe = false;
    bool IsShopItem = false;
    bool IsForceCount = false;
    bool IsNewItem = false;
    // The player owns it; a tile with a button is otherwise drawn disabled and at rank C.
    bool IsGainedItem = false;
    bool IsEvoluteItem = false;
    bool IsLootBox = true;
    bool ShowNotificator = false;
    bool ForceLootBox = false;
    int32_t EnergyCount = 0;
    std::optional<std::string> LevelDescription;
    std::optional<std::string> Hitpoints;
    Color StatColor = Color::White;
    bool Equiped = false;
    bool Favorite = false;
    bool IsBuilding = false;
    bool NeedGlow = false;
    bool IsAce = false;
    bool Sale = false;
    // Seconds, shown as a duration when there is no count.
    int32_t Time = 0;
    bool IsInactive = false;
    bool IsHot = false;
    Color BorderColor = Color(0, 0, 0, 0);
    bool Selected = false;
    std::string Title;
    std::string Description;
    std::string Info;
    // Invalid means the rank's slot border.
    AssetId<Sprite> BackSprite;
    // A card back.
    AssetId<Sprite> Shirt;
    bool ShirtActive = false;
    bool IsMegaBorder = false;
    // The content of the click popup; empty means the item-info popup.
    SceneObjectLinkSafe InfoPrefab;
    // Empty hides the side bar.
    std::string SideText;
    bool UseRomanLevel = false;
    // The event mark.
    bool Event = false;
    // Runs on click in place of any window.
    Action CustomClickCallback;

    AssetId<Sprite> Icon() const { return _icon; }
    void SetIcon(AssetId<Sprite> icon) { _icon = icon; }
    void SetIcon(const SpriteLink& sprite) { _icon = sprite.Id(); }
    // 0 is none.
    int32_t Level() const { return _level; }
    void SetLevel(int32_t level) { _level = level; }
    // "{0}" is the count, "{1}" the maximum count.
    const std::string& CountFormat() const { return _countFormat; }
    void SetCountFormat(std::string format) { _countFormat = std::move(format); }
    int32_t MaxCount() const { return _maxCount; }
    void SetMaxCount(int32_t maxCount) { _maxCount = maxCount; }

    // Empty for level 0, else decimal or, with UseRomanLevel, roman.
    std::string GetLevel() const;
    // Empty below 1 unless IsForceCount; else the count format with the count and the maximum.
    std::string GetCountString() const;
    // The energy figure behind the inline energy icon.
    std::string EnergyText() const;
    // What a click on an info slot that shows `data` opens: the custom callback, the custom window, or the item-info
    // popup in the shared shell.
    void OpenWindow(const Ptr<Object>& data) const;

private:
    std::string _countFormat = "{0}";
    AssetId<Sprite> _icon;
    int32_t _maxCount = 0;
    int32_t _level = 0;
};

// A thing to show, and what its slot shows of it.
struct RewardSlotData {
    Ptr<Object> Data;
    Ptr<UnislotData> SlotData;

    // Highest rank first.
    static int RankComparison(const RewardSlotData& x, const RewardSlotData& y);
    // Equipped first, then highest rank first.
    static int BriefingComparison(const RewardSlotData& x, const RewardSlotData& y);
};

// A thing that describes itself for a universal slot.
class IUnislotItem {
public:
    virtual ~IUnislotItem() = default;

    virtual Ptr<UnislotData> GetSlotData() const = 0;
};

} // namespace corvane
