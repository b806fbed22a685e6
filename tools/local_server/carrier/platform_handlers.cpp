// The platforms of the player's carrier: the turrets on them, their energy levels and their sale. The client checks
// slots and energy before it sends, so a refusal here is an edit that its own rules would not have let through.

#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/requests/carrier_requests.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "local_server/carrier/carrier.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/quests/quests.h"

#include <algorithm>

namespace corvane {
namespace {

const CarrierMechanicsConfig& Mechanics() {
    return *CarrierMechanicsConfig::Instance();
}

// The reference points into the shared config, so callers read prices from it without a copy. Both
// the upgrade and the sale come through here before they change anything.
const PlatformUpgradeInfo& Upgrades() {
    const std::optional<PlatformUpgradeInfo>& upgrades = Mechanics().PlatformUpgradeInfo;
    Require(upgrades.has_value(), "Platforms have no prices");
    return *upgrades;
}

// As the client's turret manager decides: owned, or unlocked at the core level and not kept for bots. A priced one
// may be installed before it is bought.
bool TurretAvailable(const ServerData& model, int32_t coreLevel, ResourceId turret) {
    // Ownership is looked at first, so an owned turret passes whatever its level or bot mark says.
    if (model.carrier) {
        const std::vector<ResourceId>& owned = OrEmpty(model.carrier->turrets);
        if (std::find(owned.begin(), owned.end(), turret) != owned.end())
            return true;
    }
    // The first entry for the turret decides; a later one for the same turret is not read.
    for (const std::optional<TurretsInfo>& entry : OrEmpty(Mechanics().TurretsList))
        if (entry && entry->Turret == turret)
            return entry->Level <= coreLevel && !entry->UsedOnlyForBot;
    return false;
}

// Judges the complete new set, not the difference from the installed one, and changes nothing
// itself. Empty slots count towards the slot limit but cost no energy: on three slots, a turret, a
// gap and a turret fit, while four entries are refused even if two are empty. A turret listed
// twice is charged twice.
void CheckTurrets(Turn& turn, const server_data::PlatformItem& platform, const std::vector<ResourceId>& turrets) {
    const Ptr<PlatformConfig> geometry = Carrier::GeometryOf(platform);
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // limit that lets every list through.
    Require(turrets.size() <= static_cast<size_t>(std::max(geometry->TurretsCount, 0)), "The platform has fewer slots");
    const int32_t coreLevel = turn.Me().Player().CoreLevel;
    int64_t energy = 0;
    for (const ResourceId id : turrets) {
        // An empty slot.
        if (!id.Valid())
            continue;
        const Ptr<TurretConfig> turret = ConfigId<TurretConfig>(id).Load();
        Require(turret != nullptr, "There is no such turret");
        Require(TurretAvailable(turn.Me().Model(), coreLevel, id), "The turret is not available");
        energy += turret->EnergyCost;
    }
    Require(energy <= geometry->CalcEnergy(*Carrier::StatsOf(platform), platform.energyLevel),
            "The turrets need more energy than the platform has");
}

// Each entry replaces the platform's whole turret list, so one without turrets strips the
// platform. A platform named twice keeps the last list and is pushed once.
void PlatformUpdate(Turn& turn, const PlatformUpdateRequest& request, PlatformUpdateResponse&) {
    ServerData& model = turn.Me().Model();
    std::vector<PlatformId> changed;
    for (const std::optional<CarrierStageData>& stage : OrEmpty(request.platforms)) {
        if (!stage)
            continue;
        server_data::PlatformItem& platform = Carrier::Owned(model, stage->platformId);
        const std::vector<ResourceId>& turrets = OrEmpty(stage->turrets);
        CheckTurrets(turn, platform, turrets);
        platform.turrets = turrets;
        if (std::find(changed.begin(), changed.end(), platform.persistentId) == changed.end())
            changed.push_back(platform.persistentId);
    }
    // Also for nothing changed: the client's draft waits for it.
    Carrier::PushUpdate(turn, changed);
}

void UpgradeEnergy(Turn& turn, const UpgradePlatformEnergyRequest& request, UpgradePlatformEnergyResponse&) {
    server_data::PlatformItem& platform = Carrier::Owned(turn.Me().Model(), request.platformId);
    const PlatformUpgradeInfo& upgrades = Upgrades();
    const PlatformPriceItem* price = upgrades.FindPrice(Carrier::GeometryOf(platform)->Rank);
    Require(price != nullptr, "The platform's rank has no prices");
    // Level 0 is a valid start and the highest level is not. The lower bound also keeps a negative
    // level from becoming a huge index in the cast below.
    Require(platform.energyLevel >= 0 && platform.energyLevel < upgrades.MaxEnergyLevel(),
            "The platform is at its highest energy level");
    // The price at index n pays for the step from level n to n + 1, so the charge has to be made
    // before the level is raised.
    Wallet::Change(turn, upgrades.UpgradeCurrency,
                   -OrEmpty(price->UpgradePrices)[static_cast<size_t>(platform.energyLevel)]);
    platform.energyLevel += 1;
    Carrier::PushUpdate(turn, {platform.persistentId});
}

// Works in two passes: the first checks every platform and adds up the pay, the second removes
// them. A refusal at the fifth id thus comes before the first is gone, and the ranks that set the
// prices are read while the platforms still exist.
void SellPlatforms(Turn& turn, const SellPlatformRequest& request, SellPlatformResponse&) {
    ServerData& model = turn.Me().Model();
    const std::vector<PlatformId>& ids = OrEmpty(request.platformIds);
    Require(!ids.empty(), "No platform to sell");
    const PlatformUpgradeInfo& upgrades = Upgrades();
    int64_t pay = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        // Looks for the id among those before it: in 7, 9, 7 the last one is found at index 0.
        // Without this, one platform would be paid for twice.
        Require(std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i), ids[i]) ==
                    ids.begin() + static_cast<std::ptrdiff_t>(i),
                "A platform is sold twice");
        const server_data::PlatformItem& platform = Carrier::Owned(model, ids[i]);
        // A negative position means stock. Selling from a stage would empty it, which a layout
        // update could not undo, since it refuses to fill an empty stage.
        Require(platform.position < 0, "An installed platform cannot be sold");
        const PlatformPriceItem* price = upgrades.FindPrice(Carrier::GeometryOf(platform)->Rank);
        Require(price != nullptr, "The platform's rank has no price");
        pay += price->SellPrice;
    }
    // The sum is kept in 64 bits and bounded here, before the removals, because the wallet is
    // given a 32-bit amount.
    Require(pay <= INT32_MAX, "The sale pays too much");
    std::vector<server_data::PlatformItem>& inventory = *model.carrier->inventory;
    for (const PlatformId id : ids) {
        std::erase_if(inventory,
                      [id](const server_data::PlatformItem& platform) { return platform.persistentId == id; });
        PlatformRemoveEventResponse removed;
        removed.Data = PlatformRemoveEventResponse::PlatformRemoveData{.PlatformID = id};
        turn.Me().Push(removed);
    }
    // Platforms with a sell price of 0 are still removed and counted, just without a wallet
    // change.
    if (pay > 0)
        Wallet::Change(turn, Mechanics().PlatformSellCurrency, static_cast<int32_t>(pay));
    Quests::CountPlatformsSold(turn, static_cast<int32_t>(ids.size()));
}

const Handlers handlers(PlatformUpdate, UpgradeEnergy, SellPlatforms);

} // namespace
} // namespace corvane
