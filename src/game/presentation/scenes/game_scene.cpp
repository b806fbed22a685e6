/*
 * Loads what a battle needs before it starts and reports its progress on the way. Preload runs the
 * stage's ships and objects first, then the carrier, the player's ship, the effects and bonuses,
 * and the sounds last. Pool sizes come from a sliding window over the trigger positions of the
 * stage's spawns, so that a pool has room for those alive together. PreloadShipSpawnPoints also
 * gathers the opening ships, whose texture pages HandOverOpeningPages passes to the device. Ready
 * then caps the frame's step and opens the base window, and OnDestroy gives the former step back.
 */
#include "game/presentation/scenes/game_scene.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/assets/asset_library.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/connection/data/kept_mission_result.h"
#include "game/ground/content/strings/localization_text.h"
#include "game/ground/engine_utils/curves/spline_data.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/ground/engine_utils/sound/sound_preload.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/foundation/pools/prefab_pool.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_canvas.h"
#include "game/model/battle/ai/ai_base.h"
#include "game/model/battle/ai/path_config.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/effect_config.h"
#include "game/model/battle/fx/effect_player.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/visuals/message_bubble.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/battle/weapons/weapon_shelf.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/devices/obstacle_config.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/background/stage_background_params_config.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/versus/versus_presenters.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/social/user_info.h"
#include "game/presentation/screens/battle/versus_window.h"

#include <algorithm>
#include <deque>
#include <ranges>

namespace corvane {

void GameScene::Describe(Fields<GameScene>& f) {
    f.Base<SceneController>();
    f("_baseWindow", &GameScene::_baseWindow);
    f("_stageController", &GameScene::_stageController);
}

const Registered<GameScene> registered;

namespace {

// The pool's parked copies of the template with their own words, which each would show as it comes, shaped while they
// wait: the copy that the battle's result shows then shapes nothing in the result's frame.
void ShapeParkedTexts(const Pool& pool, const Ref<SceneObject>& prefab) {
    // Copies in use are left alone: the walk covers just the parked ones of the pool whose
    // template is this prefab.
    for (const Ptr<PrefabPool>& copies : pool.PrefabPools()) {
        if (!copies || copies->Prefab() != prefab)
            continue;
        for (const Ref<PoolMarker>& parked : copies->Parked()) {
            if (!parked)
                continue;
            // The words go in before the labels are arranged; the other way round, the layout
            // would be made for a text that is then replaced. Inactive parts are included, since a
            // parked copy may have its parts switched off.
            for (const Ref<LocalizationText>& words :
                 parked->Node().GetComponentsInChildren<LocalizationText>(Inactive::Include))
                words->ShowAuthored();
            for (const Ref<Label>& label : parked->Node().GetComponentsInChildren<Label>(Inactive::Include))
                label->Arranged();
        }
    }
}

// Null without a gameplay manager or a context, and callers take that as no battle. The pointer
// leads into the context, and coroutines here keep it across their yields, so the context has to
// stay until they are done.
const GameplayOptions* BattleOptions() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const IGameplayContext* context = gameplay ? gameplay->Context().Get() : nullptr;
    return context ? &context->Options() : nullptr;
}

// The list comes by reference, which holds because callers yield this routine in the same
// expression that makes the list: a temporary lives in the caller's frame until that yield is
// over. A routine stored first and yielded later would be left with a dangling reference. The
// preload itself gets a copy.
template <class Link>
Routine PreloadLinks(const std::optional<std::vector<Link>>& links, Routine (*preload)(std::vector<Link>)) {
    if (links && !links->empty())
        co_yield preload(*links);
}

} // namespace

void GameScene::OnCreate() {
    // The flag is static and thus shared by all pools, so it is set for the life of this scene and
    // taken back in OnDestroy.
    Pool::AssertSpawn = true;
}

void GameScene::OnDestroy() {
    Pool::AssertSpawn = false;
    // There is a step to give back only if SetFrameTimeCap has replaced it. A battle that is left
    // before it was ready leaves Time as it is.
    if (_givenBackMaxDelta) {
        Time::SetMaxDelta(*_givenBackMaxDelta);
        _givenBackMaxDelta.reset();
    }
}

IGameplayContext* GameScene::Context() const {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    return gameplay ? gameplay->Context().Get() : nullptr;
}

// The engine takes every touch as it comes; there is no switch for several at once.
void GameScene::DoInit() {}

// Follows the options to the mission and the mission to its stage, and gives null at the first
// gap. The preload steps call it anew and leave out the stage's part when it is null.
Ptr<MissionStageConfig> GameScene::StageConfig() const {
    const GameplayOptions* options = BattleOptions();
    const Ptr<GameMissionConfig> mission = options ? options->Mission.Config() : nullptr;
    return mission ? mission->StageConfig.Config() : nullptr;
}

// Counts with the moving window alone, as each position is passed on as a spawn that does not
// stay. An index without a position is left out of the count.
int GameScene::GetMaxPrefabsCount(int count, float range, const std::function<std::optional<float>(int)>& position) {
    return GetMostAlive(count, range, [&](int i) -> std::optional<Alive> {
        const std::optional<float> at = position(i);
        return at ? std::optional<Alive>(Alive{*at, false}) : std::nullopt;
    });
}

// Finds the most spawns alive at one time. A spawn counts until another one triggers more than
// `range` after it; one that stays counts to the end. With a range of 10 and positions 0, 4, 10
// and 12 the result is 3, since 0 has left the window when 12 comes in. If the spawn at 0 stays,
// the last step counts 1 + 3 and the result is 4.
int GameScene::GetMostAlive(int count, float range, const std::function<std::optional<Alive>(int)>& spawn) {
    if (range < 0) {
        Log::Error("Wrong range {0}", range);
        return 0;
    }
    std::vector<Alive> spawns;
    for (int i = 0; i < count; ++i)
        if (const std::optional<Alive> one = spawn(i))
            spawns.push_back(*one);
    // The window drops spawns from its front, which is right only while positions ascend. The
    // callers pass the entries in the stage's order, which need not be that of the positions.
    std::ranges::sort(spawns, {}, &Alive::At);
    std::deque<float> window;
    int stayed = 0;
    int result = 0;
    for (const Alive& one : spawns) {
        if (one.Stays)
            ++stayed;
        else
            window.push_back(one.At);
        // The test is strict, so two spawns exactly `range` apart still count together. A spawn
        // that stays moves the window on as well, though it is not in it.
        while (!window.empty() && one.At - window.front() > range)
            window.pop_front();
        result = std::max(result, stayed + static_cast<int>(window.size()));
    }
    return result;
}

