/*
 * Looks for broken cross references in patrol content while it is being compiled. Four functions
 * each receive one record, already read into its C++ type, together with the YAML node it was read
 * from, and add what they find to a shared error list. The typed record supplies the values and
 * the YAML node supplies the source line to report. A link from a ship group to its ship leads
 * into another record, so that test runs as a content step, which can search the whole catalogue.
 */
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "content_compiler/fields/field_reader.h"
#include "content_compiler/game/written_fields.h"
#include "game/ground/connection/protocol/record.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/modes/patrol/rift_configs.h"

#include <set>

// Faults of a patrol stage's parts that would only show when a patrol battle starts and its stage is generated: a
// wave that no pool can fill, a spawn point with nothing to place, an entry whose template is not in its preset, and a
// ship group that brings no ship or a ship without a template.

namespace corvane {
namespace {

// Counts the configs of each wave pool by type first, then looks up the waves of the map in those
// counts. Both lists are optional, and an absent one simply skips its loop.
void CheckStage(const YamlNode& node, const void* record, ContentErrors& errors) {
    const auto& stage = *static_cast<const RiftStageConfig*>(record);
    std::map<WaveType, size_t> pools;
    const std::span<const YamlNode> written = WrittenList(node, "Waves");
    for (size_t i = 0; stage.Waves && i < stage.Waves->size(); ++i) {
        const WavesByType& pool = (*stage.Waves)[i];
        // The error points at the list entry as written, or at the list field when the YAML holds
        // fewer entries than the record that was read.
        const SourceLine where = i < written.size() ? written[i].Where : WrittenAt(node, "Waves");
        // The first pool of a type keeps its count, because emplace does not overwrite. With a
        // pool of 3 followed by an empty one of the same type, the second is reported and the
        // count stays 3. A pool without Configs counts as 0, which the wave map test below treats
        // as empty.
        if (!pools.emplace(pool.WaveType, pool.Configs ? pool.Configs->size() : 0).second)
            errors.Add(ContentError(where, "a second pool of {} waves", ToString(pool.WaveType)));
    }
    const std::span<const YamlNode> map = WrittenList(node, "WaveMap");
    std::set<WaveType> reported;
    for (size_t i = 0; stage.WaveMap && i < stage.WaveMap->size(); ++i) {
        const Ptr<WaveSettings>& wave = (*stage.WaveMap)[i];
        // A type that has failed once is not reported again: ten waves of a type without a pool
        // give one error, at the first of them.
        if (!wave || reported.contains(wave->Type))
            continue;
        const SourceLine where = i < map.size() ? map[i].Where : WrittenAt(node, "WaveMap");
        const auto pool = pools.find(wave->Type);
        if (pool == pools.end())
            errors.Add(ContentError(where, "the wave map plays {} waves, but Waves has no pool of them",
                                    ToString(wave->Type)));
        else if (pool->second == 0)
            errors.Add(ContentError(where, "the wave map plays {} waves from an empty pool", ToString(wave->Type)));
        else
            continue;
        // Reached after one of the two errors above, since a type with a filled pool has already
        // left through the continue.
        reported.insert(wave->Type);
    }
}

void CheckWave(const YamlNode& node, const void* record, ContentErrors& errors) {
    const auto& wave = *static_cast<const WaveConfig*>(record);
    const std::span<const YamlNode> points = WrittenList(node, "Points");
    for (size_t i = 0; wave.Points && i < wave.Points->size(); ++i) {
        const Ptr<WavePoint>& point = (*wave.Points)[i];
        // A null point is passed over here; a point whose Presets are absent and one whose Presets
        // are empty count as the same fault.
        if (point && (!point->Presets || point->Presets->empty()))
            errors.Add(ContentError(i < points.size() ? points[i].Where : node.Where, "a wave point needs Presets"));
    }
}

size_t Count(const std::optional<std::vector<SceneObjectLink>>& list) {
    return list ? list->size() : 0;
}

// Serves both the ships and the objects of a preset. A PrefabId is a zero-based index into the
// templates, so with 3 templates the ids 0 to 2 pass, while 3 and -1 are reported.
void CheckTemplates(const YamlNode& node, std::span<const YamlNode> written, std::span<const int32_t> prefabIds,
                    const std::optional<std::vector<SceneObjectLink>>& templates, std::string_view list,
                    ContentErrors& errors) {
    // Without entries no template is needed, so a preset may leave out the list altogether.
    if (prefabIds.empty())
        return;
    // A missing list gives one error for the whole preset. A list that is present but empty goes
    // on to the loop, where each entry is reported against 0 templates.
    if (!templates) {
        errors.Add(ContentError(node.Where, "a preset with entries needs {}", list));
        return;
    }
    // The sign is tested first, so the cast to size_t is made on ids of 0 or more.
    for (size_t i = 0; i < prefabIds.size(); ++i)
        if (prefabIds[i] < 0 || static_cast<size_t>(prefabIds[i]) >= Count(templates))
            errors.Add(ContentError(i < written.size() ? written[i].Where : node.Where,
                                    "PrefabId {} is outside {}, which has {} templates", prefabIds[i], list,
                                    Count(templates)));
}

void CheckPreset(const YamlNode& node, const void* record, ContentErrors& errors) {
    const auto& preset = *static_cast<const RiftPresetConfig*>(record);
    // The ids are collected in list order, because CheckTemplates uses the same index to find the
    // written entry for its error.
    std::vector<int32_t> ships;
    for (const SpawnShipConfig& ship : OrEmpty(preset.Ships))
        ships.push_back(ship.Data.PrefabId);
    CheckTemplates(node, WrittenList(node, "Ships"), ships, preset.ShipPrefabs, "ShipPrefabs", errors);
    std::vector<int32_t> objects;
    for (const SpawnPrefabConfig& object : OrEmpty(preset.Objects))
        objects.push_back(object.PrefabId);
    CheckTemplates(node, WrittenList(node, "Objects"), objects, preset.ObjectPrefabs, "ObjectPrefabs", errors);
    const size_t groups = preset.Groups ? preset.Groups->size() : 0;
    const size_t entries = preset.GroupConfigs ? preset.GroupConfigs->size() : 0;
    // Surplus GroupConfigs are accepted: 2 Groups with 3 GroupConfigs pass, 3 Groups with 2 do
    // not.
    if (groups > entries)
        errors.Add(ContentError(WrittenAt(node, "GroupConfigs"), "{} Groups need as many GroupConfigs, not {}", groups,
                                entries));
}

void CheckGroup(const YamlNode& node, const void* record, ContentErrors& errors) {
    const auto& group = *static_cast<const ShipGroupConfig*>(record);
    if (!group.Links || group.Links->empty())
        errors.Add(ContentError(WrittenAt(node, "Links"), "a ship group needs Links, or it brings no ship"));
}

// The type given here must be the one that the function casts its void pointer to, since the cast
// itself checks nothing.
const YamlCheck stageCheck(typeid(RiftStageConfig), CheckStage);
const YamlCheck waveCheck(typeid(WaveConfig), CheckWave);
const YamlCheck presetCheck(typeid(RiftPresetConfig), CheckPreset);
const YamlCheck groupCheck(typeid(ShipGroupConfig), CheckGroup);

bool IsShip(const ContentSource& source) {
    return source.Class && source.Class->IsA(ClassOf<ShipConfig>());
}

// A group's ship is spawned from its template, which the ship's own record names.
class ShipGroupChecks final : public ContentOutput {
public:
    // Works on the YAML of the groups rather than on typed records, and follows each link to the
    // ship's own source to look for its ShipPrefab.
    void Produce(ContentBuild& build) const override {
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (!source->Yaml || source->Class != &ClassOf<ShipGroupConfig>())
                continue;
            for (const YamlNode& link : WrittenList(*source->Yaml, "Links")) {
                // The Try is made per link, so a fault in one link leaves the group's other links
                // to be checked.
                build.Errors.Try(link.Where, [&] {
                    const ContentSource* ship = nullptr;
                    try {
                        ship = &build.Catalogue.Find(link, "ship config", IsShip);
                    } catch (const ContentError&) {
                        return; // The field reader has reported it.
                    }
                    // A ship source without YAML, a record without the field and a field written
                    // as null all end in the same error, placed at the group's link.
                    const YamlNode* prefab = ship->Yaml ? ship->Yaml->Find("ShipPrefab") : nullptr;
                    if (!prefab || prefab->IsNull())
                        throw ContentError(link.Where, "the group's ship {} has no ShipPrefab", ship->Name);
                });
            }
        }
    }
};

const RegisteredContentStep<ShipGroupChecks> checks;

} // namespace
} // namespace corvane
