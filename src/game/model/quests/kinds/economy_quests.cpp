/*
 * Ties the settings of twelve quest kinds about the player's possessions to named fields. Each
 * Describe follows one pattern: the numeric config id, the base fields of IQuestConfig, then a
 * string key for each setting of its own. The types differ mainly in what narrows the count, such
 * as an item, a mate, a ship or a currency. The list at the end names the same twelve types, so a
 * new kind needs both a Describe and an entry there.
 */
#include "game/model/quests/kinds/economy_quests.h"

#include "base/fields/fields.h"

namespace corvane {

void AcquireCardCollectionQuestConfig::Describe(Fields<AcquireCardCollectionQuestConfig>& f) {
    f.With(ConfigTypeId{51});
    f.Base<IQuestConfig>();
    f("CardCollections", &AcquireCardCollectionQuestConfig::CardCollections);
    // The goal is how many collections to complete; it is a setting of its own and is not taken
    // from the length of CardCollections.
    f("Count", &AcquireCardCollectionQuestConfig::Count);
}

void AcquireCurrencyQuestConfig::Describe(Fields<AcquireCurrencyQuestConfig>& f) {
    f.With(ConfigTypeId{52});
    f.Base<IQuestConfig>();
    f("Currency", &AcquireCurrencyQuestConfig::Currency);
    // NeededCount hands this integer on as a float, which is exact for whole numbers up to
    // 16,777,216.
    f("Count", &AcquireCurrencyQuestConfig::Count);
}

void AcquireItemRankQuestConfig::Describe(Fields<AcquireItemRankQuestConfig>& f) {
    f.With(ConfigTypeId{53});
    f.Base<IQuestConfig>();
    f("Count", &AcquireItemRankQuestConfig::Count);
    f("Item", &AcquireItemRankQuestConfig::Item);
    f("Slot", &AcquireItemRankQuestConfig::Slot);
    f("Rank", &AcquireItemRankQuestConfig::Rank);
    // The defaults together ask for one item of rank B, of any item and any slot, with those
    // already owned left out.
    f("CountExisted", &AcquireItemRankQuestConfig::CountExisted);
}

void AcquirePlatformQuestConfig::Describe(Fields<AcquirePlatformQuestConfig>& f) {
    f.With(ConfigTypeId{54});
    f.Base<IQuestConfig>();
    // Rank is the one setting beyond the base fields: the class holds no count and leaves
    // NeededCount to its base.
    f("Rank", &AcquirePlatformQuestConfig::Rank);
}

void EvoluteMateQuestConfig::Describe(Fields<EvoluteMateQuestConfig>& f) {
    f.With(ConfigTypeId{63});
    f.Base<IQuestConfig>();
    f("Mate", &EvoluteMateQuestConfig::Mate);
    f("Count", &EvoluteMateQuestConfig::Count);
}

void EvolutePlaneQuestConfig::Describe(Fields<EvolutePlaneQuestConfig>& f) {
    f.With(ConfigTypeId{64});
    f.Base<IQuestConfig>();
    f("Ship", &EvolutePlaneQuestConfig::Ship);
    f("Count", &EvolutePlaneQuestConfig::Count);
}

void OpenChestQuestConfig::Describe(Fields<OpenChestQuestConfig>& f) {
    f.With(ConfigTypeId{72});
    f.Base<IQuestConfig>();
    f("ChestTag", &OpenChestQuestConfig::ChestTag);
    // The goal's key is NeedCount here and in the reroll and spend kinds, but Count in the other
    // kinds that have one. Both feed NeededCount, so copying a Describe means checking the key as
    // well as the member.
    f("NeedCount", &OpenChestQuestConfig::NeedCount);
}

void RerollBonusShipQuestConfig::Describe(Fields<RerollBonusShipQuestConfig>& f) {
    f.With(ConfigTypeId{76});
    f.Base<IQuestConfig>();
    f("NeedCount", &RerollBonusShipQuestConfig::NeedCount);
}

void SellPlatformQuestConfig::Describe(Fields<SellPlatformQuestConfig>& f) {
    f.With(ConfigTypeId{79});
    f.Base<IQuestConfig>();
    f("Count", &SellPlatformQuestConfig::Count);
}

void SpendCurrencyQuestConfig::Describe(Fields<SpendCurrencyQuestConfig>& f) {
    f.With(ConfigTypeId{81});
    f.Base<IQuestConfig>();
    f("NeedCount", &SpendCurrencyQuestConfig::NeedCount);
    f("Currency", &SpendCurrencyQuestConfig::Currency);
    f("Start", &SpendCurrencyQuestConfig::Start);
}

void UpgradeMateQuestConfig::Describe(Fields<UpgradeMateQuestConfig>& f) {
    f.With(ConfigTypeId{82});
    f.Base<IQuestConfig>();
    f("Count", &UpgradeMateQuestConfig::Count);
    f("Mate", &UpgradeMateQuestConfig::Mate);
    f("Start", &UpgradeMateQuestConfig::Start);
}

void UpgradePlaneQuestConfig::Describe(Fields<UpgradePlaneQuestConfig>& f) {
    f.With(ConfigTypeId{83});
    f.Base<IQuestConfig>();
    f("Count", &UpgradePlaneQuestConfig::Count);
    f("Ship", &UpgradePlaneQuestConfig::Ship);
    f("Start", &UpgradePlaneQuestConfig::Start);
}

namespace {
const Registered<AcquireCardCollectionQuestConfig, AcquireCurrencyQuestConfig, AcquireItemRankQuestConfig,
                 AcquirePlatformQuestConfig, EvoluteMateQuestConfig, EvolutePlaneQuestConfig, OpenChestQuestConfig,
                 RerollBonusShipQuestConfig, SellPlatformQuestConfig, SpendCurrencyQuestConfig, UpgradeMateQuestConfig,
                 UpgradePlaneQuestConfig>
    registered;
}

} // namespace corvane
