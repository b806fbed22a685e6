/*
 * Maps the stored field names of chapter star rewards and loading tips to their members.
 * StarRewardConfig is also registered as a type, whereas TipValues gets only its field list here.
 */
#include "game/mechanics/star_reward_config.h"

#include "base/fields/fields.h"

namespace corvane {

void StarRewardConfig::Describe(Fields<StarRewardConfig>& f) {
    f("Chapter", &StarRewardConfig::Chapter);
    f("Description", &StarRewardConfig::Description);
    f("Icon", &StarRewardConfig::Icon);
    f("Rank", &StarRewardConfig::Rank);
    f("CurrencyIndex", &StarRewardConfig::CurrencyIndex);
    f("Title", &StarRewardConfig::Title);
}

void TipValues::Describe(Fields<TipValues>& f) {
    f("Condition", &TipValues::Condition);
    f("Values", &TipValues::Values);
}

namespace {
const Registered<StarRewardConfig> registered;
}

} // namespace corvane
