#pragma once

#include "base/fields/describe.h"
#include "base/object.h"
#include "game/ground/content/configs/config_links.h"

namespace corvane {

// The reward mail for a range of table positions, both ends included.
class TournamentPositionReward final : public Object {
public:
    int32_t PositionFrom = 0;
    int32_t PositionTo = 0;
    MailTemplateConfigLink mailTemplateReward;

    static void Describe(Fields<TournamentPositionReward>& f);
};

} // namespace corvane
