#pragma once

#include "engine/physics/collider.h"

namespace corvane {

// Which edge of the screen a collider stands for.
enum class BorderType { None, LeftBorder, RightBorder, TopBorder, BottomBorder };
CORVANE_ENUM(BorderType, None, LeftBorder, RightBorder, TopBorder, BottomBorder)

// Takes part in the battle's collisions for the collider beside it.
class CollideItem final : public Component {
public:
    Ref<corvane::Collider> Collider;
    BorderType IsScreenBorder = BorderType::None;

    static void Describe(Fields<CollideItem>& f);
};

} // namespace corvane
