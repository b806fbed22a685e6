/*
 * Lists the fields of the reward responses for the serializer and registers the types.
 * RewardResponse is the common base, and the derived types described here first take in its fields
 * through f.Base and then add their own. Holders such as ClientMoveResult keep a reward as a Ptr
 * to the base, so the registration at the end has to tell the derived types apart. A new reward
 * therefore needs both a description that starts with the base and an entry in that list.
 */
#include "game/ground/connection/data/reward_records.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

// What stands here becomes part of every response below that calls f.Base, so a field added to the
// base changes their forms as well.
void RewardResponse::Describe(Fields<RewardResponse>& f) {
    f("RewardResources", &RewardResponse::RewardResources);
}

void AmuletRewardResponse::Describe(Fields<AmuletRewardResponse>& f) {
    // The base is not taken in by inheritance alone. Without this call, RewardResources would be
    // missing from amulet rewards, and the same goes for the other derived types.
    f.Base<RewardResponse>();
    f("Config", &AmuletRewardResponse::Config);
    f("Id", &AmuletRewardResponse::Id);
    f("CountDelta", &AmuletRewardResponse::CountDelta);
}

void AvatarRewardResponse::Describe(Fields<AvatarRewardResponse>& f) {
    f.Base<RewardResponse>();
    f("AvatarId", &AvatarRewardResponse::AvatarId);
}

void BattlePassScoresRewardResponse::Describe(Fields<BattlePassScoresRewardResponse>& f) {
    f.Base<RewardResponse>();
    f("Config", &BattlePassScoresRewardResponse::Config);
    f("Delta", &BattlePassScoresRewardResponse::Delta);
}

void CarrierShieldRewardResponse::Describe(Fields<CarrierShieldRewardResponse>& f) {
    f.Base<RewardResponse>();
    f("Config", &CarrierShieldRewardResponse::Config);
    f("Time", &CarrierShieldRewardResponse::Time);
}

void CurrencyRewardResponse::Describe(Fields<CurrencyRewardResponse>& f) {
    f.Base<RewardResponse>();
    f("Config", &CurrencyRewardResponse::Config);
    f("Delta", &CurrencyRewardResponse::Delta);
}

void ExperienceRewardResponse::Describe(Fields<ExperienceRewardResponse>& f) {
    f.Base<RewardResponse>();
    // Both names start with a small letter here, whereas the currency reward has "Delta" and
    // "Config". They name the fields in the serialized form, so changing them to match would
    // change that form.
    f("delta", &ExperienceRewardResponse::delta);
    f("config", &ExperienceRewardResponse::config);
}

void ItemRewardResponse::Describe(Fields<ItemRewardResponse>& f) {
    f.Base<RewardResponse>();
    f("Config", &ItemRewardResponse::Config);
    f("LevelDelta", &ItemRewardResponse::LevelDelta);
    f("Id", &ItemRewardResponse::Id);
    f("CountDelta", &ItemRewardResponse::CountDelta);
}

void PlatformRewardResponse::Describe(Fields<PlatformRewardResponse>& f) {
    f.Base<RewardResponse>();
    f("PersistentId", &PlatformRewardResponse::PersistentId);
    f("GeometryId", &PlatformRewardResponse::GeometryId);
    f("StatsId", &PlatformRewardResponse::StatsId);
    f("Turrets", &PlatformRewardResponse::Turrets);
    f("Level", &PlatformRewardResponse::Level);
    f("EnergyLevel", &PlatformRewardResponse::EnergyLevel);
}

void PremiumRewardResponse::Describe(Fields<PremiumRewardResponse>& f) {
    f.Base<RewardResponse>();
    f("Resource", &PremiumRewardResponse::Resource);
}

void ScoreRewardResponse::Describe(Fields<ScoreRewardResponse>& f) {
    f.Base<RewardResponse>();
    f("Config", &ScoreRewardResponse::Config);
    f("Score", &ScoreRewardResponse::Score);
    f("LastGrowTime", &ScoreRewardResponse::LastGrowTime);
}

// Carries the ratings of both sides. The player's side has a bonus delta apart from the ordinary
// one, so code that shows the change has two numbers to consider, while the enemy's side has one.
void TournamentRatingRewardResponse::Describe(Fields<TournamentRatingRewardResponse>& f) {
    f.Base<RewardResponse>();
    f("Rating", &TournamentRatingRewardResponse::Rating);
    f("RatingDelta", &TournamentRatingRewardResponse::RatingDelta);
    f("BonusRatingDelta", &TournamentRatingRewardResponse::BonusRatingDelta);
    f("EnemyRating", &TournamentRatingRewardResponse::EnemyRating);
    f("EnemyRatingDelta", &TournamentRatingRewardResponse::EnemyRatingDelta);
    f("LastGrowTime", &TournamentRatingRewardResponse::LastGrowTime);
}

void TurretRewardResponse::Describe(Fields<TurretRewardResponse>& f) {
    f.Base<RewardResponse>();
    f("TurretId", &TurretRewardResponse::TurretId);
    f("TurretBoxId", &TurretRewardResponse::TurretBoxId);
    // The same mode as on a player's notification settings: plain JSON gives this member a value
    // even if the key is missing. Other forms and a newly made object do not go through that mode,
    // so they promise nothing of the kind.
    f("AlternativeRewards", &TurretRewardResponse::AlternativeRewards).With(JsonMode::NeverAbsent);
}

namespace {

// These types are registered in the Data scope, unlike the records in server_data. OfKind gives a
// derived type a short text, such as "amulet", and the base has none. The texts must differ from
// each other, and so must the numbers, or two rewards could not be told apart. Neither follows
// from the C++ name, so a type can be renamed without touching them, but changing one of them
// changes the form in which rewards are exchanged.
const WireTypes types = {
    WireScope::Data,
    Wire<RewardResponse>(2059753541),
    Wire<AmuletRewardResponse>(896943035).OfKind("amulet"),
    Wire<AvatarRewardResponse>(3829090809).OfKind("avatar"),
    Wire<BattlePassScoresRewardResponse>(2753078453).OfKind("battlePassScores"),
    Wire<ButlerTimeRewardResponse>(1783205884).OfKind("butlerTime"),
    Wire<CarrierShieldRewardResponse>(1021481076).OfKind("carrierShield"),
    Wire<CurrencyRewardResponse>(4168500567).OfKind("currency"),
    Wire<ExperienceRewardResponse>(2908196790).OfKind("experience"),
    Wire<ItemRewardResponse>(1829172453).OfKind("item"),
    Wire<PlatformRewardResponse>(3582681711).OfKind("platform"),
    Wire<PremiumRewardResponse>(4164676313).OfKind("premium"),
    Wire<ScoreRewardResponse>(4032457868).OfKind("score"),
    Wire<TournamentRatingRewardResponse>(3132394039).OfKind("tournamentRating"),
    Wire<TurretRewardResponse>(2561771138).OfKind("turret"),
};

} // namespace
} // namespace corvane
