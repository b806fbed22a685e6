/*
 * Registers CollideItem and names its collider and screen border for the field system.
 */
#include "game/battle/combat/collide_item.h"

#include "base/fields/fields.h"
namespace corvane {

const Registered<CollideItem> registered;

void CollideItem::Describe(Fields<CollideItem>& f) {
    f("Collider", &CollideItem::Collider);
    f("IsScreenBorder", &CollideItem::IsScreenBorder);
}

} // namespace corvane
