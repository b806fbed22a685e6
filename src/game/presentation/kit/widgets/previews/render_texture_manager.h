#pragma once

#include "engine/canvas/graphics/image.h"
#include "engine/graphics/camera.h"
#include "game/ground/app/singleton.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/foundation/registry.h"

#include <optional>

namespace corvane {

// Where the previews of models stand, far from everything else: slot 0 and the step from one slot to the next.
class RenderTextureManagerConfig final : public ManagerConfig<RenderTextureManagerConfig> {
public:
    Vector3 StartPosition;
    Vector3 DeltaPosition;

    static void Describe(Fields<RenderTextureManagerConfig>& f);
};

// Keeps every shown preview on a slot of its own, so that no two see each other. A freed slot is taken first.
class RenderTextureManager final : public BehaviourSingleton<RenderTextureManager> {
public:
    static constexpr bool DontDestroySingleton = true;

    // Again, it moves to a fresh slot.
    void Register(const Ref<SceneObject>& go);
    void Unregister(const Ref<SceneObject>& go);
    std::vector<Ref<SceneObject>> Objects() const;
    int SlotOf(const Ref<SceneObject>& go) const;
    static Vector3 GetPositionByIndex(int index);

private:
    std::vector<std::pair<Ref<SceneObject>, int>> _objectsIndex;
    Registry<Ref<SceneObject>> _registry;
};

// A model with a camera of its own, shown in the interface through the raw images that show its camera's picture.
class RenderTextureItem final : public Component {
public:
    static constexpr float PortraitAspect = 0.5625f; // 9:16.
    static constexpr int DepthBits = 24;

    static void Describe(Fields<RenderTextureItem>& f);

    void CreateTexture();
    void ReleaseTexture();
    // The largest of the images in pixels; none without images.
    std::optional<Vector2> CalcSize() const;
    float CalcScale() const;
    const Ptr<RenderTexture>& Texture() const { return _renderTexture; }
    // For a preview put together in code, before it is shown.
    void Setup(Ref<corvane::Camera> camera, std::vector<Ref<RawImage>> images);
    void SetFixAspect(bool fixAspect) { _fixAspect = fixAspect; }

    void OnPrepare() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Recreate();

    Ref<corvane::Camera> _camera;
    std::vector<Ref<RawImage>> _images;
    bool _noDownscale = false;
    bool _fixAspect = false;
    Ptr<RenderTexture> _renderTexture;
    float _templateFieldOfView = 60;
};

} // namespace corvane
