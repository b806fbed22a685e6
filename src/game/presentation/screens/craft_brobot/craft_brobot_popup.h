#pragma once

#include "game/ground/windows/window_behaviour.h"

namespace corvane {

// Offers to craft a ship or drone that the player does not own yet and can pay for. It opens with an
// ItemConfigPopupData, by itself through the item manager's rules or from a chest's goal check.
class CraftBrobotPopup final : public WindowBehaviour {
public:
    static void Describe(Fields<CraftBrobotPopup>& f);

    void BeforeOpen() override;
    // Closed by the player, the popup is dismissed for good.
    void ActionClose() override;
};

} // namespace corvane
