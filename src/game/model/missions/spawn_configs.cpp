/*
 * Binds the stage entry structures to their field names and works out what an entry's settings
 * mean for the code that spawns it. The trigger position says when an entry fires, the mode list
 * says where it may, and the custom data is parsed into tags that ApplyCustomData puts on the
 * spawned object.
 */
#include "game/model/missions/spawn_configs.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/text.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/model/battle/combat/body_helpers.h"

namespace corvane {

void SpawnPointCustomData::Describe(Fields<SpawnPointCustomData>& f) {
    f("Command", &SpawnPointCustomData::Command);
    f("Params", &SpawnPointCustomData::Params);
}

void SpawnPrefabConfig::Describe(Fields<SpawnPrefabConfig>& f) {
    using S = SpawnPrefabConfig;
    f("Position", &S::Position);
    f("Rotation", &S::Rotation);
    f("Scale", &S::Scale);
    f("NetworkSpawn", &S::NetworkSpawn);
    f("Layer", &S::Layer);
    f("Trigger", &S::Trigger);
    f("TriggerOffset", &S::TriggerOffset);
    f("PrefabId", &S::PrefabId);
    f("CheckModes", &S::CheckModes);
    f("Modes", &S::Modes);
    f("PassCondition", &S::PassCondition);
    f("CoopCondition", &S::CoopCondition);
    f("Complexity", &S::Complexity);
    f("CustomData", &S::CustomData);
}

// With Position.y 100 and an offset of 5, an OnEnter entry fires at 105 and an OnExit entry at
// about 133.44.
float SpawnPrefabConfig::GetTriggerPosition() const {
    const float position = Position.y + TriggerOffset;
    return Trigger == SpawnPointScreenTrigger::OnExit ? position + OnExitShift : position;
}

// Nothing means no restriction, whereas an empty list is a filter that
// StageController::CheckComplexity lets no mode through.
std::optional<std::vector<ConfigId<ModeConfig>>> SpawnPrefabConfig::FilterModes() const {
    if (!CheckModes || !Modes)
        return std::nullopt;
    std::vector<ConfigId<ModeConfig>> ids;
    for (const ModeConfigLinkSafe& mode : *Modes)
        ids.push_back(mode.Id());
    return ids;
}

std::optional<std::vector<std::string>> SpawnPrefabConfig::WaitForTargetDeathTags() const {
    std::optional<std::vector<std::string>> tags;
    if (!CustomData)
        return tags;
    for (const SpawnPointCustomData& data : *CustomData) {
        if (data.Command != SpawnPointCustomCommand::WaitForTargetDeath || !data.Params || data.Params->empty())
            continue;
        std::vector<std::string> pieces;
        std::string piece;
        const auto flush = [&] {
            // Emptiness is tested before trimming, so "a;;b" gives two tags, but "a; ;b" gives
            // three with an empty one in the middle.
            if (!piece.empty())
                pieces.emplace_back(Text::Trim(piece));
            piece.clear();
        };
        for (const char c : *data.Params) {
            if (c == ';' || c == ',')
                flush();
            else
                piece.push_back(c);
        }
        // The last piece has no separator after it and would be lost without this call.
        flush();
        // Parameters made of separators alone yield no pieces and leave the tags of an earlier
        // command in place.
        if (!pieces.empty())
            tags = std::move(pieces);
    }
    return tags;
}

void SpawnPrefabConfig::ApplyCustomData(SceneObject& target) const {
    // An object that already carries the component gets its tags replaced, not a second component.
    if (std::optional<std::vector<std::string>> tags = WaitForTargetDeathTags())
        target.GetOrAddComponent<WaitForTargetDeath>()->SetSpawnTags(std::move(*tags));
}

void SpawnShipConfig::Describe(Fields<SpawnShipConfig>& f) {
    using S = SpawnShipConfig;
    f("Data", &S::Data);
    f("Tag", &S::Tag);
    f("LevelOffset", &S::LevelOffset);
    f("SpeedMultiplier", &S::SpeedMultiplier);
    f("CustomAI", &S::CustomAI);
    f("CustomPathConfig", &S::CustomPathConfig);
    f("CustomSplineAI", &S::CustomSplineAI);
    f("CustomEntrySpline", &S::CustomEntrySpline);
    f("EnabledColliderOnEntrySpline", &S::EnabledColliderOnEntrySpline);
    f("CustomSpline", &S::CustomSpline);
    f("FlyOutTime", &S::FlyOutTime);
    f("ShipSpawnType", &S::ShipSpawnType);
    f("CustomBonus", &S::CustomBonus);
    f("Drop", &S::Drop);
    f("Score", &S::Score);
    f("WaveId", &S::WaveId);
    f("WaveSize", &S::WaveSize);
}

void WayPointConfig::Describe(Fields<WayPointConfig>& f) {
    f.With(StoredWithPresence{});
    f("Offset", &WayPointConfig::Offset);
    f("Position", &WayPointConfig::Position);
    f("Number", &WayPointConfig::Number);
    f("NextNumbers", &WayPointConfig::NextNumbers);
}

} // namespace corvane
