/*
 * Fills the panel about a carrier's owner from loose values, a search result or a co-op mission.
 * The overloads that take a record unpack its optional fields and end in the first SetData. That
 * one has the base class show name, portrait and flag, writes the rating, and hands the carrier to
 * ShowComplexity, which weighs it against the gear score of the player's current ship. Absent
 * record fields become empty defaults on the way.
 */
#include "game/presentation/screens/raid_briefing/pvp_enemy_info.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/economy/gear/gear_score_config.h"
#include "game/model/economy/gear/gear_score_helper.h"

namespace corvane {
namespace {

const Registered<PvpEnemyInfo> registered;

} // namespace

void PvpEnemyInfo::Describe(Fields<PvpEnemyInfo>& f) {
    f.Base<SimplePlayerInfo>();
    f("_carrierRating", &PvpEnemyInfo::_carrierRating);
    f("_complexity", &PvpEnemyInfo::_complexity);
    f("_complexityColor", &PvpEnemyInfo::_complexityColor);
    f("_useConfigColor", &PvpEnemyInfo::_useConfigColor);
    f("_complexityFormat", &PvpEnemyInfo::_complexityFormat);
}

void PvpEnemyInfo::SetData(std::string_view nickname, AvatarId avatar, const CarrierDescriptor* carrier,
                           CountryId country, int32_t carrierRating) const {
    SimplePlayerInfo::SetData(nickname, avatar, country);
    if (_carrierRating)
        _carrierRating->SetText(std::to_string(carrierRating));
    ShowComplexity(carrier);
}

void PvpEnemyInfo::SetData(const FindCarrierData& carrier) const {
    SetData(carrier.NickName.value_or(""), AvatarId(carrier.Avatar),
            carrier.CarrierDescriptor ? &*carrier.CarrierDescriptor : nullptr, CountryId(carrier.Country),
            carrier.CarrierRating);
}

void PvpEnemyInfo::SetData(const server_data::CarrierMissionDescription& mission) const {
    const std::optional<server_data::CarrierMissionInfo>& info = mission.CarrierMissionInfo;
    const auto& start = mission.StartMissionCarrierData;
    // Both the start data and the descriptor inside it are optional, so both are tested before the
    // pointer is taken.
    const CarrierDescriptor* carrier = start && start->CarrierDescriptor ? &*start->CarrierDescriptor : nullptr;
    // Without the owner's info the panel is still written, with an empty name and a rating of 0,
    // while the difficulty still comes from the carrier.
    if (!info)
        return SetData("", AvatarId(), carrier, CountryId(), 0);
    SetData(info->CarrierOwnerName.value_or(""), AvatarId(info->CarrierOwnerAvatar), carrier, CountryId(info->Country),
            info->CarrierOwnerRating);
}

void PvpEnemyInfo::ShowComplexity(const CarrierDescriptor* carrier) const {
    if (!_complexity)
        return;
    const Ref<IShipManager> ships = AppController::Ship();
    const Ptr<ShipPreset> preset = ships ? ships->Preset() : nullptr;
    // With no ship manager or no preset the gear counts as 0, and the difficulty is worked out
    // from that.
    const float gear = preset ? static_cast<float>(GearScoreHelper::GetPlayerShipGearScore(*preset)) : 0.0f;
    const PvPComplexityInfo* info =
        GearScoreHelper::GetComplexityInfo(GearScoreHelper::GetCarrierComplexity(gear, carrier));
    const Ref<IStringManager> strings = AppController::String();
    if (!info || !strings)
        return;
    const std::string colour = ColorUtility::ToRGBHex(_useConfigColor ? info->Color : _complexityColor);
    const std::string title = Localized(info->Title);
    // The order matters to _complexityFormat: the colour is the first variable and the title the
    // second.
    const FormatArgument variables[] = {FormatArgument(colour), FormatArgument(title)};
    _complexity->SetText(strings->GetValueFormat(_complexityFormat, variables));
}

} // namespace corvane
