/*
 * Describes sprites and borders by field, and turns their pixel rectangles into texture
 * coordinates. Both Uv and InnerUv go through ToUv, which reads the atlas's size at each call.
 */
#include "engine/graphics/sprite.h"

#include "base/fields/fields.h"

namespace corvane {

namespace {

const Registered<Sprite> registered;

} // namespace

void SpriteBorder::Describe(Fields<SpriteBorder>& f) {
    f.Positional();
    f("Left", &SpriteBorder::Left);
    f("Bottom", &SpriteBorder::Bottom);
    f("Right", &SpriteBorder::Right);
    f("Top", &SpriteBorder::Top);
}

void Sprite::Describe(Fields<Sprite>& f) {
    f("Atlas", &Sprite::Atlas);
    f("Region", &Sprite::Region);
    f("Pivot", &Sprite::Pivot);
    f("Border", &Sprite::Border);
    f("PixelsPerUnit", &Sprite::PixelsPerUnit);
}

// The texture must not be null. It is copied, not moved, because its size is read among the same
// arguments, whose order is not fixed.
Sprite::Sprite(Ptr<Texture> texture, float pixelsPerUnit)
    : Sprite(texture, Rect(Vector2::Zero, texture->Size().ToVector2()), pixelsPerUnit) {}

Sprite::Sprite(Ptr<Texture> atlas, Rect region, float pixelsPerUnit)
    : Atlas(std::move(atlas)), Region(region), PixelsPerUnit(pixelsPerUnit) {}

// With borders of 8, a 64 x 64 region at (100, 0) leaves 48 x 48 pixels at (108, 8).
Rect Sprite::InnerUv() const {
    return ToUv(Rect::FromMinMax(Region.Min() + Vector2(Border.Left, Border.Bottom),
                                 Region.Max() - Vector2(Border.Right, Border.Top)));
}

Rect Sprite::ToUv(Rect pixels) const {
    // Avoids dividing by zero.
    if (!Atlas || Atlas->Width() <= 0 || Atlas->Height() <= 0)
        return {0, 0, 1, 1};
    const Vector2 size = Atlas->Size().ToVector2();
    return {pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y};
}

} // namespace corvane
