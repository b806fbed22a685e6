#pragma once

#include "game/ground/engine_utils/curves/spline_data.h"
#include "game/model/battle/ai/ai_base.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/targeting/target_selector.h"
#include "game/model/mechanics/mechanic_config.h"

#include <gtest/gtest.h>

namespace corvane {

// Always answers with the body that the test names.
class FixedTargetSelector final : public TargetSelectorBase {
public:
    Ref<Body> Target;
    int Asked = 0;

protected:
    Ref<Body> Choose(const Search&, BodyLayer, TargetType) override {
        ++Asked;
        return Target;
    }
};

// A battle on the square from (0, 0) to (100, 100) whose stage stands still, with ships that an AI kind flies.
class AIKindsFixture : public BattleFixture {
protected:
    AIKindsFixture() {
        Mechanics = ResourceSystem::CreateSingleton<MechanicConfig>();
        Mechanics->StageBaseSpeed = 2;
        Mechanics->PlayerSpeed = 1;
        Gameplay->SetData(Data);
        Data->SetBaseSpeed(2);
    }

    struct Flying {
        Ref<corvane::Ship> Ship;
        Ref<FixedTargetSelector> Selector;
        Ptr<AIData> Data;
    };

    // A ship with a collider and a selector; its AI is put on with Start.
    Flying MakeShip(Vector2 at, float radius = 1) {
        Plan plan;
        plan.At = at;
        plan.Radius = radius;
        plan.Name = "ship";
        const Made made = Spawn(plan);
        const Ref<FixedTargetSelector> selector = made.Node->AddComponent<FixedTargetSelector>();
        made.Body->OnPrepare();
        const Ref<corvane::Ship> ship = made.Node->AddComponent<corvane::Ship>();
        ship->OnPrepare();
        return {ship, selector, Make<AIData>(ship, StageLayer::Player)};
    }

    // The AI on an object of its own, as the pool gives it, bound to the ship's data.
    template <class T>
    Ref<T> Start(const Flying& f, const std::function<void(T&)>& configure = {}) {
        const Ref<T> ai = SceneObject::Create("ai")->AddComponent<T>();
        if (configure)
            configure(*ai);
        ai->Init(f.Data);
        return ai;
    }

    // A body that stands for the player.
    Ref<Body> Player(Vector2 at) {
        Plan plan;
        plan.Name = "player";
        plan.At = at;
        plan.Layer = BodyLayer::LocalPlayer;
        return Spawn(plan).Body;
    }

    static void Tick(AIBase& ai, float seconds, float step = 0.02f) {
        for (float t = 0; t < seconds - 1e-4f; t += step)
            ai.GameplayUpdate(step);
    }

    // A straight spline from its start to `to`, its nodes facing along it.
    static Ptr<SplineData> Line(Vector3 to) {
        const auto spline = Make<SplineData>();
        const float angle = std::atan2(-to.x, to.y) * 180 / 3.14159265f;
        const Quaternion facing = Quaternion::Euler(0, 0, angle);
        spline->Nodes().emplace_back(Vector3(0, 0, 0), facing, 1, to.Length() / 3);
        spline->Nodes().emplace_back(to, facing, 1, to.Length() / 3);
        spline->Build();
        return spline;
    }

    Ptr<MechanicConfig> Mechanics;
    Ptr<GameplayData> Data = Make<GameplayData>();
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_LT(Vector3::Distance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

} // namespace corvane