// Tells whether a ship keeps its room in the pool to the stage's end. A fly-out time above zero
// settles it with no; then the entry's own AI decides, and only without one the default AI of the
// ship's config. An own AI that gives no config does not fall back to the default: the answer is
// no, as it is for a prefab without a ship.
bool GameScene::StaysUntilKilled(const SpawnShipConfig& entry, const SceneObject& prefab) {
    if (entry.FlyOutTime > 0)
        return false;
    if (entry.CustomAI) {
        const auto ai = entry.CustomAI.Config();
        return ai && ai->Roams();
    }
    const Ref<Ship> ship = prefab.GetComponent<Ship>();
    const Ptr<ShipConfig> config = ship ? ship->Config() : nullptr;
    const auto ai = config ? config->DefaultAI.Config() : nullptr;
    return ai && ai->Roams();
}

Routine GameScene::Preload(Callback<void(float)> progress) {
    const GameplayOptions* options = BattleOptions();
    // The marks go 0.1, 0.4, 0.6, 0.7 and 0.8. Those between the first and the last are set inside
    // the branch for the player's ship, so without one the progress jumps from 0.1 to 0.8.
    progress(0.1f);
    SoundPreload::WatchTemplates();
    // The battle's end keeps its result on the device, written behind the frame by a thread that starts now.
    KeptMissionResult::MakeReady();
    co_yield PreloadPrefabs();
    co_yield PreloadCarrier();
    if (options)
        for (const Ptr<ComplexityModifierBaseConfig>& modifier : options->ComplexityModifiers)
            if (modifier)
                co_yield modifier->PreloadEnumerator();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ptr<ShipPreset> preset = gameplay && gameplay->Data() ? gameplay->Data()->Preset : nullptr;
    if (preset && preset->Ship() && preset->Ship()->Config) {
        const Ptr<ShipData>& ship = preset->Ship();
        // The same template as the spawn of the player's ship.
        const Ref<SceneObject> prefab = ship->Config->GetShipPrefab(ship->IsAceSkin(), false).Config();
        // The mark is followed by a frame, so that the loading screen can show it before the work
        // on the ship begins.
        progress(0.4f);
        co_yield NextFrame();
        if (const Ref<Ship> component = prefab ? prefab->GetComponent<Ship>() : nullptr) {
            if (const Ref<IPoolManager> pools = AppController::Pool())
                pools->PlayerShipsPool()->EnsurePrefabPool(prefab, 1, -1);
            progress(0.6f);
            co_yield component->PreloadEnumerator(static_cast<int>(ship->Rank()), ship->EffectiveLevel(),
                                                  ship->IsAceSkin(), 1);
        }
        progress(0.7f);
        co_yield Ship::PreloadItems(preset->Slots());
        // The amulet's modifiers are a list apart from the options' one above and need a pass of
        // their own. Null entries are passed over in both.
        if (const Ptr<AmuletData>& amulet = preset->Amulet())
            for (const Ptr<ComplexityModifierBaseConfig>& modifier : amulet->Modifiers)
                if (modifier)
                    co_yield modifier->PreloadEnumerator();
    }
    progress(0.8f);
    co_yield PreloadEffectsAndBonusesEnumerator();
    // Still the last step, that of 0.8: the sounds come after the effects, which name their own.
    co_yield NextFrame();
    PreloadSounds();
}

// The templates that the preload brought in name the sounds that the battle can play: its ships, weapons, shots, AIs,
// objects and drops; so do the stage, the mission and the scene's own screens. Templates read before the battle, as
// the lobby's previews are, stay loaded and are walked too, but are not what the battle's loading reaches: counted so,
// the lobby's play window, its offer tiles and the carrier's platforms kept their pages in every battle, drawn by
// nothing. The effects' own configs load theirs as they are preloaded.
void GameScene::PreloadSounds() const {
    SoundPreload sounds;
    {
        // The guard lasts for this block alone: the walk over the templates already read goes
        // unnoted by the asset library, while the visits after the block are noted as usual.
        const AssetLibrary::Unnoted unnoted(AssetLibrary::Current());
        sounds.VisitReadTemplates();
    }
    // What the scene and the pools hold. The hud opens with the base screen after the preload, and readies its own.
    for (const Ref<SceneObject>& root : World::Current().Roots())
        if (root)
            sounds.VisitTemplate(*root);
    if (const Ptr<MissionStageConfig> stage = StageConfig()) {
        sounds.Visit(*stage);
        // A boss's announcement and its fight switch to the balance's boss or mini-boss music, which the stage itself
        // does not name.
        bool boss = false;
        // The flags are gathered from both lists first, so that each music is preloaded once at
        // most, however many triggers ask for it.
        bool miniboss = false;
        for (const TriggerBossVersusConfig& entry : OrEmpty(stage->TriggersBossVersus))
            if (entry.MusicEnabled)
                (entry.IsMiniBoss ? miniboss : boss) = true;
        // The switch is the other way round here: a fight has its music unless the entry disables
        // it, while an announcement above needs it enabled.
        for (const TriggerBossFightConfig& entry : OrEmpty(stage->TriggersBossFight))
            if (!entry.DisableBossMusic)
                (entry.IsMiniboss ? miniboss : boss) = true;
        if (const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance()) {
            if (boss)
                mechanic->BossMusic.Preload();
            if (miniboss)
                mechanic->MinibossMusic.Preload();
        }
    }
    if (const GameplayOptions* options = BattleOptions())
        if (const Ptr<GameMissionConfig> mission = options->Mission.Config())
            sounds.Visit(*mission);
    Log::Info("[Preload] {0} sounds ready", sounds.Count());
}

