/*
 * Gathers tag counts during a battle and turns the finished result into the record for the server
 * or into text for the console. ToData copies the figures, reduces links and objects to their ids,
 * and looks up the drones of both players' slots. Neither output changes the result, so both can
 * be made repeatedly.
 */
#include "game/model/missions/mission_result.h"

#include "base/log.h"
#include "base/numbers.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/rewards/reward_object.h"

#include <sstream>

namespace corvane {

void ResultTagItemHelper::AddTag(std::optional<std::vector<ResultTagItem>>& list, const TagConfigLink& tag) {
    if (!list || !tag)
        return;
    // New tags go to the end, so the list keeps the order of first meeting: tags A, B, A give A
    // with 2 and B with 1.
    for (ResultTagItem& item : *list) {
        if (item.Tag == tag) {
            ++item.Count;
            return;
        }
    }
    list->push_back({.Tag = tag, .Count = 1});
}

namespace {

// Each slot's key to the drone bound to its ship, 0 for a ship without one.
OrderedMap<int32_t, ResourceId> SlotDrones(const std::optional<ShipSlots>& slots, const Ref<IMateManager>& mates) {
    OrderedMap<int32_t, ResourceId> drones;
    if (!slots)
        return drones;
    for (const auto& [key, slot] : *slots) {
        // A slot keeps its key even when there is no manager or no drone, so the map has the same
        // keys as the slots. Missing slots give an empty map.
        const Ptr<MateConfig> mate = mates ? mates->GetMateConfigByShip(slot.ShipConfigId) : nullptr;
        drones[key] = mate ? mate->ToResourceId() : ResourceId();
    }
    return drones;
}

std::vector<ResourceId> ShipIds(const std::optional<std::vector<ConfigId<ShipConfig>>>& ships) {
    std::vector<ResourceId> ids;
    for (const ConfigId<ShipConfig> ship : OrEmpty(ships))
        ids.push_back(ResourceId(ship));
    return ids;
}

std::vector<ResultTagData> TagData(const std::optional<std::vector<ResultTagItem>>& items) {
    std::vector<ResultTagData> data;
    for (const ResultTagItem& item : OrEmpty(items))
        data.push_back({.Tag = item.Tag.ConfigId(), .Count = item.Count});
    return data;
}

} // namespace

MissionResultData MissionResult::ToData() const {
    const Ref<IMateManager> mates = AppContainerHolder::GetOptional<IMateManager>();
    MissionResultData data;
    data.Coins = Coins;
    data.TechCoins = TechCoins;
    data.Spawns = Spawns;
    data.Kills = Kills;
    data.Deaths = Deaths;
    data.CarrierGearScore = CarrierGearScore;
    data.ShipGearScore = ShipGearScore;
    // The record holds whole numbers here, so the fraction is cut off and not rounded: a distance
    // of 149.9 goes out as 149.
    data.Distance = TruncateToInt(Distance);
    data.Damages = TruncateToInt(Damages);
    data.Heal = TruncateToInt(Heal);
    data.PlayerDamage = TruncateToInt(PlayerDamage);
    data.Flight = FlightId;
    data.IsVictory = _isVictory;
    data.CoopStatus = static_cast<int32_t>(CoopState);
    // The list is created first, so a result without rewards sends an empty list and not an absent
    // one.
    data.Rewards.emplace();
    for (const Ptr<IRewardObject>& reward : OrEmpty(Rewards))
        data.Rewards->push_back(reward ? reward->ConfigId() : 0);
    data.Overdrive = {
        .count = Overdrive.Count, .gameplayCount = Overdrive.GameplayCount, .mateCount = Overdrive.MateCount};
    data.Enemies = TagData(Enemies);
    data.Collectables = TagData(Collectables);
    data.Slots = SlotDrones(_localSlots, mates);
    data.RemoteSlots = SlotDrones(_remoteSlots, mates);
    data.LocalShips = ShipIds(_localShips);
    data.RemoteShips = ShipIds(_remoteShips);
    // Like the rewards, the counters are present in the record even when the battle had none. The
    // tag's id becomes the key.
    data.CustomCounters.emplace();
    if (CustomCounters) {
        for (const auto& [tag, value] : *CustomCounters)
            (*data.CustomCounters)[ResourceId(tag)] = value;
    }
    // Passed on as it is, so it may be absent, whereas absent scores and quests become empty lists
    // below.
    data.PlatformData = _platformData;
    data.Scores = Scores ? *Scores : std::vector<int32_t>();
    data.Quests = _quests ? *_quests : std::vector<ClientQuestInfo>();
    // Always empty here; the booster counts travel in Overdrive above.
    data.Boosters = std::vector<UsedOverdrive>();
    return data;
}

namespace {

void WriteIds(std::ostringstream& out, const std::optional<std::vector<ConfigId<ShipConfig>>>& ids) {
    // The separator follows each id, the last one too: 5 and 7 give "5 | 7 | ".
    for (const ConfigId<ShipConfig> id : OrEmpty(ids))
        out << id.Id << " | ";
}

void WriteSlots(std::ostringstream& out, const std::optional<ShipSlots>& slots) {
    // Absent slots print as null, while an empty map prints nothing, so the two can be told apart
    // in the text.
    if (!slots) {
        out << "null\n";
        return;
    }
    for (const auto& [key, slot] : *slots)
        out << "\t(" << key << ")[ConfigId=" << slot.ShipConfigId.Id << ", Level=" << slot.Level
            << ", Rank=" << ToString(slot.Rank) << "]\n";
}

} // namespace

std::string MissionResult::LogText() const {
    std::ostringstream out;
    // For the presets the text tells only whether one is set.
    out << "[MISSION RESULT]:\nLocalShipPreset: " << (_localShip ? "True" : "False")
        << "\nRemoteShipPreset: " << (_remoteShip ? "True" : "False") << "\n\nLocalConfigIds: ";
    WriteIds(out, _localShips);
    out << "\nRemoteConfigIds: ";
    WriteIds(out, _remoteShips);
    out << "\nLocalSlots:\n ";
    WriteSlots(out, _localSlots);
    out << "\nRemoteSlots:\n ";
    WriteSlots(out, _remoteSlots);
    return out.str();
}

void MissionResult::Log() const {
    // The text goes in as an argument and not as the format, so braces inside it are not taken for
    // placeholders.
    corvane::Log::Info("{0}", LogText());
}

} // namespace corvane
