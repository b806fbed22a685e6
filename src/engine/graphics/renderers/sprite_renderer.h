#pragma once

#include "engine/graphics/renderers/renderer.h"
#include "engine/graphics/sprite.h"

namespace corvane {

// Sliced and Tiled fill a size: the borders keep theirs, and what lies between them is stretched or repeated.
enum class SpriteDrawMode { Simple, Sliced, Tiled };
CORVANE_ENUM(SpriteDrawMode, Simple, Sliced, Tiled)

// Shows a sprite in its object's xy plane, with the pivot at the origin.
class SpriteRenderer : public Renderer {
public:
    Ptr<corvane::Sprite> Sprite;
    corvane::Color Color = corvane::Color::White;
    bool FlipX = false;
    bool FlipY = false;
    SpriteDrawMode DrawMode = SpriteDrawMode::Simple;
    Vector2 Size = Vector2::One; // In world units; not for Simple.

    static void Describe(Fields<SpriteRenderer>& f);

    Bounds LocalBounds() const override;
    void Draw(DrawList& list) override;

private:
    Rect UnflippedRect() const;
    void DrawPatches(DrawList& list, const Matrix4& toWorld) const;
};

} // namespace corvane
