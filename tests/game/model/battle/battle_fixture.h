#pragma once

#include "engine/physics/colliders.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/physics.h"
#include "game/boot/screens_plug.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_manager.h"
#include "game/ground/content/configs/configs_reader.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/camera/visibility_checker.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/collide_item.h"
#include "game/model/battle/combat/gameplay_collide_system.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/targeting/target_manager.h"
#include "game/model/battle/weapons/bullet_pool.h"
#include "game/model/modes/mode_point_config.h"
#include "support/log_watch.h"
#include "support/paths.h"
#include "support/stage.h"

#include <gtest/gtest.h>

namespace corvane {

// Sets a field by its stored name, as authored content does.
template <class T, class V>
void SetField(T& object, std::string_view name, V value) {
    const FieldInfo* field = ClassOf<T>().FindField(name);
    ASSERT_NE(field, nullptr) << name;
    *static_cast<V*>(field->In(ClassOf<T>().AddressOf(object))) = value;
}

// A bullet that may remember whom it damaged.
class TestBullet final : public Bullet {
public:
    int PrespawnCount() const override { return 0; }
    float SpawnThreshold() const override { return 0; }
    void OnPop() override {}
    void OnPush() override {}

    void Configure(bool ethereal, bool once, std::vector<BonusConfigLink> onHit = {}) {
        _isEthereal = ethereal;
        _onceBodyDamaged = once;
        _onHitBonuses = std::move(onHit);
    }
};

// Steps its body once a physics step, as a ship or a wall does.
class BodyOwner final : public Component {
public:
    void OnFixedTick() override {
        if (const Ref<Body> body = Node().GetComponent<Body>())
            body->OnFixedUpdate();
    }
};

// The quests and the loot of a battle that has neither, so that the context makes no default that needs the
// container. Drops are only counted.
class NoQuests final : public Object, public IGameplayQuestSystem, public IGameplayCollectableSystem {
public:
    int Drops = 0;
    Vector3 LastDrop;
    CollectableReason LastReason{};
    // The global makers in force, by config id.
    std::vector<uint32_t> GlobalMakers;

    void Init(IGameplayContext&) override {}
    void Start() override {}
    void SetResult(IMissionResult&) override {}
    void GenerateAndSpawn(Vector3 at, const CollectableMaker&, CollectableReason reason) override {
        ++Drops;
        LastDrop = at;
        LastReason = reason;
    }
    void AddGlobalSettings(const CollectableSettings& settings) override {
        GlobalMakers.push_back(settings.CollectableMaker.Id().Id);
    }
    void RemoveGlobalSettings(const CollectableSettings& settings) override {
        if (const auto found = std::find(GlobalMakers.begin(), GlobalMakers.end(), settings.CollectableMaker.Id().Id);
            found != GlobalMakers.end())
            GlobalMakers.erase(found);
    }
};

// A battle in a world with physics: the battle controller with its context and collide system, a camera that shows the
// square from (0, 0) to (100, 100), and bodies with colliders put into it.
class BattleFixture : public testing::Test, public Stage {
protected:
    struct Made {
        Ref<SceneObject> Node;
        Ref<corvane::Body> Body;
        Ref<CollideItem> Item;
    };

    struct Plan {
        std::string Name = "body";
        Vector2 At{50, 50};
        float Hitpoints = 100;
        float Shield = 0;
        BodyLayer Layer = BodyLayer::NormalEnemy;
        DamageValue Damage{DamageType::Base, 0};
        bool DamageOnce = false;
        Ref<SceneObject> Parent;
        // Collider radius; 0 for none.
        float Radius = 1;
        std::function<void(SceneObject&, corvane::Body&)> Before;
        // Left inactive, so that parts can be put under it; Activate brings it in.
        bool Inactive = false;
    };

    BattleFixture() {
        ResourceSystem::SetConfigs(Make<ConfigManager>(_resolver, _reader));
        TargetConfig = ResourceSystem::CreateSingleton<TargetManagerConfig>();
        Body::ResetBodyIdCounter();
        Eye->Node().AddComponent<GameCamera>();
        Visibility = Place<VisibilityChecker>();
        LoopManager::Instance();
        AppController::Set(Service::Of<GameplayManager>(Gameplay));
        Context = Make<GameplayContext>(GameplayOptions{}, std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(
                                                               static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
        Gameplay->SetContext(Context);
        Context->Start();
        Collide = Context->Collide().As<GameplayCollideSystem>();
        _physics.Layers = LayerMatrix();
    }

    ~BattleFixture() override {
        Context->Dispose();
        AppController::ReleaseInstance();
        AbstractManagerConfig::Release();
        ResourceSystem::ReleaseInstance();
    }

    // Active and started, on its layer, with its parts and colliders gathered.
    Made Spawn(const Plan& plan) {
        const Ref<SceneObject> node = SceneObject::Create(plan.Name, plan.Parent);
        node->SetActive(false);
        node->SetLocalPosition(Vector3(plan.At));
        if (!plan.Parent)
            node->AddComponent<KinematicBody>();
        if (plan.Radius > 0)
            node->AddComponent<CircleCollider>()->SetRadius(plan.Radius);
        const Ref<CollideItem> item = plan.Radius > 0 ? node->AddComponent<CollideItem>() : nullptr;
        const Ref<corvane::Body> body = node->AddComponent<corvane::Body>();
        node->AddComponent<BodyOwner>();
        SetField(*body, "HitpointsMax", plan.Hitpoints);
        SetField(*body, "ShieldMax", plan.Shield);
        if (plan.Before)
            plan.Before(*node, *body);
        const Made made{node, body, item};
        if (!plan.Inactive)
            Activate(made, plan.Layer);
        body->SetDamage(plan.Damage, plan.DamageOnce);
        return made;
    }

    // As an owner does with a body that has come in: it sets the layer, which a root passes to its parts.
    static void Activate(const Made& made, BodyLayer layer) {
        made.Node->SetActive(true);
        made.Body->SetBodyLayerDefault(layer, true);
    }

    void Steps(int count = 1) {
        for (int i = 0; i < count; ++i)
            TheWorld.Step(Time::FixedDelta);
    }

    // A battle opens its wait windows and warnings as in the client; without a window manager none shows.
    ScreensPlug Screens;
    LogWatch Logs;
    Ptr<TargetManagerConfig> TargetConfig;
    Ptr<NoQuests> StandIns = Make<NoQuests>();
    Ptr<GameplayManager> Gameplay = Make<GameplayManager>();
    Ptr<GameplayContext> Context;
    Ref<VisibilityChecker> Visibility;
    Ref<GameplayCollideSystem> Collide;

private:
    TempDir _dir;
    Ptr<AssetResolver> _resolver = Make<AssetResolver>();
    Ptr<IConfigsReader> _reader = Make<JsonConfigBaseReader>(_dir.Path());
    Physics& _physics = Physics::Current();
};

} // namespace corvane