Routine GameScene::PreloadEffectsAndBonusesEnumerator() {
    const GameplayOptions* options = BattleOptions();
    if (!options)
        co_return;
    const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
    const Ptr<ModeConfig> mode = options->Mode();
    const Ptr<ModePointConfig> point = options->Point ? options->Point->Config() : nullptr;
    // The mechanics' lists depend on both the mode and its point. The mission's lists further down
    // need neither, so a battle without a point still loads those.
    if (mode && point) {
        // Which of the two lists applies is not decided here, so both values of the flag are
        // loaded; the same goes for the three loops that follow.
        for (const bool normal : {true, false})
            co_yield PreloadLinks(mechanic->GetPlayerBonuses(*mode, *point, normal), &PreloadBonuses);
        for (const bool normal : {true, false})
            co_yield PreloadLinks(mechanic->GetPlayerEffects(*mode, *point, normal), &PreloadEffects);
        for (const bool normal : {true, false})
            co_yield PreloadLinks(mechanic->GetAdditionalPlayerBonuses(mode->GameplayType, normal), &PreloadBonuses);
        for (const bool normal : {true, false})
            co_yield PreloadLinks(mechanic->GetAdditionalPlayerEffects(mode->GameplayType, normal), &PreloadEffects);
    }
    const Ptr<GameMissionConfig> mission = options->Mission.Config();
    if (!mission)
        co_return;
    co_yield PreloadLinks(mission->PlayerBonuses, &PreloadBonuses);
    co_yield PreloadLinks(mission->PlayerEffects, &PreloadEffects);
    co_yield PreloadLinks(mission->PlayerResurectBonuses, &PreloadBonuses);
    co_yield PreloadLinks(mission->PlayerResurectEffects, &PreloadEffects);
    // The lists of the chosen complexity come on top of the mission's own and do not replace them.
    if (const GameMissionComplexityOption* option = mission->GetComplexityOption(options->Complexity)) {
        co_yield PreloadLinks(option->PlayerBonuses, &PreloadBonuses);
        co_yield PreloadLinks(option->PlayerEffects, &PreloadEffects);
    }
}

Routine GameScene::PreloadPrefabs() {
    // Stands ahead of the stage check because it looks up the stage itself and ends at once
    // without one.
    co_yield PreloadShipSpawnPoints();
    const Ptr<MissionStageConfig> stage = StageConfig();
    if (!stage)
        co_return;
    co_yield PreloadObjects(stage);
    // A frame passes after each template, which spreads a long list over the loading screen's
    // frames.
    for (const SceneObjectLink& link : OrEmpty(stage->PreloadPrefabs)) {
        link.Preload();
        co_yield NextFrame();
    }
    if (const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance()) {
        PresenterConfigExtensions::Preload(mechanic->LifeRelayPresenter.Id());
        // The bubbles that the battle shows by default at its result come from the interface's pool too.
        if (const Ref<IPoolManager> pools = AppController::Pool())
            for (const MessageBubbleControllerLink* end :
                 {&mechanic->DefaultMissionCompleteMessage, &mechanic->DefaultMissionFailedMessage})
                if (const Ref<MessageBubbleController> bubble = *end ? end->Config() : nullptr) {
                    const Ref<SceneObject> prefab(&bubble->Node());
                    pools->UIPool()->EnsurePrefabPool(prefab, 1, -1);
                    // The pool has to be filled first: the shaping reaches parked copies only, and
                    // on an empty pool it would do nothing.
                    ShapeParkedTexts(*pools->UIPool(), prefab);
                }
    }
    for (const TriggerCustomEventConfig& entry : OrEmpty(stage->TriggersCustomEvent)) {
        if (entry.Event != StageCustomEvent::Message)
            continue;
        // The entry names its presenter through a link to the base config type, so the bare id is
        // wrapped again as that of a presenter config.
        if (entry.ConfigBaseLink)
            PresenterConfigExtensions::Preload(ConfigId<AbstractPresenterConfig>(entry.ConfigBaseLink.Id().Id));
        const Ref<SceneObject> prefab = entry.Prefab.Config();
        if (!prefab)
            continue;
        const Ref<IPoolManager> pools = AppController::Pool();
        const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
        if (pool)
            pool->EnsurePrefabPool(prefab, 1, -1);
        const Ref<MessageBubbleController> bubble = prefab->GetComponent<MessageBubbleController>();
        // The prefab may be no bubble, or there may be no pool to take a copy from. Then there is
        // no show to run through, and just the frame passes.
        if (!bubble || !pool) {
            co_yield NextFrame();
            continue;
        }
        // One bubble through its whole show once, back in the pool on the next frame.
        const Ref<SceneObject> shown = pool->Spawn(prefab, bubble->SpawnPosition(), Quaternion::Identity);
        // The callback holds the marker by value and checks it again, because it runs a frame
        // later, when the copy may be gone.
        if (const Ref<PoolMarker> marker = shown ? shown->GetComponent<PoolMarker>() : nullptr)
            co_yield Global::NextFrameCallback({this, [marker] {
                                                    if (marker)
                                                        marker->Despawn();
                                                }});
    }
    if (stage->TriggersBossVersus && !stage->TriggersBossVersus->empty()) {
        const SceneObjectLinkSafe& versus = UIPrefabConfig::Instance()->VersusWindow;
        const Ref<SceneObject> banner = versus ? versus.Config() : nullptr;
        // A copy for each showing: each goes as its window closes.
        if (const Ref<IPoolManager> pools = AppController::Pool(); pools && banner)
            pools->UIPool()->EnsurePrefabPool(banner, static_cast<int>(stage->TriggersBossVersus->size()), -1);
        for (const TriggerBossVersusConfig& entry : *stage->TriggersBossVersus) {
            entry.BossIcon.Preload();
            co_yield NextFrame();
        }
        // And the pilots' pictures beside the boss's, which nothing else in a battle shows.
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        const IGameplayContext* context = gameplay ? gameplay->Context().Get() : nullptr;
        if (const Ref<IGameplaySocialSystem> social = context ? context->Social() : nullptr) {
            // Either user may be null and is then passed over. For the others both the avatar and
            // the country's icon are loaded.
            for (const Ref<IUserInfo>& user : {social->Player(), social->RemoteUserInfo()}) {
                if (!user)
                    continue;
                user->Avatar().Icon().Preload();
                user->Country().Icon().Preload();
            }
        }
        // A step of its own, which a loading frame that has had its time leaves to the next.
        co_yield NextFrame();
        // Comes after the pool has its copies and the icons are loaded, as the rehearsal takes
        // both as they are.
        RehearseBossSplashes(*stage);
        co_yield NextFrame();
    }
    const GameplayOptions* options = BattleOptions();
    if (const Ptr<StageBackgroundParamsConfig> background = options ? options->Background.Config() : nullptr)
        co_yield background->PreloadEnumerator();
}

