/*
 * Checks a window's podium from the outside in: the holder at the path, the podium it spawned,
 * then the disc's world bounds against the screen rectangle of the podium's node. Each ASSERT
 * returns from the function at a missing piece, so the lines below it can dereference what it
 * checked.
 */
#include "support/client/podium.h"

#include "engine/canvas/rect_transform.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/scene/scene_object.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"

#include <gtest/gtest.h>

namespace corvane {

void ExpectPodiumDrawn(const SceneObject& window, const char* path) {
    SCOPED_TRACE(path);
    const Ref<SceneObject> holder = window.Find(path);
    ASSERT_TRUE(holder);
    const Ref<UI3DController> podium = holder->GetComponent<UI3DController>();
    ASSERT_TRUE(podium && podium->Spawned());
    EXPECT_TRUE(podium->DrawnOnCanvas());
    const Ref<Renderer> disc = podium->Spawned()->GetComponentInChildren<Renderer>();
    ASSERT_TRUE(disc);
    const Rect place = RectTransform::On(podium->Node())->ScreenRect();
    const Bounds drawn = disc->WorldBounds();
    // For a place 200 wide, a disc from 180 to 201 wide passes.
    EXPECT_GE(drawn.Size().x, place.width * 0.9f) << "the podium spans its place";
    EXPECT_LE(drawn.Size().x, place.width + 1);
    EXPECT_NEAR(drawn.Center.x, place.Center().x, 1);
    EXPECT_NEAR(drawn.Center.y, place.Center().y, 1);
}

} // namespace corvane
