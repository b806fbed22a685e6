#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas_element.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/particles/particle_emitter.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/configs/config_links.h"

#include <optional>

namespace corvane {

enum class UI3DAnimationType : int32_t { StartGame, Menu, Lobby, Idle, ChestOpen, ChestCharged, ChestStart, None };
CORVANE_ENUM(UI3DAnimationType, StartGame, Menu, Lobby, Idle, ChestOpen, ChestCharged, ChestStart, None)

struct UI3DAnimationData {
    UI3DAnimationType AnimationType = UI3DAnimationType::None;
    Ptr<AnimationClip> Clip;

    static void Describe(Fields<UI3DAnimationData>& f);
};

// What a model template offers the interface: animations by kind, an effect to play on request, and for a ship the
// ace body beside the normal one, shown when the player owns the ace skin.
class UI3DObject final : public Component {
public:
    static void Describe(Fields<UI3DObject>& f);

    // Null without an animation for that kind.
    Ref<AnimationPlayer> StartAnimation(UI3DAnimationType animationType);
    Ref<AnimationPlayer> GetAnimation() const { return _animation; }
    void StartParticle();
    // With `state` the ace look is `forceValue` whatever the player owns; without it the owned skin decides again.
    void ForceAceVisual(bool state, bool forceValue);

    void OnEnable() override;

private:
    void ApplyVisual();

    Ref<AnimationPlayer> _animation;
    std::vector<UI3DAnimationData> _animationsInfo;
    Ref<SceneObject> _baseVisual;
    Ref<SceneObject> _aceVisual;
    Ref<SceneObject> _baseFx;
    Ref<SceneObject> _aceFx;
    ShipConfigLink _shipConfig;
    Ref<ParticleEmitter> _particle;
    std::optional<bool> _forced;
};

// Draws the model of the UI3DController on its object among the pictures of its canvas, in the place of the object in
// the tree. A canvas over all cameras hides whatever they see, and a model left to them would stand unseen behind it.
class UI3DCanvasPicture final : public CanvasElement {
public:
    static void Describe(Fields<UI3DCanvasPicture>& f) {}

    void Draw(DrawList& list, float alpha) override;
};

// Where a model stands in the interface. It takes the model from the interface's pool, keeps it on its own place,
// turn and scale, grows it in when its screen opens and shrinks it as the screen closes, and can put other materials
// on it or grey it out, on that model alone. With `OnCanvas`, under a canvas that no camera draws, the model is drawn
// with the canvas and fitted into the object's rectangle.
class UI3DController final : public Component {
public:
    static void Describe(Fields<UI3DController>& f);

    // The same template again keeps the model as it is.
    Ref<SceneObject> Spawn(AssetId<SceneObject> prefabId);
    void ResetSpawn();
    Ref<AnimationPlayer> PlayDefaultAnimation() { return PlayAnimation(_defaultAnimationType); }
    Ref<AnimationPlayer> PlayAnimation(UI3DAnimationType animationType);
    Ref<AnimationPlayer> GetAnimation() const;
    void PlayParticle();
    // Forces the ace look to `forceValue` (`state` true), or gives the choice back to the owned skin.
    void ForceVisual(bool state, bool forceValue);
    // Null puts back what the model had.
    void SetMaterial(const Ptr<Material>& material);
    void DisableVisual(bool status);
    void ClearVisual();
    void SetUpdateScale(Vector3 scale);
    void OnBeforeClose();
    Ref<SceneObject> Spawned() const { return _spawned; }
    // Whether the model is drawn with the canvas, and how much it is grown to fit the rectangle.
    bool DrawnOnCanvas() const { return _fit.has_value(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { ResetSpawn(); }
    void OnLateTick() override;

private:
    void Attach();
    void FitToCanvas();
    void Follow();
    void UpdateScale(bool in);
    void OnDespawned(Ref<SceneObject> object);
    std::vector<Ref<Renderer>> Renderers() const;

    UI3DAnimationType _defaultAnimationType = UI3DAnimationType::None;
    float _tweenScaleTime = 0.2f;
    Ref<SceneObject> _spawned;
    Ref<UI3DObject> _uiObject;
    AssetId<SceneObject> _link;
    Vector3 _targetScale = Vector3::One;
    bool _opened = false;
    bool _following = false;
    bool _moved = true;
    bool _needResetMaterial = false;
    bool _visualDisabled = false;
    bool _onCanvas = false;
    std::optional<float> _fit;
    Vector3 _fitOffset;
    std::vector<std::pair<Ref<Renderer>, Ptr<Material>>> _defaultMaterials;
    Vector3 _lastPosition;
    Quaternion _lastRotation;
    Vector3 _lastScale;
};

} // namespace corvane