// Each copy of the boss's splash through what its showing would do for the first time, where its window will show it,
// and back in its pool within the same frame of the load, before anything draws it: the boss's arrival in play then
// shapes, lays out, meshes and binds nothing of it.
void GameScene::RehearseBossSplashes(const MissionStageConfig& stage) const {
    const SceneObjectLinkSafe& versus = UIPrefabConfig::Instance()->VersusWindow;
    const Ref<SceneObject> banner = versus ? versus.Config() : nullptr;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<WindowCanvas> canvas = WindowCanvas::Current();
    if (!banner || !pools || !canvas || !stage.TriggersBossVersus)
        return;
    // All at once, so that each copy is rehearsed; each showing takes the one given back last.
    std::vector<Ref<PoolMarker>> rehearsed;
    // The reverse order gives each showing the copy rehearsed for it. With triggers 1, 2 and 3 the
    // copies are taken for 3, 2 and 1 and given back in that same order, so the copy for 1 goes
    // back last and is the one that the first showing takes.
    for (const TriggerBossVersusConfig& entry : std::views::reverse(*stage.TriggersBossVersus)) {
        const Ref<SceneObject> copy = pools->UIPool()->Spawn(banner, banner->LocalPosition(), Quaternion::Identity,
                                                             canvas->OrphanWindowsTransform());
        if (!copy)
            continue;
        if (const Ref<PoolMarker> marker = copy->GetComponent<PoolMarker>())
            rehearsed.push_back(marker);
        if (const Ref<VersusWindow> window = copy->GetComponent<VersusWindow>())
            window->Rehearse(*StageController::BossVersusPresenter(entry, Context()));
    }
    for (const Ref<PoolMarker>& marker : rehearsed)
        if (marker)
            marker->Despawn();
}

namespace {

// The AI that a ship of the entry flies: the entry's own, else its kind's.
AIBaseLink AIOf(const SpawnShipConfig& entry, const SceneObjectLink& prefab) {
    // An own AI ends the search before the prefab is looked at; otherwise the ship's template has
    // to be resolved to reach its config.
    if (entry.CustomAI)
        return entry.CustomAI;
    const std::optional<SceneObjectLinkSafe> safe = prefab.TrySafe();
    const Ref<SceneObject> kind = safe ? safe->Config() : nullptr;
    const Ref<Ship> ship = kind ? kind->GetComponent<Ship>() : nullptr;
    const Ptr<ShipConfig> config = ship ? ship->Config() : nullptr;
    // An empty link stands for a ship without an AI. PreloadShipSpawnPoints tests for it and adds
    // no pool for such a ship.
    return config ? config->DefaultAI : AIBaseLink();
}

} // namespace

Routine GameScene::PreloadShipSpawnPoints() {
    const Ptr<MissionStageConfig> stage = StageConfig();
    const GameplayOptions* options = BattleOptions();
    if (!stage || !stage->ShipPrefabs || !options)
        co_return;
    int complexity = static_cast<int>(options->Complexity);
    // Team-up tiers count as Hard here.
    if (complexity >= 5 && options->Point && options->Point->IsTeamUp(options->Complexity))
        complexity = static_cast<int>(MissionComplexity::Hard);
    // Starts at 0, so that positive offsets have no effect on the range worked out below.
    float smallest = 0;
    std::map<SpawnPointLayer, std::vector<const SpawnShipConfig*>> byLayer;
    _opening.clear();
    std::vector<AIBaseLink> ais;
    std::vector<CollectableMakerLink> drops;
    const std::vector<SceneObjectLink>& prefabs = *stage->ShipPrefabs;
    for (const SpawnShipConfig& entry : OrEmpty(stage->Ships)) {
        // Complexities are compared as bits. An entry with 0 takes part in all of them; any other
        // has to carry every bit of the battle's. For a battle value of 4 an entry with 6 passes,
        // since 6 & 4 is 4, and one with 3 is left out, since 3 & 4 is 0.
        if (entry.Data.Complexity != 0 && (entry.Data.Complexity & complexity) != complexity)
            continue;
        const size_t prefabId = static_cast<size_t>(entry.Data.PrefabId);
        // The sign is tested on the id itself, because the cast above turns a negative one into a
        // huge index. What passes can index `prefabs` and has a usable link, which the lines below
        // rely on.
        if (entry.Data.PrefabId < 0 || prefabId >= prefabs.size() || !prefabs[prefabId].TrySafe())
            continue;
        smallest = std::min(smallest, entry.Data.TriggerOffset);
        // These are pointers into the stage's own list. They hold while PreloadShips works through
        // its frames, because this routine keeps the stage until then.
        byLayer[entry.Data.Layer].push_back(&entry);
        // Ships that trigger within the first window length are kept, each prefab once, for
        // HandOverOpeningPages.
        if (const SceneObjectLinkSafe prefab = *prefabs[prefabId].TrySafe();
            entry.Data.GetTriggerPosition() < WindowLength && std::ranges::find(_opening, prefab) == _opening.end())
            _opening.push_back(prefab);
        // Kept without repeats, since PreloadAIs sizes one pool for an AI over all ships that fly
        // it.
        if (const AIBaseLink ai = AIOf(entry, prefabs[prefabId]); ai && std::ranges::find(ais, ai) == ais.end())
            ais.push_back(ai);
        if (entry.Drop && std::ranges::find(drops, entry.Drop) == drops.end())
            drops.push_back(entry.Drop);
    }
    // The smallest offset is zero or negative, so taking it away twice widens the window: with -3
    // the range is WindowLength + 6. Ships, AIs and drops are all counted with this one range.
    const float range = WindowLength - (smallest + smallest);
    co_yield PreloadShips(std::move(byLayer), range);
    co_yield PreloadAIs(std::move(ais), range);
    co_yield PreloadDrops(std::move(drops), range);
}

