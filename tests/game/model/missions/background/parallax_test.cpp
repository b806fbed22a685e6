/*
 * Checks that a background layer drifts sideways with the player's ship, smoothed over time and
 * limited by its largest offset. A layer learns of the ship from PlayerShipSpawnEvent and moves
 * when Shift is called after a world step, which supplies the frame's time.
 */
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/missions/background/stage_background_3d_controller.h"

namespace corvane {
namespace {

class Parallax : public BattleFixture {
protected:
    // A layer at (0, 10) that may move up to 2 units either way.
    Ref<StageBackground3DController> Layer(bool invert) {
        const Ref<SceneObject> node = SceneObject::Create("layer");
        node->SetActive(false);
        node->SetPosition({0, 10, 0});
        const Ref<StageBackground3DController> layer = node->AddComponent<StageBackground3DController>();
        SetField(*layer, "HorizontalParallax",
                 ParallaxParam{.MaxOffset = 2, .OffsetSmoothTime = 0.1f, .Invert = invert});
        node->SetActive(true);
        return layer;
    }

    // The step comes first in each frame, because Shift moves the layer by the time that the step
    // has set.
    void Shift(const Ref<StageBackground3DController>& layer, int frames) {
        for (int i = 0; i < frames; ++i) {
            TheWorld.Step(1 / 60.0f);
            layer->Shift(0);
        }
    }
};

TEST_F(Parallax, ALayerFollowsThePlayersShipSidewaysOnceThereIsOne) {
    const Ref<StageBackground3DController> layer = Layer(false);
    const Ref<StageBackground3DController> inverted = Layer(true);
    Shift(layer, 30);
    EXPECT_FLOAT_EQ(layer->Node().Position().x, 0) << "no ship yet";

    // The ship is never switched on: the layer reads only its place.
    const Ref<SceneObject> node = SceneObject::Create("player");
    node->SetActive(false);
    node->SetPosition({16, 20, 0});
    Context->PlayerShipSpawnEvent(node->AddComponent<Ship>(), SpawnType::Normal);

    Shift(layer, 1);
    EXPECT_GT(layer->Node().Position().x, 0);
    EXPECT_LT(layer->Node().Position().x, 1) << "smoothed";
    // Both layers share each step here, which the helper for one layer cannot do. Two seconds are
    // twenty smoothing times, enough to settle within the tolerance.
    for (int i = 0; i < 120; ++i) {
        TheWorld.Step(1 / 60.0f);
        layer->Shift(0);
        inverted->Shift(0);
    }
    // The target is 16 * 2 / 32 = 1, and the inverted layer mirrors it to -1. The ship's height of
    // 20 leaves y at 10.
    EXPECT_NEAR(layer->Node().Position().x, 1, 1e-3) << "x 16 times a thirty-second of the largest offset";
    EXPECT_NEAR(inverted->Node().Position().x, -1, 1e-3);
    EXPECT_FLOAT_EQ(layer->Node().Position().y, 10);

    // Moves the target back to 0, so the layer would have somewhere to go if time passed.
    node->SetPosition({0, 20, 0});
    const float before = layer->Node().Position().x;
    Time::SetScale(0);
    TheWorld.Step(1 / 60.0f);
    layer->Shift(0);
    // The scale is global, so it is restored as soon as the frozen frame is done.
    Time::SetScale(1);
    EXPECT_FLOAT_EQ(layer->Node().Position().x, before) << "a frame without time moves nothing";
}

} // namespace
} // namespace corvane
