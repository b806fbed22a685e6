/*
 * Gives quest configs a distinct runtime class apiece while leaving counting, completion,
 * description and transition to CommonQuestBase. The matching source file registers the classes,
 * so a quest made through MakeQuest arrives as one of these and can be recognised with a cast.
 * Init and UpdateData store the server's record; nothing here counts on its own.
 */
#pragma once

// The kinds that the server counts and that add nothing to the common quest: each is named for its config, so that
// a quest can be told by its class.

#include "game/model/quests/kinds/battle_quests.h"
#include "game/model/quests/kinds/economy_quests.h"
#include "game/model/quests/kinds/mode_quests.h"
#include "game/model/quests/kinds/quest_kind.h"

namespace corvane {

// The using line brings in the base constructor that takes the config. The maker in Kind calls it
// through Make, and CommonQuestBase has no default constructor to fall back on.
class AcquireCardCollectionQuest final : public CommonQuestBase<AcquireCardCollectionQuestConfig> {
public:
    using CommonQuestBase<AcquireCardCollectionQuestConfig>::CommonQuestBase;
};
class AcquireCurrencyQuest final : public CommonQuestBase<AcquireCurrencyQuestConfig> {
public:
    using CommonQuestBase<AcquireCurrencyQuestConfig>::CommonQuestBase;
};
class AcquireItemRankQuest final : public CommonQuestBase<AcquireItemRankQuestConfig> {
public:
    using CommonQuestBase<AcquireItemRankQuestConfig>::CommonQuestBase;
};
class AcquirePlatformQuest final : public CommonQuestBase<AcquirePlatformQuestConfig> {
public:
    using CommonQuestBase<AcquirePlatformQuestConfig>::CommonQuestBase;
};
class BossKillQuest final : public CommonQuestBase<BossKillQuestConfig> {
public:
    using CommonQuestBase<BossKillQuestConfig>::CommonQuestBase;
};
class CollectableQuest final : public CommonQuestBase<CollectableQuestConfig> {
public:
    using CommonQuestBase<CollectableQuestConfig>::CommonQuestBase;
};
class DestroyReactorsQuest final : public CommonQuestBase<DestroyReactorsQuestConfig> {
public:
    using CommonQuestBase<DestroyReactorsQuestConfig>::CommonQuestBase;
};
// Counts are floats, and the base compares them with a relative tolerance: near 1000 it is about
// 0.001, so a move from 1000 to 1000.0005 is stored but raises no ChangeEvent.
class DistanceQuest final : public CommonQuestBase<DistanceQuestConfig> {
public:
    using CommonQuestBase<DistanceQuestConfig>::CommonQuestBase;
};
class EvoluteMateQuest final : public CommonQuestBase<EvoluteMateQuestConfig> {
public:
    using CommonQuestBase<EvoluteMateQuestConfig>::CommonQuestBase;
};
class EvolutePlaneQuest final : public CommonQuestBase<EvolutePlaneQuestConfig> {
public:
    using CommonQuestBase<EvolutePlaneQuestConfig>::CommonQuestBase;
};
class HealQuest final : public CommonQuestBase<HealQuestConfig> {
public:
    using CommonQuestBase<HealQuestConfig>::CommonQuestBase;
};
// With a needed count of 10, a record counting 4 leaves the quest incomplete; an update to 10
// raises ChangeEvent and makes Completed true, since the comparison includes equality.
class KillEnemiesQuest final : public CommonQuestBase<KillEnemiesQuestConfig> {
public:
    using CommonQuestBase<KillEnemiesQuestConfig>::CommonQuestBase;
};
class OpenChestQuest final : public CommonQuestBase<OpenChestQuestConfig> {
public:
    using CommonQuestBase<OpenChestQuestConfig>::CommonQuestBase;
};
class RerollBonusShipQuest final : public CommonQuestBase<RerollBonusShipQuestConfig> {
public:
    using CommonQuestBase<RerollBonusShipQuestConfig>::CommonQuestBase;
};
class ResetModeQuest final : public CommonQuestBase<ResetModeQuestConfig> {
public:
    using CommonQuestBase<ResetModeQuestConfig>::CommonQuestBase;
};
class ResurrectQuest final : public CommonQuestBase<ResurrectQuestConfig> {
public:
    using CommonQuestBase<ResurrectQuestConfig>::CommonQuestBase;
};
class SellPlatformQuest final : public CommonQuestBase<SellPlatformQuestConfig> {
public:
    using CommonQuestBase<SellPlatformQuestConfig>::CommonQuestBase;
};
// The config type in the base and the one in the Kind line must agree, as the maker casts the
// config to that type before constructing the quest.
class SpendCurrencyQuest final : public CommonQuestBase<SpendCurrencyQuestConfig> {
public:
    using CommonQuestBase<SpendCurrencyQuestConfig>::CommonQuestBase;
};
class UpgradeMateQuest final : public CommonQuestBase<UpgradeMateQuestConfig> {
public:
    using CommonQuestBase<UpgradeMateQuestConfig>::CommonQuestBase;
};
class UpgradePlaneQuest final : public CommonQuestBase<UpgradePlaneQuestConfig> {
public:
    using CommonQuestBase<UpgradePlaneQuestConfig>::CommonQuestBase;
};
class UseAbilityQuest final : public CommonQuestBase<UseAbilityQuestConfig> {
public:
    using CommonQuestBase<UseAbilityQuestConfig>::CommonQuestBase;
};
// Another kind of this sort needs both a class here and a Kind line in the source file; the class
// alone is never chosen by MakeQuest.
class VictoryWithoutDamageQuest final : public CommonQuestBase<VictoryWithoutDamageQuestConfig> {
public:
    using CommonQuestBase<VictoryWithoutDamageQuestConfig>::CommonQuestBase;
};

} // namespace corvane
