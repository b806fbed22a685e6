/*
 * Lists which members of the tournament configs and of their nested types are config fields, and
 * under which names. Each Describe pairs a string with a member pointer; a setting passed to f
 * itself covers the whole type, while one chained to a field covers that field. The Registered
 * object at the end names the same types, so a new nested type takes both a Describe and a place
 * in that list. No tournament rule is computed here.
 */
#include "base/fields/fields.h"
#include "base/fields/localization_string.h"
#include "game/model/mechanics/tournament/tournament_config.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"

namespace corvane {

// The string is the name that the field goes by in the config, and the member pointer says where
// the value lands. Renaming a member therefore leaves configs alone as long as its string stays,
// while changing a string changes the config format.
void TournamentManagerConfig::EloConstants::Describe(Fields<EloConstants>& f) {
    f("StartValue", &EloConstants::StartValue);
    f("AttackCoef", &EloConstants::AttackCoef);
    f("DefenceCoef", &EloConstants::DefenceCoef);
    f("Base", &EloConstants::Base);
    f("Speed", &EloConstants::Speed);
}

void TournamentManagerConfig::PositionDelta::Describe(Fields<PositionDelta>& f) {
    f("BeginDelta", &PositionDelta::BeginDelta);
    f("EndDelta", &PositionDelta::EndDelta);
}

void TournamentManagerConfig::PositionInfo::Describe(Fields<PositionInfo>& f) {
    // Inside PositionInfo the name PositionDelta means the field, which hides the outer class of
    // that name. The qualified name here picks the field.
    f("PositionDelta", &PositionInfo::PositionDelta);
    f("FromPlayerPosition", &PositionInfo::FromPlayerPosition);
}

void TournamentManagerConfig::Describe(Fields<TournamentManagerConfig>& f) {
    // Each config kind has its own number: 393 is TournamentConfig and 394 is
    // TournamentLeagueConfig. A new kind must not take one already in use.
    f.With(ConfigTypeId{395});
    f.With(LinksMayBeEmpty{}); // The tournament's mode, its rating window and its currencies come with their screens.
    f("Title", &TournamentManagerConfig::Title).With(LocalizationString{});
    f("RatingIcon", &TournamentManagerConfig::RatingIcon);
    f("ModeConfig", &TournamentManagerConfig::ModeConfig);
    f("RuleConfig", &TournamentManagerConfig::RuleConfig);
    f("FinishDuration", &TournamentManagerConfig::FinishDuration);
    // Written JoinTimeOut here but joinTimeout in TournamentConfig, so the two names cannot be
    // swapped between the configs.
    f("JoinTimeOut", &TournamentManagerConfig::JoinTimeOut);
    f("ActivePlayerDays", &TournamentManagerConfig::ActivePlayerDays);
    f("Leagues", &TournamentManagerConfig::Leagues);
    f("FreeRerollLimit", &TournamentManagerConfig::FreeRerollLimit);
    f("RerollPrice", &TournamentManagerConfig::RerollPrice);
    f("RewardCurrency", &TournamentManagerConfig::RewardCurrency);
    f("NotificationConfig", &TournamentManagerConfig::NotificationConfig);
    f("NotificationOpenDatas", &TournamentManagerConfig::NotificationOpenDatas);
    f("RatingCacheExpireDuration", &TournamentManagerConfig::RatingCacheExpireDuration);
    f("EnemiesCacheExpireDuration", &TournamentManagerConfig::EnemiesCacheExpireDuration);
    f("CarrierCacheExpireDuration", &TournamentManagerConfig::CarrierCacheExpireDuration);
    f("TournamentPositionKey", &TournamentManagerConfig::TournamentPositionKey);
    f("UnlockCoreLevel", &TournamentManagerConfig::UnlockCoreLevel);
    f("PlatformTimeMilliSec", &TournamentManagerConfig::PlatformTimeMilliSec);
    f("MainItems", &TournamentManagerConfig::MainItems);
    f("Elo", &TournamentManagerConfig::Elo);
    f("HistorySize", &TournamentManagerConfig::HistorySize);
    f("PositionInfos", &TournamentManagerConfig::PositionInfos);
    f("RatingPresenter", &TournamentManagerConfig::RatingPresenter);
    f("DisableTournamentCurrency", &TournamentManagerConfig::DisableTournamentCurrency);
    f("InactiveDays", &TournamentManagerConfig::InactiveDays);
    f("EndedDescription", &TournamentManagerConfig::EndedDescription);
}

void TournamentConfig::DestroyTurretScores::Describe(Fields<DestroyTurretScores>& f) {
    f("Scores", &DestroyTurretScores::Scores);
}

void TournamentConfig::DestroyPlatformTimeScores::Describe(Fields<DestroyPlatformTimeScores>& f) {
    f("TimeMilliSeconds", &DestroyPlatformTimeScores::TimeMilliSeconds);
    f("Scores", &DestroyPlatformTimeScores::Scores);
}

void TournamentConfig::TournamentBucket::Describe(Fields<TournamentBucket>& f) {
    f("RerollPriceDefault", &TournamentBucket::RerollPriceDefault);
    // The reward type is shared with the league config, and its Describe and registration stand
    // beside that config's, not in the list below.
    f("Rewards", &TournamentBucket::Rewards);
    f("DestroyTurretScoresInfo", &TournamentBucket::DestroyTurretScoresInfo);
    f("DestroyPlatformTimeScoresInfo", &TournamentBucket::DestroyPlatformTimeScoresInfo);
}

void TournamentConfig::Describe(Fields<TournamentConfig>& f) {
    f.With(ConfigTypeId{393});
    f.With(LinksMayBeEmpty{}); // Only the server reads it; its ship and templates may be left out.
    // The two titles carry LocalizationString; the other fields of this config are described
    // without it.
    f("Title", &TournamentConfig::Title).With(LocalizationString{});
    f("ButtonTitle", &TournamentConfig::ButtonTitle).With(LocalizationString{});
    f("PlayersCapacity", &TournamentConfig::PlayersCapacity);
    f("BotsCount", &TournamentConfig::BotsCount);
    f("FreeLimit", &TournamentConfig::FreeLimit);
    f("DemoShip", &TournamentConfig::DemoShip);
    f("MainItems", &TournamentConfig::MainItems);
    f("ShipRank", &TournamentConfig::ShipRank);
    f("ArtSpawnPrefab", &TournamentConfig::ArtSpawnPrefab);
    f("ShipEffectsUIPrefab", &TournamentConfig::ShipEffectsUIPrefab);
    f("TournamentBucketInfos", &TournamentConfig::TournamentBucketInfos);
    f("TournamentEventPopup", &TournamentConfig::TournamentEventPopup);
    // The lower-case names and the spelling of BonusCoeffecient are part of the config format.
    // Tidying them in the strings would part them from the configs that use them.
    f("finishDelay", &TournamentConfig::finishDelay);
    f("minPlayersToReward", &TournamentConfig::minPlayersToReward);
    f("TournamentCurrencyTemplateReward", &TournamentConfig::TournamentCurrencyTemplateReward);
    f("NoRewardTemplate", &TournamentConfig::NoRewardTemplate);
    f("joinTimeout", &TournamentConfig::joinTimeout);
    f("BonusCoeffecient", &TournamentConfig::BonusCoeffecient);
    f("TournamentIcon", &TournamentConfig::TournamentIcon);
}

namespace {
// A namespace-scope object that no code here refers to by name: it is set up with the program's
// other static objects, not by a call. It names all eight types described above. The unnamed
// namespace lets other source files have their own object called registered.
const Registered<TournamentManagerConfig::EloConstants, TournamentManagerConfig::PositionDelta,
                 TournamentManagerConfig::PositionInfo, TournamentManagerConfig, TournamentConfig::DestroyTurretScores,
                 TournamentConfig::DestroyPlatformTimeScores, TournamentConfig::TournamentBucket, TournamentConfig>
    registered;
}

} // namespace corvane
