#pragma once

#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/resource_id.h"

namespace corvane {

// A ship that earns a bonus, once.
struct BonusShipData {
    ResourceId Ship;
    bool Used = false;

    static void Describe(Fields<BonusShipData>& f);
};

// The bonus ships of one point.
struct PointShipsDataItem {
    int32_t Point = 0;
    WireArray<BonusShipData> Ships;

    static void Describe(Fields<PointShipsDataItem>& f);
};

// The bonus ships of all points, for the period that runs from GenerateTime.
struct PointShipsData {
    DateTime GenerateTime;
    WireArray<PointShipsDataItem> Ships;

    static void Describe(Fields<PointShipsData>& f);
};

// The bonus ships of a mode.
struct BonusShipsData {
    ResourceId Mode;
    std::optional<PointShipsData> Data;

    static void Describe(Fields<BonusShipsData>& f);
};

// The point of another mode that is played in place of one of an event's.
struct ChangedPointDataItem {
    ResourceId ChangedMode;
    int32_t ChangedPoint = 0;

    static void Describe(Fields<ChangedPointDataItem>& f);
};

// The replacements for all points.
struct ChangePointsData {
    DateTime GenerateTime;
    WireArray<ChangedPointDataItem> Points; // The first replaces point 1.

    static void Describe(Fields<ChangePointsData>& f);
};

// The replaced points of a mode.
struct ChangedModePointsData {
    ResourceId Mode;
    std::optional<ChangePointsData> Data;

    static void Describe(Fields<ChangedModePointsData>& f);
};

// The difficulty modifier on one point.
struct PointModifierDataItem {
    int32_t Point = 0;
    ResourceId Config;

    static void Describe(Fields<PointModifierDataItem>& f);
};

// The modifiers on all points.
struct PointModifierData {
    DateTime ExpireTime;
    WireArray<PointModifierDataItem> Points;

    static void Describe(Fields<PointModifierData>& f);
};

// The modifiers of a mode.
struct ModifiersData {
    ResourceId Mode;
    std::optional<PointModifierData> Data;

    static void Describe(Fields<ModifiersData>& f);
};

// The mission that is really played in a co-op game.
struct RealMissionInfo {
    ResourceId Mode;
    int32_t Point = 0;

    static void Describe(Fields<RealMissionInfo>& f);
};

class RewardResultBase;

// What a number of sweeps has brought. It never travels.
struct AutofarmResult {
    std::vector<Ptr<RewardResultBase>> rewards;
    int32_t count = 0;
};

} // namespace corvane
