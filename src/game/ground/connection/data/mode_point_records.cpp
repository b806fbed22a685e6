/*
 * Describes the records that vary a mode's points, namely bonus ships, replaced points and
 * difficulty modifiers, and the mission that a co-op game really plays. The three variations nest
 * alike: the outer record names the Mode and holds an optional Data, which holds a time and an
 * array with the entries. A reader goes down that path and has to expect Data to be absent.
 */
#include "game/ground/connection/data/mode_point_records.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void BonusShipData::Describe(Fields<BonusShipData>& f) {
    f("Ship", &BonusShipData::Ship);
    f("Used", &BonusShipData::Used);
}

void PointShipsDataItem::Describe(Fields<PointShipsDataItem>& f) {
    f("Point", &PointShipsDataItem::Point);
    f("Ships", &PointShipsDataItem::Ships);
}

void PointShipsData::Describe(Fields<PointShipsData>& f) {
    f("GenerateTime", &PointShipsData::GenerateTime);
    f("Ships", &PointShipsData::Ships);
}

void BonusShipsData::Describe(Fields<BonusShipsData>& f) {
    f("Mode", &BonusShipsData::Mode);
    f("Data", &BonusShipsData::Data);
}

// The entry does not say which point it replaces, since its place in the array does: the entry at
// index 2 stands for point 3. Sorting the array or dropping an entry would shift the replacements.
void ChangedPointDataItem::Describe(Fields<ChangedPointDataItem>& f) {
    f("ChangedMode", &ChangedPointDataItem::ChangedMode);
    f("ChangedPoint", &ChangedPointDataItem::ChangedPoint);
}

void ChangePointsData::Describe(Fields<ChangePointsData>& f) {
    f("GenerateTime", &ChangePointsData::GenerateTime);
    f("Points", &ChangePointsData::Points);
}

void ChangedModePointsData::Describe(Fields<ChangedModePointsData>& f) {
    f("Mode", &ChangedModePointsData::Mode);
    f("Data", &ChangedModePointsData::Data);
}

// Carries its own point number, so it can be matched without counting places in the array.
void PointModifierDataItem::Describe(Fields<PointModifierDataItem>& f) {
    f("Point", &PointModifierDataItem::Point);
    f("Config", &PointModifierDataItem::Config);
}

void PointModifierData::Describe(Fields<PointModifierData>& f) {
    // This time marks the end of the period, whereas GenerateTime in the other two variations
    // marks its start.
    f("ExpireTime", &PointModifierData::ExpireTime);
    f("Points", &PointModifierData::Points);
}

void ModifiersData::Describe(Fields<ModifiersData>& f) {
    f("Mode", &ModifiersData::Mode);
    f("Data", &ModifiersData::Data);
}

void RealMissionInfo::Describe(Fields<RealMissionInfo>& f) {
    f("Mode", &RealMissionInfo::Mode);
    f("Point", &RealMissionInfo::Point);
    f.With(TextForm{"Mode: $Mode, Point: $Point"});
}

namespace {

const WireTypes types = {
    WireScope::Data,
    Wire<BonusShipData>(3662802941),
    Wire<PointShipsDataItem>(3966084118),
    Wire<PointShipsData>(2549386964),
    Wire<BonusShipsData>(536459247),
    Wire<ChangedPointDataItem>(2657652568),
    Wire<ChangePointsData>(2947849744),
    Wire<ChangedModePointsData>(3070825263),
    Wire<PointModifierDataItem>(1485029813),
    Wire<PointModifierData>(2879189754),
    Wire<ModifiersData>(2276077558),
    Wire<RealMissionInfo>(4202861867),
};

} // namespace
} // namespace corvane
