/*
 * Picks the made-up carrier that a player flies against and keeps the latest one found as that
 * player's offer in the account store. Find and MatchedCarrier choose through Choose and build
 * through CarrierOf, but only Find draws an owner, sets an expiry and stores the result. TakeOffer
 * reads the stored JSON back, so it needs an earlier search that found something. A generated
 * owner exists only as a negative id: name, avatar and country are worked out from it again
 * wherever they are needed.
 */
#include "local_server/carrier/matchmaking.h"

#include "base/math/random.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/serialization/wire_fields.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/carrier/fake_carrier.h"
#include "game/model/carrier/fake_players_generator_config.h"
#include "game/model/carrier/matchmaking_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/carrier_mode.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_manager_config.h"
#include "local_server/social/profiles.h"

#include <algorithm>
#include <cstdlib>

namespace corvane::Matchmaking {
namespace {

// How many generated players there are to draw an owner from.
constexpr int32_t GeneratedPlayers = 10000;

using CarrierInfo = CarrierModePointOptionsConfig::CarrierInfo;

// With core levels 2, 5 and 9 on offer, a player at 6 gets the 5, and a player at 1 has reached
// none and gets the 2. Both comparisons are strict, so of equal levels the first in the list wins.
// The result is null only when the list holds no entry at all or null ones alone.
Ptr<CarrierInfo> Choose(const std::vector<Ptr<CarrierInfo>>& infos, int32_t complexity, int32_t coreLevel) {
    std::vector<Ptr<CarrierInfo>> offered;
    for (const Ptr<CarrierInfo>& info : infos)
        if (info && static_cast<int32_t>(info->Complexity) == complexity)
            offered.push_back(info);
    // The complexity is compared as a plain number, so a value from the client that no entry
    // carries ends here too and is not refused.
    if (offered.empty())
        std::ranges::copy_if(infos, std::back_inserter(offered), [](const Ptr<CarrierInfo>& info) { return !!info; });
    Ptr<CarrierInfo> reached;
    Ptr<CarrierInfo> weakest;
    for (const Ptr<CarrierInfo>& info : offered) {
        if (info->CoreLevel <= coreLevel && (!reached || info->CoreLevel > reached->CoreLevel))
            reached = info;
        if (!weakest || info->CoreLevel < weakest->CoreLevel)
            weakest = info;
    }
    return reached ? reached : weakest;
}

} // namespace

std::optional<FindCarrierData> Find(Turn& turn, ResourceId mode, int32_t point, int32_t complexity) {
    // Only a mode that the game lists is loaded, so that an unknown id is refused without a lookup.
    const ConfigId<ModeConfig> id(mode.Id);
    const auto& listed = OrEmpty(ModeManagerConfig::Instance()->Modes);
    const bool known = std::ranges::any_of(listed, [&](const ModeConfigLinkSafe& link) { return link.Id() == id; });
    const Ptr<ModeConfig> config = known ? id.Load() : nullptr;
    // A revenge and a practice attack fly against a carrier that they know: no search finds them one.
    Require(config && config->GameplayType != ModeGameplayType::Revenge &&
                config->GameplayType != ModeGameplayType::SelfAttack,
            "That is not a raid mode");
    const Ptr<ModePointConfig> found = config->GetPoint(point);
    Require(found != nullptr, "There is no such point");
    // A raid mode's point, or a raid among the points of another mode, such as the story's.
    Require(found->PointType == ModePointType::Carrier, "That point is no raid");
    const Ptr<CarrierModePointOptionsConfig> options = found->OptionsConfig.Load().As<CarrierModePointOptionsConfig>();
    const Ptr<CarrierInfo> info =
        options ? Choose(OrEmpty(options->CarrierInfos), complexity, turn.Me().Player().CoreLevel) : nullptr;
    // Returning here leaves the store untouched, so an earlier offer outlives a search that finds
    // nothing.
    if (!info)
        return std::nullopt;

    FindCarrierData carrier;
    // The upper bound of the draw is exclusive, so owners run from -3 down to -10002. The raider's
    // log recognises a generated opponent by an id in this range, which must therefore stay at or
    // below FirstGeneratedPlayer.
    const int32_t owner = FirstGeneratedPlayer - Random::Current().Range(0, GeneratedPlayers);
    carrier.CarrierOwner = PlayerId(owner);
    carrier.NickName = NameOf(owner);
    carrier.Avatar = DrawnAvatar(owner);
    carrier.Country = DrawnCountry(owner);
    // An entry without a descriptor still gives a carrier of its core level, with empty lists of
    // platforms and technologies.
    carrier.CarrierDescriptor =
        CarrierOf(info->FakeCarrierDescriptor.value_or(FakeCarrierDescriptor()), info->CoreLevel);
    carrier.Gold = info->GoldReward;
    carrier.TechPoint = info->TechPointsReward;
    carrier.ExpireTime = TimeUtils::ToUnixTime(turn.Now) + MatchmakingConfig::Instance()->MatchmakingTime;
    // Stored once every field is set: TakeOffer rebuilds the carrier from this text alone, so a
    // field filled in after this line would reach the client but not the raid.
    turn.Store().SetFoundCarrier(turn.Me().Uid(), ToPlainJson(carrier));
    return carrier;
}

// Draws nothing and stores nothing, so a pending offer survives it. Repeated calls give the same
// carrier while the core level stays the same, which lets the briefing of a revenge and its later
// check agree on the opponent.
std::optional<CarrierDescriptor> MatchedCarrier(Turn& turn) {
    const Ptr<ModeConfig> mode = MechanicConfig::Instance()->CarrierModeConfig.Id().Load();
    const Ptr<ModePointConfig> point = mode ? mode->GetPoint(0) : nullptr;
    if (!point || point->PointType != ModePointType::Carrier)
        return std::nullopt;
    const Ptr<CarrierModePointOptionsConfig> options = point->OptionsConfig.Load().As<CarrierModePointOptionsConfig>();
    const Ptr<CarrierInfo> info =
        options ? Choose(OrEmpty(options->CarrierInfos), static_cast<int32_t>(MissionComplexity::None),
                         turn.Me().Player().CoreLevel)
                : nullptr;
    if (!info)
        return std::nullopt;
    return CarrierOf(info->FakeCarrierDescriptor.value_or(FakeCarrierDescriptor()), info->CoreLevel);
}

FindCarrierData TakeOffer(Turn& turn) {
    const std::string text = turn.Store().FoundCarrier(turn.Me().Uid());
    Require(!text.empty(), "There is no carrier to fly against");
    const FindCarrierData carrier = FromPlainJson<FindCarrierData>(text);
    // The end is exclusive: an offer found at 1000 with a MatchmakingTime of 60 can be taken at
    // 1059 and is refused at 1060. The refusal comes before the offer is cleared.
    Require(TimeUtils::ToUnixTime(turn.Now) < carrier.ExpireTime, "The carrier found is no longer there");
    turn.Store().SetFoundCarrier(turn.Me().Uid(), {});
    return carrier;
}

CarrierDescriptor CarrierOf(const FakeCarrierDescriptor& fake, int32_t coreLevel) {
    CarrierDescriptor carrier;
    carrier.CoreLevel = coreLevel;
    carrier.Platforms.emplace();
    carrier.Technologies.emplace();
    for (const std::optional<Platform>& platform : OrEmpty(fake.Platforms)) {
        if (!platform)
            continue;
        std::vector<ResourceId> turrets;
        for (const TurretConfigLink& turret : OrEmpty(platform->TurretConfigs))
            turrets.emplace_back(turret.ConfigId());
        // The index is the number of platforms kept so far, not the place in the descriptor's
        // list: a platform, a null and another platform get 0 and 1, with no gap.
        carrier.Platforms->push_back({.Geometry = ResourceId(platform->PlatformConfig.ConfigId()),
                                      .Stats = ResourceId(platform->PlatformStatsConfig.ConfigId()),
                                      .Turrets = std::move(turrets),
                                      .Index = static_cast<int16_t>(carrier.Platforms->size()),
                                      .Level = 1});
    }
    for (const Ptr<CarrierProvider::TechnologyLevel>& technology : OrEmpty(fake.Technologies))
        if (technology)
            carrier.Technologies->push_back(
                {.Config = ResourceId(technology->Technology.ConfigId()), .Value = technology->level});
    return carrier;
}

std::string NameOf(int32_t generatedPlayer) {
    const std::vector<std::string>& names = OrEmpty(FakePlayersGeneratorConfig::Instance()->Names);
    if (names.empty())
        return {};
    // Widened before abs, because the lowest 32-bit value has no positive counterpart, and made
    // positive before the unsigned remainder. With 10 names, ids -3 and -13 both get the name at
    // index 3.
    return names[static_cast<size_t>(std::abs(static_cast<int64_t>(generatedPlayer)) % names.size())];
}

ServerData::PlayerData ProfileOf(int32_t generatedPlayer) {
    return {.Uid = PlayerId(generatedPlayer),
            .Nickname = NameOf(generatedPlayer),
            .Avatar = DrawnAvatar(generatedPlayer),
            .Country = DrawnCountry(generatedPlayer)};
}

} // namespace corvane::Matchmaking
