#pragma once

#include "base/math/color.h"
#include "game/ground/windows/popup.h"

#include <string>

namespace corvane {

class Image;
class Label;
class UniSlot;

// One turret in the popup shell: its class, energy cost, words and its hit points and damage at a core level, and on
// a platform's slot whether the platform's bonus counts it and whether it fits the energy left.
class PopupTurretInfo final : public PopupContent {
public:
    static void Describe(Fields<PopupTurretInfo>& f);
    static const SceneObjectLinkSafe& Prefab();

    void BeforeOpen() override;
    void ResetData();
    void ActionBuyClick();

private:
    void UpdateInfo();

    Ref<Image> _classIcon;
    Ref<Label> _className;
    Ref<Label> _damage;
    Ref<Label> _description;
    Ref<Label> _energy;
    Ref<Label> _hitpoints;
    Ref<Label> _unlockLevel;
    Color _unlockedColor = Color::White;
    Color _nextLevelColor = Color::White;
    Ref<SceneObject> _platformBonus;
    Ref<SceneObject> _notEnoughEnergy;
    Ref<UniSlot> _slot;
    std::string _unlockedTurret;
    std::string _unlockTurretOnLevel;
    std::string _unlockTurretNextLevel;
};

} // namespace corvane
