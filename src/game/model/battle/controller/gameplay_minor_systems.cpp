/*
 * Holds the smaller systems of a battle: its participants, its stage with the numbering of zones
 * and enemies, the laser masks, the ship power, and a scene behaviour that shows objects by
 * mission tag. The social and stage systems copy what they need from the context's options in
 * Init, attach to the running battle in Start and let go in Dispose. The target and power systems
 * need no setup and work on request.
 */
#include "game/model/battle/controller/gameplay_minor_systems.h"

#include "base/error.h"
#include "engine/physics/physics.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/i_battle_scene.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/targeting/target_helper.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/mechanics/stats/magic.h"
#include "game/model/missions/background/stage_background_params_config.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/team_up_mode_config.h"

namespace corvane {

const GameplayDefaultSystem<GameplaySocial, IGameplaySocialSystem> registeredSocial(GameplaySystemKind::Social);
// Tested by its own class: a caller's other stage system does not replace it.
const GameplayDefaultSystem<GameplayStage, GameplayStage> registeredStage(GameplaySystemKind::Stage);
const GameplayDefaultSystem<GameplayTargetSystem, IGameplayTargetSystem> registeredTarget(GameplaySystemKind::Target);
const GameplayDefaultSystem<GameplayShipPowerSystem, IGameplayShipPowerSystem>
    registeredShipPower(GameplaySystemKind::ShipPower);
const Registered<GameplayTagActivator> registeredTagActivator;

namespace {

Ref<GameplayManager> Controller() {
    return AppController::Gameplay();
}

} // namespace

void GameplaySocial::Init(IGameplayContext& context) {
    const GameplayOptions& options = context.Options();
    _enemy = options.Enemy;
    _remoteUserInfo = options.Companion;
    // Without a companion preset this stays null until the partner's ship spawns.
    _remoteShip = options.CompanionPreset ? options.CompanionPreset->Ship() : nullptr;
    _remoteSlots = {};
    _localSlots = {};
    _localShipConfigIds.clear();
    _remoteShipConfigIds.clear();
}

void GameplaySocial::Start() {
    const Ref<GameplayManager> controller = Controller();
    if (!controller)
        return;
    // The partner's ship can come in while the battle is still starting, before anybody listens: the side that gets
    // ready last hears the partner's spawn first, and the starter knows no preset of the partner's to fall back on.
    if (const Ptr<GameplayData>& data = controller->Data(); data && data->RemotePlayerShip) {
        // The ship is already there, so its data is taken directly and no subscription is made.
        OnRemotePlayerSpawn(data->RemotePlayerShip);
        return;
    }
    controller->RemotePlayerSpawnEvent.Add(this, &GameplaySocial::OnRemotePlayerSpawn);
    _listening = true;
}

// Also called by OnRemotePlayerSpawn to end the subscription, so it has to work in the middle of a
// battle and when nothing was subscribed.
void GameplaySocial::Dispose() {
    if (_listening)
        if (const Ref<GameplayManager> controller = Controller())
            controller->RemotePlayerSpawnEvent.Remove(this, &GameplaySocial::OnRemotePlayerSpawn);
    _listening = false;
}

void GameplaySocial::OnRemotePlayerSpawn(const Ref<Ship>& ship) {
    // Unsubscribes first, so only the first spawn counts and later ships of the partner do not
    // replace the data. A null ship ends the listening too and leaves the preset's ship in place.
    Dispose();
    if (ship)
        _remoteShip = ship->Data();
}

Ref<IUserInfo> GameplaySocial::Player() const {
    return AppContainerHolder::GetOptional<IPlayerManager>();
}

void GameplayStage::Init(IGameplayContext& context) {
    _currentShipIndex = 0;
    // Zone 0 means outside any zone, so real zones start from 1.
    _nextZoneIndex = 1;
    _currentZoneIndex = 0;
    const GameplayOptions& options = context.Options();
    const Ptr<GameMissionConfig> mission = options.Mission.Config();
    _stageConfig = mission ? mission->StageConfig.Config() : nullptr;
    _level = options.MissionStageLevel();
    _firstPass = options.FirstPass;
    _complexity = options.Complexity;
    _coop = options.Coop;
    _background = options.Background;
    const Ptr<ModeConfig> mode = options.Mode();
    _mode = mode ? ConfigId<ModeConfig>(mode->ConfigId()) : ConfigId<ModeConfig>();
    _challengeMode = mode && mode->GameplayType == ModeGameplayType::Challenge;
}

// As the mode point counts it: any mode but the challenges flies the team-up tiers.
bool GameplayStage::IsTeamUp(MissionComplexity complexity) const {
    return !_challengeMode && MissionComplexityHelper::IsTeamUp(complexity);
}

void GameplayStage::Start() {
    // A battle put together without the battle scene has no stage to run.
    const Ref<ISceneManager> scenes = AppContainerHolder::GetOptional<ISceneManager>();
    const Ref<IBattleScene> game = scenes ? scenes->ControllerAs<IBattleScene>() : nullptr;
    if (!game || !game->StageController())
        return;
    _controller = game->StageController();
    // The controller gets its stage and background before it is made active, and the first shift,
    // of zero, comes after both.
    _controller->SetData(*this, _background.Config());
    _controller->SetActive(true);
    _controller->Shift(0, 0);
}

// The controller's whole node is destroyed, not just released. Clearing the reference makes a
// second call do nothing.
void GameplayStage::Dispose() {
    if (_controller)
        _controller->Node().Destroy();
    _controller = nullptr;
}

uint64_t GameplayStage::NextEnemyShipUID() {
    ++_currentShipIndex;
    // In zone 1 the first enemy gets number 2, as ZoneStart sets the count to 1 and it is raised
    // before use: 2 | (1 << 48) = 281474976710658. Outside a zone the first id is plainly 1. Both
    // clients must make these calls in the same order to get the same ids, and the count must stay
    // below 2^48 to keep out of the zone's bits.
    return _currentShipIndex | (_currentZoneIndex << 48);
}

void GameplayStage::ZoneStart() {
    // The outer count is pushed even outside a zone, while zone 0 is not pushed below. The ship
    // stack is therefore one deeper than the zone stack inside a zone, and an empty zone stack
    // means that the outermost zone is ending.
    _shipsIndex.push(_currentShipIndex);
    _currentShipIndex = 1;
    if (_currentZoneIndex != 0)
        _zonesIndex.push(_currentZoneIndex);
    _currentZoneIndex = _nextZoneIndex;
    // Does not go back in ZoneEnd, so a zone that starts after another has ended gets a fresh
    // number and its enemies do not repeat old ids.
    ++_nextZoneIndex;
}

// Say zone 1 starts at ship count 3 and zone 2 starts inside it at count 5. The first end restores
// zone 1 and count 5, the second restores zone 0 and count 3. One end too many keeps the count and
// stays in zone 0.
void GameplayStage::ZoneEnd() {
    if (!_shipsIndex.empty()) {
        _currentShipIndex = _shipsIndex.top();
        _shipsIndex.pop();
    }
    if (_zonesIndex.empty()) {
        _currentZoneIndex = 0;
    } else {
        _currentZoneIndex = _zonesIndex.top();
        _zonesIndex.pop();
    }
}

// The mask is worked out once for a layer and then kept, so a later change to the physics layer
// matrix does not reach a mask already asked for.
uint32_t GameplayTargetSystem::GetLaserMask(BodyLayer bodyLayer) {
    if (const auto found = _laserMasks.find(bodyLayer); found != _laserMasks.end())
        return found->second;
    std::vector<BodyLayer> layers;
    TargetHelper::GetLayers(layers, bodyLayer, TargetType::EnemyObject);
    TargetHelper::GetLayers(layers, bodyLayer, TargetType::FragileEnemyBullet);
    const LayerMatrix& matrix = Physics::Current().Layers;
    uint32_t mask = 0;
    // Bits are joined with OR, so a layer listed for both target types counts once. A target layer
    // that the matrix keeps apart from the body layer is left out.
    for (const BodyLayer layer : layers)
        if (matrix.Meet(static_cast<int>(bodyLayer), static_cast<int>(layer)))
            mask |= LayerMatrix::MaskOf(static_cast<int>(layer));
    _laserMasks.emplace(bodyLayer, mask);
    return mask;
}

float GameplayShipPowerSystem::PresetPower(const ShipPreset& preset) {
    // Each drone adds the damage of its ship at the level of the preset's ship.
    const int32_t level = preset.Ship() ? preset.Ship()->Level() : 0;
    float mateDamage = 0;
    for (const Ptr<MateConfig>& mate : preset.MateConfigs())
        if (mate)
            mateDamage += MateUtility::GetMateDamage(*mate, level);
    return Magic::GetPlayerShipPower(const_cast<ShipPreset&>(preset).Values(), mateDamage);
}

void GameplayShipPowerSystem::CalculateShipsPower(const ShipPreset& preset, float& currentPower, float& maxPower) {
    currentPower = PresetPower(preset);
    // Every owned ship is rated on the preset given, so the strongest of them is the current power.
    const Ref<IShipManager> ships = AppContainerHolder::GetOptional<IShipManager>();
    // A missing ship manager counts as owning nothing. A preset of power 850 gives a maximum of
    // 850 with at least one owned ship and 0 without, so the maximum can be lower than the current
    // power.
    const bool ownsShip = ships && !ships->AllPlayerShipDatas().empty();
    maxPower = ownsShip ? currentPower : 0;
}

void GameplayTagActivator::Describe(Fields<GameplayTagActivator>& f) {
    f("Items", &GameplayTagActivator::_items);
    f("Tags", &GameplayTagActivator::Tags);
}

// The choice is made on enabling and not revisited while the object stays enabled. With no context
// or no tag system the items are hidden, not left as they were.
void GameplayTagActivator::OnEnable() {
    IGameplayContext* context = ContextNullable();
    const Ref<IGameplayTagSystem> tagSystem = context ? context->Tag() : nullptr;
    const bool show = tagSystem && tagSystem->ContainsAnyMissionTag(Tags);
    for (const Ref<SceneObject>& item : _items)
        if (item)
            item->SetActive(show);
}

} // namespace corvane
