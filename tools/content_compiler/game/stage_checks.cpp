/*
 * Compares the parts of one mission stage with each other: its entries with its template lists,
 * and its zones with its Length. The check runs on the typed record and uses the YAML beside it to
 * place the errors, matching the two lists by index. Faults are added rather than thrown, so one
 * pass can report several of them.
 */
#include "content_compiler/fields/field_reader.h"
#include "content_compiler/game/written_fields.h"
#include "game/model/missions/mission_stage_config.h"

// Faults of a stage script that would only show in play: a stage that is won the moment it starts, an entry whose
// template is not in the stage's list, a boss zone that no death can end, and zones that reach outside the stage.

namespace corvane {
namespace {

size_t Count(const std::optional<std::vector<SceneObjectLink>>& list) {
    return list ? list->size() : 0;
}

// An absent template list arrives as a count of 0, so an entry that refers to it is reported
// whatever its id. With a count of 2, the ids 0 and 1 pass.
void CheckPrefab(const SpawnPrefabConfig& entry, const YamlNode& where, size_t count, std::string_view list,
                 ContentErrors& errors) {
    if (entry.PrefabId < 0 || static_cast<size_t>(entry.PrefabId) >= count)
        errors.Add(ContentError(WrittenAt(where, "PrefabId"), "PrefabId {} is outside {}, which has {} templates",
                                entry.PrefabId, list, count));
}

template <class Zone>
void CheckZones(const YamlNode& node, std::string_view key, const std::optional<std::vector<Zone>>& zones, float length,
                ContentErrors& errors) {
    const std::span<const YamlNode> written = WrittenList(node, key);
    // Stops at the shorter of the two lists, as the errors take their place from the written
    // entry.
    for (size_t i = 0; zones && i < zones->size() && i < written.size(); ++i) {
        const Zone& zone = (*zones)[i];
        // A negative size is reported alone, without the test of the end. In a stage of Length
        // 100, a zone at 90 with size 20 ends at 110 and is refused, while one that ends at
        // exactly 100 passes.
        if (zone.ZoneSize < 0)
            errors.Add(ContentError(WrittenAt(written[i], "ZoneSize"), "a zone's ZoneSize cannot be negative"));
        else if (zone.Position() + zone.ZoneSize > length)
            errors.Add(ContentError(written[i].Where, "the zone ends at {}, beyond the stage's Length of {}",
                                    zone.Position() + zone.ZoneSize, length));
    }
}

void CheckStage(const YamlNode& node, const void* record, ContentErrors& errors) {
    const auto& stage = *static_cast<const MissionStageConfig*>(record);
    // Written as a negation so that a NaN, which compares false with everything, is refused along
    // with zero and negative lengths.
    if (!(stage.Length > 0))
        errors.Add(ContentError(WrittenAt(node, "Length"), "a stage's Length must be above 0, or it is won at once"));

    const std::span<const YamlNode> ships = WrittenList(node, "Ships");
    for (size_t i = 0; stage.Ships && i < stage.Ships->size() && i < ships.size(); ++i) {
        // The PrefabId of a ship lies one level down, under Data. If Data is not written, the
        // error falls back to the ship's entry.
        const YamlNode* data = ships[i].Find("Data");
        CheckPrefab((*stage.Ships)[i].Data, data ? *data : ships[i], Count(stage.ShipPrefabs), "ShipPrefabs", errors);
    }
    const std::span<const YamlNode> objects = WrittenList(node, "Objects");
    for (size_t i = 0; stage.Objects && i < stage.Objects->size() && i < objects.size(); ++i)
        CheckPrefab((*stage.Objects)[i], objects[i], Count(stage.ObjectPrefabs), "ObjectPrefabs", errors);

    const std::span<const YamlNode> bosses = WrittenList(node, "TriggersBossFight");
    for (size_t i = 0; stage.TriggersBossFight && i < stage.TriggersBossFight->size() && i < bosses.size(); ++i) {
        const auto& tags = (*stage.TriggersBossFight)[i].EnemyTags;
        if (!tags || tags->empty())
            errors.Add(ContentError(bosses[i].Where, "a boss zone needs EnemyTags, or no death can win it"));
    }
    // Boss zones go through this as well as the tag test above, so one zone can be reported by
    // both.
    CheckZones(node, "TriggersBossFight", stage.TriggersBossFight, stage.Length, errors);
    CheckZones(node, "TriggersCustomZone", stage.TriggersCustomZone, stage.Length, errors);
    CheckZones(node, "TriggersTutorialZone", stage.TriggersTutorialZone, stage.Length, errors);
}

const YamlCheck check(typeid(MissionStageConfig), CheckStage);

} // namespace
} // namespace corvane
