#pragma once

#include "game/ground/engine_utils/transition_multiplier_value.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/gameplay_tag_system.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_zones.h"

namespace corvane {

// Hears the tags that the stage's custom events fire, in order.
class TagLog final : public ITagListener {
public:
    uint32_t Id = 0;
    std::vector<uint32_t>* Shared = nullptr;

    void Fire() override { Shared->push_back(Id); }
};

// A battle whose stage is a hand-made script run by the real controller. Custom events of the Tag kind mark what the
// stage ran: each fires its own tag id, and `Fired` lists them in order.
class StageFixture : public BattleFixture, public IStageState {
protected:
    StageFixture() {
        ResourceSystem::CreateSingleton<MechanicConfig>();
        TargetManager::Instance();
        Data->BackgroundSpeed = Make<TransitionMultiplierValue>();
        Data->BackgroundSpeed->BaseValue = 0.8f;
        Data->SetBaseSpeed(2);
        Data->State = GameplayState::Started;
        Gameplay->SetData(Data);
        // These enemies have no looks to be seen by, and the zones wait for them longer than an unseen ship may stay.
        Visibility->Node().DestroyNow();
        // Until the battle controller is built, its end of the mission is a stub that reports once.
        Ground = SceneObject::Create("ground");
        Player = SceneObject::Create("player layer");
        Controller = SceneObject::Create("stage")->AddComponent<StageController>();
        Controller->SetLayers(Ground, Player);
    }

    ~StageFixture() override {
        if (Controller)
            Controller->Node().DestroyNow();
    }

    // A custom event at `position` that fires tag `id`.
    static TriggerCustomEventConfig Mark(float position, uint32_t id) {
        TriggerCustomEventConfig event;
        event.SetPosition(position);
        event.Event = StageCustomEvent::Tag;
        event.TagConfig = TagConfigLink(ConfigId<TagConfig>(id));
        return event;
    }
    void AddMark(float position, uint32_t id) {
        if (!Script->TriggersCustomEvent)
            Script->TriggersCustomEvent.emplace();
        Script->TriggersCustomEvent->push_back(Mark(position, id));
        Listen(id);
    }
    void Listen(uint32_t id) {
        if (std::ranges::any_of(_logs, [&](const auto& log) { return log->Id == id; }))
            return;
        auto log = std::make_unique<TagLog>();
        log->Id = id;
        log->Shared = &Fired;
        Context->Tag()->AddListener(id, log.get());
        _logs.push_back(std::move(log));
    }

    void Begin() { Controller->SetData(*this, nullptr); }
    float Position() const { return Controller->Interpreter()->Position(); }

    // A live enemy ship with a body tag, on the layer given.
    Made Enemy(std::string tag, BodyLayer layer = BodyLayer::NormalEnemy) {
        const Made made =
            Spawn({.Name = "enemy " + tag, .Layer = layer, .Before = [tag](SceneObject& node, Body& body) {
                       node.AddComponent<Ship>()->OnPrepare();
                       body.SetBodyTag(tag);
                   }});
        Steps();
        return made;
    }
    void KillShip(const Made& made) {
        made.Body->Kill(DamageReason::Damage);
        Gameplay->ShipDeathEvent(*made.Node->GetComponent<Ship>(), DamageReason::Damage);
    }
    // One frame of the loop: updates and late updates of the zones.
    void Frame(float seconds = 1 / 60.0f) { TheWorld.Step(seconds); }

    // The battle's stage.
    Ptr<MissionStageConfig> StageConfig() const override { return Script; }
    // Read once by every ship that is spawned.
    int32_t Level() const override {
        ++LevelReads;
        return 5;
    }
    MissionComplexity Complexity() const override { return BattleComplexity; }
    bool FirstPass() const override { return IsFirstPass; }
    bool Coop() const override { return IsCoop; }
    ConfigId<ModeConfig> ModeId() const override { return Mode; }
    // As the mode point counts it: a team-up tier in any mode but the challenges.
    bool IsTeamUp(MissionComplexity complexity) const override {
        return !ChallengeMode && MissionComplexityHelper::IsTeamUp(complexity);
    }
    uint64_t NextEnemyShipUID() override { return ++EnemyIds; }
    void ZoneStart() override { ++ZoneStarts; }
    void ZoneEnd() override { ++ZoneEnds; }

    Ptr<MissionStageConfig> Script = [] {
        auto script = Make<MissionStageConfig>();
        script->Length = 1000;
        script->EnableParallax = false;
        return script;
    }();
    Ptr<GameplayData> Data = Make<GameplayData>();
    Ref<SceneObject> Ground;
    Ref<SceneObject> Player;
    Ref<StageController> Controller;
    std::vector<uint32_t> Fired;
    MissionComplexity BattleComplexity = MissionComplexity::Normal;
    bool IsFirstPass = false;
    bool IsCoop = false;
    bool ChallengeMode = false;
    ConfigId<ModeConfig> Mode{3};
    uint64_t EnemyIds = 0;
    mutable int LevelReads = 0;
    int ZoneStarts = 0;
    int ZoneEnds = 0;

private:
    std::vector<std::unique_ptr<TagLog>> _logs;
};

} // namespace corvane
