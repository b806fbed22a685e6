#pragma once

#include "engine/graphics/camera.h"

namespace corvane {

class CameraProjection;

// The game's side of the battle camera: where to find it, the UI camera and the part of the game plane z = 0 that is
// in view. When the performance tier lowers the scale, it draws into a smaller texture that is then scaled up.
class GameCamera final : public Component {
public:
    Ref<Camera> UiCamera;
    OpaqueSortMode SortMode = OpaqueSortMode::Default;
    corvane::TransparencySortMode TransparencySortMode = corvane::TransparencySortMode::Default;
    // Of the screen's resolution, from 0.25 to 1.
    float Scale = 1;
    // Wanted and authored vertical fields of view, in degrees; 0 takes the camera's own. Anything that writes the
    // wanted one zooms through the projection.
    float FieldOfView = 0;
    float DefaultFieldOfView = 0;

    static void Describe(Fields<GameCamera>& f);

    // The live camera's, or the engine's main camera.
    static Ref<Camera> GameplayCamera();
    static Ref<Camera> UICamera();
    static float RenderScale();
    // In world units, measured along the bottom edge of the view. Computed once a rendered frame; kept while there is
    // no camera.
    static Rect ScreenRect();
    // Over ScreenRect, as deep as it is wide from z = 0 on.
    static Bounds ScreenSpace();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BeforeRender();
    void AfterRender();
    Ptr<RenderTexture> TargetTexture();

    static Ref<GameCamera> _instance;
    static int64_t _screenRectFrameCount;
    static Ref<Camera> _screenRectCamera;
    static Rect _screenRect;

    Ref<Camera> _camera;
    Ref<CameraProjection> _projection;
    float _lastFieldOfView = 0;
    Ptr<RenderTexture> _targetTexture;
    Token _beforeRender;
    Token _afterRender;
};

} // namespace corvane