// The map comes by value because the routine runs on over many frames and has to own what it
// walks.
Routine GameScene::PreloadShips(std::map<SpawnPointLayer, std::vector<const SpawnShipConfig*>> shipsByLayer,
                                float range) {
    const Ptr<MissionStageConfig> stage = StageConfig();
    const GameplayOptions* options = BattleOptions();
    const Ref<IPoolManager> pools = AppController::Pool();
    if (!stage || !options || !pools)
        co_return;
    const int baseLevel = options->MissionStageLevel();
    const std::vector<SceneObjectLink>& prefabs = OrEmpty(stage->ShipPrefabs);
    const auto safe = [&](const SpawnShipConfig& entry) -> std::optional<SceneObjectLinkSafe> {
        const size_t id = static_cast<size_t>(entry.Data.PrefabId);
        return entry.Data.PrefabId >= 0 && id < prefabs.size() ? prefabs[id].TrySafe() : std::nullopt;
    };
    for (const auto& [layer, list] : shipsByLayer) {
        // The pool goes by layer, so a prefab used both on the ground and on another layer gets
        // room in both pools.
        const Ref<SpawnPool> pool =
            layer == SpawnPointLayer::Ground ? pools->EnemyGroundPool() : pools->EnemyShipsPool();
        // Two tallies are kept. `handled` goes by prefab and level offset, as a ship is prepared
        // for its level; `totals` goes by prefab alone, as the pool's copies serve all levels. A
        // prefab with 2 alive at offset 0 and 3 at offset 1 is prepared for 2 and for 3, and its
        // pool gets 5.
        std::vector<std::pair<SceneObjectLinkSafe, int>> handled;
        std::vector<std::pair<SceneObjectLinkSafe, int>> totals;
        for (const SpawnShipConfig* entry : list) {
            // Stands before the test for repeats, since an entry has splines and a path of its own
            // even when its prefab and level were handled before.
            PreloadShipSpawnConfig(*entry);
            const std::optional<SceneObjectLinkSafe> prefab = safe(*entry);
            if (!prefab)
                continue;
            const std::pair<SceneObjectLinkSafe, int> key(*prefab, entry->LevelOffset);
            if (std::ranges::find(handled, key) != handled.end())
                continue;
            handled.push_back(key);
            // A ship that roams the screen may still be there at the stage's end, and keeps its room.
            const Ref<SceneObject> kind = prefab->Config();
            // The index runs over the whole layer, but entries of another prefab or level offset
            // give nothing and so do not count.
            const int count = GetMostAlive(static_cast<int>(list.size()), range, [&](int i) -> std::optional<Alive> {
                const SpawnShipConfig& other = *list[static_cast<size_t>(i)];
                const std::optional<SceneObjectLinkSafe> its = safe(other);
                if (!its || *its != *prefab || other.LevelOffset != entry->LevelOffset)
                    return std::nullopt;
                return Alive{other.Data.GetTriggerPosition(), kind && StaysUntilKilled(other, *kind)};
            });
            if (count <= 0)
                continue;
            const auto total = std::ranges::find(totals, *prefab, &std::pair<SceneObjectLinkSafe, int>::first);
            if (total == totals.end())
                totals.emplace_back(*prefab, count);
            else
                total->second += count;
            // Counts all spawns of the stage, not just those alive together: three ships that come
            // far apart give a `count` of 1 and `lives` of 3. The first sizes what is shared
            // through pools, the second the stock of weapons.
            const auto lives = std::ranges::count_if(list, [&](const SpawnShipConfig* other) {
                const std::optional<SceneObjectLinkSafe> its = safe(*other);
                return its && *its == *prefab && other->LevelOffset == entry->LevelOffset;
            });
            co_yield PreloadShip(*prefab, baseLevel + entry->LevelOffset, count, static_cast<int>(lives));
        }
        // Waits until all levels of the layer are through, because only then are the sums in
        // `totals` complete.
        for (const auto& [prefab, total] : totals)
            co_yield PrespawnShip(prefab, total, pool);
    }
    // Has to come last: the PreloadShip calls above state their wants through WantWeapons, and
    // stocking earlier would miss those of the later ships.
    co_yield WeaponShelf::Instance().Stock();
}

Routine GameScene::HandOverOpeningPages() {
    // Without a device there is nothing to hand the pages to, and `_opening` keeps its links for a
    // later call.
    if (!Graphics::Get().Device())
        co_return;
    std::vector<const Texture*> handed;
    // The exchange empties `_opening`, so a second call finds nothing to do. The loop owns the
    // list it took, which therefore lasts across the yields.
    for (const SceneObjectLinkSafe& link : std::exchange(_opening, {})) {
        const Ref<SceneObject> prefab = link.Config();
        if (!prefab)
            continue;
        for (const Ref<SpriteRenderer>& renderer : prefab->GetComponentsInChildren<SpriteRenderer>(Inactive::Include)) {
            const Texture* page = renderer && renderer->Sprite ? renderer->Sprite->Atlas.Get() : nullptr;
            // Sprites often share an atlas, so a page already handed over is skipped, as is one
            // that is not resident or holds no pixels. The skip comes before the yield and costs
            // no frame.
            if (!page || !page->IsResident() || !page->HasPixels() || std::ranges::find(handed, page) != handed.end())
                continue;
            handed.push_back(page);
            // A page's upload is a slice of its own: the stages' atlas is some eight megabytes on the display.
            co_yield Global::ForceNextFrame();
            // Asked for again after the wait, as the device may have gone in the meantime.
            if (IRenderDevice* const device = Graphics::Get().Device())
                device->Prepare(*page);
        }
    }
}

