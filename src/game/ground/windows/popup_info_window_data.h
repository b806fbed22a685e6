#pragma once

#include "base/callback.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_custom_data.h"
#include "game/ground/windows/unislot_data.h"

#include <string>

namespace corvane {

class ShopItemConfigPrice;

// The buy button of an info popup, as the screen that sells the thing fills it. The popup only draws it and runs
// Callback on a tap of the enabled button; the purchase itself is the caller's.
struct PopupInfoBuyData final : Object {
    Action Callback;
    // A key of the string table, shown when the player taps the button while it is disabled.
    std::string Warning;
    // The offer can be bought at all now.
    bool CanBuy = false;
    Ptr<ShopItemConfigPrice> Price;
    // False once it is bought.
    bool Available = true;
    bool CurrencyEnough = false;
};

// What an info popup explains: the thing itself (a ship, a drone, an item, a currency, a reward, a shop offer) and
// what its slot shows of it.
class PopupInfoWindowData final : public PopupContentData {
public:
    PopupInfoWindowData(Ptr<Object> currentObject, Ptr<UnislotData> objectData, bool skipAlternative = false,
                        bool hideUnlockInfo = false, int32_t userCount = 0)
        : CurrentObject(std::move(currentObject)),
          ObjectData(std::move(objectData)),
          SkipAlternative(skipAlternative),
          HideUnlockInfo(hideUnlockInfo),
          UserCount(userCount) {}

    Ptr<Object> CurrentObject;
    Ptr<UnislotData> ObjectData;
    // The small popup shows a reward itself rather than its alternative.
    bool SkipAlternative = false;
    // None hides the buy button's block.
    Ptr<PopupInfoBuyData> BuyData;
    // Fixed texts for the small popup.
    Ptr<PopupInfoCustomData> CustomData;
    // The full popup leaves out how a ship that the player lacks is unlocked.
    bool HideUnlockInfo = false;
    // Above 0, the small popup's count line shows this number in place of what the player holds.
    int32_t UserCount = 0;
};

} // namespace corvane
