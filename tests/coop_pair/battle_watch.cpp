/*
 * Watches one side's battle in a shared flight and reports what it sees through Tell. Follow
 * subscribes to the game's events once a network exists; a spawned ship is only queued there, and
 * BattleWatch::Step, run once a frame, turns the queue into tracked enemies, reports those that
 * have gone, and tells the bullets' opacity and the escape counts. PartnerWatch answers whether
 * the partner's ship is present. The free functions at the end read the ally panel's portrait and
 * a ship's bond bonuses on request.
 */
#include "coop_pair/battle_watch.h"

#include "coop_pair/coop_flight.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/collide_item.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/coop/network_id.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_zones.h"
#include "game/model/social/user_info.h"
#include "game/presentation/screens/battle/gameplay_ally.h"
#include "game/presentation/screens/battle/gameplay_hud.h"

#include <algorithm>
#include <iomanip>
#include <optional>
#include <sstream>

namespace corvane::CoopFlight {

void PartnerWatch::Follow(const Object& owner) {
    const Ref<INetworkManager> network = AppController::Network();
    // The caller repeats this every frame until the battle starts; only the first call that finds
    // a network subscribes, so no spawn is heard twice.
    if (_following || !network)
        return;
    _following = true;
    network->Objects().RemoteObjectPreSpawnEvent.Add(
        &owner, [this](Ref<SceneObject> object, const std::optional<std::vector<uint8_t>>& data) {
            // Other networked objects pass through this event too, so only one that carries data
            // and a Ship is taken, and a later one replaces it.
            if (object && data && object->GetComponent<Ship>())
                _spawned = object;
        });
}

bool PartnerWatch::IsThere() const {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (gameplay && gameplay->Data() && gameplay->Data()->RemotePlayerShip &&
        gameplay->Data()->RemotePlayerShip->Node().IsActiveInHierarchy())
        return true;
    // Reached also when the battle knows the partner's ship but its node is inactive.
    return _spawned && _spawned->IsActiveInHierarchy();
}

void BattleWatch::Follow(const Object& owner) {
    const Ref<INetworkManager> network = AppController::Network();
    if (_following || !network)
        return;
    _following = true;
    _spawned.reserve(RoomForSpawns);
    _tracked.reserve(RoomForSpawns);
    // The zone is noted at the spawn itself, since another may be open by the time Step tracks the
    // ship.
    network->Objects().ObjectSpawnEvent.Add(&owner, [this](Ref<SceneObject> object) {
        // Its ids come right after this event, in the same spawn.
        if (const Ref<Ship> ship = object ? object->GetComponent<Ship>() : nullptr)
            _spawned.push_back({ship, InFirstZone()});
    });
    // Each enemy that leaves this side's own screen alive.
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->ShipBecameOffscreenEvent.Add(&owner, [](const Ship& ship) {
            const Ref<NetworkId> id = ship.Node().GetComponent<NetworkId>();
            // An id of 0 marks a ship that is not one of the stage's enemies.
            if (id && id->EnemyId != 0)
                Tell("escaped", std::to_string(id->EnemyId));
        });
}

void BattleWatch::Step() {
    // Called for what it notes: the first zone has to be remembered even in a frame without a
    // spawn.
    InFirstZone();
    // After the swap, a spawn heard during the tracking goes into the other list and waits for the
    // next Step, so the loop's list can't change under it.
    _tracked.swap(_spawned);
    for (const Spawned& spawned : _tracked)
        Track(spawned);
    _tracked.clear();
    for (auto it = _enemies.begin(); it != _enemies.end();) {
        Enemy& enemy = it->second;
        const Ref<NetworkId> id = enemy.Ship ? enemy.Ship->Node().GetComponent<NetworkId>() : nullptr;
        const Ref<Body> body = enemy.Ship ? enemy.Ship->Body() : nullptr;
        // The id is compared too, because a pooled ship may already be flying again as another
        // enemy.
        if (id && id->EnemyId == it->first && body && !body->IsDead() && enemy.Ship->Node().IsActiveInHierarchy()) {
            // Kept up to date while the enemy lives, since the id may no longer be readable once
            // it has gone.
            enemy.Linked = id->HasSecondaryObjectId();
            ++it;
            continue;
        }
        // The value is the id and the link, so a linked enemy 7 is told as "7 1".
        Tell(enemy.KilledHere ? "killed" : "removed", std::to_string(it->first) + (enemy.Linked ? " 1" : " 0"));
        it = _enemies.erase(it); // Its listener goes with it, before a pooled ship's next life.
    }
    // The search walks every object of the world, so it runs on each twentieth frame only, and no
    // more once it has told.
    if (!_opacityTold && ++_frames % 20 == 0)
        TellOpacity();
    TellCounted();
}

void BattleWatch::TellCounted() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ref<GameplayData> data = gameplay ? gameplay->Data() : nullptr;
    if (!data || data->State < GameplayState::Started)
        return;
    // Two escapes with the ids 7 and 9 give "2 7 9". The count and the list are separate figures,
    // so the one need not be the length of the other.
    std::string told = std::to_string(data->OffscreenShipsCount());
    for (const uint64_t id : data->OffScreenShips())
        told += " " + std::to_string(id);
    // The remembered text starts empty and the new one holds at least a count, so the first call
    // after the start tells even "0".
    if (told == _counted)
        return;
    _counted = told;
    Tell("counted", told);
}

