/*
 * Tracks which turrets the player owns, which come free at the current core level and which carry
 * a "new" mark, and picks turrets for a limited energy budget. Init builds the multiplier caches,
 * reads the server's data and subscribes to its events. A player change only stores the level and
 * raises CoreLevelEvent; the free set and the marks catch up at the next query that runs
 * RecalcTurrets, so such a query can itself raise the change events. The automatic picks build on
 * GetTurretsByClass: a cheapest fill towards the bonus first, then an upgrade slot by slot.
 */
#include "game/model/carrier/turret_manager.h"

#include "base/error.h"
#include "base/log.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/carrier/core_level_upgrade_interactor.h"
#include "game/model/carrier/platforms/platform_stats_bonus.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"

#include <algorithm>
#include <climits>

namespace corvane {
namespace {

const CarrierMechanicsConfig& Mechanics() {
    return *CarrierMechanicsConfig::Instance();
}

// The entries of the turret list that name a turret, with it.
struct ListedTurret {
    // Points at the config's own entry instead of copying it, so it is good only as long as that
    // list is.
    const TurretsInfo* Info;
    Ptr<TurretConfig> Turret;
};

std::vector<ListedTurret> TurretList() {
    std::vector<ListedTurret> list;
    for (const std::optional<TurretsInfo>& info : OrEmpty(Mechanics().TurretsList))
        if (info)
            list.push_back({&*info, info->Turret.Config()});
    return list;
}

bool SameConfig(const ConfigBase& a, const ConfigBase& b) {
    return a.ConfigId() == b.ConfigId();
}

bool OfClass(const TurretConfig& turret, const Ptr<TurretClassConfig>& turretClass) {
    // A null class is a wildcard that matches any turret; GetLowCostTurret and GetBestTurrets rely
    // on this to drop the class limit.
    return !turretClass || turret.TurretClass.Id().Id == turretClass->ConfigId();
}

} // namespace

float TurretsMultCache::GetMult(int32_t level) {
    const auto found = _level2Mult.find(level);
    if (found != _level2Mult.end())
        return found->second;
    // The table is fixed at construction, so a level's result cannot go stale and is computed on
    // the first request only.
    const float mult = CarrierMechanicsConfig::GetTurretsMult(_turretsMults, level);
    _level2Mult.emplace(level, mult);
    return mult;
}

bool TurretSet::Contains(const TurretConfig& turret) const {
    return std::ranges::any_of(_turrets, [&](const Ptr<TurretConfig>& held) { return SameConfig(*held, turret); });
}

bool TurretSet::Add(const Ptr<TurretConfig>& turret) {
    // Null is refused here, which lets the other methods dereference the held pointers without a
    // check.
    if (!turret || Contains(*turret))
        return false;
    _turrets.push_back(turret);
    return true;
}

bool TurretSet::Remove(const TurretConfig& turret) {
    return std::erase_if(_turrets, [&](const Ptr<TurretConfig>& held) { return SameConfig(*held, turret); }) > 0;
}

void TurretManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
}

// Needs _serverManager, so the injection asked for in Declare must have happened. ready is called
// last, once the turrets, the level and the subscriptions are in place.
void TurretManager::Init(IContainer&, Action ready) {
    const CarrierMechanicsConfig& config = Mechanics();
    _damageMult.emplace(config.TurretsDamage);
    _hpMult.emplace(config.TurretsHp);
    Apply(_serverManager->Data());
    ready();
}

void TurretManager::Apply(const Ptr<ServerData>& data) {
    if (!data)
        return;
    if (data->carrier)
        for (const ResourceId id : OrEmpty(data->carrier->turrets))
            _turrets.Add(ConfigId<TurretConfig>(id.Id).Load());
    // The level and the owned set must both be in place before the recalculation, which compares
    // entries with the one and looks up the other. Without player data the level counts as 0.
    _coreLevel = data->player ? data->player->CoreLevel : 0;
    // Passing true records the starting level without marking anything. With false, the initial
    // _cachedLevel of -1 would make each turret unlocked at level 0 or above look new.
    RecalcTurrets(true);
    _turretAddedEvents = _serverManager->AddEventListener<TurretAddedEventResponse>(
        {this, [this](const TurretAddedEventResponse& event) { OnTurretAdded(event); }});
    _playerEvents = _serverManager->AddEventListener<PlayerChangedEventResponse>(
        {this, [this](const PlayerChangedEventResponse& event) { OnPlayerChanged(event); }});
}

