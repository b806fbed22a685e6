/*
 * Draws particles and a line without edge smoothing and compares exact pixels on black. Emitter
 * builds a plain white sprite emitter with no speed, which the tests then adjust, and Shoot
 * advances the world a little and reads the frame back.
 */
#include "engine/canvas/canvas.h"
#include "engine/particles/canvas_particles.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/ribbons.h"
#include "platform/window/displays.h"
#include "support/stage.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct EffectPixels : testing::Test, Stage {
    EffectPixels() { Eye->Background = Color::Black; }

    static Ref<ParticleEmitter> Emitter(Ref<SceneObject> object, Color color) {
        const Ref<ParticleEmitter> emitter = object->AddComponent<ParticleEmitter>();
        emitter->Sprite = Make<Sprite>(Texture::White());
        emitter->StartColor.Color = color;
        emitter->Speed = 0;
        return emitter;
    }

    Ptr<Texture> Shoot() {
        // A thousandth of a second moves even the spark, at speed 30, by just 0.03.
        TheWorld.Step(0.001f);
        return display.Device().ReadBack(*display.Device().LastFrame());
    }

    OffscreenDisplay display{GlRenderer::NoSmoothing};
};

// The spark is 6 thick, so 5 above its middle is black, yet stretching carries it 15 along x. The
// line, 8 wide, turns at 50, 10: the pixel at 52, 7 is in the outer corner, which has to be
// filled.
TEST_F(EffectPixels, AParticleIsStretchedAlongItsWayAndALineTurnsItsCorner) {
    const Ref<ParticleEmitter> spark = Emitter(SceneObject::Create("spark"), Color::Red);
    spark->Node().SetPositionAndRotation({50, 80, 0}, Quaternion::Euler(0, 0, 90));
    spark->Shape = EmitterShape::Box;
    spark->Size = 6;
    spark->Speed = 30;
    spark->Stretch = 1;
    spark->Emit(1);

    const Ref<LineRenderer> line = Place<LineRenderer>({10, 10, 0});
    line->Points = {{0, 0, 0}, {40, 0, 0}, {40, 40, 0}};
    line->Width = 8;
    line->Sprite = spark->Sprite;

    const Ptr<Texture> picture = Shoot();
    EXPECT_EQ(picture->GetPixel(65, 80), Color32(255, 0, 0));
    EXPECT_EQ(picture->GetPixel(50, 85), Color32(0, 0, 0));
    EXPECT_EQ(picture->GetPixel(52, 7), Color32(255, 255, 255));
    EXPECT_EQ(picture->GetPixel(47, 40), Color32(255, 255, 255));
    EXPECT_EQ(picture->GetPixel(30, 16), Color32(0, 0, 0));
}

TEST_F(EffectPixels, ParticlesOnACanvasAreDrawnOnceInItsUnitsAndAlpha) {
    const Ref<Canvas> canvas = Place<Canvas>();
    // With half the reference size a canvas unit is two pixels, so the particle of size 10 reaches
    // from 40 to 60. Drawn twice at alpha 0.5 its green would be about 191 and not 128.
    canvas->ReferenceSize = {Side / 2, Side / 2};
    const Ref<ParticleEmitter> confetti = Emitter(SceneObject::Create("confetti", &canvas->Node()), Color::Green);
    confetti->Node().AddComponent<CanvasParticles>()->SetAlpha(0.5f);
    confetti->Size = 10;
    confetti->Emit(1);

    const Ptr<Texture> picture = Shoot();
    EXPECT_NEAR(picture->GetPixel(58, 50).g, 128, 2);
    EXPECT_EQ(picture->GetPixel(62, 50).g, 0);
}

} // namespace
} // namespace corvane
