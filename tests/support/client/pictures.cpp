#include "support/client/pictures.h"

#include "base/error.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/world.h"
#include "platform/window/displays.h"

namespace corvane {

namespace {

// Keeps the display, with its compiled shaders and uploaded textures, from one picture of a world to the next.
struct Studio : System {
    static constexpr Phase RunsIn = Phase::Draw;
    void Run() override {}

    OffscreenDisplay Display;
};

} // namespace

Ptr<Texture> TakePicture(Vector2Int window) {
    World& world = World::Current();
    if (!Graphics::Get().WillDraw)
        throw StateError(
            "A picture is taken of a world that was to be drawn by no display, whose textures keep no pixels");
    OffscreenDisplay& display = world.Get<Studio>().Display;
    Screen::Set({static_cast<int>(Screen::PlaceIn(window).width), window.y});
    Graphics::Get().SetDevice(&display.Device());
    world.Step(0);
    Graphics::Get().SetDevice(nullptr);
    return display.ReadWindow(window);
}

} // namespace corvane
