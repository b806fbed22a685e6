#pragma once

#include "game/ground/content/configs/config_base.h"

#include <optional>
#include <vector>

namespace corvane {

// Extra matching pools from a progress on.
struct AdditionalPoolsCount {
    int32_t PlayerProgress = 0;
    int32_t Count = 0;

    static void Describe(Fields<AdditionalPoolsCount>& f);
};

// The invitation batch grows by Bonus once a player has waited TimeSeconds.
struct InviteBatchSizeBonuses {
    int32_t TimeSeconds = 0;
    int32_t Bonus = 0;

    static void Describe(Fields<InviteBatchSizeBonuses>& f);
};

// How co-op partners are matched. The client only carries these settings; the matching service reads them.
class CoopServiceConfig final : public ConfigBase {
public:
    int32_t InviteBatchSize = 0;
    int64_t TimeoutSearchSeconds = 0;
    int64_t TimeoutInviteSeconds = 0;
    int64_t TickMs = 0;
    bool ShuffleFriends = false;
    int32_t Bracket = 0; // Of progress, within which players are matched.
    std::optional<std::vector<corvane::AdditionalPoolsCount>> AdditionalPoolsCount;
    int32_t BucketTargetValue = 0;
    int32_t BucketLogIntervalSeconds = 0;
    std::optional<std::vector<corvane::InviteBatchSizeBonuses>> InviteBatchSizeBonuses;
    int64_t RejectTtlSeconds = 0;

    static void Describe(Fields<CoopServiceConfig>& f);
};

} // namespace corvane
