/*
 * Renders models into textures for the interface and keeps the models apart in the world. An item
 * that is enabled takes a slot from the manager, which moves it to that slot's position, and then
 * borrows a temporary texture that links its camera to its images. Disabling gives both back. A
 * change of the performance rate swaps the texture for one of the new size, while the slot stays.
 */
#include "game/presentation/kit/widgets/previews/render_texture_manager.h"

#include "engine/canvas/canvas.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/performance/performance_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/foundation/pools/pool.h"

#include <cmath>
#include <numbers>

namespace corvane {
namespace {

const Registered<RenderTextureManagerConfig, RenderTextureManager, RenderTextureItem> registered;

// Degrees to radians: fields of view are kept in degrees, while std::tan and std::atan work in
// radians.
constexpr float Radians = std::numbers::pi_v<float> / 180;

} // namespace

void RenderTextureManagerConfig::Describe(Fields<RenderTextureManagerConfig>& f) {
    f.With(ConfigTypeId{2001});
    f("StartPosition", &RenderTextureManagerConfig::StartPosition);
    f("DeltaPosition", &RenderTextureManagerConfig::DeltaPosition);
}

void RenderTextureManager::Register(const Ref<SceneObject>& go) {
    if (!go)
        return;
    // Giving up the old slot first means that an object has one entry at most, which Unregister
    // relies on when it erases just the first match.
    Unregister(go);
    const int slot = _registry.Register(go);
    go->SetPosition(GetPositionByIndex(slot));
    _objectsIndex.emplace_back(go, slot);
}

void RenderTextureManager::Unregister(const Ref<SceneObject>& go) {
    const auto found = std::ranges::find_if(_objectsIndex, [&](const auto& entry) { return entry.first == go; });
    if (found == _objectsIndex.end())
        return;
    _registry.Unregister(found->second);
    _objectsIndex.erase(found);
}

// The list is a copy, so a caller may register or unregister objects while walking through it.
std::vector<Ref<SceneObject>> RenderTextureManager::Objects() const {
    std::vector<Ref<SceneObject>> objects;
    for (const auto& [object, slot] : _objectsIndex)
        objects.push_back(object);
    return objects;
}

int RenderTextureManager::SlotOf(const Ref<SceneObject>& go) const {
    for (const auto& [object, slot] : _objectsIndex) {
        if (object == go)
            return slot;
    }
    // Slots are used as factors from 0 upwards, so -1 stands for an object that is not registered.
    return -1;
}

Vector3 RenderTextureManager::GetPositionByIndex(int index) {
    const RenderTextureManagerConfig& config = *RenderTextureManagerConfig::Instance();
    // Slot 0 is the start itself; slot 3 lies three steps away from it.
    return config.StartPosition + config.DeltaPosition * static_cast<float>(index);
}

void RenderTextureItem::Describe(Fields<RenderTextureItem>& f) {
    f("Camera", &RenderTextureItem::_camera);
    f("Images", &RenderTextureItem::_images);
    f("NoDownscale", &RenderTextureItem::_noDownscale);
    f("FixAspect", &RenderTextureItem::_fixAspect);
}

void RenderTextureItem::OnPrepare() {
    // A camera set by the template wins. The search includes inactive children, so a camera that
    // is switched off is found too.
    if (!_camera)
        _camera = Node().GetComponentInChildren<corvane::Camera>(Inactive::Include);
}

// Every widening starts from the template's field of view, so that showing a preview again does not shrink it.
void RenderTextureItem::OnCreate() {
    if (_camera)
        _templateFieldOfView = _camera->FieldOfView;
}

// Records the field of view for the new camera just as OnCreate does; otherwise CreateTexture
// would go on using the default of 60 or the angle of the camera before. It has to come before the
// item is enabled, as OnEnable builds the texture from these two fields.
void RenderTextureItem::Setup(Ref<corvane::Camera> camera, std::vector<Ref<RawImage>> images) {
    _camera = std::move(camera);
    _images = std::move(images);
    if (_camera)
        _templateFieldOfView = _camera->FieldOfView;
}

void RenderTextureItem::OnEnable() {
    // While the pool preloads, an item takes no slot, texture or subscription. OnDisable makes the
    // same test, so the two stay in step.
    if (Pool::IsPreload)
        return;
    RenderTextureManager::Instance().Register(&Node());
    CreateTexture();
    if (const Ref<PerformanceManager> performance = AppController::Performance())
        performance->RateChanged.Add(this, &RenderTextureItem::Recreate);
}

void RenderTextureItem::OnDisable() {
    if (Pool::IsPreload)
        return;
    // The optional getter allows for a manager that no longer exists, in which case there is no
    // slot to give back.
    if (const Ref<RenderTextureManager> manager = RenderTextureManager::GetOptional())
        manager->Unregister(&Node());
    ReleaseTexture();
    if (const Ref<PerformanceManager> performance = AppController::Performance())
        performance->RateChanged.RemoveAll(this);
}

void RenderTextureItem::Recreate() {
    // The release has to come first: CreateTexture overwrites the held texture, and the old one
    // could then no longer be returned.
    ReleaseTexture();
    CreateTexture();
}

std::optional<Vector2> RenderTextureItem::CalcSize() const {
    std::optional<Vector2> largest;
    for (const Ref<RawImage>& image : _images) {
        if (!image)
            continue;
        const Ref<Canvas> canvas = image->Node().GetComponentInParent<Canvas>(Inactive::Include);
        const Vector2 size = RectTransform::Of(image->Node()).Size() * (canvas ? canvas->ScaleFactor() : 1.0f);
        // Sizes are compared by their diagonal and never mixed: 600 x 800 beats 900 x 100,
        // although the latter is wider.
        if (!largest || size.LengthSquared() > largest->LengthSquared())
            largest = size;
    }
    return largest;
}

float RenderTextureItem::CalcScale() const {
    if (_noDownscale)
        return 1;
    const Ref<PerformanceManager> performance = AppController::Performance();
    return performance ? performance->Scale() : 1;
}

void RenderTextureItem::CreateTexture() {
    const std::optional<Vector2> size = CalcSize();
    // Nothing is changed in this case, and with no texture held ReleaseTexture later has nothing
    // to undo.
    if (!size || !_camera || size->x <= 0 || size->y <= 0)
        return;
    const float scale = CalcScale();
    // Rounding up keeps a small image from ending at 0 pixels: a width of 333 at a scale of 0.5
    // gives 167.
    _renderTexture = Graphics::Get().GetTemporary(static_cast<int>(std::ceil(scale * size->x)),
                                                  static_cast<int>(std::ceil(scale * size->y)), true);
    _camera->Clear = CameraClear::Color;
    _camera->FieldOfView = _templateFieldOfView;
    if (const Ref<corvane::Camera> ui = GameCamera::UICamera(); _fixAspect && ui && ui->Aspect() > PortraitAspect) {
        // What a camera sees grows with the tangent of half its angle, not with the angle, so the
        // tangent is what gets scaled. A template angle of 60 on a screen of aspect 0.75 gives
        // 0.577 * 0.75 / 0.5625 = 0.770, which is an angle of about 75.
        const float half = std::tan(_templateFieldOfView * Radians / 2) * ui->Aspect() / PortraitAspect;
        _camera->FieldOfView = 2 * std::atan(half) / Radians;
    }
    _camera->Target = _renderTexture;
    for (const Ref<RawImage>& image : _images) {
        if (image) {
            image->SetTexture(_renderTexture);
            image->SetColor(Color::White);
        }
    }
}

void RenderTextureItem::ReleaseTexture() {
    // Makes a second release harmless, for instance when Recreate runs for an item that never got
    // a texture.
    if (!_renderTexture)
        return;
    // The camera and the images let go before the texture is returned, since a temporary texture
    // may be handed to another user afterwards.
    if (_camera)
        _camera->Target = nullptr;
    for (const Ref<RawImage>& image : _images) {
        if (image)
            image->SetTexture(nullptr);
    }
    Graphics::Get().ReleaseTemporary(std::exchange(_renderTexture, nullptr));
}

} // namespace corvane
