/*
 * Checks the meshes that the canvas effects produce: gradient, mirror, rounded image, border line
 * and an invisible tap area. The tests put a component on a graphic of known size, change its
 * settings, ask for the built mesh and inspect vertices, colours and triangles. Settings take
 * effect after OnFieldsChanged, which the Set helper calls by itself. Some builds also write
 * corrected settings back into the component, so several tests read the settings again after
 * building.
 */
#include "base/fields/fields.h"
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/graphics/image.h"
#include "engine/graphics/material.h"
#include "game/presentation/kit/widgets/effects/border_line.h"
#include "game/presentation/kit/widgets/effects/gradient.h"
#include "game/presentation/kit/widgets/effects/mirror.h"
#include "game/presentation/kit/widgets/effects/raycast_filler.h"
#include "game/presentation/kit/widgets/effects/round_corner_image.h"

#include <cmath>

namespace corvane::ui {
namespace {

// As a template would set it.
template <class T, class V>
void Set(T& component, std::string_view name, V value) {
    // Writes through an untyped pointer, so V must be exactly the field's type: 0.0f for a float,
    // not 0. A name that matches no field fails the test.
    const ClassInfo& info = ClassOf<T>();
    for (const FieldInfo& field : info.Fields) {
        if (field.Name == name) {
            *static_cast<V*>(field.In(info.AddressOf(component))) = value;
            component.OnFieldsChanged();
            return;
        }
    }
    FAIL() << "no field " << name;
}

class MeshEffects : public CanvasFixture {
protected:
    // The colour at the vertex nearest a corner of the graphic's rectangle, (0, 0) being its left bottom.
    static Color32 ColorAt(const GraphicMesh& mesh, Vector2 corner, Rect rect) {
        const Vector2 target = rect.NormalizedToPoint(corner);
        // Needs a mesh with at least one vertex. Of several equally near vertices the first one
        // wins.
        const GraphicVertex* best = &mesh.Vertices.front();
        for (const GraphicVertex& vertex : mesh.Vertices) {
            if (Vector2::Distance({vertex.Position.x, vertex.Position.y}, target) <
                Vector2::Distance({best->Position.x, best->Position.y}, target))
                best = &vertex;
        }
        return best->Tint;
    }

    static size_t Triangles(const GraphicMesh& mesh) { return mesh.Indices.size() / 3; }

