#pragma once

#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"

namespace corvane {

class DrawList;

// An unseen sprite, inside or outside of which renderers show as their MaskInteraction says. A mask in a sorting group
// holds only for that group.
class SpriteMask : public Component {
public:
    Ptr<corvane::Sprite> Sprite;

    static void Describe(Fields<SpriteMask>& f);

    void DrawShape(DrawList& list) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace corvane
