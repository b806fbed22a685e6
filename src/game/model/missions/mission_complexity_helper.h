#pragma once

#include "game/ground/connection/data/mission_complexity.h"
#include "game/model/modes/complexity_rank_resolver.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace corvane {

// Whether a stage entry applies on the first pass of its point, on later ones, or always.
enum class MissionPass : int32_t { AnyPass = 0, FirstPass = 1, NotFirstPass = 2 };
CORVANE_ENUM(MissionPass, AnyPass, FirstPass, NotFirstPass)

// Whether a stage entry applies in single play, in co-operative play, or in both.
enum class MissionCoopType : int32_t { All = 0, Single = 1, Coop = 2 };
CORVANE_ENUM(MissionCoopType, All, Single, Coop)

// The conversions of a complexity that the modes, the briefing, the requests and the stage filter share.
class MissionComplexityHelper {
public:
    using Ranks = std::optional<std::vector<ComplexityRankResolver>>;

    static constexpr int32_t MaxStars = 3;
    static constexpr int32_t AllModes = 7; // Easy | Normal | Hard
    static constexpr int32_t TeamUp = 56;  // The three team-up tiers.
    static constexpr std::array<std::string_view, 3> ModesStrings = {"Easy", "Normal", "Hard"};

    // None unless the value is exactly one complexity.
    static MissionComplexity IntToComplexity(int32_t value);
    // The flag itself, as the requests send it.
    static int32_t IntFromComplexity(MissionComplexity complexity) { return static_cast<int32_t>(complexity); }
    // By the mode manager config's table: the first row of the rank, or None.
    static MissionComplexity GetComplexityForRank(const Ranks& ranks, Rank rank);
    // The first row of the complexity, or Rank::None.
    static Rank GetRankForComplexity(const Ranks& ranks, MissionComplexity complexity);
    // Its place among the tabs of the screens; Brutal has none and gives 0.
    static int32_t IntFromComplexityUI(MissionComplexity complexity);
    static bool IsTeamUp(MissionComplexity complexity) { return (static_cast<int32_t>(complexity) & TeamUp) != 0; }
    // What the briefing offers after a completed complexity.
    static MissionComplexity NextComplexity(MissionComplexity complexity);
};

} // namespace corvane
