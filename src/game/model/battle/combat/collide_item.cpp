/*
 * Links a physics collider to the body or collectable that owns it and passes its touches on to
 * the battle. The trigger and contact callbacks look up the item on the other collider, drop the
 * touch if either side has default collisions disabled, and hand the pair to OnContact. That picks
 * a point and queues a contact in the collide system of the current gameplay context. Apply
 * separately chooses the physics layer, which it does only for items with a body.
 */
#include "game/model/battle/combat/collide_item.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/model/battle/collectables/collectable.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/collision_contact.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/weapons/bullet_pool.h"

namespace corvane {

const Registered<CollideItem> registered;

void CollideItem::Describe(Fields<CollideItem>& f) {
    f("Collider", &CollideItem::Collider);
    f("IsScreenBorder", &CollideItem::IsScreenBorder);
    f("OwnerBody", &CollideItem::_ownerBody);
    f("OwnerCollectable", &CollideItem::_ownerCollectable);
    f("DisableDefaultCollisions", &CollideItem::_disableDefaultCollisions);
}

void CollideItem::OnPrepare() {
    SceneObject& node = Node();
    if (!Collider)
        Collider = node.GetComponent<corvane::Collider>();
    // The search includes inactive parents, so an owner is found even while its object is switched
    // off. References that are already set are kept, which makes a second OnPrepare harmless.
    if (!_ownerBody)
        _ownerBody = node.GetComponentInParent<Body>(Inactive::Include);
    if (!_ownerCollectable)
        _ownerCollectable = node.GetComponentInParent<Collectable>(Inactive::Include);
}

void CollideItem::OnCreate() {
    // An item added at run time has no template to have gathered from.
    OnPrepare();
    if (Collider)
        Collider->SetTrigger(!_ownerBody);
}

void CollideItem::OnDisable() {
    // The count is unsigned, so a decrement at 0 would wrap to a huge number.
    if (ActiveCollidersCount > 0)
        --ActiveCollidersCount;
}

void CollideItem::Apply(BodyLayer layer, bool useCollideType) {
    if (!_ownerBody)
        return;
    // Only NormalEnemy is remapped. With useCollideType, layer 9 becomes 8 for Ground and 25 for
    // BodyToBody, and stays 9 for Player; other layers go through unchanged.
    if (layer == BodyLayer::NormalEnemy && useCollideType) {
        switch (_ownerBody->GetCollisionType()) {
        case CollisionType::Ground: layer = BodyLayer::LowerEnemy; break;
        case CollisionType::BodyToBody: layer = BodyLayer::BodyToBodyEnemy; break;
        default: break;
        }
    }
    Node().SetLayer(static_cast<int>(layer));
}

CollideItem* CollideItem::ItemOf(corvane::Collider& collider) {
    const Ref<CollideItem> item = collider.Node().GetComponent<CollideItem>();
    return item && !item->_disableDefaultCollisions ? item.Get() : nullptr;
}

void CollideItem::OnTriggerEnter(const Contact& contact) {
    if (_disableDefaultCollisions)
        return;
    // A trigger touch passes no point, so OnContact falls back to a position of its own choosing.
    if (CollideItem* other = ItemOf(contact.Other))
        OnContact(*other, std::nullopt);
}

void CollideItem::OnContactEnter(const Contact& contact) {
    if (_disableDefaultCollisions)
        return;
    if (CollideItem* other = ItemOf(contact.Other))
        OnContact(*other, contact.Point);
}

void CollideItem::OnContactStay(const Contact& contact) {
    // A solid bullet keeps trading hits while it stays in touch; everything else meets once per touch.
    if (!_ownerBody || !_ownerBody->Bullet() || _ownerBody->Bullet()->IsEthereal())
        return;
    OnContactEnter(contact);
}

void CollideItem::OnContact(CollideItem& other, std::optional<Vector2> point) {
    // Where two bodies meet is where the bullet among them is; a point of the item's own is placed only when needed.
    Vector2 at;
    // With two bodies the reported point is ignored. If this body is a bullet its position is
    // used, even when the other is a bullet too; otherwise the other body's position is used,
    // bullet or not.
    if (_ownerBody && other._ownerBody)
        at = (_ownerBody->Bullet() ? _ownerBody->Position() : other._ownerBody->Position()).XY();
    else
        at = point ? *point : Node().Position().XY();
    IGameplayContext* context = ContextNullable();
    // Without a gameplay context or a collide system the touch is dropped.
    if (const Ref<IGameplayCollideSystem> collide = context ? context->Collide() : nullptr)
        collide->AddContact({Ref<CollideItem>(this), Ref<CollideItem>(&other), at});
}

} // namespace corvane
