/*
 * Builds preview models and checks which slot each one gets, how large its texture is and what
 * happens to the camera's angle on a wide picture. Activating a preview takes a slot and a
 * texture, and deactivating it gives them back, so the tests work mainly by switching objects on
 * and off.
 */
#include "engine/canvas/graphics/image.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/presentation/kit/widgets/previews/render_texture_manager.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Previews made on the gallery's screen: a model with a camera, shown in a raw image of a given size.
class Previews : public testing::Test {
protected:
    Previews() {
        Client.Options.Settings["Debug.Gallery"] = "true";
        Client.Boot();
    }

    Ref<RenderTextureItem> NewPreview(Vector2 imageSize) {
        const Ref<SceneObject> item = SceneObject::Create("Preview");
        // Inactive until Setup has handed over the camera and the image; the tests activate it
        // themselves.
        item->SetActive(false);
        const Ref<SceneObject> lens = SceneObject::Create("Lens", item);
        const Ref<Camera> camera = lens->AddComponent<Camera>();
        camera->FieldOfView = 30;
        const Ref<SceneObject> picture = SceneObject::Create("Picture", Client.Find("Gallery"));
        RectTransform::Of(*picture).SetSize(imageSize);
        const Ref<RawImage> image = picture->AddComponent<RawImage>();
        const Ref<RenderTextureItem> preview = item->AddComponent<RenderTextureItem>();
        preview->Setup(camera, {image});
        return preview;
    }

    ClientDriver Client;
};

TEST_F(Previews, AFreedSlotIsTakenFirst) {
    const Ref<RenderTextureItem> first = NewPreview({100, 100}), second = NewPreview({100, 100});
    first->Node().SetActive(true);
    second->Node().SetActive(true);
    RenderTextureManager& manager = RenderTextureManager::Instance();
    EXPECT_EQ(manager.SlotOf(&first->Node()), 0);
    EXPECT_EQ(manager.SlotOf(&second->Node()), 1);
    // Frees slot 0 while the second preview keeps slot 1, so the next one has a gap to fill.
    first->Node().SetActive(false);
    const Ref<RenderTextureItem> third = NewPreview({100, 100});
    third->Node().SetActive(true);
    EXPECT_EQ(manager.SlotOf(&third->Node()), 0);
    EXPECT_EQ(third->Node().Position(), RenderTextureManager::GetPositionByIndex(0));
    // Two entries for three previews: the third reused the place of the first.
    EXPECT_EQ(manager.Objects().size(), 2u);
}

TEST_F(Previews, TheTextureFollowsTheLargestImageAndAWideScreenWidensOnce) {
    const Ref<RenderTextureItem> preview = NewPreview({200, 100});
    preview->Node().SetActive(true);
    ASSERT_TRUE(preview->Texture());
    EXPECT_EQ(preview->Texture()->Width(), static_cast<int>(std::ceil(200 * preview->CalcScale())));

    // A camera for the interface that sees a 3:4 picture.
    const Ref<SceneObject> rig = SceneObject::Create("Rig");
    const Ref<Camera> ui = rig->AddComponent<Camera>();
    // The aspect is 0.5625 divided by the viewport's height of 0.75, which gives 0.75.
    ui->Viewport = {0, 0, 1, 0.5625f / 0.75f};
    const Ref<GameCamera> game = rig->AddComponent<GameCamera>();
    game->UiCamera = ui;
    ASSERT_NEAR(ui->Aspect(), 0.75f, 1e-3f);

    preview->SetFixAspect(true);
    const Ref<Camera> lens = preview->Node().GetComponentInChildren<Camera>();
    // Showing it repeatedly proves that the widening starts from the original 30 degrees. The
    // tangent of 15 degrees, 0.268, times 0.75 / 0.5625 is 0.357, an angle of 19.66 degrees,
    // doubled 39.3. Widening the widened angle again would give about 51.
    for (int shown = 0; shown < 3; ++shown) {
        preview->Node().SetActive(false);
        preview->Node().SetActive(true);
        EXPECT_NEAR(lens->FieldOfView, 39.3f, 0.05f) << shown;
    }
    preview->Node().SetActive(false);
    EXPECT_FALSE(preview->Texture());
    // The camera lets go of its target together with the texture.
    EXPECT_FALSE(lens->Target);
}

} // namespace
} // namespace corvane
