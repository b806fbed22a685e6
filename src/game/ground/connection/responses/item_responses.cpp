/*
 * Lays out the three item answers that carry rewards and registers these together with the
 * status-only ones. Each Describe takes in RequestResponse before its own list.
 */
#include "game/ground/connection/responses/item_responses.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void EvoluteResponse::Describe(Fields<EvoluteResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &EvoluteResponse::Response).With(JsonKey{"response.response"});
}

void CombineCardsResponse::Describe(Fields<CombineCardsResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &CombineCardsResponse::Response).With(JsonKey{"response.response"});
}

void CoreLevelUpgradeResponse::Describe(Fields<CoreLevelUpgradeResponse>& f) {
    f.Base<RequestResponse>();
    // The list is found under response.results instead of response.response, and it is the one
    // field here that also carries a JSON mode, chained after the key.
    f("Results", &CoreLevelUpgradeResponse::Results).With(JsonKey{"response.results"}).With(JsonMode::NeverAbsent);
}

namespace {

// Answers without a Describe of their own, such as UpgradeResponse, still need an entry with a
// distinct number.
const WireTypes types = {
    WireScope::Responses,
    Wire<UpgradeResponse>(583294924),
    Wire<UpgradeByCrystalResponse>(134687741),
    Wire<EvoluteResponse>(1603342541),
    Wire<CombineCardsResponse>(2695694557),
    Wire<CoreLevelUpgradeResponse>(3935501773),
    Wire<SetupSlotResponse>(1298035303),
    Wire<EquipAmuletResponse>(931591940),
    Wire<RerollAmuletShipResponse>(3819239538),
    Wire<RerollAmuletModifiersResponse>(3476707485),
    Wire<CompleteAmuletResponse>(276330211),
    Wire<UpgradeLabResponse>(302290653),
    Wire<UpgradeTechnologyResponse>(3788420125),
};

} // namespace
} // namespace corvane