Ref<StageController> BattleWatch::Stage() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ref<GameplayContext> context = gameplay ? gameplay->Context() : nullptr;
    const Ref<IGameplayStageSystem> stage = context ? context->Stage() : nullptr;
    return stage ? stage->Controller() : nullptr;
}

bool BattleWatch::InFirstZone() {
    const Ref<StageController> stage = Stage();
    IStageZone* open = stage ? stage->CurrentZone() : nullptr;
    if (open && !_firstZone)
        _firstZone = Ptr<IStageZone>(open);
    // False while no zone is open, as for an enemy that comes before the first one.
    return open && open == _firstZone.Get();
}

void BattleWatch::Track(const Spawned& spawned) {
    const Ref<NetworkId> network = spawned.Ship ? spawned.Ship->Node().GetComponent<NetworkId>() : nullptr;
    const Ref<Body> body = spawned.Ship ? spawned.Ship->Body() : nullptr;
    if (!network || network->EnemyId == 0 || !body || _enemies.contains(network->EnemyId))
        return; // Not one of the stage's enemies: a player's ship.
    const uint64_t id = network->EnemyId;
    if (_first == 0)
        _first = id;
    if (spawned.InFirstZone && _zoneFirst == 0)
        _zoneFirst = id;
    // Told once, when both are known. With an enemy ahead of the first zone the two ids differ;
    // when the stage's first enemy spawns inside that zone they are the same.
    if (_first != 0 && _zoneFirst != 0 && !_idsTold) {
        _idsTold = true;
        Tell("ids", std::to_string(_first) + " " + std::to_string(_zoneFirst));
    }
    Enemy& enemy = _enemies[id];
    enemy.Ship = spawned.Ship;
    // The handler looks the enemy up by its id instead of holding a reference, so a death told
    // after the entry was erased changes nothing. Only common damage dealt by this side counts as
    // a kill here.
    body->DeathEvent.Add(enemy.Listener.get(), [this, id](Body&, DamageReason reason, bool local) {
        if (const auto found = _enemies.find(id); found != _enemies.end())
            found->second.KilledHere = local && IsCommonDamage(reason);
    });
}

float BattleWatch::DrawnAlpha(const Bullet& bullet) {
    for (const Ref<Renderer>& renderer : bullet.Renderers()) {
        const Ref<SpriteRenderer> sprite = renderer.As<SpriteRenderer>();
        if (!sprite)
            continue;
        const PropertyId& factor = StandardProperties::Get().AlphaFactor;
        // The renderer's own override wins over its material's value; with neither, the factor is
        // 1. A sprite alpha of 0.8 and a factor of 0.5 are drawn at 0.4.
        const PropertyBlock::Entry* entry = sprite->Overrides.Find(factor);
        if (!entry && sprite->Material)
            entry = sprite->Material->Properties().Find(factor);
        return sprite->Color.a * (entry ? entry->Numbers.x : 1.0f);
    }
    // No sprite among the renderers; a real opacity is not negative.
    return -1;
}

void BattleWatch::TellOpacity() {
    World* world = World::Find();
    if (!world)
        return;
    // Both are sought afresh on each call, so the two figures told come from the same frame; one
    // found without the other is dropped.
    std::optional<float> own, partner;
    for (const Ref<SceneObject>& root : world->Roots())
        for (const Ref<Bullet>& bullet : root->GetComponentsInChildren<Bullet>()) {
            const BodyLayer layer = bullet->Body() ? bullet->Body()->CurrentLayer : BodyLayer::None;
            if (!own && (layer == BodyLayer::LocalPlayerBullets || layer == BodyLayer::FragileLocalPlayerBullets))
                own = DrawnAlpha(*bullet);
            if (!partner && (layer == BodyLayer::RemotePlayerBullets || layer == BodyLayer::FragileRemotePlayerBullets))
                partner = DrawnAlpha(*bullet);
        }
    if (!own || !partner)
        return;
    _opacityTold = true;
    std::ostringstream text;
    text << std::fixed << std::setprecision(3) << *own << ' ' << *partner;
    Tell("opacity", text.str());
}

int32_t PortraitShown() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    const Ref<GameplayHUDSelector> selector = screen ? screen.As<GameplayHUDSelector>() : nullptr;
    const Ref<GameplayAlly> panel =
        selector && selector->Hud() ? selector->Hud()->GetComponentInChildren<GameplayAlly>() : nullptr;
    const Ptr<IUserInfo> partner = gameplay && gameplay->Options() ? gameplay->Options()->Companion : nullptr;
    if (!panel || !panel->AssistantAvatar || !partner)
        return -1;
    // The panel is judged by the picture it holds. The check for null matters: if the icon failed
    // to load, a panel without a picture would otherwise count as a match.
    const Ptr<Sprite> expected = Load(partner->Avatar().Icon().Id());
    return expected && panel->AssistantAvatar->Sprite() == expected ? partner->Avatar().Id : -1;
}

std::string BondsOf(const Ref<Ship>& ship) {
    std::vector<std::string> names;
    if (const Ref<BonusHolder> bonuses = ship ? ship->BonusHolder() : nullptr)
        for (const Ref<IBonusData>& bonus : bonuses->Bonuses())
            if (bonus && bonus->Config() && bonus->Config()->ConfigPath().starts_with("CoopPair/"))
                names.push_back(bonus->Config()->ShortName());
    // Bonuses may arrive in a different order on each side, and callers compare the result as
    // text, such as "bond,lead".
    std::ranges::sort(names);
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    // A visible mark keeps both places filled when two ships are told on one line, as in "bond -".
    return text.empty() ? "-" : text;
}

} // namespace corvane::CoopFlight
