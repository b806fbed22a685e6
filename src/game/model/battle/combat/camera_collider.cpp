/*
 * Builds four box walls just outside the visible rectangle and marks each with the edge it stands
 * for. OnStart creates them under the gameplay camera, or under its own node when there is no
 * camera, unless the template supplies them. It then sizes and places them from the screen
 * rectangle in either case.
 */
#include "game/model/battle/combat/camera_collider.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/constants.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/model/battle/combat/collide_item.h"

namespace corvane {
namespace {

constexpr float Thickness = 2;
constexpr float WidthOverhang = 4;
constexpr float HeightOverhang = 1;

const Registered<CameraCollider> registered;

void Place(BoxCollider& box, Vector2 center, Vector2 size) {
    // The world position is set, not the local one, because the parent may be the camera; z 0 puts
    // the box on the game plane.
    box.Node().SetPosition(Vector3(center, 0));
    box.SetSize(size);
}

} // namespace

void CameraCollider::Describe(Fields<CameraCollider>& f) {
    f("TopBorderCollider", &CameraCollider::_topBorderCollider);
    f("LeftBorderCollider", &CameraCollider::_leftBorderCollider);
    f("RightBorderCollider", &CameraCollider::_rightBorderCollider);
    f("BottomBorderCollider", &CameraCollider::_bottomBorderCollider);
}

Ref<BoxCollider> CameraCollider::CreateBorderGo(const Ref<SceneObject>& parent, std::string name,
                                                BorderType borderType) {
    const Ref<SceneObject> border = SceneObject::Create(std::move(name));
    // The object is built while inactive and switched on last, when the item already has its
    // collider and its edge.
    border->SetActive(false);
    border->SetParent(parent);
    border->SetLocalPosition(Vector3::Zero);
    border->SetLocalScale(Vector3::One);
    border->SetLocalRotation(Quaternion::Identity);
    border->SetLayer(Constants::GameplayBordersLayer);
    const Ref<BoxCollider> box = border->AddComponent<BoxCollider>();
    const Ref<CollideItem> item = border->AddComponent<CollideItem>();
    item->Collider = box;
    item->IsScreenBorder = borderType;
    border->SetActive(true);
    return box;
}

void CameraCollider::OnStart() {
    // The top border alone decides whether the four are created. A template that supplies it must
    // supply the other three as well, since all four are dereferenced below.
    if (!_topBorderCollider) {
        const Ref<Camera> camera = GameCamera::GameplayCamera();
        const Ref<SceneObject> parent = camera ? Ref(&camera->Node()) : Ref(&Node());
        _topBorderCollider = CreateBorderGo(parent, "_top", BorderType::TopBorder);
        _leftBorderCollider = CreateBorderGo(parent, "_left", BorderType::LeftBorder);
        _bottomBorderCollider = CreateBorderGo(parent, "_bottom", BorderType::BottomBorder);
        _rightBorderCollider = CreateBorderGo(parent, "_right", BorderType::RightBorder);
    }
    const Rect r = GameCamera::ScreenRect();
    const float half = Thickness / 2;
    // Moving the centre out by half the thickness puts the inner face exactly on the screen edge:
    // with YMax 10 the centre is at 11 and the wall covers 10 to 12. The width overhang of 4 adds
    // 2 on each side, which is the thickness of the side walls, so the corners are closed.
    Place(*_topBorderCollider, {r.Center().x, r.YMax() + half}, {r.width + WidthOverhang, Thickness});
    Place(*_bottomBorderCollider, {r.Center().x, r.YMin() - half}, {r.width + WidthOverhang, Thickness});
    Place(*_leftBorderCollider, {r.XMin() - half, r.Center().y}, {Thickness, r.height + HeightOverhang});
    Place(*_rightBorderCollider, {r.XMax() + half, r.Center().y}, {Thickness, r.height + HeightOverhang});
}

} // namespace corvane