Routine GameScene::PreloadShip(SceneObjectLinkSafe shipLink, int level, int count, int lives) {
    const Ref<SceneObject> prefab = shipLink.Config();
    co_yield NextFrame();
    const Ref<Ship> ship = prefab ? prefab->GetComponent<Ship>() : nullptr;
    if (!ship)
        co_return;
    const Ptr<ShipConfig> config = ship->Config();
    // The ship is prepared at its config's lowest rank, or at 0 without a config. The weapons
    // wanted below use the same rank and level.
    const int rank = config ? static_cast<int>(config->MinRank()) : 0;
    co_yield ship->PreloadEnumerator(rank, level, false, count);
    // Each of the stage's spawns of it takes its weapons from the shelf.
    ship->WantWeapons(rank, level, lives);
}

Routine GameScene::PrespawnShip(SceneObjectLinkSafe shipLink, int count, Ref<SpawnPool> pool) {
    const Ref<SceneObject> prefab = shipLink.Config();
    if (!prefab)
        co_return;
    // Their effects first, switched-off parts included, as many as the ships.
    for (const Ref<EffectPlayer>& player : prefab->GetComponentsInChildren<EffectPlayer>(Inactive::Include))
        if (player)
            co_yield player->PreloadEnumerator(count);
    // Without a pool the effects above are still prepared; only the copies of the ship are left
    // out.
    if (!pool)
        co_return;
    // A few a frame, so that the loading screen keeps moving through a stage whose roaming ships keep much room.
    for (int ready = std::min(count, ShipsAFrame);; ready = std::min(count, ready + ShipsAFrame)) {
        // The number asked for is the running total and not an addition. With a count of 10 and,
        // for example, 4 ships a frame, the calls ask for 4, 8 and 10, and the last one leaves the
        // loop without waiting for another frame.
        pool->EnsurePrefabPool(prefab, ready, -1);
        if (ready >= count)
            break;
        co_yield NextFrame();
    }
}

// The three links are independent of each other, and an unset one is skipped. A path is not just
// loaded: its scaled form is made here too, ahead of the ship that follows it.
void GameScene::PreloadShipSpawnConfig(const SpawnShipConfig& entry) {
    if (entry.CustomEntrySpline)
        entry.CustomEntrySpline.Preload();
    if (entry.CustomSpline)
        entry.CustomSpline.Preload();
    if (entry.CustomPathConfig)
        if (const Ptr<PathConfig> path = entry.CustomPathConfig.Config())
            path->EnsureScaledPath();
}

Routine GameScene::PreloadAIs(std::vector<AIBaseLink> ais, float range) {
    const Ptr<MissionStageConfig> stage = StageConfig();
    const Ref<IPoolManager> pools = AppController::Pool();
    if (!stage || !pools)
        co_return;
    const std::vector<SpawnShipConfig>& ships = OrEmpty(stage->Ships);
    const std::vector<SceneObjectLink>& prefabs = OrEmpty(stage->ShipPrefabs);
    // Every kind that flies the AI shares its pool: the ships of all of them that are alive at once.
    for (const AIBaseLink& ai : ais) {
        // Goes over all ships of the stage, whatever their layer or complexity, so the room can be
        // larger than this battle takes. AIOf is asked again for each entry, which brings ships
        // with the AI as their own together with those that have it from their kind.
        const int count = GetMostAlive(static_cast<int>(ships.size()), range, [&](int i) -> std::optional<Alive> {
            const SpawnShipConfig& entry = ships[static_cast<size_t>(i)];
            const size_t id = static_cast<size_t>(entry.Data.PrefabId);
            if (entry.Data.PrefabId < 0 || id >= prefabs.size() || AIOf(entry, prefabs[id]) != ai)
                return std::nullopt;
            const Ref<SceneObject> kind = prefabs[id].Config();
            return Alive{entry.Data.GetTriggerPosition(), kind && StaysUntilKilled(entry, *kind)};
        });
        if (count <= 0)
            continue;
        // The pool works with scene objects, so the node that carries the behaviour serves as the
        // template.
        if (const auto behaviour = ai.Config())
            pools->AiPool()->EnsurePrefabPool(Ref<SceneObject>(&behaviour->Node()), count, -1);
        co_yield NextFrame();
    }
}

Routine GameScene::PreloadDrops(std::vector<CollectableMakerLink> drops, float range) {
    const Ptr<MissionStageConfig> stage = StageConfig();
    if (!stage)
        co_return;
    const std::vector<SpawnShipConfig>& ships = OrEmpty(stage->Ships);
    std::vector<CollectableMakerLink> done;
    for (const CollectableMakerLink& drop : drops) {
        // The caller passes a list without repeats already; the test keeps the routine right for a
        // list that has them.
        if (std::ranges::find(done, drop) != done.end())
            continue;
        done.push_back(drop);
        // A drop is counted at the trigger position of the ship that carries it. Ships that stay
        // are not told apart here, so their drops leave the window like the others.
        const int count = GetMaxPrefabsCount(static_cast<int>(ships.size()), range, [&](int i) {
            const SpawnShipConfig& entry = ships[static_cast<size_t>(i)];
            return entry.Drop == drop ? std::optional<float>(entry.Data.GetTriggerPosition()) : std::nullopt;
        });
        if (count <= 0)
            continue;
        // The maker prepares its own collectables for that count; a link that loads nothing is
        // passed over.
        if (const Ptr<CollectableMaker> maker = drop.Load())
            co_yield maker->PreloadEnumerator(count);
    }
}

