#pragma once

#include "base/token.h"
#include "engine/scene/component.h"
#include "game/ground/content/configs/config_links.h"

namespace corvane {

class ButtonController;

// The lobby's upgrade button: shown only while the ship, a drone, the carrier core or a technology can be upgraded
// with what the player holds, and never during the prologue. A click leads to where the first of them is upgraded.
class ButtonUpgradeController final : public Component {
public:
    Ref<ButtonController> UpgradeButton;

    static void Describe(Fields<ButtonUpgradeController>& f);

    void Repaint();
    void OnClick();
    bool CanUpgrade() const { return _canUpgrade; }

    void OnEnable() override;
    void OnDisable() override { _prologueToken.Dispose(); }

private:
    UnlockTutorialConfigLink _technologiesLink; // Kept with the template; nothing reads it.
    bool _canUpgradeSelectedShip = false;
    bool _canUpgradeLeftMate = false;
    bool _canUpgradeRightMate = false;
    bool _canUpgradeArsenal = false;
    bool _canUpgradeTechnology = false;
    bool _canUpgrade = false;
    Token _prologueToken;
};

} // namespace corvane
