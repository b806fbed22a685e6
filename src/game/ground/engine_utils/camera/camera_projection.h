#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/renderers/mesh_renderer.h"

namespace corvane {

// Fits the battle camera's projection to the screen: a taller screen than 9:16 keeps the width of view of a 9:16 one,
// and a wider one may narrow the viewport between two coloured bars. It also writes a lens shift, a keystone and a
// clip-space offset into the matrix; the camera quake moves the offset.
class CameraProjection final : public Component {
public:
    struct Uniforms {
        static const PropertyId ColorBack;
        static const PropertyId ColorForward;
    };

    Ref<MeshRenderer> LeftBorder;
    Ref<MeshRenderer> RightBorder;
    float BordersDistance = 0;
    Vector2 Obliqueness; // Lens shift, in degrees.
    Vector2 Correctness; // Keystone, in degrees.
    // Screens at or below this aspect, relative to 9:16, are wide ones.
    float RatioThreshold = 1;
    bool FitViewport = false;
    // Keeps the top of the view in place when the field of view changes.
    bool AlignToTop = false;

    static void Describe(Fields<CameraProjection>& f);

    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    float FieldOfViewMultiplier() const { return _fieldOfViewMultiplier; }
    void SetFieldOfViewMultiplier(float multiplier);
    bool ShowBorders() const { return _showBorders; }

    // Does nothing while disabled, so what was set meanwhile shows at the next enable.
    void UpdateProjectionMatrix();
    // Colours both bars, as the stage's background asks at the start of a mission.
    void SetBorderColors(Color back, Color forward);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void AdaptToAspect();
    // Paints the bars in the colours that the battle's stage background gives for its complexity.
    void OnMissionStart();
    void PlaceBorders();

    Ref<Camera> _camera;
    Vector2 _offset;
    bool _showBorders = false;
    float _defaultFieldOfVew = 0;
    float _currentFieldOfView = 0;
    float _fieldOfViewMultiplier = 1;
    bool _listening = false;
};

} // namespace corvane