Routine GameScene::PreloadObjects(Ptr<MissionStageConfig> stageConfig) {
    const Ref<IPoolManager> pools = AppController::Pool();
    if (!stageConfig || !stageConfig->ObjectPrefabs || !pools)
        co_return;
    const std::vector<SpawnPrefabConfig>& objects = OrEmpty(stageConfig->Objects);
    float smallest = 0;
    for (const SpawnPrefabConfig& entry : objects)
        smallest = std::min(smallest, entry.TriggerOffset);
    // The same widening as for the ships, but with the smallest offset of the objects, so the two
    // ranges can differ.
    const float range = WindowLength - (smallest + smallest);
    const std::vector<SceneObjectLink>& prefabs = *stageConfig->ObjectPrefabs;
    for (const SceneObjectLink& link : prefabs) {
        const std::optional<SceneObjectLinkSafe> safe = link.TrySafe();
        if (!safe)
            continue;
        // Entries are matched by the link and not by the index: a prefab listed at both 0 and 3 is
        // counted over the entries of both. The pool is then asked twice for the same total, not
        // for two halves.
        const int count = GetMaxPrefabsCount(static_cast<int>(objects.size()), range, [&](int i) {
            const SpawnPrefabConfig& entry = objects[static_cast<size_t>(i)];
            const size_t id = static_cast<size_t>(entry.PrefabId);
            const bool same = entry.PrefabId >= 0 && id < prefabs.size() && prefabs[id].TrySafe() == safe;
            return same ? std::optional<float>(entry.GetTriggerPosition()) : std::nullopt;
        });
        pools->StageObjectsPool()->EnsurePrefabPool(safe->Config(), count, -1);
        co_yield NextFrame();
    }
}

namespace {

// Every bullet that a turret's states can fire at that core level.
void AddTurretBullets(const TurretConfig& turret, int32_t coreLevel, std::vector<BulletLinkSafe>& into) {
    if (!turret.WeaponParams)
        return;
    // Walks all states, as any of them may come up in the battle; a missing one is skipped.
    for (const std::optional<TurretStateMode>& mode : OrEmpty(turret.WeaponParams->ModeTable)) {
        if (!mode || !mode->Bullets)
            continue;
        // A state without bullets at that level has nothing to load; the battle logs it when it configures the gun.
        const TurretBulletsInfo* best = nullptr;
        // Picks the entry with the highest level that is not above the core level. With entries
        // for 1, 3 and 5 and a core level of 4 the one for 3 is taken. Of two entries with the
        // same level the later wins.
        for (const std::optional<TurretBulletsInfo>& entry : *mode->Bullets)
            if (entry && entry->Level <= coreLevel && (!best || entry->Level >= best->Level))
                best = &*entry;
        if (!best)
            continue;
        // `into` is shared by the turrets of a platform, so a bullet that several of them fire is
        // added once.
        for (const BulletLinkSafe& bullet : OrEmpty(best->BulletPrefabs))
            if (bullet && std::ranges::find(into, bullet) == into.end())
                into.push_back(bullet);
    }
}

} // namespace

Routine GameScene::PreloadCarrier() {
    const GameplayOptions* options = BattleOptions();
    if (!options || !options->Carrier)
        co_return;
    // The stage markers of the carrier change their looks while the next platform is chosen.
    if (const Ptr<MissionStageConfig> stage = StageConfig())
        for (const SceneObjectLink& link : OrEmpty(stage->ShipPrefabs))
            if (const Ref<SceneObject> prefab = link ? link.Config() : nullptr)
                for (const Ref<PlatformComplexityInfo>& marker :
                     prefab->GetComponentsInChildren<PlatformComplexityInfo>(Inactive::Include))
                    marker->PreloadSprites();
    // A reference into the options, used across the yields below, so the options must stay in
    // place until this routine ends.
    const CarrierDescriptor& carrier = *options->Carrier;
    const Ref<ITurretManager> turrets = AppController::Turret();
    // Two levels are at work here: the weapons on the turrets' mounts take the turret manager's
    // core level, or 0 without a manager, while the bullets take the level in the carrier's own
    // descriptor.
    const int32_t mountLevel = turrets ? turrets->CoreLevel() : 0;
    const Ref<IPoolManager> pools = AppController::Pool();
    std::vector<std::pair<SceneObjectLinkSafe, int>> total;
    const auto count = [](std::vector<std::pair<SceneObjectLinkSafe, int>>& counts, const SceneObjectLinkSafe& link,
                          int add) {
        const auto found = std::ranges::find(counts, link, &std::pair<SceneObjectLinkSafe, int>::first);
        if (found != counts.end())
            found->second += add;
        else
            counts.emplace_back(link, add);
    };
    for (const PlatformDescriptor& platform : OrEmpty(carrier.Platforms)) {
        // `own` counts the turrets of one platform and `total` those of the whole carrier. With 2
        // of a turret on one platform and 3 on another, its bodies are prepared for 2 and then for
        // 3, and the pool at the end gets 5.
        std::vector<std::pair<SceneObjectLinkSafe, int>> own;
        std::vector<BulletLinkSafe> bullets;
        for (const ResourceId id : OrEmpty(platform.Turrets)) {
            // An invalid id, or one that loads no config, is an empty place on the platform and is
            // passed over.
            const Ptr<TurretConfig> turret = id.Valid() ? ConfigId<TurretConfig>(id.Id).Load() : nullptr;
            if (!turret)
                continue;
            co_yield NextFrame();
            count(own, turret->Prefab, 1);
            // As the carrier builds it: a level below the range counts as 0.
            AddTurretBullets(*turret, std::max(carrier.CoreLevel, 0), bullets);
            if (const Ref<SceneObject> prefab = turret->Prefab ? turret->Prefab.Config() : nullptr)
                for (const Ref<SlotPoint>& mount : prefab->GetComponentsInChildren<SlotPoint>(Inactive::Include))
                    co_yield mount->PreloadEnumerator(Rank::C, mountLevel, false);
        }
        for (const auto& [link, turretCount] : own) {
            count(total, link, turretCount);
            if (const Ref<SceneObject> prefab = link ? link.Config() : nullptr)
                for (const Ref<Body>& body : prefab->GetComponentsInChildren<Body>())
                    co_yield body->PreloadEnumerator(turretCount);
        }
        // Runs after all turrets of the platform have added theirs, so that a shared bullet is
        // prepared once for the platform.
        for (const BulletLinkSafe& link : bullets)
            if (const Ref<Bullet> bullet = link.Config())
                co_yield bullet->PreloadEnumerator(false);
        const Ptr<PlatformConfig> geometry =
            platform.Geometry.Valid() ? ConfigId<PlatformConfig>(platform.Geometry.Id).Load() : nullptr;
        // Just the obstacles come from the geometry and they are the last step for a platform, so
        // nothing else is lost by going on.
        if (!geometry)
            continue;
        std::vector<Ptr<SummonerDeviceConfig>> summoners;
        for (const ObstacleConfigLink& link : OrEmpty(geometry->Obstacles)) {
            const Ptr<ObstacleConfig> obstacle = link ? link.Load() : nullptr;
            if (!obstacle)
                continue;
            // All obstacles prepare themselves; those that summon are also gathered, because the
            // room for their summons depends on all of them together.
            co_yield obstacle->PreloadEnumerator();
            if (const Ptr<SummonerDeviceConfig> summoner = obstacle.As<SummonerDeviceConfig>())
                summoners.push_back(summoner);
        }
        for (const auto& [pool, needs] : GetPreloadData(summoners))
            for (const auto& [link, times] : needs) {
                const Ref<SceneObject> prefab = link ? link.Config() : nullptr;
                if (!prefab)
                    continue;
                // The summons come into play made and warmed, as a stage's own ships do.
                if (const Ref<Ship> ship = prefab->GetComponent<Ship>())
                    co_yield ship->PreloadEnumerator(static_cast<int>(Rank::C), 1, false, times);
                co_yield PrespawnShip(link, times, pool);
            }
    }
    // The turrets' pool is filled after all platforms, with one call for each prefab and its whole
    // sum.
    for (const auto& [link, turretCount] : total) {
        if (const Ref<SceneObject> prefab = link ? link.Config() : nullptr; prefab && pools && pools->EnemyGroundPool())
            pools->EnemyGroundPool()->EnsurePrefabPool(prefab, turretCount, -1);
        co_yield NextFrame();
    }
}

