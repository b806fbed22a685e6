#pragma once

#include "game/ground/connection/session/i_server_manager.h"

#include <optional>

namespace corvane {

// How the server manager reads what lies above it: the rewards and loot boxes of an answer as the model's records, and
// what a mission's start needs of its mode. Each is plugged in by the code of the records that it makes.
struct AnswerReaders {
    // What a mission's start sends of its mode and point, and whether that point is a carrier's.
    struct ModePoint {
        ResourceId Mode;
        bool Carrier = false;
    };

    // With `merge`, a result of a kind that is already listed adds to it.
    static inline RewardResults (*Rewards)(const WireArray<Ptr<RewardResponse>>& responses, bool merge) = nullptr;
    // One group for each inner list, numbered from 0; merging stays inside a group.
    static inline RewardResults (*GroupedRewards)(const WireArray<WireArray<Ptr<RewardResponse>>>& groups,
                                                  bool merge) = nullptr;
    static inline std::vector<Ptr<OpenLootBoxReward>> (*LootBoxRewards)(
        const WireArray<OpenLootBoxRewardWrapper>& rewards) = nullptr;
    // None for a point that the mode does not have.
    static inline std::optional<ModePoint> (*PointOf)(const ModeConfig& mode, int32_t point) = nullptr;
};

} // namespace corvane
