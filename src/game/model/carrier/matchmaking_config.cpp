/*
 * Ties the matchmaking tables to their field names, one list for the config and one for each
 * record nested in it, and registers them all together. The config's own list reaches the nested
 * records through its optional vectors and the single ELOConstants field. No matching is computed
 * here.
 */
#include "game/model/carrier/matchmaking_config.h"

#include "base/fields/fields.h"

namespace corvane {

void MatchmakingConfig::RatingStage::Describe(Fields<RatingStage>& f) {
    f("RatingFrom", &RatingStage::RatingFrom);
    f("RatingTo", &RatingStage::RatingTo);
    f("MinGold", &RatingStage::MinGold);
    f("MinTechPoint", &RatingStage::MinTechPoint);
    f("MinMatchmakingDelta", &RatingStage::MinMatchmakingDelta);
    f("MaxMatchmakingDelta", &RatingStage::MaxMatchmakingDelta);
}

void MatchmakingConfig::ComplexityMatchModifier::Describe(Fields<ComplexityMatchModifier>& f) {
    f("Complexity", &ComplexityMatchModifier::Complexity);
    f("Modifier", &ComplexityMatchModifier::Modifier);
    f("LevelShift", &ComplexityMatchModifier::LevelShift);
}

void MatchmakingConfig::PlatformsPassedCoef::Describe(Fields<PlatformsPassedCoef>& f) {
    f("Ka", &PlatformsPassedCoef::Ka);
    f("Kd", &PlatformsPassedCoef::Kd);
}

// The word struct is required: the config also has a data member named ELOConstants, which hides
// the type in a plain lookup. Before :: only types and namespaces are looked up, so the lines
// below do without it.
void MatchmakingConfig::ELOConstants::Describe(Fields<struct ELOConstants>& f) {
    f("DividerA", &ELOConstants::DividerA);
    f("DividerD", &ELOConstants::DividerD);
    f("StartA", &ELOConstants::StartA);
    f("StartD", &ELOConstants::StartD);
    f("MaxA", &ELOConstants::MaxA);
    f("MaxD", &ELOConstants::MaxD);
    f("PlatformsPassed", &ELOConstants::PlatformsPassed);
}

void MatchmakingConfig::BucketDescription::Describe(Fields<BucketDescription>& f) {
    f("RatingFrom", &BucketDescription::RatingFrom);
    f("RatingTo", &BucketDescription::RatingTo);
}

void MatchmakingConfig::Describe(Fields<MatchmakingConfig>& f) {
    // Only the outer config carries a type id; the nested records have none.
    f.With(ConfigTypeId{2623});
    f("RatingStages", &MatchmakingConfig::RatingStages);
    f("CarriersToSearch", &MatchmakingConfig::CarriersToSearch);
    f("MatchmakingTime", &MatchmakingConfig::MatchmakingTime);
    f("BattleTime", &MatchmakingConfig::BattleTime);
    f("AttackPauseTime", &MatchmakingConfig::AttackPauseTime);
    f("StoryPvpModifiers", &MatchmakingConfig::StoryPvpModifiers);
    f("AFKTime", &MatchmakingConfig::AFKTime);
    // Here the name means the data member, not the nested type.
    f("ELOConstants", &MatchmakingConfig::ELOConstants);
    f("Buckets", &MatchmakingConfig::Buckets);
    f("MaxSandboxCoreLevel", &MatchmakingConfig::MaxSandboxCoreLevel);
    f("MaxSandboxRating", &MatchmakingConfig::MaxSandboxRating);
    f("RatingAToRatingDCoef", &MatchmakingConfig::RatingAToRatingDCoef);
}

namespace {
// ELOConstants again needs struct, since the qualified name alone would find the data member.
const Registered<MatchmakingConfig, MatchmakingConfig::RatingStage, MatchmakingConfig::ComplexityMatchModifier,
                 MatchmakingConfig::PlatformsPassedCoef, struct MatchmakingConfig::ELOConstants,
                 MatchmakingConfig::BucketDescription>
    registered;
}

} // namespace corvane