    // The gradient tests set no colours themselves; they expect these two from a gradient with its
    // default settings.
    const Color32 red{255, 0, 0};
    const Color32 green{0, 255, 0};
};

// Over the whole mesh the second colour is at the top; per character the first is, at each character's own top.
TEST_F(MeshEffects, AVerticalGradientRunsOppositeWaysOverTheWholeAndPerCharacter) {
    const Ref<RawImage> image = Add<RawImage>("Quad", {200, 100});
    const Ref<Gradient> gradient = image->Node().AddComponent<Gradient>();
    const Rect rect = image->Frame().LocalRect();
    const GraphicMesh& full = image->BuiltMesh();
    // Two more than the four corners of a plain quad.
    EXPECT_EQ(full.Vertices.size(), 6u);
    EXPECT_EQ(ColorAt(full, {0, 1}, rect), green);
    EXPECT_EQ(ColorAt(full, {1, 1}, rect), green);
    EXPECT_EQ(ColorAt(full, {0, 0}, rect), red);

    // The quad counts as one character here, so its top turns red and its bottom green, the
    // reverse of the full gradient above.
    gradient->Type = GradientType::Char;
    gradient->OnFieldsChanged();
    const GraphicMesh& chars = image->BuiltMesh();
    EXPECT_EQ(ColorAt(chars, {0, 1}, rect), red);
    EXPECT_EQ(ColorAt(chars, {1, 0}, rect), green);

    gradient->Type = GradientType::Full;
    gradient->Direction = GradientDirection::Diagonal1;
    gradient->OnFieldsChanged();
    const GraphicMesh& diagonal = image->BuiltMesh();
    // LeftTop's colour is at full strength in the right bottom corner.
    EXPECT_EQ(ColorAt(diagonal, {1, 0}, rect), red);
    EXPECT_EQ(ColorAt(diagonal, {0, 1}, rect), green);
    // The left bottom corner lies halfway along the diagonal and gets equal parts of red and
    // green.
    EXPECT_EQ(ColorAt(diagonal, {0, 0}, rect), Color32(Color(0.5f, 0.5f, 0, 1)));
}

TEST_F(MeshEffects, AFullGradientOnAnAxisOfNoLengthTakesTheMeanOfBothSides) {
    const Ref<RawImage> line = Add<RawImage>("Line", {200, 0});
    line->Node().AddComponent<Gradient>();
    line->Frame().SetSizeDelta({200, 0});
    // A rectangle of no height has no picture, so build one by hand.
    GraphicMesh mesh;
    // The quad has a height of 0, so there is no length to measure a vertex's place along. The
    // expected colour is the even mix of red and green at each vertex.
    mesh.AddQuad({0, 0, 10, 0}, {0, 0, 1, 1}, Color32(255, 255, 255));
    line->Node().GetComponent<Gradient>()->ModifyMesh(mesh);
    for (const GraphicVertex& vertex : mesh.Vertices)
        EXPECT_EQ(vertex.Tint, Color32(Color(0.5f, 0.5f, 0, 1)));
}

TEST_F(MeshEffects, AMirrorRepeatsThePictureIntoTheOtherHalfOrQuarters) {
    const Ref<RawImage> image = Add<RawImage>("Quad", {200, 100});
    const Ref<Mirror> mirror = image->Node().AddComponent<Mirror>();
    const GraphicMesh& vertical = image->BuiltMesh();
    ASSERT_EQ(vertical.Vertices.size(), 6u);
    EXPECT_EQ(Triangles(vertical), 4u);
    for (const GraphicVertex& vertex : vertical.Vertices) {
        // The outer edges lie at x = -100 and 100 and show the texture's left side, u = 0. The
        // middle column shows its right side, u = 1, so the picture runs to the centre and back
        // again.
        const float u = std::abs(vertex.Position.x) > 99 ? 0.0f : 1.0f;
        EXPECT_EQ(vertex.Uv.x, u) << vertex.Position.x;
    }

    mirror->Type = MirrorType::Corner;
    mirror->OnFieldsChanged();
    const GraphicMesh& corner = image->BuiltMesh();
    // A grid of three by three points makes four quarters of two triangles each.
    ASSERT_EQ(corner.Vertices.size(), 9u);
    EXPECT_EQ(Triangles(corner), 8u);
    EXPECT_EQ(corner.Vertices[8].Position, Vector3(0, 0, 0));
    EXPECT_EQ(corner.Vertices[8].Uv, Vector2(1, 0)) << "the texture's right bottom";
    for (const GraphicVertex& vertex : corner.Vertices) {
        // With a size of 200 by 100 around the origin, this picks just the four points at x = ±100
        // and y = ±50.
        if (std::abs(vertex.Position.x) > 99 && std::abs(vertex.Position.y) > 49)
            EXPECT_EQ(vertex.Uv, Vector2(0, 1)) << "each outer corner shows the left top";
    }
}

TEST_F(MeshEffects, ARoundedImageWithSharpCornersIsAPlainRectangle) {
    const Ref<RawImage> image = Add<RawImage>("Quad", {200, 100});
    const Ref<RoundCornerImage> round = image->Node().AddComponent<RoundCornerImage>();
    // With all four corner sizes and the outer fade at 0, nothing is left to round or soften.
    for (const char* name : {"LeftTopOuterCornerSize", "RightTopOuterCornerSize", "RightBottomOuterCornerSize",
                             "LeftBottomOuterCornerSize"})
        Set(*round, name, 0.0f);
    Set(*round, "OuterSoftness", 0.0f);
    const GraphicMesh& mesh = image->BuiltMesh();
    // Four sharp corner points and four centres, with the two bridges of each side and the two middle triangles.
    EXPECT_EQ(mesh.Vertices.size(), 8u);
    // Four sides with two triangles each, and two in the middle.
    EXPECT_EQ(Triangles(mesh), 10u);
    float area = 0;
    for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
        const auto at = [&](size_t k) {
            const Vector3 p = mesh.Vertices[mesh.Indices[i + k]].Position;
            return Vector2(p.x, p.y);
        };
        // Half the cross product of two edges is a triangle's area, and abs makes the winding
        // irrelevant. A gap would bring the sum below 20000 and an overlap above it.
        area += std::abs(Vector2::Cross(at(1) - at(0), at(2) - at(0))) / 2;
    }
    EXPECT_NEAR(area, 200 * 100, 0.5f);
    EXPECT_NEAR(mesh.Vertices[0].Position.x, -100, 0.01f);
    EXPECT_NEAR(mesh.Vertices[0].Position.y, 50, 0.01f);
}

TEST_F(MeshEffects, ARadiusTooLargeForTheRectangleIsCutAndStaysCut) {
    const Ref<RawImage> image = Add<RawImage>("Quad", {200, 60});
    const Ref<RoundCornerImage> round = image->Node().AddComponent<RoundCornerImage>();
    Set(*round, "OuterRound", 80.0f);
    Set(*round, "OuterSoftness", 40.0f);
    // Building the mesh is what cuts the settings. Half the shorter side, 60 / 2 = 30, is the
    // largest radius that fits, and the fade of 40 comes down to the same 30.
    image->BuiltMesh();
    EXPECT_EQ(round->OuterRound(), 30);
    EXPECT_EQ(round->OuterSoftness(), 30) << "no wider than the radius, as the shape is solid";
    image->Frame().SetSizeDelta({400, 300});
    const GraphicMesh& mesh = image->BuiltMesh();
    // The cut value has replaced the 80, so a larger rectangle does not bring the old radius back.
    EXPECT_EQ(round->OuterRound(), 30);
    // A soft solid corner: two rings of 13 points and its centre.
    EXPECT_EQ(mesh.Vertices.size(), 4u * 27);

    // Nothing to round: nothing is drawn and nothing clamped.
    Set(*round, "OuterRound", 80.0f);
    image->Frame().SetSizeDelta({0, 0});
    EXPECT_TRUE(image->BuiltMesh().Vertices.empty());
    EXPECT_EQ(round->OuterRound(), 80);
}

// What an author wrote is brought into range once the template is loaded.
TEST_F(MeshEffects, TheSettingsCheckBringsARoundedImageIntoRange) {
    const Ref<RawImage> image = Add<RawImage>("Quad", {200, 100});
    const Ref<RoundCornerImage> round = image->Node().AddComponent<RoundCornerImage>();
    Set(*round, "InnerRound", 5.0f);
    Set(*round, "InnerSoftness", 10.0f);
    Set(*round, "OuterSoftness", -3.0f);
    Set(*round, "OuterRound", 2.0f);
    // No mesh is built here; the check alone corrects the fields. The radius of 10 covers the
    // inner radius of 5 and the fades of 0 + 10. Counted with the negative fade, the two would
    // come to just 7.
    round->OnPrepare();
    EXPECT_EQ(round->OuterSoftness(), 0);
    EXPECT_EQ(round->OuterRound(), 10) << "the inner radius and both fades fit inside";
}

TEST_F(MeshEffects, AHollowShapeLeavesItsMiddleOpen) {
    const Ref<RawImage> image = Add<RawImage>("Frame", {200, 100});
    const Ref<RoundCornerImage> round = image->Node().AddComponent<RoundCornerImage>();
    Set(*round, "Empty", true);
    Set(*round, "OuterRound", 20.0f);
    Set(*round, "InnerRound", 10.0f);
    Set(*round, "OuterSoftness", 0.0f);
    Set(*round, "InnerSoftness", 0.0f);
    const GraphicMesh& mesh = image->BuiltMesh();
    // Two arcs of 13 points for each corner, without the centre point that a solid corner has.
    EXPECT_EQ(mesh.Vertices.size(), 4u * 26);
    // No triangle covers the centre of the rectangle.
    for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
        Vector2 p[3];
        for (int k = 0; k < 3; ++k) {
            const Vector3 at = mesh.Vertices[mesh.Indices[i + k]].Position;
            p[k] = {at.x, at.y};
        }
        // The rectangle's centre is the origin, so -p[0] is the way from the first corner to it.
        // Each product tells on which side of an edge the centre lies, and the centre is inside
        // the triangle when all three have the same sign. A centre exactly on an edge gives 0 and
        // does not count as covered.
        const float d1 = Vector2::Cross(p[1] - p[0], -p[0]);
        const float d2 = Vector2::Cross(p[2] - p[1], -p[1]);
        const float d3 = Vector2::Cross(p[0] - p[2], -p[2]);
        EXPECT_FALSE((d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0)) << "triangle " << i / 3;
    }
}

