/*
 * Builds a small test bench: buttons that put weapons on a line or clear them, and a label with
 * the frame rate and the bullet count. Ready resolves the two prefabs, starts the rate count and
 * builds the overlay, whether it is run from outside or by OnStart. After that OnTick counts
 * frames and rewrites the label, while the buttons add to and empty _weaponList.
 */
#include "game/presentation/scenes/weapon_test_scene.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/fitters.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/time.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/battle/weapons/weapon_base.h"
#include "game/model/battle/weapons/weapon_data.h"

#include <cmath>

namespace corvane {

void WeaponTestScene::Describe(Fields<WeaponTestScene>& f) {
    f.Base<SceneController>();
    f("_weaponPrefab", &WeaponTestScene::_weaponPrefab);
    f("_weaponNoColliderPrefab", &WeaponTestScene::_weaponNoColliderPrefab);
    f("_spawnPosStart", &WeaponTestScene::_spawnPosStart);
    f("_spawnPosEnd", &WeaponTestScene::_spawnPosEnd);
}

const Registered<WeaponTestScene> registered;

Routine WeaponTestScene::Ready(Ptr<OpenSceneParameters> parameters) {
    // The flag is set before the first wait, so a second call returns at once even while the first
    // is still waiting, and the overlay is built once.
    if (std::exchange(_ready, true))
        co_return;
    co_yield SceneController::Ready(std::move(parameters));
    ResetRate(Time::Real());
    // Until these two are set the prefabs are null, and CreateNextGun does nothing.
    _prefab = _weaponPrefab.Config();
    _prefabNoCollider = _weaponNoColliderPrefab.Config();
    BuildOverlay();
}

// The launch option loads the scene by itself, without the scene manager that would make it ready.
void WeaponTestScene::OnStart() {
    if (!_ready)
        StartRoutine(Ready(nullptr));
}

void WeaponTestScene::CountFrame(double now) {
    ++_frames;
    // Past this line more than RatePeriod has gone by, so the division below is never by zero.
    if (now - _lastTime <= RatePeriod)
        return;
    // For example, 19 frames in 0.31 seconds give 61.3, shown as 61. The value then stands until
    // the next period is over.
    _fps = static_cast<int>(std::lround(_frames / (now - _lastTime)));
    _frames = 0;
    _lastTime = now;
}

void WeaponTestScene::OnTick() {
    // _lastTime starts at -1 and is set by ResetRate, so ticks that come before Ready has got that
    // far are not counted.
    if (_lastTime < 0)
        return;
    CountFrame(Time::Real());
    if (_label)
        _label->SetText("FPS: " + std::to_string(_fps) + "\nBullets: " + std::to_string(Bullet::ActiveBulletsCount()));
}

void WeaponTestScene::CreateNextGun(const Ref<SceneObject>& prefab) {
    if (!prefab || !_spawnPosStart || !_spawnPosEnd)
        return;
    const Vector3 start = _spawnPosStart->Position();
    const Vector3 end = _spawnPosEnd->Position();
    // With the ends at x = -4 and x = 4, a random value of 0.25 gives x = -2.
    Vector3 position = start + (end - start) * Random::Current().Value();
    // The depth of the two markers is dropped, so all weapons lie in the plane z = 0.
    position.z = 0;
    // Not from a pool: each copy is its own load.
    const Ref<SceneObject> weapon = Instantiate(prefab, position, Quaternion::Identity);
    if (const Ref<WeaponBase> base = weapon->GetComponent<WeaponBase>()) {
        base->Init(nullptr, BodyLayer::LocalPlayer);
        base->SetWeaponData(WeaponData::Default);
    }
    _weaponList.push_back(weapon);
}

void WeaponTestScene::Clear() {
    // The list is emptied before the weapons are let go, so Weapons() never shows one that is
    // already on its way out.
    for (const Ref<SceneObject>& weapon : std::exchange(_weaponList, {}))
        DestroyOrMoveToPool(weapon);
}

// A column at the top left: the label, then the three buttons.
void WeaponTestScene::BuildOverlay() {
    const Ref<SceneObject> root = SceneObject::Create("WeaponTestOverlay", &Node());
    root->AddComponent<Canvas>();
    const Ref<SceneObject> column = SceneObject::Create("Column", root);
    const Ref<RectTransform> frame = column->AddComponent<RectTransform>();
    // Both anchors are the top left corner, so the size below is absolute. Its height of 250 is
    // the label's 100 and three buttons of 50.
    frame->SetAnchors({0, 1}, {0, 1});
    frame->SetSizeDelta({300, 250});
    column->AddComponent<ColumnLayout>();
    // Makes one row of the column. The size is given twice: to the rectangle itself and, as the
    // preferred size, to the layout.
    const auto add = [&](std::string_view name, float height) {
        const Ref<SceneObject> item = SceneObject::Create(std::string(name), column);
        item->AddComponent<RectTransform>()->SetSizeDelta({300, height});
        const Ref<LayoutElement> size = item->AddComponent<LayoutElement>();
        size->SetPreferredWidth(300);
        size->SetPreferredHeight(height);
        return item;
    };
    const Ref<SceneObject> box = add("_weaponTestLabel", 100);
    box->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.5f));
    const Ref<SceneObject> text = SceneObject::Create("Text", box);
    // Anchored to opposite corners, the text stretches with its box.
    text->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    _label = text->AddComponent<Label>();
    _label->SetFontSize(36);
    // The action is a member of this scene, called on it when the button is clicked.
    const auto button = [&](std::string_view caption, void (WeaponTestScene::*action)()) {
        const Ref<SceneObject> item = add("_weaponTestButton", 50);
        item->AddComponent<Image>();
        const Ref<SceneObject> face = SceneObject::Create("Text", item);
        face->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        const Ref<Label> label = face->AddComponent<Label>();
        label->SetFontSize(36);
        label->SetColor(Color::Black);
        label->SetText(caption);
        item->AddComponent<Button>()->Clicked.Add(this, action);
    };
    button("Create++", &WeaponTestScene::CreateWithColliders);
    button("Create NC++", &WeaponTestScene::CreateWithoutColliders);
    button("Clear", &WeaponTestScene::Clear);
}

} // namespace corvane
