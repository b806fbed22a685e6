/*
 * Ties the co-op matching settings and their two nested records to the names under which the field
 * system knows them. Values are neither checked nor changed here.
 */
#include "game/model/mechanics/coop_service_config.h"

#include "base/fields/fields.h"

namespace corvane {

void AdditionalPoolsCount::Describe(Fields<AdditionalPoolsCount>& f) {
    f("PlayerProgress", &AdditionalPoolsCount::PlayerProgress);
    f("Count", &AdditionalPoolsCount::Count);
}

void InviteBatchSizeBonuses::Describe(Fields<InviteBatchSizeBonuses>& f) {
    f("TimeSeconds", &InviteBatchSizeBonuses::TimeSeconds);
    f("Bonus", &InviteBatchSizeBonuses::Bonus);
}

void CoopServiceConfig::Describe(Fields<CoopServiceConfig>& f) {
    // The type id is given before the fields. The nested records above have none and are reached
    // through this config's arrays.
    f.With(ConfigTypeId{1151});
    f("InviteBatchSize", &CoopServiceConfig::InviteBatchSize);
    f("TimeoutSearchSeconds", &CoopServiceConfig::TimeoutSearchSeconds);
    f("TimeoutInviteSeconds", &CoopServiceConfig::TimeoutInviteSeconds);
    f("TickMs", &CoopServiceConfig::TickMs);
    f("ShuffleFriends", &CoopServiceConfig::ShuffleFriends);
    f("Bracket", &CoopServiceConfig::Bracket);
    // Inside the class this name means the member, not the element type of the same name. The
    // array is optional, so a missing one stays distinct from an empty one.
    f("AdditionalPoolsCount", &CoopServiceConfig::AdditionalPoolsCount);
    f("BucketTargetValue", &CoopServiceConfig::BucketTargetValue);
    f("BucketLogIntervalSeconds", &CoopServiceConfig::BucketLogIntervalSeconds);
    f("InviteBatchSizeBonuses", &CoopServiceConfig::InviteBatchSizeBonuses);
    f("RejectTtlSeconds", &CoopServiceConfig::RejectTtlSeconds);
}

namespace {
const Registered<CoopServiceConfig> registered;
}

} // namespace corvane