void TurretManager::OnShutdown() {
    _turrets.Clear();
    _freeTurrets.Clear();
    _damageMult.reset();
    _hpMult.reset();
    NewChangedEvent.Clear();
    NewBuyChangedEvent.Clear();
    CoreLevelEvent.Clear();
    _cachedLevel = -1;
    _turretAddedEvents.Dispose();
    _playerEvents.Dispose();
}

// Marks go to what the level has unlocked since the last recalculation, never at start-up.
void TurretManager::RecalcTurrets(bool init) {
    _freeTurrets.Clear();
    bool newChanged = false;
    bool newBuyChanged = false;
    for (const ListedTurret& entry : TurretList()) {
        // Locked and bot-only entries are left out before the marks are considered, so neither can
        // become free or new.
        if (entry.Info->Level > _coreLevel || entry.Info->UsedOnlyForBot)
            continue;
        // With a cached level of 4 and a core level of 6, an entry of level 5 is unlocked now, one
        // of level 4 was known before, and one of level 7 has already been skipped.
        const bool unlockedNow = !init && entry.Info->Level > _cachedLevel;
        if (entry.Info->NoPrice) {
            _freeTurrets.Add(entry.Turret);
            if (unlockedNow) {
                _newTurrets.Add(entry.Turret);
                newChanged = true;
            }
        } else if (unlockedNow && !_turrets.Contains(*entry.Turret)) {
            _newBuyTurrets.Add(entry.Turret);
            newBuyChanged = true;
        }
    }
    // Stored before the events go out: a listener that queries the manager runs this method again,
    // and by then the levels are equal, so the same unlock is not announced twice.
    _cachedLevel = _coreLevel;
    if (newBuyChanged)
        NewBuyChangedEvent();
    if (newChanged)
        NewChangedEvent();
}

const TurretSet& TurretManager::FreeTurrets() {
    // The level may have changed since the last call, so the set is rebuilt each time instead of
    // being trusted as it stands.
    RecalcTurrets(false);
    return _freeTurrets;
}

std::vector<Ptr<TurretConfig>> TurretManager::Turrets() {
    // Works on a copy, so free turrets never enter the owned set. Add drops those that are owned
    // as well.
    TurretSet all = _turrets;
    for (const Ptr<TurretConfig>& turret : FreeTurrets().Items())
        all.Add(turret);
    return all.Items();
}

// True for owned and free turrets alike, but not for one that is merely on sale; TurretAvailable
// covers that case. It recalculates on the way and may raise events.
bool TurretManager::HasTurret(const Ptr<TurretConfig>& turretConfig) {
    if (!turretConfig)
        return false;
    return std::ranges::any_of(Turrets(),
                               [&](const Ptr<TurretConfig>& turret) { return SameConfig(*turret, *turretConfig); });
}

// Wider than HasTurret: a priced turret counts as soon as its level is reached, bought or not.
// Ownership is tested first, so an owned turret passes whatever its list entry says. Otherwise the
// first entry that names the turret decides. No recalculation happens here.
bool TurretManager::TurretAvailable(const Ptr<TurretConfig>& turretConfig) const {
    if (!turretConfig)
        return false;
    if (_turrets.Contains(*turretConfig))
        return true;
    for (const std::optional<TurretsInfo>& info : OrEmpty(Mechanics().TurretsList))
        if (info && info->Turret == turretConfig)
            return info->Level <= _coreLevel && !info->UsedOnlyForBot;
    return false;
}

