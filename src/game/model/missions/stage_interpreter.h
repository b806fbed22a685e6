#pragma once

#include "base/object.h"
#include "game/model/missions/float_array_iterator.h"

#include <cstdint>

namespace corvane {

class MissionStageConfig;
class StageController;

// Plays a stage script: its entries become one command list sorted by place, run as the stage position reaches them.
// An open zone holds the stage: arriving at its end sends the position back by the zone's size and replays the zone,
// until the zone finishes and the position jumps past its end.
class StageInterpreter {
public:
    // The margin after the last entry at which the stage ends: 128/9 as a float.
    static constexpr float LengthMargin = 14.222222f;

    enum class CommandType : uint8_t {
        SpawnShip = 0,
        SpawnObject = 1,
        TriggerCustomEvent = 2,
        TriggerBossZone = 3,
        TriggerBossZoneEnd = 4,
        TriggerCustomZone = 5,
        TriggerCustomZoneEnd = 6,
        TriggerTutorialZone = 7,
        TriggerTutorialZoneEnd = 8,
        TriggerBossVersus = 9,
    };

    // What to run, and the index of its entry in the script's list of that kind.
    struct Command {
        CommandType Type = CommandType::SpawnShip;
        int32_t DataId = 0;

        Command() = default;
        Command(CommandType type, int32_t dataId) : Type(type), DataId(dataId) {}
    };

    using Iterator = FloatArrayIterator<Command>;

    explicit StageInterpreter(StageController* controller) : _controller(controller) {}

    void SetStage(Ptr<MissionStageConfig> config);
    // Builds the command list and the length.
    void PreprocessLayers(MissionStageConfig& config);

    float Position() const { return _position; }
    // Clamped to the stage; runs what is due and keeps where that left the stage, which is lower when a zone looped.
    void SetPosition(float value);
    float Length() const { return _length; }
    bool IsEnded() const { return _position >= _length; }
    const Iterator& Commands() const { return _iterator; }
    Iterator& Commands() { return _iterator; }
    // Runs every command due at `target`; returns where the stage stands after it.
    float Process(float target);

    // Jumps past the end entry of the open zone; the rest of the zone is dropped.
    void LeaveZone(CommandType endType);
    void LeaveBossZone() { LeaveZone(CommandType::TriggerBossZoneEnd); }
    void LeaveCustomZone() { LeaveZone(CommandType::TriggerCustomZoneEnd); }
    void LeaveTutorialZone() { LeaveZone(CommandType::TriggerTutorialZoneEnd); }
    void Reset();

private:
    bool RunCommand(const Command& command, float delta, float& target);

    float _length = 0;
    Iterator _iterator;
    int32_t _zoneStartIndex = -1;
    float _position = 0;
    Ptr<MissionStageConfig> _config;
    StageController* _controller = nullptr;
};

} // namespace corvane
