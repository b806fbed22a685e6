/*
 * Builds the camera's projection matrix from a field of view fitted to the screen, a multiplier,
 * and the authored shifts. Creation records the authored field of view, enabling fits it to the
 * screen's shape, and disabling puts it back. Changes of offset or multiplier all pass through
 * UpdateProjectionMatrix, which starts from a fresh matrix each time.
 */
#include "game/ground/engine_utils/camera/camera_projection.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/i_gameplay_status.h"

#include <utility>

namespace corvane {
namespace {

constexpr float PortraitAspect = 0.5625f; // 9:16

const Registered<CameraProjection> registered;

} // namespace

const PropertyId CameraProjection::Uniforms::ColorBack("_ColorBack");
const PropertyId CameraProjection::Uniforms::ColorForward("_ColorForward");

void CameraProjection::Describe(Fields<CameraProjection>& f) {
    f("LeftBorder", &CameraProjection::LeftBorder);
    f("RightBorder", &CameraProjection::RightBorder);
    f("BordersDistance", &CameraProjection::BordersDistance);
    f("Obliqueness", &CameraProjection::Obliqueness);
    f("Correctness", &CameraProjection::Correctness);
    f("RatioThreshold", &CameraProjection::RatioThreshold);
    f("FitViewport", &CameraProjection::FitViewport);
    f("AlignToTop", &CameraProjection::AlignToTop);
}

void CameraProjection::SetOffset(Vector2 offset) {
    _offset = offset;
    UpdateProjectionMatrix();
}

void CameraProjection::SetFieldOfViewMultiplier(float multiplier) {
    _fieldOfViewMultiplier = multiplier;
    UpdateProjectionMatrix();
}

void CameraProjection::OnCreate() {
    _camera = Node().GetComponent<Camera>();
    // Read before anything here changes the camera, since both the fitting and OnDisable rely on
    // this authored value.
    if (_camera)
        _defaultFieldOfVew = _currentFieldOfView = _camera->FieldOfView;
    if (const Ref<IGameplayStatus> gameplay = IGameplayStatus::Current()) {
        gameplay->MissionStartEvent.Add(this, &CameraProjection::OnMissionStart);
        // Remembers that the handler was added, so that OnDestroy removes it only in that case.
        _listening = true;
    }
}

void CameraProjection::OnDestroy() {
    if (std::exchange(_listening, false))
        if (const Ref<IGameplayStatus> gameplay = IGameplayStatus::Current())
            gameplay->MissionStartEvent.Remove(this, &CameraProjection::OnMissionStart);
}

void CameraProjection::OnMissionStart() {
    const Ref<IGameplayStatus> gameplay = IGameplayStatus::Current();
    if (!_showBorders || !gameplay)
        return;
    // Without colours from the gameplay status the bars keep those they have.
    if (const std::optional<std::pair<Color, Color>> colors = gameplay->BorderColors())
        SetBorderColors(colors->first, colors->second);
}

void CameraProjection::OnEnable() {
    // The order matters: fitting sets the viewport, the field of view and whether bars show, the
    // matrix is built from that field, and the bars are placed through the finished camera.
    AdaptToAspect();
    UpdateProjectionMatrix();
    PlaceBorders();
}

void CameraProjection::OnDisable() {
    if (!_camera)
        return;
    _camera->ResetProjection();
    _camera->Viewport = {0, 0, 1, 1};
    _camera->FieldOfView = _defaultFieldOfVew;
    _currentFieldOfView = _defaultFieldOfVew;
}

// The camera Parts assume that the screen keeps its size while a scene runs.
void CameraProjection::AdaptToAspect() {
    // Cleared first, so that an early return cannot leave bars showing from the last enable.
    _showBorders = false;
    if (!_camera)
        return;
    // Height over width, scaled so that 9:16 gives 1: 1080 by 2400 gives 1.25, and 1920 by 1080
    // about 0.32.
    const float aspect = static_cast<float>(Screen::Height()) * PortraitAspect / static_cast<float>(Screen::Width());
    if (aspect <= RatioThreshold) {
        if (FitViewport) {
            // At an aspect of 0.6 and a threshold of 0.8 the picture takes 0.75 of the width and
            // starts at 0.125, which brings its own aspect to the threshold.
            const float width = aspect / RatioThreshold;
            _camera->Viewport = {(1 - width) * 0.5f, 0, width, 1};
            _showBorders = true;
        }
        if (aspect <= 1) {
            // An authored 60 degrees at a threshold of 0.8 becomes 48, and aligning to the top
            // then shifts by 6 degrees.
            _currentFieldOfView = _defaultFieldOfVew * RatioThreshold;
            if (AlignToTop)
                Obliqueness.y = (_defaultFieldOfVew - _currentFieldOfView) * 0.5f;
        }
        return;
    }
    // The horizontal half-angle that the authored field has on a 9:16 screen, kept on this one.
    const float horizontal = Math::Atan(Math::Tan(_defaultFieldOfVew * Math::DegToRad * 0.5f) * PortraitAspect);
    // An authored 60 degrees on a camera aspect of 0.45 becomes about 71.6, and on 9:16 it stays
    // 60.
    const float vertical = Math::Atan(Math::Tan(horizontal) / _camera->Aspect());
    _currentFieldOfView = 2 * vertical * Math::RadToDeg;
    if (AlignToTop)
        Obliqueness.y = (_currentFieldOfView - _defaultFieldOfVew) * 0.5f;
}

void CameraProjection::PlaceBorders() {
    if (!_camera)
        return;
    // Taken after the viewport is set, so the bars stand at the edges of the narrowed picture and
    // not of the screen.
    const Rect pixels = _camera->PixelRect();
    const auto place = [&](const Ref<MeshRenderer>& bar, float x) {
        if (!bar)
            return;
        bar->Node().SetActive(_showBorders);
        if (_showBorders)
            bar->Node().SetPosition(_camera->ScreenToWorldPoint({x, pixels.Center().y, BordersDistance}));
    };
    place(LeftBorder, pixels.XMin());
    place(RightBorder, pixels.XMax());
}

void CameraProjection::UpdateProjectionMatrix() {
    if (!IsActiveAndEnabled() || !_camera)
        return;
    // Drops the matrix set last time; otherwise Projection would return that one and not follow
    // the new field of view.
    _camera->ResetProjection();
    _camera->FieldOfView = _fieldOfViewMultiplier * _currentFieldOfView;
    Matrix4 matrix = _camera->Projection();
    // These entries multiply the view depth, which the perspective divide takes out again, so the
    // shift is the same at every distance.
    matrix(0, 2) = Math::Tan(Obliqueness.x * Math::DegToRad);
    matrix(1, 2) = Math::Tan(Obliqueness.y * Math::DegToRad);
    // Makes w depend on x and y, which tapers the picture. Adding the same term to z and w keeps
    // them equal wherever they were equal.
    matrix(2, 0) = matrix(3, 0) = Math::Tan(Correctness.x * Math::DegToRad);
    matrix(2, 1) = matrix(3, 1) = Math::Tan(Correctness.y * Math::DegToRad);
    // Added before the divide by w, so an offset of 1 moves a point at w 10 by only 0.1.
    matrix(0, 3) = _offset.x;
    matrix(1, 3) = _offset.y;
    _camera->SetProjection(matrix);
}

void CameraProjection::SetBorderColors(Color back, Color forward) {
    if (!_showBorders)
        return;
    for (const Ref<MeshRenderer>& bar : {LeftBorder, RightBorder}) {
        if (!bar)
            continue;
        bar->Overrides.SetColor(Uniforms::ColorBack, back);
        bar->Overrides.SetColor(Uniforms::ColorForward, forward);
    }
}

} // namespace corvane
