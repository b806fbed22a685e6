#pragma once

#include "base/math/color.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/presenter.h"

#include <string>

namespace corvane {

class AbstractPresenterConfig;
class Condition;
class MateConfig;
class SceneObject;
class ShipConfig;

// What the inspection screens are opened on. Each screen's config fills in its own fields; the openers of the ship
// and drone helpers set only the selection.
struct InspectionShipPresenterParameters : Object, IPresenterParameters {
    AssetId<SceneObject> ItemPrefab; // The page of one ship.
    ConfigId<AbstractPresenterConfig> AugChoose;
    // The most levels that one crystal upgrade buys.
    int32_t CrystalUpgradeCount = 0;
    Color ConfirmBuyTextColor = Color::White;
    int32_t ConfirmBuyTextSize = 0;
    ConfigId<ShipConfig> SelectedShip; // None: the screen's own choice.
    // Absent: amulets are always available.
    Ptr<Condition> AmuletUnlockCondition;
    int32_t AmuletUnlockLevel = 0;
    std::string NotEnoughWarning; // Keys of the string table.
    std::string LockedWarning;
};

struct InspectionDronePresenterParameters : Object, IPresenterParameters {
    AssetId<SceneObject> ItemPrefab; // The page of one drone.
    // The most levels that one crystal upgrade buys.
    int32_t CrystalUpgradeCount = 0;
    Color ConfirmBuyTextColor = Color::White;
    int32_t ConfirmBuyTextSize = 0;
    ConfigId<MateConfig> SelectedMate; // None: the drone of the chosen slot.
    bool SelectRight = false;          // The right drone slot rather than the left.
    std::string NotEnoughWarning;      // Keys of the string table.
    std::string NotExpWarning;
    std::string LockedWarning;
};

} // namespace corvane