TEST_F(MeshEffects, ABorderLineFitsItsRectangleAndGoesRoundOnce) {
    const Ref<BorderLine> border = Add<BorderLine>("Border", {10, 10});
    border->Thickness = 20;
    border->OnFieldsChanged();
    const GraphicMesh& small = border->BuiltMesh();
    // Thickness and radius are brought down to the rectangle's 10 and written back while the mesh
    // is built.
    EXPECT_EQ(border->Thickness, 10);
    EXPECT_EQ(border->Round, 10);
    EXPECT_FALSE(small.Vertices.empty());

    border->Frame().SetSizeDelta({200, 100});
    border->Thickness = 4;
    border->Round = 20;
    border->Steps = 50;
    border->TxScale = 3;
    border->OnFieldsChanged();
    const GraphicMesh& mesh = border->BuiltMesh();
    // The build limits the steps to 32, and 32 steps need 33 pairs of points.
    EXPECT_EQ(border->Steps, 32);
    // Four corners of 33 pairs, and the pair that closes the ring at v = TxScale.
    ASSERT_EQ(mesh.Vertices.size(), 4u * 66 + 2);
    EXPECT_EQ(mesh.Vertices.back().Uv, Vector2(1, 3));
    // The closing pair repeats the first pair's positions and differs in its texture coordinate.
    // Sharing the first pair instead would make the last stretch run from nearly 3 back to the
    // start value.
    EXPECT_EQ(mesh.Vertices.back().Position, mesh.Vertices[1].Position);
    EXPECT_NEAR(mesh.Vertices[1].Position.y, 50, 0.01f) << "the right top corner starts at the top";
    // Each corner has 32 steps of two triangles. Three sides join one corner to the next with two
    // each, and the last two triangles lead to the closing pair, 264 in all.
    EXPECT_EQ(Triangles(mesh), 4u * 64 + 3 * 2 + 2);

    // An empty rectangle draws nothing and keeps the settings as they are.
    border->Frame().SetSizeDelta({0, 0});
    border->Thickness = 40;
    border->OnFieldsChanged();
    EXPECT_TRUE(border->BuiltMesh().Vertices.empty());
    EXPECT_EQ(border->Thickness, 40);
}

