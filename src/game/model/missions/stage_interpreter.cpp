/*
 * Plays a stage script along a distance: the script's lists are flattened once into keyed
 * commands, and each move of the position runs those it has reached. Control goes from SetPosition
 * through Process to RunCommand, which hands spawns and triggers to the controller. The target of
 * a pass is shared by reference, so that a zone's end can pull it back midway. `_zoneStartIndex`
 * ties the zone steps together: a start sets it, an end replays from it, and -1 means that no zone
 * is open.
 */
#include "game/model/missions/stage_interpreter.h"

#include "game/model/missions/mission_stage_config.h"
#include "game/model/missions/stage_controller.h"

#include <algorithm>

namespace corvane {

void StageInterpreter::SetStage(Ptr<MissionStageConfig> config) {
    _zoneStartIndex = -1;
    _config = std::move(config);
    if (_config)
        PreprocessLayers(*_config);
    _position = 0;
}

void StageInterpreter::PreprocessLayers(MissionStageConfig& config) {
    // The lists are dereferenced below without a test, so all of them must exist once this
    // returns.
    config.CheckArrays();
    std::vector<Iterator::Entry> entries;
    const auto add = [&](float key, CommandType type, size_t index) {
        entries.push_back({key, Command(type, static_cast<int32_t>(index))});
    };
    for (size_t i = 0; i < config.Ships->size(); ++i)
        add((*config.Ships)[i].Data.GetTriggerPosition(), CommandType::SpawnShip, i);
    for (size_t i = 0; i < config.Objects->size(); ++i)
        add((*config.Objects)[i].GetTriggerPosition(), CommandType::SpawnObject, i);
    for (size_t i = 0; i < config.TriggersCustomEvent->size(); ++i)
        add((*config.TriggersCustomEvent)[i].Position(), CommandType::TriggerCustomEvent, i);
    for (size_t i = 0; i < config.TriggersBossVersus->size(); ++i)
        add((*config.TriggersBossVersus)[i].Position(), CommandType::TriggerBossVersus, i);
    const auto addZones = [&](const auto& zones, CommandType start, CommandType end) {
        for (size_t i = 0; i < zones.size(); ++i) {
            add(zones[i].Position(), start, i);
            // A zone gives two commands that share one index: at 40 with size 10, its start is
            // keyed 40 and its end 50.
            add(zones[i].Position() + zones[i].ZoneSize, end, i);
        }
    };
    addZones(*config.TriggersBossFight, CommandType::TriggerBossZone, CommandType::TriggerBossZoneEnd);
    addZones(*config.TriggersCustomZone, CommandType::TriggerCustomZone, CommandType::TriggerCustomZoneEnd);
    addZones(*config.TriggersTutorialZone, CommandType::TriggerTutorialZone, CommandType::TriggerTutorialZoneEnd);

    if (config.ForceLength || entries.empty()) {
        // A script without entries has no length of its own; its bound is all there is.
        _length = config.Length;
    } else {
        // The entries were added list by list, not by place, so the furthest key needs a scan, and
        // it must come before they are moved away.
        float last = entries.front().Key;
        for (const Iterator::Entry& entry : entries)
            last = std::max(last, entry.Key);
        // With the last entry at 100, a bound of 200 gives a length of about 114.22, and a bound
        // of 110 gives 110.
        _length = std::min(last + LengthMargin, config.Length);
    }
    _iterator.Set(std::move(entries));
}

void StageInterpreter::SetPosition(float value) {
    // The upper bound is raised to zero because std::clamp is undefined when it lies below the
    // lower one.
    _position = Process(std::clamp(value, 0.0f, std::max(_length, 0.0f)));
}

float StageInterpreter::Process(float target) {
    Command command;
    float delta = 0;
    // The target is read anew on each turn, so after a loop the pass goes on with the replayed
    // entries up to the lowered target.
    while (_iterator.Next(target, command, delta)) {
        if (!RunCommand(command, delta, target))
            break;
    }
    return target;
}

// False stops the pass: the stage holds where `target` now stands.
bool StageInterpreter::RunCommand(const Command& command, float delta, float& target) {
    MissionStageConfig& config = *_config;
    const size_t index = static_cast<size_t>(command.DataId);
    const auto startZone = [&](auto& zone) {
        if (!zone.Check(_controller))
            return;
        // The iterator already stands past the start entry, so a replay begins with the zone's
        // first inner entry and does not start the zone again. It is stored before Start, so that
        // leaving from inside Start finds it.
        _zoneStartIndex = static_cast<int32_t>(_iterator.CurrentIndex());
        zone.Start(_controller);
    };
    const auto endZone = [&](auto& zone) {
        const uint32_t endIndex = _iterator.CurrentIndex() - 1;
        // End must run before the index is tested: finishing the zone there calls LeaveZone, which
        // sets -1, and the pass then goes on without a replay.
        if (!zone.End(_controller) || _zoneStartIndex == -1)
            return true;
        // A zone without size, or one too small to lower the target at all, cannot be replayed and would loop here
        // for ever: the stage waits on its end entry, tried again next time.
        if (zone.ZoneSize <= 0 || !(target - zone.ZoneSize < target)) {
            _iterator.Reset(endIndex, zone.Position());
            target = zone.Position();
            return false;
        }
        // For a zone from 40 to 50, a target of 51.5 becomes 41.5. A target of 65 becomes 55,
        // meets the end again and becomes 45.
        _iterator.Reset(static_cast<uint32_t>(_zoneStartIndex), zone.Position());
        target -= zone.ZoneSize;
        return true;
    };
    switch (command.Type) {
    case CommandType::SpawnShip: {
        const SpawnShipConfig& entry = (*config.Ships)[index];
        // An entry that does not apply to this battle is still consumed; the pass simply moves on.
        if (_controller && _controller->CheckComplexity(entry.Data.Complexity, entry.Data.PassCondition,
                                                        entry.Data.CoopCondition, entry.Data.FilterModes()))
            _controller->OnSpawnShip(entry, delta);
        return true;
    }
    case CommandType::SpawnObject: {
        const SpawnPrefabConfig& entry = (*config.Objects)[index];
        if (_controller && _controller->CheckComplexity(entry.Complexity, entry.PassCondition, entry.CoopCondition,
                                                        entry.FilterModes()))
            _controller->OnSpawnObject(entry, delta);
        return true;
    }
    case CommandType::TriggerCustomEvent: (*config.TriggersCustomEvent)[index].Fire(_controller); return true;
    case CommandType::TriggerBossVersus: (*config.TriggersBossVersus)[index].Fire(_controller); return true;
    case CommandType::TriggerBossZone: startZone((*config.TriggersBossFight)[index]); return true;
    case CommandType::TriggerCustomZone: startZone((*config.TriggersCustomZone)[index]); return true;
    case CommandType::TriggerTutorialZone: startZone((*config.TriggersTutorialZone)[index]); return true;
    case CommandType::TriggerBossZoneEnd: return endZone((*config.TriggersBossFight)[index]);
    case CommandType::TriggerCustomZoneEnd: return endZone((*config.TriggersCustomZone)[index]);
    case CommandType::TriggerTutorialZoneEnd: return endZone((*config.TriggersTutorialZone)[index]);
    }
    return true;
}

// Looks forward from the open zone's first inner entry for the nearest end of the given kind.
// Leaving a zone from 40 to 50 at 43 puts the position at 50 and skips the entries between.
// Without an open zone nothing moves.
void StageInterpreter::LeaveZone(CommandType endType) {
    if (_zoneStartIndex != -1) {
        for (size_t i = static_cast<size_t>(_zoneStartIndex); i < _iterator.Count(); ++i) {
            if (_iterator[i].Value.Type != endType)
                continue;
            const float key = _iterator[i].Key;
            _position = key;
            _iterator.Reset(static_cast<uint32_t>(i + 1), key);
            break;
        }
    }
    _zoneStartIndex = -1;
}

// Keeps the command list and the length, so the same script can play again from its beginning.
void StageInterpreter::Reset() {
    _zoneStartIndex = -1;
    _position = 0;
    _iterator.Reset(0, 0);
}

} // namespace corvane
