/*
 * Describes a player's platforms and a raid's carrier for the wire. CarrierStuff gathers the owned
 * platforms and the spare turrets. CarrierMissionDescription pairs the attacked carrier with what
 * its invitation shows, and the constructor of FindCarrierData merges the two.
 */
#include "game/ground/connection/data/model/carrier_records.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane::server_data {

void PlatformItem::Describe(Fields<PlatformItem>& f) {
    f("persistentId", &PlatformItem::persistentId);
    f("geometryId", &PlatformItem::geometryId);
    f("statId", &PlatformItem::statId);
    f("level", &PlatformItem::level);
    f("energyLevel", &PlatformItem::energyLevel);
    f("position", &PlatformItem::position);
    f("turrets", &PlatformItem::turrets);
    // The text says CarrierStage for the type and resourceId for geometryId, so a search through
    // printed text needs those names.
    f.With(TextForm{"(CarrierStage){ persistentId=$persistentId, resourceId=$geometryId }"});
}

void CarrierStuff::Describe(Fields<CarrierStuff>& f) {
    f("inventory", &CarrierStuff::inventory);
    f("turrets", &CarrierStuff::turrets);
}

void StartMissionCarrierData::Describe(Fields<StartMissionCarrierData>& f) {
    f("CarrierDescriptor", &StartMissionCarrierData::CarrierDescriptor);
    f("CarrierOwner", &StartMissionCarrierData::CarrierOwner);
}

void CarrierMissionInfo::Describe(Fields<CarrierMissionInfo>& f) {
    f("Gold", &CarrierMissionInfo::Gold);
    // The JSON key is set by hand, in the singular, and so does not follow the member's name.
    f("TechPoints", &CarrierMissionInfo::TechPoints).With(JsonKey{"techPoint"});
    f("CarrierOwnerRating", &CarrierMissionInfo::CarrierOwnerRating);
    f("CarrierOwnerName", &CarrierMissionInfo::CarrierOwnerName);
    f("CarrierOwnerAvatar", &CarrierMissionInfo::CarrierOwnerAvatar);
    f("Country", &CarrierMissionInfo::Country);
}

void CarrierMissionDescription::Describe(Fields<CarrierMissionDescription>& f) {
    f("StartMissionCarrierData", &CarrierMissionDescription::StartMissionCarrierData);
    f("CarrierMissionInfo", &CarrierMissionDescription::CarrierMissionInfo);
}

// A null is not a missing key here: that one means stage 0.
void PlatformItem::ReadJson(JsonView json) {
    // A position of null gives -1, which means in stock, while a record without the key keeps its
    // initial 0 and stands on stage 0. Treating both alike would put stocked platforms on the
    // first stage or take placed ones off it.
    if (json["position"].IsNull())
        position = -1;
}

namespace {

const WireTypes types = {
    WireScope::InServerData,
    Wire<PlatformItem>(3148306382),
    Wire<CarrierStuff>(3666356109),
    Wire<StartMissionCarrierData>(1072914063),
    Wire<CarrierMissionInfo>(484733983),
    Wire<CarrierMissionDescription>(1898788276),
};

} // namespace
} // namespace corvane::server_data
