/*
 * Checks components that feed changing values to renderers: per-renderer shader overrides, a
 * scrolling texture offset and the points of a line. Each test builds an inactive object, fills
 * the component's private fields, activates it and runs frames of 0.1 s where the effect needs
 * time. The results are read back from the renderer itself, from its Overrides, Material or
 * Points. Several tests also check that what should stay untouched does, such as a shared material
 * or a chain too short to bend.
 */
#include "game/model/battle/visuals/shader_values.h"

#include "base/math/scalar.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/particles/ribbons.h"
#include "engine/scene/time.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/visuals/line_effects.h"
#include "support/log_watch.h"
#include "support/stage.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Stage is a base and the log watch a member, so the watch is destroyed first, before the stage is
// torn down.
struct ShaderValuesTest : testing::Test, Stage {
    // The object is off before any component is added, so a component sees its fields already
    // filled when the test activates it.
    static Ref<SceneObject> Inactive(std::string name, Ref<SceneObject> parent = nullptr) {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name), parent);
        object->SetActive(false);
        return object;
    }
    // Runs frames of a tenth of a second each, so Frames(5) is half a second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            TheWorld.Step(0.1f);
    }

    LogWatch Logs;
};

TEST_F(ShaderValuesTest, SetPerRenderDataWritesItsValuesWhileEnabledAndClearsThemAfter) {
    const Ref<SceneObject> object = Inactive("panel");
    const Ref<SpriteRenderer> renderer = object->AddComponent<SpriteRenderer>();
    const Ref<SetPerRenderData> data = object->AddComponent<SetPerRenderData>();
    PropertyColor tint;
    tint.SetName("_Tint");
    tint.SetValue(Color::Red);
    PropertyFloat glow;
    glow.SetName("_Glow");
    glow.SetValue(0.25f);
    SetField(*data, "_colors", std::vector<PropertyColor>{tint});
    SetField(*data, "_floats", std::vector<PropertyFloat>{glow});

    object->SetActive(true);
    EXPECT_EQ(renderer->Overrides.GetColor("_Tint"), Color::Red);
    EXPECT_EQ(renderer->Overrides.GetFloat("_Glow"), 0.25f);
    // The renderer was given no material and must still have none: the values go to its overrides,
    // not to a material made for it.
    EXPECT_FALSE(renderer->Material) << "the shared material stays untouched";
    object->SetActive(false);
    EXPECT_TRUE(renderer->Overrides.IsEmpty());
}

TEST_F(ShaderValuesTest, PortalsAndPhasesGoToEachRendererThatIsThere) {
    const Ref<SceneObject> portal = Inactive("portal");
    portal->SetPositionAndRotation({3, 4, 0}, Quaternion::Euler(0, 0, 90));
    const Ref<MeshRenderer> hull = SceneObject::Create("hull")->AddComponent<MeshRenderer>();
    const Ref<PortalParametersController> controller = portal->AddComponent<PortalParametersController>();
    // The null entry stands for a renderer that is gone; it has to be skipped without keeping the
    // hull from getting its values.
    SetField(*controller, "shipRenderers", std::vector<Ref<MeshRenderer>>{hull, nullptr});
    portal->SetActive(true);
    EXPECT_EQ(hull->Overrides.GetVector("_PortalCenter"), Vector4(3, 4, 0, 0));
    // The direction is the portal's local x axis: a turn of 90 degrees about z takes (1, 0, 0) to
    // (0, 1, 0). The up axis would have given (-1, 0, 0).
    const Vector4 facing = hull->Overrides.GetVector("_PortalDirection");
    EXPECT_NEAR(facing.x, 0, 1e-5f);
    EXPECT_NEAR(facing.y, 1, 1e-5f);

    const Ref<SceneObject> virus = Inactive("virus");
    std::vector<Ref<MeshRenderer>> parts;
    for (int i = 0; i < 8; ++i)
        parts.push_back(SceneObject::Create("part", virus)->AddComponent<MeshRenderer>());
    SetField(*virus->AddComponent<VirusFluctuationRandomizer>(), "_subMesh", parts);
    virus->SetActive(true);
    for (const Ref<MeshRenderer>& part : parts) {
        const float phase = part->Overrides.GetFloat("_PhaseOffset");
        EXPECT_GE(phase, 0);
        EXPECT_LE(phase, 2 * Math::Pi);
    }
    // Each part draws its own phase from 0 to a full turn; one value shared by all would pass the
    // range checks above but fail here.
    EXPECT_NE(parts[0]->Overrides.GetFloat("_PhaseOffset"), parts[1]->Overrides.GetFloat("_PhaseOffset"));
}

TEST_F(ShaderValuesTest, ATextureScrollsOnItsOwnMaterialAndWrapsKeepingItsSign) {
    const Ref<SceneObject> object = Inactive("belt");
    const Ref<SpriteRenderer> renderer = object->AddComponent<SpriteRenderer>();
    const Ptr<Material> shared = Make<Material>();
    renderer->Material = shared;
    SetField(*object->AddComponent<TextureScroller>(), "_speed", Vector2(0.3f, -2.5f));
    object->SetActive(true);
    Frames(5);
    // After 0.5 s the raw offsets are 0.3 * 0.5 = 0.15 and -2.5 * 0.5 = -1.25. Wrapping drops the
    // whole part and keeps the sign, giving -0.25, where rounding down would give 0.75. The
    // renderer's Material is read again because scrolling replaces the shared one with its own.
    const Vector2 offset = renderer->Material->MainTextureOffset();
    EXPECT_NEAR(offset.x, 0.15f, 1e-4f);
    EXPECT_NEAR(offset.y, -0.25f, 1e-4f);
    EXPECT_EQ(shared->MainTextureOffset(), Vector2::Zero);
}

