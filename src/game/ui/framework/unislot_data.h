#pragma once

#include "base/callback.h"
#include "game/content/assets/asset_links.h"
#include "game/server/data/rank.h"

namespace corvane {

// What one universal slot shows of a thing that the player can own or receive, and what a click on it opens. The
// builder fills it; the slot and its view only read it.
class UnislotData : public Object {
public:
    corvane::Rank Rank = corvane::Rank::C;
    // Not shown below 1 unless IsForceCount.
    int32_t Count = 0;
    bool IsForceCount = false;
    bool SkipAlternative = false;
    // The player owns it.
    bool IsGainedItem = false;
    // The event mark.
    bool Event = false;
    // Seconds, shown as a duration when there is no count.
    int32_t Time = 0;
    std::string Title;
    std::string Description;
    SpriteLink Icon;
    SpriteLink BackSprite;
    // The content of the click popup; empty means the item-info popup.
    SceneObjectLinkSafe InfoPrefab;
    // Opened on click instead of the popup.
    SceneObjectLinkSafe CustomWindow;
    Ptr<Object> CustomWindowData;
    // Runs on click in place of any window.
    Action CustomClickCallback;

    void SetIcon(SpriteLink icon) { Icon = std::move(icon); }
    // "{0}" by default.
    const std::string& CountFormat() const { return _countFormat; }
    void SetCountFormat(std::string format) { _countFormat = std::move(format); }

private:
    std::string _countFormat = "{0}";
};

// A thing that describes itself for a universal slot.
class IUnislotItem {
public:
    virtual ~IUnislotItem() = default;

    virtual Ptr<UnislotData> GetSlotData() const = 0;
};

} // namespace corvane
