#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/controller/gameplay_behaviour.h"

#include <cstdint>
#include <optional>

namespace corvane {

class Body;
class Collectable;

// Which edge of the screen a collider stands for.
enum class BorderType { None, LeftBorder, RightBorder, TopBorder, BottomBorder };
CORVANE_ENUM(BorderType, None, LeftBorder, RightBorder, TopBorder, BottomBorder)

// Takes part in the battle's collisions for the collider beside it: turns what the physics reports into contacts for
// the battle's collide system, which resolves them after the step. A collider without a body (loot, the screen's
// edges) is a trigger.
class CollideItem final : public GameplayBehaviour, public IContactListener {
public:
    // Enabled items, process-wide.
    static inline uint32_t ActiveCollidersCount = 0;

    Ref<corvane::Collider> Collider;
    BorderType IsScreenBorder = BorderType::None;

    static void Describe(Fields<CollideItem>& f);

    const Ref<Body>& OwnerBody() const { return _ownerBody; }
    const Ref<Collectable>& OwnerCollectable() const { return _ownerCollectable; }

    // Puts the item's object on a layer. An enemy layer may be mapped by the body's collision type.
    void Apply(BodyLayer layer, bool useCollideType);

    void OnTriggerEnter(const Contact& contact) override;
    void OnContactEnter(const Contact& contact) override;
    void OnContactStay(const Contact& contact) override;
    ContactHook Hears() const override {
        return ContactHook::TriggerEnter | ContactHook::ContactEnter | ContactHook::ContactStay;
    }

    void OnPrepare() override;
    void OnCreate() override;
    void OnEnable() override { ++ActiveCollidersCount; }
    void OnDisable() override;

private:
    void OnContact(CollideItem& other, std::optional<Vector2> point);
    static CollideItem* ItemOf(corvane::Collider& collider);

    Ref<Body> _ownerBody;
    Ref<Collectable> _ownerCollectable;
    bool _disableDefaultCollisions = false;
};

} // namespace corvane
