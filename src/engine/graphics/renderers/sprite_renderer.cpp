/*
 * Turns a sprite into quads: one in the simple mode, otherwise a grid of patches that fills Size.
 * Each axis of the grid is a Strip that yields its pieces on its own, and DrawPatches pairs every
 * piece of the rows with every piece of the columns. Patches are laid out unflipped, as the matrix
 * does the flipping.
 */
#include "engine/graphics/renderers/sprite_renderer.h"

#include "engine/scene/scene_object.h"

namespace corvane {

namespace {

const Registered<SpriteRenderer> registered;

// A tiny sprite over a large area is stretched rather than repeated more often than this along one axis.
constexpr int MaxTiles = 128;

struct Interval {
    float From;
    float To;

    float Length() const { return To - From; }
};

// One axis of a sprite that fills a size: a border, the middle once or many times, and a border.
struct Strip {
    Interval Place;
    Interval OuterUv;
    Interval InnerUv;
    // The whole sprite's length at its own size, which sets the scale between texture coordinates
    // and units.
    float NaturalLength;
    bool Repeats;

    // Gives the place and the texture coordinates of each piece.
    template <class Visit>
    void ForEachPiece(Visit visit) const {
        // A sprite 1 unit long over coordinates 0 to 0.5 has 2 units for each, so a border of
        // 0.125 is 0.25 long. OuterUv must have a length; DrawPatches returns early if not.
        const float unitsPerUv = NaturalLength / OuterUv.Length();
        const float low = (InnerUv.From - OuterUv.From) * unitsPerUv;
        const float high = (OuterUv.To - InnerUv.To) * unitsPerUv;
        // Borders that do not fit shrink alike and leave no middle: two of 0.25 in a place of 0.4
        // are squeezed by 0.8 and meet at 0.2.
        const float squeeze = low + high > Place.Length() ? Place.Length() / (low + high) : 1;
        const Interval middle{Place.From + low * squeeze, Place.To - high * squeeze};

        if (low > 0)
            visit(Interval{Place.From, middle.From}, Interval{OuterUv.From, InnerUv.From});
        if (middle.Length() > 0) {
            // The lower limit keeps the count within MaxTiles: a middle of 256 with tiles of 1
            // gets tiles of 2. It also keeps the step above zero when the inner part has no
            // length.
            const float tile =
                Repeats ? std::max(InnerUv.Length() * unitsPerUv, middle.Length() / MaxTiles) : middle.Length();
            for (int i = 0; i < MaxTiles && i * tile < middle.Length(); ++i) {
                // The last tile is cut, and its texture with it: tiles of 1 in a middle of 2.5 end
                // with a piece of 0.5 that shows the first half.
                const Interval piece{middle.From + i * tile, std::min(middle.From + (i + 1) * tile, middle.To)};
                visit(piece, Interval{InnerUv.From, InnerUv.From + InnerUv.Length() * piece.Length() / tile});
            }
        }
        if (high > 0)
            visit(Interval{middle.To, Place.To}, Interval{InnerUv.To, OuterUv.To});
    }
};

Interval Across(Rect rect) {
    return {rect.XMin(), rect.XMax()};
}

Interval Upward(Rect rect) {
    return {rect.YMin(), rect.YMax()};
}

Rect Spanning(Interval x, Interval y) {
    return {x.From, y.From, x.Length(), y.Length()};
}

} // namespace

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f) {
    f.Base<Renderer>();
    f("Sprite", &SpriteRenderer::Sprite);
    f("Color", &SpriteRenderer::Color);
    f("FlipX", &SpriteRenderer::FlipX);
    f("FlipY", &SpriteRenderer::FlipY);
    f("DrawMode", &SpriteRenderer::DrawMode);
    f("Size", &SpriteRenderer::Size);
}

Rect SpriteRenderer::UnflippedRect() const {
    // Puts the pivot at the object's origin: a Size of (4, 2) with the pivot at (0.5, 0.5) starts
    // at (-2, -1).
    return DrawMode == SpriteDrawMode::Simple ? Sprite->LocalRect() : Rect(-Vector2::Scale(Sprite->Pivot, Size), Size);
}

Bounds SpriteRenderer::LocalBounds() const {
    if (!Sprite)
        return {};
    const Rect rect = UnflippedRect();
    const Vector2 center = rect.Center();
    // Flipping mirrors about the origin, so the centre changes sign and the size does not.
    return {{FlipX ? -center.x : center.x, FlipY ? -center.y : center.y, 0}, Vector3(rect.Size())};
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!Sprite || Color.a <= 0)
        return;
    Matrix4 toWorld = Node().DrawMatrix();
    // Multiplied on the right, so the flip happens in the sprite's own space before the object's
    // transform.
    if (FlipX || FlipY)
        toWorld = toWorld * Matrix4::Scale({FlipX ? -1.0f : 1.0f, FlipY ? -1.0f : 1.0f, 1});
    list.SetPaint(PaintWith(Sprite->Atlas.Get(), Color));
    if (DrawMode == SpriteDrawMode::Simple)
        list.AddQuad(Sprite->LocalRect(), Sprite->Uv(), toWorld);
    else
        DrawPatches(list, toWorld);
}

void SpriteRenderer::DrawPatches(DrawList& list, const Matrix4& toWorld) const {
    const Rect place = UnflippedRect();
    const Rect outer = Sprite->Uv();
    const Rect inner = Sprite->InnerUv();
    if (place.IsEmpty() || outer.IsEmpty())
        return;
    const bool repeats = DrawMode == SpriteDrawMode::Tiled;
    const Strip columns{Across(place), Across(outer), Across(inner), Sprite->Size().x, repeats};
    const Strip rows{Upward(place), Upward(outer), Upward(inner), Sprite->Size().y, repeats};
    rows.ForEachPiece([&](Interval y, Interval v) {
        columns.ForEachPiece([&](Interval x, Interval u) { list.AddQuad(Spanning(x, y), Spanning(u, v), toWorld); });
    });
}

} // namespace corvane