TEST_F(ShaderValuesTest, ALaserChainBendsEachSegmentTowardTheNextAndAChainOfOneWritesNothing) {
    const Ref<SceneObject> chain = Inactive("chain");
    const Ref<SceneObject> a = SceneObject::Create("a", chain);
    const Ref<SceneObject> b = SceneObject::Create("b", chain);
    b->SetPosition({0, 2, 0});
    const Ref<MeshRenderer> link = a->AddComponent<MeshRenderer>();
    const Ref<LaserChains> laser = chain->AddComponent<LaserChains>();
    // Only the first segment has a renderer, so the second serves just as the point to bend
    // toward. Its StartPosition differs from its actual position (0, 2, 0), which lets the test
    // tell which of the two is used.
    SetField(*laser, "_segments",
             std::vector<LaserChains::SegmentInfo>{{.Segment = a, .SegmentRenderer = link},
                                                   {.Segment = b, .StartPosition = {0, 1, 0}}});
    chain->SetActive(true);
    Frames(1);
    // Moved after a first frame, so the check below fails if positions are read only once at
    // activation.
    a->SetPosition({1, 0, 0});
    Frames(1);
    EXPECT_EQ(link->Overrides.GetVector("_CurrentPoint"), Vector4(1, 0, 0, 0));
    EXPECT_EQ(link->Overrides.GetVector("_NextPoint"), Vector4(0, 1, 0, 0)) << "the last keeps its stored start";
    const float phase = link->Overrides.GetFloat("_PhaseOffset");
    EXPECT_GE(phase, 0);
    EXPECT_LE(phase, 1);

    const Ref<SceneObject> single = Inactive("single");
    const Ref<MeshRenderer> lone = single->AddComponent<MeshRenderer>();
    SetField(*single->AddComponent<LaserChains>(), "_segments",
             std::vector<LaserChains::SegmentInfo>{{.Segment = single, .SegmentRenderer = lone}});
    // A lone segment has no next one to bend toward: it logs a warning and leaves the overrides
    // empty. The warning is expected before activation so that it is covered whenever it comes.
    Logs.Expect(std::string(LaserChains::LastSegmentWarning));
    single->SetActive(true);
    Frames(1);
    EXPECT_TRUE(lone->Overrides.IsEmpty());
}

TEST_F(ShaderValuesTest, AnElasticLineTrailsItsHeadAndATurbulentOneKeepsItsEnds) {
    const Ref<SceneObject> rope = Inactive("rope");
    const Ref<LineRenderer> line = rope->AddComponent<LineRenderer>();
    const Ref<MoveableLineRenderer> elastic = rope->AddComponent<MoveableLineRenderer>();
    SetField(*elastic, "_pointsCount", 4);
    SetField(*elastic, "_lenght", 8.f);
    rope->SetActive(true);
    rope->SetPosition({10, 1, 0});
    Frames(1);
    ASSERT_EQ(line->Points.size(), 4u);
    // Four points over a length of 8 leave three gaps of 8 / 3, but the spacing used is 8 / 4 = 2,
    // so the last point sits 3 * 2 = 6 above the head's y of 1. Height follows at once; only x
    // lags.
    EXPECT_FLOAT_EQ(line->Points[3].y, 1 + 6);
    EXPECT_GT(line->Points[0].x, line->Points[1].x) << "each point lags behind the one before it";
    EXPECT_GT(line->Points[1].x, 0);
    EXPECT_LT(line->Points[0].x, 10);
    Frames(60);
    EXPECT_NEAR(line->Points[3].x, 10, 0.05f) << "and catches up";

    const Ref<SceneObject> smoke = Inactive("smoke");
    smoke->SetPosition({-2, 0, 0});
    const Ref<LineRenderer> wisp = smoke->AddComponent<LineRenderer>();
    const Ref<MoveableLineRenderer> turbulent = smoke->AddComponent<MoveableLineRenderer>();
    SetField(*turbulent, "_moveType", MoveableLineRenderer::MoveType::Turbulence);
    SetField(*turbulent, "_turbulenceHeight", 4.f);
    smoke->SetActive(true);
    Frames(3);
    // The point count is not set here, so 30 is the component's default.
    ASSERT_EQ(wisp->Points.size(), 30u);
    EXPECT_EQ(wisp->Points.front().x, -2);
    EXPECT_EQ(wisp->Points.back().x, -2);
    float widest = 0;
    for (const Vector3& point : wisp->Points) {
        // A height of 4 is the full width of the sway, so points stray at most 2 to either side of
        // the object's x of -2.
        EXPECT_LE(std::abs(point.x + 2), 2.f);
        widest = std::max(widest, std::abs(point.x + 2));
    }
    // A perfectly straight line would satisfy the bounds above, so some point must have really
    // moved.
    EXPECT_GT(widest, 0.1f);
}

} // namespace
} // namespace corvane
