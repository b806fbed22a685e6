/*
 * Puts a stage's scenery on screen and keeps it moving with the ground. SetStage comes first: it
 * instantiates the flat picture, the layers and the foreground under their parent objects and
 * keeps their controllers. Shift then hands on the ground distance, while the fixed update eases
 * in the extra speed that AddSpeed asks for. The flat picture gets an offset accumulated here; the
 * layers get the raw distance and apply their own spawners' speeds.
 */
#include "game/model/missions/background/stage_background.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/animation/animation_player.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/camera_helper.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/background/stage_background_3d_controller.h"
#include "game/model/missions/background/stage_background_params_config.h"

namespace corvane {

const PropertyId StageBackgroundController::Uniforms::Offset("_Offset");

void StageBackgroundController::Describe(Fields<StageBackgroundController>& f) {
    f("Animation", &StageBackgroundController::_animation);
    f("Renderer", &StageBackgroundController::_renderer);
}

void StageBackgroundController::OnCreate() {
    // References set through the fields win; what is missing is looked up on this node.
    if (!_animation)
        _animation = Node().GetComponent<AnimationPlayer>();
    if (!_renderer)
        _renderer = Node().GetComponent<Renderer>();
    if (_renderer)
        _renderer->SortingLayer = SortingLayer::Backgrounds;
    // Without a gameplay camera the object keeps the placement it was made with, though its
    // sorting layer is already set.
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    if (!camera)
        return;
    Vector2 view;
    Node().SetPosition(CameraHelper::CalculateFrustumBottomHalf(*camera, view));
    Node().SetRotation(camera->Node().Rotation());
    // CalculateFrustumBottomHalf has filled view by now, and the config's factor enlarges it: a
    // view of 20 by 12 at a factor of 1.5 gives a scale of 30 by 18.
    const float scale = MechanicConfig::Instance()->BackgroundScale;
    Node().SetLocalScale({view.x * scale, view.y * scale, 0});
}

// The offset is handed over as it is, without wrapping, so it keeps growing as the stage scrolls.
void StageBackgroundController::SetPosition(float position) {
    if (_renderer)
        _renderer->Overrides.SetFloat(Uniforms::Offset, position);
}

void StageBackgroundController::AnimationPlay(std::string_view clip) {
    if (_animation)
        _animation->Play(clip, PlayMode::StopAll);
}

void StageBackgroundController::AnimationStop(std::string_view clip) {
    if (_animation)
        _animation->Stop(clip);
}

void StageBackground::Describe(Fields<StageBackground>& f) {
    f("TransitionSpeed", &StageBackground::_transitionSpeed);
    f("Background", &StageBackground::_background);
    f("Layers", &StageBackground::_layers);
    f("Foreground", &StageBackground::_foreground);
}

void StageBackground::SetStage(const Ptr<StageBackgroundParamsConfig>& config, float) {
    if (!config)
        return;
    _speed = config->BackgroundSpeed;
    if (const Ref<SceneObject> prefab = config->BackgroundNew.Config())
        _backgroundController = Instantiate(prefab, _background)->GetComponent<StageBackgroundController>();
    // A template without a controller is still instantiated under the parent, but is not kept, so
    // Shift and AddSpeed pass it by.
    if (config->Layers)
        for (const SceneObjectLinkSafe& link : *config->Layers)
            if (const Ref<SceneObject> prefab = corvane::Load(link.Id()))
                if (const auto controller = Instantiate(prefab, _layers)->GetComponent<StageBackground3DController>())
                    _layersControllers.push_back(controller);
    if (const Ref<SceneObject> prefab = config->Foreground.Config())
        _foregroundController = Instantiate(prefab, _foreground)->GetComponent<StageBackground3DController>();
}

void StageBackground::Shift(float groundDelta) {
    // Adding up steps, instead of multiplying the whole distance by the speed, keeps the picture
    // from jumping when the speed changes. At speed 0.5 with 0.25 extra, 4 units of ground add 3.
    _position += (_speed + _additionalSpeed) * groundDelta;
    if (_backgroundController)
        _backgroundController->SetPosition(_position);
    for (const Ref<StageBackground3DController>& layer : _layersControllers)
        if (layer)
            layer->Shift(groundDelta);
    if (_foregroundController)
        _foregroundController->Shift(groundDelta);
}

void StageBackground::AddSpeed(float value) {
    // Values add up on the target, so a later call with the opposite sign takes an earlier one
    // back.
    _targetAdditionalSpeed += value;
    for (const Ref<StageBackground3DController>& layer : _layersControllers)
        if (layer)
            layer->AddSpeed(value);
    if (_foregroundController)
        _foregroundController->AddSpeed(value);
}

void StageBackground::SetActive(bool value) {
    for (const Ref<SceneObject>& parent : {_background, _layers, _foreground})
        if (parent)
            parent->SetActive(value);
}

void StageBackground::OnEnable() {
    LoopManager::Register(this);
}

void StageBackground::OnDisable() {
    LoopManager::Unregister(this);
}

void StageBackground::OnFixedUpdate(float deltaTime) {
    // The clamp keeps a long step from overshooting the target. At a transition speed of 2 and a
    // step of 0.02, each update closes 4% of the remaining gap.
    _additionalSpeed =
        Math::Lerp(_additionalSpeed, _targetAdditionalSpeed, Math::Clamp01(_transitionSpeed * deltaTime));
    for (const Ref<StageBackground3DController>& layer : _layersControllers)
        if (layer)
            layer->OnFixedUpdate(deltaTime);
    if (_foregroundController)
        _foregroundController->OnFixedUpdate(deltaTime);
}

const Registered<StageBackgroundController, StageBackground, LightingRuntimeEditor> registered;

} // namespace corvane
