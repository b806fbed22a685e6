#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/model/battle/i_battle_scene.h"
#include "game/model/missions/spawn_configs.h"
#include "game/presentation/scenes/scene_controller.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace corvane {

class IGameplayContext;
class MissionStageConfig;
class SpawnPool;
class StageController;
class SummonerDeviceConfig;

// The controller of the battle scene. Before the fight it fills the pools with what the stage script and the battle's
// options can bring, as many of each template as one screen of the stage needs at most; then it opens the battle's
// base screen. Battle code reaches the scene's stage through it.
class GameScene final : public SceneController, public IBattleScene {
public:
    // A screen of the stage in stage units, as a spawn entry's exit trigger adds it.
    static constexpr float WindowLength = SpawnPrefabConfig::OnExitShift;
    // The stage's ships made ahead in one frame of the load.
    static constexpr int ShipsAFrame = 8;

    static void Describe(Fields<GameScene>& f);

    const Ref<corvane::StageController>& StageController() const override { return _stageController; }
    // The running battle's context, or null.
    IGameplayContext* Context() const;

    void DoInit() override;
    Routine Preload(Callback<void(float)> progress) override;
    Routine Ready(Ptr<OpenSceneParameters> parameters) override;
    // Once the load has let go of what the scene before drew and this one does not want, hands the display the pages
    // of the ships that the stage's first screen spawns, each in a loading frame of its own: they come out of the
    // pools within the first seconds of play, and the frame of play that first drew them would upload some megabytes
    // of an atlas. Nothing without a display.
    Routine HandOverOpeningPages();

    // The most positions that fit in one closed window of the length; 0 for none, and for a negative length.
    static int GetMaxPrefabsCount(int count, float range, const std::function<std::optional<float>(int)>& position);
    // A spawn's place along the stage, and whether what it spawns stays on the screen until it dies.
    struct Alive {
        float At = 0;
        bool Stays = false;
    };
    // The most spawns alive at once: at each place, those that leave within one closed window of the length up to it,
    // and all that stay up to it. 0 for none, and for a negative length.
    static int GetMostAlive(int count, float range, const std::function<std::optional<Alive>(int)>& spawn);
    // Whether a ship of the entry stays until it dies: its AI roams and its spawn sets no fly-out.
    static bool StaysUntilKilled(const SpawnShipConfig& entry, const SceneObject& prefab);

    // What a platform's summoners need made before the fight: each pool with the templates it gets and how many of
    // each, in the order in which they are first named. A summoner needs a template as often as the longest of its
    // lists names it; summoners that share a pool add up.
    using SummonerPreload = std::vector<std::pair<Ref<SpawnPool>, std::vector<std::pair<SceneObjectLinkSafe, int>>>>;
    static SummonerPreload GetPreloadData(const std::vector<Ptr<SummonerDeviceConfig>>& summoners);

    Routine PreloadPrefabs();
    Routine PreloadCarrier();
    Routine PreloadEffectsAndBonusesEnumerator();
    void PreloadSounds() const;
    Routine PreloadShipSpawnPoints();
    Routine PreloadShips(std::map<SpawnPointLayer, std::vector<const SpawnShipConfig*>> shipsByLayer, float range);
    Routine PreloadAIs(std::vector<AIBaseLink> ais, float range);
    Routine PreloadDrops(std::vector<CollectableMakerLink> drops, float range);
    static Routine PreloadShip(SceneObjectLinkSafe shipLink, int level, int count, int lives);
    static Routine PrespawnShip(SceneObjectLinkSafe shipLink, int count, Ref<SpawnPool> pool);
    static Routine PreloadObjects(Ptr<MissionStageConfig> stageConfig);
    static void PreloadShipSpawnConfig(const SpawnShipConfig& entry);
    // Readies each copy of the boss's splash, made ahead for the stage's announcements, for its showing.
    void RehearseBossSplashes(const MissionStageConfig& stage) const;

private:
    void OnCreate() override;
    void OnDestroy() override;

    Ptr<MissionStageConfig> StageConfig() const;
    void SetFrameTimeCap();

    SceneObjectLink _baseWindow;
    std::vector<SceneObjectLinkSafe> _opening; // The ships that the stage's first screen spawns.
    Ref<corvane::StageController> _stageController;
    std::optional<float> _givenBackMaxDelta; // The engine's cap before the battle set its own.
};

} // namespace corvane