// Returns the level of the first entry that names the turret. A null config matches nothing and
// ends in the KeyError too.
int32_t TurretManager::UnlockTurretLevel(const Ptr<TurretConfig>& config) const {
    for (const std::optional<TurretsInfo>& info : OrEmpty(Mechanics().TurretsList))
        if (info && config && info->Turret == config)
            return info->Level;
    throw KeyError(Args("The turret list does not name {0}", config ? config->ToString() : std::string("null")));
}

void TurretManager::OnTurretAdded(const TurretAddedEventResponse& eventAdded) {
    const Ptr<TurretConfig> turret =
        eventAdded.Data ? ConfigId<TurretConfig>(eventAdded.Data->Config.Id).Load() : nullptr;
    if (!turret)
        return;
    _turrets.Add(turret);
    _newTurrets.Add(turret);
    // Once owned, the turret is no longer something to buy, so its mark moves from the buyable set
    // to the new one.
    _newBuyTurrets.Remove(*turret);
    NewChangedEvent();
    NewBuyChangedEvent();
    TurretsChangedEvent();
}

void TurretManager::OnPlayerChanged(const PlayerChangedEventResponse& playerUpdate) {
    if (!playerUpdate.Data)
        return;
    // No recalculation here: _cachedLevel keeps the old level, and the gap between the two is what
    // tells the next RecalcTurrets which turrets were unlocked.
    _coreLevel = playerUpdate.Data->CoreLevel;
    CoreLevelEvent();
}

bool TurretManager::HasNew(const TurretSet& marks, const Ptr<TurretClassConfig>& turretClass) {
    // marks refers to one of the manager's own sets, so marks added by this call are seen by the
    // test below. Taking the set by value would miss them.
    RecalcTurrets(false);
    return std::ranges::any_of(marks.Items(),
                               [&](const Ptr<TurretConfig>& turret) { return OfClass(*turret, turretClass); });
}

bool TurretManager::HasNewTurrets(const Ptr<TurretClassConfig>& turretClass) {
    return HasNew(_newTurrets, turretClass);
}

bool TurretManager::HasNewBuyableTurrets(const Ptr<TurretClassConfig>& turretClass) {
    return HasNew(_newBuyTurrets, turretClass);
}

bool TurretManager::IsNewTurret(const Ptr<TurretConfig>& turretConfig) {
    RecalcTurrets(false);
    return turretConfig && _newTurrets.Contains(*turretConfig);
}

bool TurretManager::IsNewBuyableTurret(const Ptr<TurretConfig>& turretConfig) {
    RecalcTurrets(false);
    return turretConfig && _newBuyTurrets.Contains(*turretConfig);
}

void TurretManager::RemoveNewTurret(const Ptr<TurretConfig>& turretConfig) {
    if (turretConfig)
        _newTurrets.Remove(*turretConfig);
    // Raised even when nothing was removed, so listeners must cope with an unchanged set.
    NewChangedEvent();
}

void TurretManager::RemoveNewBuyableTurret(const Ptr<TurretConfig>& turretConfig) {
    if (turretConfig)
        _newBuyTurrets.Remove(*turretConfig);
    NewBuyChangedEvent();
}

