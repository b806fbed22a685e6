/*
 * Tells the serializer which fields each carrier request has and under which number its class is
 * registered. A request's Describe takes in the IRequest envelope through Base and then adds its
 * own fields. CarrierStageData is a record nested in other requests, so it has no envelope.
 */
#include "game/ground/connection/requests/carrier_requests.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void CarrierStageData::Describe(Fields<CarrierStageData>& f) {
    // The names after the dollar signs are those of the fields listed below, so a renamed field
    // has to be changed here too.
    f.With(TextForm{"(CarrierStage){ platformId=$platformId, turrets=[$turrets] }"});
    f("platformId", &CarrierStageData::platformId);
    f("turrets", &CarrierStageData::turrets);
}

void CarrierUpdateRequest::Describe(Fields<CarrierUpdateRequest>& f) {
    f.Base<IRequest>();
    f("stages", &CarrierUpdateRequest::stages);
}

void PlatformUpdateRequest::Describe(Fields<PlatformUpdateRequest>& f) {
    f.Base<IRequest>();
    f("platforms", &PlatformUpdateRequest::platforms);
}

void SellPlatformRequest::Describe(Fields<SellPlatformRequest>& f) {
    f.Base<IRequest>();
    f("platformIds", &SellPlatformRequest::platformIds);
}

void UpgradePlatformEnergyRequest::Describe(Fields<UpgradePlatformEnergyRequest>& f) {
    f.Base<IRequest>();
    f("platformId", &UpgradePlatformEnergyRequest::platformId);
}

void StageUnlockRequest::Describe(Fields<StageUnlockRequest>& f) {
    f.Base<IRequest>();
    f("stage", &StageUnlockRequest::stage);
}

void CoreLevelUpgradeRequest::Describe(Fields<CoreLevelUpgradeRequest>& f) {
    f.With(TextForm{"(CoreLevelUpgrade){ request=$request, delta=$delta }"});
    f.Base<IRequest>();
    f("delta", &CoreLevelUpgradeRequest::delta);
}

// There are no fields beyond the envelope. This exists for the text form, which is fixed and names
// no field.
void CollectWreckagesRequest::Describe(Fields<CollectWreckagesRequest>& f) {
    f.With(TextForm{"(CollectWreckagesRequest) data = {}"});
    f.Base<IRequest>();
}

void SelfAttackRequest::Describe(Fields<SelfAttackRequest>& f) {
    f.Base<IRequest>();
    f("stages", &SelfAttackRequest::stages);
}

void FindCarrierRequest::Describe(Fields<FindCarrierRequest>& f) {
    f.Base<IRequest>();
    f("config", &FindCarrierRequest::config);
    f("point", &FindCarrierRequest::point);
    f("complexity", &FindCarrierRequest::complexity);
}

void GetCarrierByFightIdRequest::Describe(Fields<GetCarrierByFightIdRequest>& f) {
    f.Base<IRequest>();
    f("fightId", &GetCarrierByFightIdRequest::fightId);
}

namespace {

// Each class is paired with a number of its own, and a new request needs an entry here besides its
// Describe. RestorePlatformRequest and ApplyCoreRewardRequest have no Describe of their own; the
// one they inherit lists the envelope alone.
const WireTypes types = {
    WireScope::Requests,
    Wire<CarrierStageData>(1167414683),
    Wire<CarrierUpdateRequest>(513010849),
    Wire<PlatformUpdateRequest>(2340182601),
    Wire<SellPlatformRequest>(848067974),
    Wire<UpgradePlatformEnergyRequest>(446075504),
    Wire<RestorePlatformRequest>(3312615736),
    Wire<StageUnlockRequest>(3323675115),
    Wire<CoreLevelUpgradeRequest>(4264825061),
    Wire<ApplyCoreRewardRequest>(3396940763),
    Wire<CollectWreckagesRequest>(2222400678),
    Wire<SelfAttackRequest>(988419304),
    Wire<FindCarrierRequest>(82100243),
    Wire<GetCarrierByFightIdRequest>(627614019),
};

} // namespace
} // namespace corvane
