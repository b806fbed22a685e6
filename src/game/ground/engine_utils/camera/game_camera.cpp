/*
 * Gives the rest of the game its battle camera, UI camera and visible rectangle through static
 * functions backed by one instance. Around each render of its camera, BeforeRender passes on
 * changes to the field of view and may redirect drawing into a smaller texture, and AfterRender
 * copies that texture to the screen. The visible rectangle is worked out at most once for a given
 * camera within a rendered frame.
 */
#include "game/ground/engine_utils/camera/game_camera.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/constants.h"
#include "game/ground/engine_utils/camera/camera_projection.h"

#include <cmath>

namespace corvane {
namespace {

constexpr float MinRenderScale = 0.25f;

const Registered<GameCamera> registered;

// Along the ray from the eye through the point; a ray that misses the plane leaves the point where it is.
Vector3 OntoGamePlane(Vector3 eye, Vector3 point) {
    const Ray ray(eye, point - eye);
    const std::optional<float> distance = Constants::GamePlane.Raycast(ray);
    return distance ? ray.PointAt(*distance) : point;
}

} // namespace

Ref<GameCamera> GameCamera::_instance;
// Starts below any real frame count, so nothing counts as cached yet.
int64_t GameCamera::_screenRectFrameCount = -1;
Ref<Camera> GameCamera::_screenRectCamera;
Rect GameCamera::_screenRect;

void GameCamera::Describe(Fields<GameCamera>& f) {
    f("UiCamera", &GameCamera::UiCamera);
    f("SortMode", &GameCamera::SortMode);
    f("TransparencySortMode", &GameCamera::TransparencySortMode);
    f("Scale", &GameCamera::Scale);
    f("FieldOfView", &GameCamera::FieldOfView);
    f("DefaultFieldOfView", &GameCamera::DefaultFieldOfView);
}

Ref<Camera> GameCamera::GameplayCamera() {
    // Falls back to the main camera when there is no instance, or when its object carries no
    // camera.
    return _instance && _instance->_camera ? _instance->_camera : Camera::Main();
}

Ref<Camera> GameCamera::UICamera() {
    return _instance ? _instance->UiCamera : nullptr;
}

float GameCamera::RenderScale() {
    // The authored value as it stands; TargetTexture applies the limits.
    return _instance ? _instance->Scale : 1;
}

Rect GameCamera::ScreenRect() {
    const Ref<Camera> camera = GameplayCamera();
    // The rectangle is kept for the whole rendered frame, so a camera that moves within it still
    // gets the earlier result. Without a camera the last rectangle is returned.
    const int64_t frame = Graphics::RenderedFrameCount();
    // Another camera, as after a change of scene, sees another rectangle within the same frame.
    if (!camera || (frame == _screenRectFrameCount && camera == _screenRectCamera))
        return _screenRect;
    _screenRectFrameCount = frame;
    _screenRectCamera = camera;

    const Rect pixels = camera->PixelRect();
    const float depth = camera->NearClip;
    const Vector3 eye = camera->Node().Position();
    const auto onPlane = [&](float x, float y) {
        const Vector3 near = camera->ScreenToWorldPoint({x, y, depth});
        // An orthographic camera's rays run along its view, side by side, not out of its eye.
        return OntoGamePlane(camera->Orthographic ? near - camera->Node().Forward() : eye, near);
    };
    // A tilted camera sees a trapezoid on the game plane. The rectangle takes its height from the
    // middle column and its width from the bottom edge.
    const Vector3 top = onPlane(pixels.Center().x, pixels.YMax());
    const Vector3 bottom = onPlane(pixels.Center().x, pixels.YMin());
    const Vector3 bottomLeft = onPlane(pixels.XMin(), pixels.YMin());
    const Vector3 bottomRight = onPlane(pixels.XMax(), pixels.YMin());
    _screenRect = Rect::FromMinMax({bottomLeft.x, bottom.y}, {bottomRight.x, top.y});
    return _screenRect;
}

Bounds GameCamera::ScreenSpace() {
    const Rect rect = ScreenRect();
    // The depth equals the width and begins at z 0: a rectangle 10 wide gives z from 0 to 10.
    return {Vector3(rect.Center(), rect.width / 2), Vector3(rect.width, rect.height, rect.width)};
}

void GameCamera::OnCreate() {
    _instance = this;
    _camera = Node().GetComponent<Camera>();
    _projection = Node().GetComponent<CameraProjection>();
    // An authored value of 0 or less means that the camera's own field of view is used.
    if (_camera && FieldOfView <= 0)
        FieldOfView = _camera->FieldOfView;
    if (_camera && DefaultFieldOfView <= 0)
        DefaultFieldOfView = _camera->FieldOfView;
    // Starting equal, the two fields show no change at the first render.
    _lastFieldOfView = FieldOfView;
}

void GameCamera::OnEnable() {
    if (!_camera)
        return;
    _camera->OpaqueSort = SortMode;
    _camera->TransparencySort = TransparencySortMode;
    // The subscriptions are kept because OnDisable ends them by disposing of them.
    _beforeRender = _camera->BeforeRender.Subscribe(this, &GameCamera::BeforeRender);
    _afterRender = _camera->AfterRender.Subscribe(this, &GameCamera::AfterRender);
}

void GameCamera::OnDisable() {
    _beforeRender.Dispose();
    _afterRender.Dispose();
    if (_camera) {
        _camera->OpaqueSort = OpaqueSortMode::Default;
        // The camera lets go of the texture before it is released below, so it cannot draw into
        // one that has been given back.
        _camera->Target = nullptr;
    }
    // Emptying the member as it is released prevents a second release, and makes the next enable
    // ask for a new texture.
    if (_targetTexture)
        Graphics::Get().ReleaseTemporary(std::exchange(_targetTexture, nullptr));
}

void GameCamera::OnDestroy() {
    // A newer game camera may have replaced this one, and must stay.
    if (_instance == this)
        _instance = nullptr;
}

void GameCamera::BeforeRender() {
    if (!Math::Approximately(FieldOfView, _lastFieldOfView)) {
        _lastFieldOfView = FieldOfView;
        if (_projection && DefaultFieldOfView > 0) {
            // A field of 30 against a default of 60 gives a multiplier of 0.5, which keeps the
            // projection's fitting to the screen in force.
            _projection->SetFieldOfViewMultiplier(FieldOfView / DefaultFieldOfView);
            _projection->UpdateProjectionMatrix();
        }
    }
    // Done after the projection is updated, so the UI camera follows the fitted field of view and
    // not the raw FieldOfView above.
    if (UiCamera && _camera && !Math::Approximately(UiCamera->FieldOfView, _camera->FieldOfView))
        UiCamera->FieldOfView = _camera->FieldOfView;
    _camera->Target = TargetTexture();
}

// Scales the small picture up onto the screen.
void GameCamera::AfterRender() {
    // The target is taken off the camera before the copy, so it is set only for the length of a
    // render. A null target means that the picture is already on the screen.
    if (const Ptr<RenderTexture> target = std::exchange(_camera->Target, nullptr))
        Graphics::Get().Blit(*target, nullptr);
}

// Null draws straight to the screen. A texture of the right size is kept and used again.
Ptr<RenderTexture> GameCamera::TargetTexture() {
    if (!IsActiveAndEnabled())
        return nullptr;
    // A scale of 0.1 is raised to 0.25, and one above 1 is cut to 1, which needs no texture.
    const float scale = Math::Clamp(Scale, MinRenderScale, 1);
    if (Math::Approximately(scale, 1))
        return nullptr;
    // Rounded up, so a fraction never costs a pixel: half of 1125 gives 563.
    const auto width = static_cast<int>(std::ceil(scale * static_cast<float>(Screen::Width())));
    const auto height = static_cast<int>(std::ceil(scale * static_cast<float>(Screen::Height())));
    if (_targetTexture && _targetTexture->Width() == width && _targetTexture->Height() == height)
        return _targetTexture;
    Graphics& graphics = Graphics::Get();
    // The old size goes back before the new one is requested, so at most one texture is held.
    if (_targetTexture)
        graphics.ReleaseTemporary(std::exchange(_targetTexture, nullptr));
    _targetTexture = graphics.GetTemporary(width, height);
    return _targetTexture;
}

} // namespace corvane
