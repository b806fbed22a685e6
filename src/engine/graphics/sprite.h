#pragma once

#include "base/math/geometry.h"
#include "engine/graphics/texture.h"

namespace corvane {

// The edges of a sprite that keep their size when it is sliced, in the texture's pixels.
struct SpriteBorder {
    float Left = 0;
    float Bottom = 0;
    float Right = 0;
    float Top = 0;

    static void Describe(Fields<SpriteBorder>& f);
    bool operator==(const SpriteBorder&) const = default;
};

// A rectangle of a texture, usually of an atlas, with the point that it turns about and its size in the world.
class Sprite : public Asset {
public:
    static constexpr float DefaultPixelsPerUnit = 100;

    Ptr<Texture> Atlas;
    Rect Region;               // In the atlas's pixels, from its lower left corner.
    Vector2 Pivot{0.5f, 0.5f}; // (0, 0) is the region's lower left corner and (1, 1) its upper right.
    SpriteBorder Border;
    float PixelsPerUnit = DefaultPixelsPerUnit;

    Sprite() = default;
    // The whole of a texture.
    explicit Sprite(Ptr<Texture> texture, float pixelsPerUnit = DefaultPixelsPerUnit);
    Sprite(Ptr<Texture> atlas, Rect region, float pixelsPerUnit = DefaultPixelsPerUnit);

    static void Describe(Fields<Sprite>& f);

    // In world units.
    Vector2 Size() const { return PixelsPerUnit > 0 ? Region.Size() / PixelsPerUnit : Vector2(); }
    // In world units, with the pivot at the origin.
    Rect LocalRect() const { return {-Vector2::Scale(Pivot, Size()), Size()}; }

    bool HasBorder() const { return Border != SpriteBorder(); }
    // The texture coordinates of the region, and of what lies inside its borders.
    Rect Uv() const { return ToUv(Region); }
    Rect InnerUv() const;

private:
    Rect ToUv(Rect pixels) const;
};

} // namespace corvane
