/*
 * Flattens the two optional halves of a co-op raid's description into one record, and lists that
 * record's fields for the wire.
 */
#include "game/ground/connection/data/find_carrier_data.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

FindCarrierData::FindCarrierData(const server_data::CarrierMissionDescription& description, int64_t expire)
    : ExpireTime(expire) {
    // Either half can be absent on its own, and the fields it would have filled then keep their
    // member defaults.
    if (const auto& carrier = description.StartMissionCarrierData) {
        CarrierDescriptor = carrier->CarrierDescriptor;
        CarrierOwner = carrier->CarrierOwner;
    }
    // A description with this half alone may give Gold 500 and still no CarrierDescriptor, so a
    // reader has to test the descriptor before using it.
    if (const auto& info = description.CarrierMissionInfo) {
        NickName = info->CarrierOwnerName;
        Avatar = info->CarrierOwnerAvatar;
        TechPoint = info->TechPoints;
        Gold = info->Gold;
        Country = info->Country;
        CarrierRating = info->CarrierOwnerRating;
    }
}

void FindCarrierData::Describe(Fields<FindCarrierData>& f) {
    f("CarrierOwner", &FindCarrierData::CarrierOwner);
    f("NickName", &FindCarrierData::NickName);
    f("Avatar", &FindCarrierData::Avatar);
    f("TechPoint", &FindCarrierData::TechPoint);
    f("Gold", &FindCarrierData::Gold);
    f("ExpireTime", &FindCarrierData::ExpireTime);
    f("Country", &FindCarrierData::Country);
    f("CarrierRating", &FindCarrierData::CarrierRating);
    f("CarrierDescriptor", &FindCarrierData::CarrierDescriptor);
}

namespace {

const WireTypes types = {WireScope::Data, Wire<FindCarrierData>(2764315548)};

} // namespace
} // namespace corvane