// Lists a class for display in three runs: turrets the player has by energy cost, then those on
// sale by price, then the locked ones by unlock level. A null class lists all classes.
std::vector<Ptr<TurretConfig>> TurretManager::GetTurretsByClass(const Ptr<TurretClassConfig>& turretClass) {
    std::vector<ListedTurret> onSale;
    std::vector<ListedTurret> locked;
    for (const ListedTurret& entry : TurretList()) {
        if (entry.Info->UsedOnlyForBot || !OfClass(*entry.Turret, turretClass))
            continue;
        // Owned and free turrets come from Turrets() below; without this test they would be listed
        // twice. A free turret above the core level is not skipped and lands among the locked.
        if ((entry.Info->NoPrice && entry.Info->Level <= _coreLevel) || _turrets.Contains(*entry.Turret))
            continue;
        (entry.Info->Level > _coreLevel ? locked : onSale).push_back(entry);
    }
    // Comparing an entry without a price throws. Equal prices keep the order of the turret list.
    std::ranges::stable_sort(onSale, {}, [](const ListedTurret& entry) {
        if (!entry.Info->Price)
            throw NullError(Args("The priced turret {0} has no price", entry.Turret->ToString()));
        return entry.Info->Price->Value;
    });
    std::ranges::stable_sort(locked, {}, [](const ListedTurret& entry) { return entry.Info->Level; });

    std::vector<Ptr<TurretConfig>> result;
    for (const Ptr<TurretConfig>& turret : Turrets())
        if (OfClass(*turret, turretClass))
            result.push_back(turret);
    std::ranges::stable_sort(result, {}, &TurretConfig::EnergyCost);
    for (const auto* group : {&onSale, &locked})
        for (const ListedTurret& entry : *group)
            result.push_back(entry.Turret);
    return result;
}

// The level's hit point multiplier times the configured progress at that level; without a progress
// the result is 0.
float TurretManager::GetMiddleHitpoints(int32_t coreLevel) {
    const std::optional<TurretStatProgress>& progress = Mechanics().MiddleTurretHitpoins;
    return GetHpMult(coreLevel) * (progress ? progress->Value(coreLevel) : 0.0f);
}

float TurretManager::GetMiddleDamage(int32_t coreLevel) {
    const std::optional<TurretStatProgress>& progress = Mechanics().MiddleTurretDamage;
    return GetDamageMult(coreLevel) * (progress ? progress->Value(coreLevel) : 0.0f);
}

int32_t TurretManager::MaxCoreLevel() const {
    // A story map with a last point caps the progress; one without a bound lets every level be reached.
    int32_t progressLimit = INT_MAX;
    if (const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance())
        if (const auto story = mechanics->StoryModeConfig.Load().As<MultiplyPointMode>(); story && story->MaxPoint >= 0)
            progressLimit = story->MaxPoint;
    // The last matching entry in table order wins, not the highest level. With minimum progress 0,
    // 50 and 120 for levels 1, 2 and 3 and a limit of 100, the result is 2.
    int32_t level = 0;
    for (const std::optional<corvane::CoreLevel>& entry : OrEmpty(Mechanics().CoreLevels))
        if (entry && entry->MinProgress <= progressLimit)
            level = entry->Level;
    return level;
}

void TurretManager::CoreLevelUpgrade(UpgradeCallback callback) {
    _coreLevelUpgradeInteractor->CoreLevelUpgrade(std::move(callback));
}

std::vector<Ptr<TurretClassConfig>>
TurretManager::GetBestTurretClasses(const PlatformStatsBonus& bonus,
                                    const std::vector<Ptr<TurretConfig>>& usedTurrets) {
    // A later entry of a class replaces an earlier one here, though the bonus test adds them up.
    std::map<uint32_t, int32_t> needed;
    for (const std::optional<PlatformStatsEntry>& entry : OrEmpty(bonus.MinTurretsCount))
        if (entry && entry->TurretClass)
            needed[entry->TurretClass.Id().Id] = entry->MinCount;
    // Each used turret pays off one unit of its class: a need of 3 with two such turrets leaves 1,
    // and the class is still missing. Surplus turrets push the count below 0, which also counts as
    // met.
    for (const Ptr<TurretConfig>& turret : usedTurrets) {
        if (!turret)
            continue;
        const auto found = needed.find(turret->TurretClass.Id().Id);
        if (found != needed.end())
            --found->second;
    }
    std::vector<Ptr<TurretClassConfig>> classes;
    for (const auto& [id, count] : needed)
        if (count > 0)
            if (Ptr<TurretClassConfig> turretClass = ConfigId<TurretClassConfig>(id).Load())
                classes.push_back(std::move(turretClass));
    return classes;
}

