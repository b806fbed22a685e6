/*
 * Ties twenty-two config types to their quest classes by constructing one constant Kind object for
 * each pair during static initialization. The constructor puts a maker into the QuestKinds table,
 * and from then on MakeQuest on such a config yields the named class. The objects are not read
 * afterwards; their construction is the whole effect.
 */
#include "game/model/quests/kinds/server_counted_quests.h"

namespace corvane {
namespace {

// The order of these lines does not matter, because the config types differ and the table is
// created on first use. Without its line a kind would still get a quest, but a plain
// CommonQuestBase that a cast to the named class does not match.
const QuestKinds::Kind<AcquireCardCollectionQuestConfig, AcquireCardCollectionQuest> acquireCardCollectionKind;
const QuestKinds::Kind<AcquireCurrencyQuestConfig, AcquireCurrencyQuest> acquireCurrencyKind;
const QuestKinds::Kind<AcquireItemRankQuestConfig, AcquireItemRankQuest> acquireItemRankKind;
const QuestKinds::Kind<AcquirePlatformQuestConfig, AcquirePlatformQuest> acquirePlatformKind;
const QuestKinds::Kind<BossKillQuestConfig, BossKillQuest> bossKillKind;
const QuestKinds::Kind<CollectableQuestConfig, CollectableQuest> collectableKind;
const QuestKinds::Kind<DestroyReactorsQuestConfig, DestroyReactorsQuest> destroyReactorsKind;
const QuestKinds::Kind<DistanceQuestConfig, DistanceQuest> distanceKind;
const QuestKinds::Kind<EvoluteMateQuestConfig, EvoluteMateQuest> evoluteMateKind;
const QuestKinds::Kind<EvolutePlaneQuestConfig, EvolutePlaneQuest> evolutePlaneKind;
const QuestKinds::Kind<HealQuestConfig, HealQuest> healKind;
const QuestKinds::Kind<KillEnemiesQuestConfig, KillEnemiesQuest> killEnemiesKind;
const QuestKinds::Kind<OpenChestQuestConfig, OpenChestQuest> openChestKind;
const QuestKinds::Kind<RerollBonusShipQuestConfig, RerollBonusShipQuest> rerollBonusShipKind;
const QuestKinds::Kind<ResetModeQuestConfig, ResetModeQuest> resetModeKind;
const QuestKinds::Kind<ResurrectQuestConfig, ResurrectQuest> resurrectKind;
const QuestKinds::Kind<SellPlatformQuestConfig, SellPlatformQuest> sellPlatformKind;
const QuestKinds::Kind<SpendCurrencyQuestConfig, SpendCurrencyQuest> spendCurrencyKind;
const QuestKinds::Kind<UpgradeMateQuestConfig, UpgradeMateQuest> upgradeMateKind;
const QuestKinds::Kind<UpgradePlaneQuestConfig, UpgradePlaneQuest> upgradePlaneKind;
const QuestKinds::Kind<UseAbilityQuestConfig, UseAbilityQuest> useAbilityKind;
const QuestKinds::Kind<VictoryWithoutDamageQuestConfig, VictoryWithoutDamageQuest> victoryWithoutDamageKind;

} // namespace
} // namespace corvane
