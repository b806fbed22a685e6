#pragma once

#include "game/ground/connection/data/model/carrier_records.h"

namespace corvane {

// An enemy carrier that the server found to raid, with its owner, and what the raid yields.
struct FindCarrierData {
    std::optional<corvane::CarrierDescriptor> CarrierDescriptor;
    PlayerId CarrierOwner;
    WireText NickName;
    int32_t Avatar = 0;
    int32_t TechPoint = 0;  // Shown as a reward when above 0.
    int32_t Gold = 0;       // The same.
    int64_t ExpireTime = 0; // Unix seconds until which the carrier may be attacked.
    int32_t Country = 0;
    int32_t CarrierRating = 0;

    FindCarrierData() = default;
    // The carrier of a co-op raid, so that its briefing can show it; expire is in Unix seconds.
    FindCarrierData(const server_data::CarrierMissionDescription& description, int64_t expire);

    static void Describe(Fields<FindCarrierData>& f);
};

} // namespace corvane
