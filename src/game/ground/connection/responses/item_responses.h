#pragma once

#include "game/ground/connection/data/server_data.h"

// The answers about items, technologies and amulets. The new state itself comes as events.

namespace corvane {

struct EvoluteResponse : RequestResponse {
    WireArray<Ptr<RewardResponse>> Response;

    static void Describe(Fields<EvoluteResponse>& f);
};

struct CombineCardsResponse : RequestResponse {
    WireArray<Ptr<RewardResponse>> Response;

    static void Describe(Fields<CombineCardsResponse>& f);
};

struct CoreLevelUpgradeResponse : RequestResponse {
    WireArray<Ptr<RewardResponse>> Results;

    static void Describe(Fields<CoreLevelUpgradeResponse>& f);
};

// These carry only their status.
struct UpgradeResponse : RequestResponse {};
struct UpgradeByCrystalResponse : RequestResponse {};
struct SetupSlotResponse : RequestResponse {};
struct EquipAmuletResponse : RequestResponse {};
struct RerollAmuletShipResponse : RequestResponse {};
struct RerollAmuletModifiersResponse : RequestResponse {};
struct CompleteAmuletResponse : RequestResponse {};
struct UpgradeLabResponse : RequestResponse {};
struct UpgradeTechnologyResponse : RequestResponse {};

} // namespace corvane