TEST_F(MeshEffects, ABorderLineShiftsItsOwnMaterialInSteps) {
    const Ref<BorderLineColorProvider> provider = Add<BorderLineColorProvider>("Border", {100, 100});
    provider->Color = Color::Red;
    const Ref<BorderLine> border = provider->Node().AddComponent<BorderLine>();
    const Ptr<Material> shared = Material::Default().Clone();
    // The line gets a material that someone else also holds, so a change made in place would show
    // in shared.
    border->Material = shared;
    border->ShiftStep = 0.25f;
    const Ref<BorderLine> fresh = Add<BorderLine>("Fresh", {100, 100});
    fresh->ShiftStep = 0.25f;
    fresh->Node().AddComponent<BorderLineColorProvider>();

    std::vector<float> shifts;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        // Only changes are recorded, so the list holds the steps and not one value per frame.
        if (shifts.empty() || shifts.back() != border->AppliedShift())
            shifts.push_back(border->AppliedShift());
    }
    EXPECT_EQ(shifts, (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
    // An assert, because the checks that follow read the line's own copy and mean nothing if it is
    // still the shared material.
    ASSERT_NE(border->Material, shared);
    EXPECT_FLOAT_EQ(border->Material->GetFloat("_VShift"), 0.75f);
    EXPECT_EQ(shared->GetFloat("_VShift"), 0) << "the shared material is left alone";
    // The colour comes from the provider on the same node, which was set to red before the line
    // was added.
    EXPECT_EQ(border->Material->GetColor("_Color"), Color::Red);

    // A rebuild lets go of the copy; the next step draws through a new one that keeps the shift.
    const Ref<Material> copy = border->Material;
    // Marking and building drops the line's material; the steps after it create the next copy.
    border->MarkMesh();
    border->BuiltMesh();
    for (int frame = 0; frame < 15; ++frame)
        Step();
    EXPECT_NE(border->Material.Get(), copy.Get());
    EXPECT_FALSE(copy) << "the forgotten copy is released";
    // One step beyond 0.75: the shift went on from where it was and did not restart at 0 with the
    // new material.
    EXPECT_FLOAT_EQ(border->Material->GetFloat("_VShift"), 1);
}

TEST_F(MeshEffects, ARaycastFillerTakesTapsAndDrawsNothing) {
    const Ref<RaycastFiller> filler = Add<RaycastFiller>("Filler", {100, 60});
    EXPECT_TRUE(filler->BuiltMesh().Vertices.empty());
    // An assert, as the next line reads through the result. The area has the full size of the
    // rectangle although the mesh is empty, so taps do not depend on anything being drawn.
    ASSERT_TRUE(filler->HitArea());
    EXPECT_EQ(filler->HitArea()->Size(), Vector2(100, 60));
}

} // namespace
} // namespace corvane::ui
