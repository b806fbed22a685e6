#pragma once

#include "game/ground/windows/window_data.h"
#include "game/model/modes/mode_point_data.h"

#include <vector>

namespace corvane {

class CoopData;
class ComplexityModifierBaseConfig;
class IModeData;

// The co-op choice that a briefing remembers on its data.
enum class LastActiveModeType : int32_t { NotSelected = 0, None = 1, Friends = 2, World = 3 };

// One request to open the briefing of a mission point. A briefing reopened with the same object, from the screen
// stack for instance, keeps its complexity and co-op choice.
class BriefingWindowData : public WindowData {
public:
    BriefingWindowData(Ptr<ModePointData> pointData, Ptr<CoopData> coopData, MissionComplexity complexity,
                       std::vector<Ptr<ComplexityModifierBaseConfig>> modifiers)
        : PointData(std::move(pointData)),
          CoopData(std::move(coopData)),
          Complexity(complexity),
          Modifiers(std::move(modifiers)) {}

    // A team-up point stands for a real mission point, and its tier is the complexity when none is asked for.
    static Ptr<BriefingWindowData> Create(const IModeData& modeData, Ptr<ModePointData> pointData,
                                          Ptr<corvane::CoopData> coopData, MissionComplexity complexity);

    Ptr<ModePointData> PointData;
    Ptr<corvane::CoopData> CoopData; // Null for an ordinary briefing.
    MissionComplexity Complexity = MissionComplexity::None;
    std::vector<Ptr<ComplexityModifierBaseConfig>> Modifiers; // Not read by the briefing.
    LastActiveModeType LastActiveMode = LastActiveModeType::NotSelected;

    MissionComplexity LastActiveComplexity() const { return _lastActiveComplexity; }
    void SetLastActiveComplexity(MissionComplexity complexity) { _lastActiveComplexity = complexity; }

private:
    MissionComplexity _lastActiveComplexity = MissionComplexity::None;
};

} // namespace corvane
