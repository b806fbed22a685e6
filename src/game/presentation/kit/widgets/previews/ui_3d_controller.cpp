/*
 * Puts a model on a screen by letting it follow an anchor in the interface. Spawn takes the model
 * from the UI pool, or instantiates it if there is none, and Attach places it; from then on
 * OnLateTick copies the anchor's movement to it. Opening and closing tween the anchor's scale, and
 * the model grows and shrinks by following. On a canvas without a camera the model is also fitted
 * into the anchor's rectangle and drawn by a picture component beside the controller. Animations,
 * particles and the choice of skin are passed on to the model's own component.
 */
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/presentation/kit/widgets/animation/animation_helpers.h"

namespace corvane {
namespace {

const Registered<UI3DObject, UI3DController, UI3DCanvasPicture> registered;

constexpr std::string_view GreyKeyword = "_GRAYSCALE_ON";

// Goes down the whole tree, because setting an object's layer here is done one object at a time.
void SetLayerOfAll(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (const Ptr<SceneObject>& child : object.Children())
        SetLayerOfAll(*child, layer);
}

} // namespace

void UI3DAnimationData::Describe(Fields<UI3DAnimationData>& f) {
    f("AnimationType", &UI3DAnimationData::AnimationType);
    f("Clip", &UI3DAnimationData::Clip);
}

void UI3DObject::Describe(Fields<UI3DObject>& f) {
    f("Animation", &UI3DObject::_animation);
    f("AnimationsInfo", &UI3DObject::_animationsInfo);
    f("BaseVisual", &UI3DObject::_baseVisual);
    f("AceVisual", &UI3DObject::_aceVisual);
    f("BaseFx", &UI3DObject::_baseFx);
    f("AceFx", &UI3DObject::_aceFx);
    f("ShipConfig", &UI3DObject::_shipConfig);
    f("Particle", &UI3DObject::_particle);
}

void UI3DObject::OnEnable() {
    // The skin is looked up again each time the model is enabled, so a change made while it was
    // hidden shows up then.
    ApplyVisual();
    AnimationUtils::ResetAnimation(_animation.Get());
}

void UI3DObject::ForceAceVisual(bool state, bool forceValue) {
    // Dropping the force ignores forceValue and goes back to the ship's own skin, while (true,
    // false) holds the normal look even for an ace.
    _forced = state ? std::optional(forceValue) : std::nullopt;
    ApplyVisual();
}

// A template without an ace body keeps its normal one whatever the skin.
void UI3DObject::ApplyVisual() {
    // Without a ship the template's own state stays as it is, and a forced look has no effect.
    if (!_shipConfig)
        return;
    bool ace = false;
    if (_forced) {
        ace = *_forced;
    } else if (const Ref<IShipManager> ships = AppController::Ship()) {
        const Ptr<ShipData> data = ships->ShipData(_shipConfig.Id());
        ace = data && data->IsAceSkin();
    }
    // Body and effects are decided separately: an ace with an ace body but no ace effects shows
    // the ace body with the normal effects.
    if (_baseVisual)
        _baseVisual->SetActive(!ace || !_aceVisual);
    if (_baseFx)
        _baseFx->SetActive(!ace || !_aceFx);
    if (_aceVisual)
        _aceVisual->SetActive(ace);
    if (_aceFx)
        _aceFx->SetActive(ace);
}

Ref<AnimationPlayer> UI3DObject::StartAnimation(UI3DAnimationType animationType) {
    if (!_animation || animationType == UI3DAnimationType::None)
        return nullptr;
    const auto found = std::ranges::find(_animationsInfo, animationType, &UI3DAnimationData::AnimationType);
    if (found == _animationsInfo.end())
        return nullptr;
    if (!found->Clip) {
        Log::Error("AnimationClip is empty");
        return nullptr;
    }
    // The player finds clips by name, so a clip is added once, on its first use, and then played
    // from there.
    if (!_animation->State(found->Clip->Name()))
        _animation->AddClip(found->Clip);
    _animation->Play(found->Clip->Name());
    return _animation;
}

void UI3DObject::StartParticle() {
    if (_particle)
        _particle->Play();
}

// The canvas alpha fades a sprite with its screen; other renderers keep their own.
void UI3DCanvasPicture::Draw(DrawList& list, float alpha) {
    const Ref<UI3DController> controller = Node().GetComponent<UI3DController>();
    const Ref<SceneObject> model = controller ? controller->Spawned() : nullptr;
    if (!model || !model->IsActiveInHierarchy())
        return;
    for (const Ref<Renderer>& renderer : model->GetComponentsInChildren<Renderer>()) {
        if (!renderer->IsActiveAndEnabled())
            continue;
        auto* sprite = dynamic_cast<SpriteRenderer*>(renderer.Get());
        const Color color = sprite ? sprite->Color : Color::White;
        // The faded colour lasts for this one draw. Without the restore below, an alpha of 0.5
        // would multiply up over the frames, to 0.5, 0.25, 0.125 and so on.
        if (sprite)
            sprite->Color.a *= alpha;
        renderer->Draw(list);
        if (sprite)
            sprite->Color = color;
    }
}

void UI3DController::Describe(Fields<UI3DController>& f) {
    f("DefaultAnimationType", &UI3DController::_defaultAnimationType);
    f("TweenScaleTime", &UI3DController::_tweenScaleTime);
    f("OnCanvas", &UI3DController::_onCanvas);
}

void UI3DController::OnCreate() {
    // The scale set in the template is read before any tween has changed it, and is what opening
    // grows towards.
    _targetScale = Node().LocalScale();
}

void UI3DController::OnEnable() {
    if (_spawned)
        _spawned->SetActive(true);
    _following = true;
    _opened = true;
    UpdateScale(true);
    PlayDefaultAnimation();
}

void UI3DController::OnDisable() {
    if (_spawned)
        _spawned->SetActive(false);
    _following = false;
}

void UI3DController::OnBeforeClose() {
    // A model that arrives while the screen closes must not start the growth again; Attach checks
    // this flag.
    _opened = false;
    UpdateScale(false);
}

Ref<SceneObject> UI3DController::Spawn(AssetId<SceneObject> prefabId) {
    // Asking again for the model already shown returns it untouched, with its animation still
    // running.
    if (prefabId == _link && _spawned)
        return _spawned;
    ResetSpawn();
    const Ref<SceneObject> prefab = Load(prefabId);
    if (!prefab)
        return nullptr;
    // Set only after the prefab has loaded, so a failed load leaves the link empty.
    _link = prefabId;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    // The callback covers a model that the pool takes back on its own, so that the controller does
    // not keep hold of it.
    _spawned = pool ? pool->Spawn(prefab, nullptr, {this, &UI3DController::OnDespawned}) : Instantiate(prefab);
    _uiObject = _spawned ? _spawned->GetComponent<UI3DObject>() : nullptr;
    PlayDefaultAnimation();
    Attach();
    return _spawned;
}

void UI3DController::Attach() {
    if (!_spawned)
        return;
    _spawned->SetActive(Node().IsActiveInHierarchy());
    SetLayerOfAll(*_spawned, Node().Layer());
    // Measuring moves the model to the origin, so Follow has to come afterwards to put it in its
    // place.
    FitToCanvas();
    _moved = true;
    Follow();
    if (_opened)
        UpdateScale(true);
    _following = IsActiveAndEnabled();
}

// The model's bounds at its own scale, measured once as it arrives, give the growth that fits it into the rectangle.
void UI3DController::FitToCanvas() {
    _fit.reset();
    const Ref<Canvas> canvas = _onCanvas ? Canvas::Above(Node()) : nullptr;
    const RectTransform* rect = RectTransform::On(Node());
    // Fitting is for a canvas that is drawn straight to the screen. In the world or in front of a
    // camera, the model just takes the anchor's pose and scale.
    if (!canvas || !rect || canvas->Root().Mode == CanvasMode::World || canvas->Root().ViewCamera())
        return;
    // In this neutral pose the world bounds are the model's own measurements. Follow replaces the
    // pose right after.
    _spawned->SetPositionAndRotation(Vector3::Zero, Quaternion::Identity);
    _spawned->SetLocalScale(Vector3::One);
    std::optional<Bounds> bounds;
    for (const Ref<Renderer>& renderer : _spawned->GetComponentsInChildren<Renderer>()) {
        const Bounds each = renderer->WorldBounds();
        if (bounds)
            bounds->Encapsulate(each);
        else
            bounds = each;
    }
    const Rect area = rect->LocalRect();
    if (!bounds || bounds->Size().x <= 0 || bounds->Size().y <= 0 || area.IsEmpty())
        return;
    // The smaller ratio keeps the whole model inside: bounds of 2 x 4 in an area of 200 x 300 give
    // min(100, 75) = 75.
    _fit = std::min(area.width / bounds->Size().x, area.height / bounds->Size().y);
    // Brings the centre of the bounds, not the model's origin, to the centre of the area. With a
    // growth of 75, a centre at height 2 and an area centred on 0, the origin goes to -150.
    _fitOffset = Vector3(area.Center().x, area.Center().y, 0) - bounds->Center * *_fit;
    // The picture component stays on the anchor, so later models use the same one.
    if (!Node().GetComponent<UI3DCanvasPicture>())
        Node().AddComponent<UI3DCanvasPicture>();
}

void UI3DController::ResetSpawn() {
    if (const Ref<SceneObject> model = std::exchange(_spawned, nullptr))
        DestroyOrMoveToPool(model);
    _fit.reset();
    _uiObject = nullptr;
    _link = {};
    _moved = true;
    _following = false;
}

void UI3DController::OnDespawned(Ref<SceneObject> object) {
    // A late call about an earlier model must not clear the present one.
    if (!object || object != _spawned)
        return;
    // Has to run while _spawned is still set, since SetMaterial and DisableVisual do nothing
    // without a model.
    ClearVisual();
    _fit.reset();
    _spawned = nullptr;
    _uiObject = nullptr;
}

// Only in frames in which the anchor moved.
void UI3DController::OnLateTick() {
    if (!_following || !_spawned)
        return;
    const Vector3 scale = Node().LocalScale();
    if (!_moved && Node().Position() == _lastPosition && Node().Rotation() == _lastRotation && scale == _lastScale)
        return;
    Follow();
}

void UI3DController::Follow() {
    if (!_spawned)
        return;
    // This pose is what OnLateTick compares with, so it is stored on both paths below.
    _lastPosition = Node().Position();
    _lastRotation = Node().Rotation();
    _lastScale = Node().LocalScale();
    _moved = false;
    if (_fit) {
        // The fit is in units of the anchor's rectangle, so the anchor's world scale is applied on
        // top: 0.5 with a fit of 75 gives 37.5.
        const Vector3 scale = Node().WorldScale() * *_fit;
        _spawned->SetPositionAndRotation(Node().TransformPoint(_fitOffset), _lastRotation);
        _spawned->SetLocalScale(scale);
        return;
    }
    _spawned->SetPosition(_lastPosition);
    _spawned->SetRotation(_lastRotation);
    _spawned->SetLocalScale(_lastScale);
}

void UI3DController::UpdateScale(bool in) {
    // A time of 0 or less turns the effect off, and the anchor keeps its scale on opening and
    // closing.
    if (_tweenScaleTime <= 0)
        return;
    const Ref<SceneObject> anchor(&Node());
    // Opening and closing tween the same scale, so the one still running is stopped before it can
    // pull against the new one. Closing starts from the scale reached so far, opening always from
    // zero.
    Tweens::KillAll(anchor);
    if (in)
        Node().SetLocalScale(Vector3::Zero);
    Tweens::Scale(anchor, in ? _targetScale : Vector3::Zero, _tweenScaleTime);
}

void UI3DController::SetUpdateScale(Vector3 scale) {
    Node().SetLocalScale(scale);
    // Stored as the target too, or the next opening would grow back to the earlier scale.
    _targetScale = scale;
}

Ref<AnimationPlayer> UI3DController::PlayAnimation(UI3DAnimationType animationType) {
    // Null for a model without the animation component, as well as for a type without a clip.
    return _uiObject ? _uiObject->StartAnimation(animationType) : nullptr;
}

Ref<AnimationPlayer> UI3DController::GetAnimation() const {
    return _uiObject ? _uiObject->GetAnimation() : nullptr;
}

void UI3DController::PlayParticle() {
    if (_uiObject)
        _uiObject->StartParticle();
}

void UI3DController::ForceVisual(bool state, bool forceValue) {
    if (_uiObject)
        _uiObject->ForceAceVisual(state, forceValue);
}

std::vector<Ref<Renderer>> UI3DController::Renderers() const {
    // Inactive renderers are included so that a body hidden at the moment, normal or ace, has the
    // right material if it is shown later.
    return _spawned ? _spawned->GetComponentsInChildren<Renderer>(Inactive::Include) : std::vector<Ref<Renderer>>{};
}

// A material overrides that of every renderer; null puts the originals back.
void UI3DController::SetMaterial(const Ptr<Material>& material) {
    if (!_spawned)
        return;
    if (material) {
        for (const Ref<Renderer>& renderer : Renderers()) {
            const bool kept =
                std::ranges::any_of(_defaultMaterials, [&](const auto& entry) { return entry.first == renderer; });
            // Only the first override records the original. If A is followed by B, recording again
            // would keep A and the model's own material would be lost.
            if (!kept)
                _defaultMaterials.emplace_back(renderer, renderer->Material);
            renderer->Material = material;
        }
        _needResetMaterial = true;
        return;
    }
    if (_defaultMaterials.empty())
        return;
    // The list is emptied as it is taken, so the next override records afresh. A renderer may have
    // been destroyed since, hence the test inside.
    for (const auto& [renderer, original] : std::exchange(_defaultMaterials, {})) {
        if (renderer)
            renderer->Material = original;
    }
    _needResetMaterial = false;
}

// Each renderer greys its own copy of its material, never the one that it shares.
void UI3DController::DisableVisual(bool status) {
    if (!_spawned)
        return;
    for (const Ref<Renderer>& renderer : Renderers())
        renderer->OwnMaterial().SetKeyword(GreyKeyword, status);
    // Remembered so that ClearVisual removes the grey only where it was set.
    _visualDisabled = status;
}

void UI3DController::ClearVisual() {
    // The flags limit the work to what was really changed, which spares an untouched model from
    // getting material copies of its own.
    if (_needResetMaterial)
        SetMaterial(nullptr);
    if (_visualDisabled)
        DisableVisual(false);
}

} // namespace corvane