// Works out how many copies the summoners need in each pool. Within one summoner the largest
// number over its stats counts; between summoners the numbers add up. If one calls a prefab 2
// times in one of its stats and 3 times in another, it needs 3; a second summoner that calls it
// once in the same pool makes 4.
GameScene::SummonerPreload GameScene::GetPreloadData(const std::vector<Ptr<SummonerDeviceConfig>>& summoners) {
    using Counts = std::vector<std::pair<SceneObjectLinkSafe, int>>;
    const auto find = [](Counts& counts, const SceneObjectLinkSafe& link) {
        return std::ranges::find(counts, link, &Counts::value_type::first);
    };
    const Ref<IPoolManager> pools = AppController::Pool();
    SummonerPreload result;
    for (const Ptr<SummonerDeviceConfig>& summoner : summoners) {
        if (!summoner)
            continue;
        Counts need;
        for (const Ptr<SummonerStats>& stats : OrEmpty(summoner->Stats)) {
            if (!stats)
                continue;
            Counts entry;
            // Repeats in the list are meant as several copies: a list of X, X and Y gives 2 for X
            // and 1 for Y.
            for (const SceneObjectLinkSafe& link : stats->SumObjLink().OrEmpty()) {
                if (const auto found = find(entry, link); found != entry.end())
                    ++found->second;
                else
                    entry.emplace_back(link, 1);
            }
            for (const auto& [link, times] : entry) {
                if (const auto found = find(need, link); found != need.end())
                    found->second = std::max(found->second, times);
                else
                    need.emplace_back(link, times);
            }
        }
        // The summoner's pool kind may have no pool, and the enemy ships' pool is then used.
        // Without a pool manager the key stays null, and PrespawnShip prepares just the effects.
        Ref<SpawnPool> pool = pools ? (*pools)[summoner->Pool] : nullptr;
        if (!pool && pools)
            pool = pools->EnemyShipsPool();
        auto at = std::ranges::find(result, pool, &SummonerPreload::value_type::first);
        if (at == result.end()) {
            result.emplace_back(pool, Counts{});
            // Adding an element can move the vector's storage and make `at` invalid, so it is
            // taken anew from the end.
            at = std::prev(result.end());
        }
        for (const auto& [link, times] : need) {
            if (const auto found = find(at->second, link); found != at->second.end())
                found->second += times;
            else
                at->second.emplace_back(link, times);
        }
    }
    return result;
}

// The mechanics' caps on a frame's step, in seconds: one for a solo battle, a longer one for co-op.
void GameScene::SetFrameTimeCap() {
    // Without the mechanics' config the step stays as it is, and nothing is stored for OnDestroy.
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    if (!mechanics)
        return;
    // A missing network manager counts as a solo battle.
    const Ref<INetworkManager> network = AppController::Network();
    const bool solo = !network || network->IsSinglePlayer();
    // Only the first call stores the step. A second one would store the battle's own cap, and
    // OnDestroy would then give that back.
    if (!_givenBackMaxDelta)
        _givenBackMaxDelta = Time::MaxDelta();
    Time::SetMaxDelta(solo ? mechanics->MaxDeltaTime : mechanics->MaxCoopDeltaTime);
}

Routine GameScene::Ready(Ptr<OpenSceneParameters> parameters) {
    // The base class finishes first, so that the cap and the window come to a scene that is ready.
    co_yield SceneController::Ready(std::move(parameters));
    SetFrameTimeCap();
    // The window opens only if its link is usable and there is a window manager; otherwise the
    // scene is ready without it.
    if (const std::optional<SceneObjectLinkSafe> screen = _baseWindow.TrySafe())
        if (const Ref<IWindowManager> windows = AppController::Window())
            windows->OpenScreen(screen->Id(), nullptr, true, false);
}

} // namespace corvane