Ptr<TurretConfig> TurretManager::GetLowCostTurret(const PlatformStatsBonus& bonus, int32_t freeEnergy,
                                                  const std::vector<Ptr<TurretConfig>>& usedTurrets) {
    const auto cheapestOf = [&](const std::vector<Ptr<TurretClassConfig>>& classes) {
        Ptr<TurretConfig> best;
        for (const Ptr<TurretClassConfig>& turretClass : classes)
            for (const Ptr<TurretConfig>& turret : GetTurretsByClass(turretClass)) {
                // GetTurretsByClass includes locked turrets, so availability is tested again.
                // Turrets on sale pass, which means that a pick need not be owned.
                if (turret->EnergyCost > freeEnergy || !TurretAvailable(turret))
                    continue;
                // The lower config id breaks a tie in cost, so the pick does not depend on the
                // order of the list.
                if (!best || turret->EnergyCost < best->EnergyCost ||
                    (turret->EnergyCost == best->EnergyCost && turret->ConfigId() < best->ConfigId()))
                    best = turret;
            }
        return best;
    };
    if (Ptr<TurretConfig> turret = cheapestOf(GetBestTurretClasses(bonus, usedTurrets)))
        return turret;
    // One null class means any class. This is reached when the bonus misses nothing or when no
    // turret of a missing class is affordable.
    return cheapestOf({nullptr});
}

std::vector<Ptr<TurretConfig>> TurretManager::GetLowCostTurrets(const PlatformStatsBonus& bonus, int32_t totalEnergy,
                                                                int32_t count) {
    std::vector<Ptr<TurretConfig>> list;
    int32_t spent = 0;
    // Passing the list so far lets each pick lower the need of its class. Turrets may repeat. The
    // first slot that nothing fits ends the fill, so the result can be shorter than count.
    for (int32_t slot = 0; slot < count; ++slot) {
        const Ptr<TurretConfig> turret = GetLowCostTurret(bonus, totalEnergy - spent, list);
        if (!turret)
            break;
        list.push_back(turret);
        spent += turret->EnergyCost;
    }
    return list;
}

Ptr<TurretConfig> TurretManager::GetBestTurret(int32_t freeEnergy, const Ptr<TurretClassConfig>& turretClass) {
    Ptr<TurretConfig> best;
    for (const Ptr<TurretConfig>& turret : GetTurretsByClass(turretClass)) {
        if (turret->EnergyCost > freeEnergy || !TurretAvailable(turret))
            continue;
        // Rank decides first, then the higher energy cost, then the higher config id, which makes
        // the choice unambiguous.
        const auto key = [](const TurretConfig& t) { return std::tuple(t.Rank, t.EnergyCost, t.ConfigId()); };
        if (!best || key(*turret) > key(*best))
            best = turret;
    }
    return best;
}

std::vector<Ptr<TurretConfig>> TurretManager::GetBestTurrets(const PlatformStatsBonus& bonus, int32_t totalEnergy,
                                                             int32_t count) {
    std::vector<Ptr<TurretConfig>> turrets = GetLowCostTurrets(bonus, totalEnergy, count);
    int32_t spent = 0;
    for (const Ptr<TurretConfig>& turret : turrets)
        spent += turret->EnergyCost;
    // Holds only the slots already settled, so the classes the bonus needs are kept until those
    // slots alone satisfy it.
    std::vector<Ptr<TurretConfig>> used;
    for (Ptr<TurretConfig>& slot : turrets) {
        // Once the bonus holds, a slot may take the best turret of any class.
        const Ptr<TurretClassConfig> turretClass = IsBonusActive(bonus, used) ? nullptr : slot->TurretClass.Config();
        // The slot's own cost is handed back before the search. With a total of 100, 60 spent and
        // a slot of 10, the limit is 50; a pick of 45 brings the sum to 95, so the total is never
        // exceeded.
        const Ptr<TurretConfig> better = GetBestTurret(totalEnergy - spent + slot->EnergyCost, turretClass);
        if (better) {
            spent += better->EnergyCost - slot->EnergyCost;
            slot = better;
        }
        used.push_back(slot);
    }
    return turrets;
}

} // namespace corvane
