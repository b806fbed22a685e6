#pragma once

#include "base/math/color.h"
#include "game/ground/connection/data/model/carrier_records.h"
#include "game/presentation/screens/battle_logs/battle_logs_window.h"

#include <string>

namespace corvane {

struct FindCarrierData;

// The owner of a carrier to raid: name, portrait and flag, the owner's carrier rating, and how hard the carrier is
// for the player's ship as it stands, in that difficulty's colour.
class PvpEnemyInfo final : public SimplePlayerInfo {
public:
    static void Describe(Fields<PvpEnemyInfo>& f);

    using SimplePlayerInfo::SetData;
    void SetData(std::string_view nickname, AvatarId avatar, const CarrierDescriptor* carrier, CountryId country,
                 int32_t carrierRating) const;
    void SetData(const FindCarrierData& carrier) const;
    // The raided player of a co-op raid invitation.
    void SetData(const server_data::CarrierMissionDescription& mission) const;

private:
    void ShowComplexity(const CarrierDescriptor* carrier) const;

    Ref<Label> _carrierRating;
    Ref<Label> _complexity;
    Color _complexityColor = Color::White;
    bool _useConfigColor = true;
    std::string _complexityFormat;
};

} // namespace corvane
