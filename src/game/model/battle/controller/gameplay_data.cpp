/*
 * Holds the shared state of one battle and the rules that depend on it: who can be targeted, which
 * enemies escaped, which platforms are done and how far the mission has come. Additional targets
 * and the players' targetable flags are kept in step through the targets' death events. Escaped
 * enemies are kept as sorted unique ids, and listeners hear of a change only when an id is new.
 * Destroy ends it by letting go of the ships, killing them and resetting what was gathered.
 */
#include "game/model/battle/controller/gameplay_data.h"

#include "game/ground/app/app_controller.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/effects/aura_holder.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/coop/network_id.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_point_config.h"

#include <algorithm>

namespace corvane {
namespace {

// A missing ship, or one without a body, counts as dead.
bool IsShipDead(const Ref<Ship>& ship) {
    const Ref<Body> body = ship ? ship->Body() : nullptr;
    return !body || body->IsDead();
}

// Ships that a stage lets off the screen, with room to spare: a stage that has lost this many is long over.
constexpr size_t OffScreenShipsRoom = 256;

// Adds the id if it is new, keeping the order.
bool AddSorted(std::vector<uint64_t>& ids, uint64_t id) {
    // The binary search relies on the list being sorted already. Adding 5 to {3, 7} gives {3, 5,
    // 7}; adding 7 again changes nothing.
    const auto at = std::ranges::lower_bound(ids, id);
    if (at != ids.end() && *at == id)
        return false;
    ids.insert(at, id);
    return true;
}

} // namespace

GameplayData::GameplayData(uint64_t flightId) : FlightId(flightId), BackgroundSpeed(Make<TransitionMultiplierValue>()) {
    _offScreenShips.reserve(OffScreenShipsRoom);
}

// Every caller shares this one object, so anything written to it would be seen by all later
// readers.
const Ptr<GameplayData>& GameplayData::Empty() {
    static const Ptr<GameplayData> empty = Make<GameplayData>(0);
    return empty;
}

float GameplayData::PlayerSpeed() {
    return MechanicConfig::Instance()->PlayerSpeed;
}

bool GameplayData::IsLocalPlayerDead() const {
    return IsShipDead(PlayerShip);
}

bool GameplayData::IsRemotePlayerDead() const {
    return IsShipDead(RemotePlayerShip);
}

int32_t GameplayData::OffscreenShipsCount() const {
    // An escaped enemy that was destroyed after all no longer counts: in co-op each side flies its own copy, which may
    // leave this screen before the partner's kill of it comes over the link.
    const Ref<INetworkManager> network = AppController::Network();
    // Without a network every recorded id counts. With one, three ids of which one was destroyed
    // give 2, so the result can fall while the list stays the same.
    if (!network)
        return static_cast<int32_t>(_offScreenShips.size());
    IObjectsManager& objects = network->Objects();
    return static_cast<int32_t>(
        std::ranges::count_if(_offScreenShips, [&](uint64_t id) { return !objects.EnemyDestroyed(id); }));
}

void GameplayData::SetPlayersTargetable(bool targetable) {
    for (const Ref<Ship>& ship : {PlayerShip, RemotePlayerShip})
        if (const Ref<Body> body = ship ? ship->Body() : nullptr)
            body->IsTargetable = targetable;
}

void GameplayData::AddAdditionalTarget(const Ref<Body>& body) {
    if (!body || body->IsDead())
        return;
    body->DeathEvent.Add(this, &GameplayData::OnAdditionalTargetDeath);
    _additionalTargets.push_back(body);
    SetPlayersTargetable(false);
}

// A death takes the same path as an explicit removal, so the listener is dropped and the players'
// flags are refreshed in both cases.
void GameplayData::OnAdditionalTargetDeath(Body& body, DamageReason, bool) {
    RemoveAdditionalTarget(Ref<Body>(&body));
}

void GameplayData::RemoveAdditionalTarget(const Ref<Body>& body) {
    if (body)
        body->DeathEvent.Remove(this, &GameplayData::OnAdditionalTargetDeath);
    // Also sweeps out null and dead entries, so that a stale one cannot keep the players
    // untargetable.
    std::erase_if(_additionalTargets,
                  [&](const Ref<Body>& entry) { return !entry || entry->IsDead() || entry == body; });
    SetPlayersTargetable(_additionalTargets.empty());
}

// Searches from the back: with A and B alive and C dead, added in that order, it returns B. It
// also refreshes the players' targetable flags, so asking for a target is not a pure read.
Ref<Body> GameplayData::AnyPlayerTarget() {
    const auto alive = std::find_if(_additionalTargets.rbegin(), _additionalTargets.rend(),
                                    [](const Ref<Body>& entry) { return entry && !entry->IsDead(); });
    const bool none = alive == _additionalTargets.rend();
    SetPlayersTargetable(none);
    if (!none)
        return *alive;
    if (const Ref<Body> local = PlayerShip ? PlayerShip->Body() : nullptr)
        return local;
    if (const Ref<Body> remote = RemotePlayerShip ? RemotePlayerShip->Body() : nullptr)
        return remote;
    return nullptr;
}

void GameplayData::AddOffScreenShip(const Ship& ship) {
    const Ref<NetworkId> id = ship.Node().GetComponent<NetworkId>();
    if (!id || id->EnemyId == 0 || !AddSorted(_offScreenShips, id->EnemyId))
        return;
    OffscreenShipsChangeEvent(OffscreenShipsCount());
}

bool GameplayData::AddUniqueOffScreenShips(const std::vector<uint64_t>& ids) {
    bool added = false;
    // AddSorted stands left of the || on purpose: the other way round, the first new id would
    // short-circuit the rest and they would never be added. The event is raised once for the whole
    // batch.
    for (const uint64_t id : ids)
        added = AddSorted(_offScreenShips, id) || added;
    if (added)
        OffscreenShipsChangeEvent(OffscreenShipsCount());
    return added;
}

void GameplayData::SetTimeLimit(float limit) {
    TimeLimit = limit;
    TimeLimitChangeEvent();
}

// Keeps a position rather than a pointer, so the choice survives a reallocation of PlatformData.
// With platforms indexed 4, 5 and 6, asking for 5 stores position 1.
void GameplayData::SetCurrentPlatformData(int32_t index) {
    const auto found = std::ranges::find(PlatformData, index, &PlatformInfo::PlatformIndex);
    _currentPlatformData = found != PlatformData.end()
                               ? std::optional<size_t>(static_cast<size_t>(found - PlatformData.begin()))
                               : std::nullopt;
}

bool GameplayData::HasPassedNotCompletedPlatforms() const {
    return std::ranges::any_of(PlatformData, [](const PlatformInfo& p) { return p.Passed && !p.Completed; });
}

// True as well when there are no platforms.
bool GameplayData::AllPlatformsCompleted() const {
    return std::ranges::all_of(PlatformData, &PlatformInfo::Completed);
}

void GameplayData::CompletePassedPlatforms() {
    for (PlatformInfo& platform : PlatformData)
        if (platform.Passed)
            platform.Completed = true;
}

// With half the length flown and 300 of 1200 boss hit points dealt, a boss point gives 0.25. A
// mini-boss point with modifiers of, say, 0.6 for damage and 0.4 for distance gives 0.15 + 0.2 =
// 0.35.
float GameplayData::MissionProgress(ModePointType pointType, float position, float length) const {
    const float distance = length > 0 ? position / length : 0.0f;
    float progress = 0;
    if (pointType != ModePointType::MiniBoss && pointType != ModePointType::Boss) {
        progress = distance;
    } else {
        const MechanicConfig& mechanics = *MechanicConfig::Instance();
        // Skipped until damage is dealt, which avoids 0 / 0 while no hit points are recorded.
        if (BossDamage != 0)
            progress = BossDamage / BossHitPoints *
                       (pointType == ModePointType::Boss ? 1.0f : mechanics.ProgressBossDamageMod);
        if (pointType == ModePointType::MiniBoss)
            progress += distance * mechanics.ProgressDistanceMod;
    }
    return std::clamp(progress, 0.0f, 1.0f);
}

void GameplayData::Destroy() {
    BackgroundSpeed->Dispose();
    State = GameplayState::None;
    // Taken first, so that a death listener that reads the data finds the ships gone.
    const Ref<Ship> local = std::exchange(PlayerShip, nullptr);
    PlayerMagnet = nullptr;
    const Ref<Ship> remote = std::exchange(RemotePlayerShip, nullptr);
    if (const Ref<Body> body = local ? local->Body() : nullptr)
        body->Kill(DamageReason::Destroy);
    if (const Ref<Body> body = remote ? remote->Body() : nullptr)
        body->Kill(DamageReason::ExitGameplay);
    // Unsubscribes from targets that outlive the battle, so that their later deaths do not call
    // back into this data.
    for (const Ref<Body>& body : std::exchange(_additionalTargets, {}))
        if (body)
            body->DeathEvent.Remove(this, &GameplayData::OnAdditionalTargetDeath);
    Preset = nullptr;
    StartPreset = nullptr;
    PlatformData.clear();
    _currentPlatformData.reset();
    _rewards.clear();
    _enemyTags.clear();
    _collectableTags.clear();
    // Clearing keeps the reserved room and raises no change event.
    _offScreenShips.clear();
    FirstPass = false;
    IsSpectator = false;
    IsRemoteSpectator = false;
    Master = false;
    IsRemoteCompleteMission = false;
    LastTimeScale = 1;
    CollectableGreed.ResetValue();
    CarrierGearScore = 0;
    ShipGearScore = 0;
}

} // namespace corvane
