/*
 * Turns a sprite or a bare texture into a mesh that fills the element's rectangle. An Image first
 * settles which type it can really be drawn as, then leaves the cutting to ImageShapes; a RawImage
 * is one quad. Atlas pages that came with screens are reported to a hook, both when a sprite is
 * given and when it is built into a mesh.
 */
#include "engine/canvas/graphics/image.h"

#include "engine/canvas/graphics/screen_pages_shown.h"

namespace corvane {
namespace {

const Registered<Image, RawImage> registered;

ScreenPagesShown::Hook shownHook = nullptr;

} // namespace

// There is one hook for all images: setting another replaces it, and null ends the reports.
void ScreenPagesShown::SetHook(Hook hook) {
    shownHook = hook;
}

void ScreenPagesShown::Note(Image& image, const Ptr<Texture>& page) {
    if (shownHook && page && page->LoadedWithScreens)
        shownHook(image, page);
}

void Image::Describe(Fields<Image>& f) {
    f.Base<Graphic>();
    f("Sprite", &Image::_sprite);
    f("Type", &Image::_type);
    f("PreserveAspect", &Image::_preserveAspect);
    f("FillCenter", &Image::_fillCenter);
    f("BorderScale", &Image::_borderScale);
    f("FillMethod", &Image::_fillMethod);
    f("FillAmount", &Image::_fillAmount);
    f("FillReverse", &Image::_fillReverse);
    f("FillStartAngle", &Image::_fillStartAngle);
}

void Image::SetSprite(Ptr<corvane::Sprite> sprite) {
    // Given again, as by a list's row that is filled anew in another opening of its window, it is held again.
    if (sprite)
        ScreenPagesShown::Note(*this, sprite->Atlas);
    // The report above has to come first, as the move may leave `sprite` empty. A new sprite can
    // also change the wished size, so the layout is marked along with the mesh.
    if (Change(_sprite, std::move(sprite)))
        Graphic::OnFieldsChanged();
}

void Image::SetFill(FillMethod method, bool reverse) {
    _type = ImageType::Filled;
    _fillMethod = method;
    _fillReverse = reverse;
    MarkMesh();
}

Vector2 Image::NativeSize() const {
    return _sprite ? _sprite->Size() * UnitsPerWorldUnit : Vector2();
}

SizeWish Image::Wish(int axis) {
    // Judged by the sprite itself and not the state sprite, so a pressed look does not move the
    // layout. A sliced one asks just for its borders: 10 on the left and 12 on the right make 22.
    if (TypeFor(_sprite.Get()) != ImageType::Sliced)
        return {.Preferred = NativeSize()[axis]};
    const Vector4 border = BorderOf(*_sprite);
    return {.Preferred = axis == 0 ? border.x + border.z : border.y + border.w};
}

void Image::BuildMesh(GraphicMesh& mesh) {
    const corvane::Sprite* sprite = _stateSprite ? _stateSprite.Get() : _sprite.Get();
    const Vector2 size = sprite ? sprite->Size() * UnitsPerWorldUnit : Vector2();
    const ImageType type = TypeFor(sprite);
    const bool fitted = _preserveAspect && (type == ImageType::Simple || type == ImageType::Filled);
    const ImageShapes shapes{mesh, fitted ? FittedArea(size) : Frame().LocalRect(),
                             sprite ? sprite->Uv() : Rect{0, 0, 1, 1}, Color32(Color())};
    // Leaves the mesh empty, and the sprite's page is not reported from here.
    if (shapes.Area.IsEmpty())
        return;

    // A window fills its rows before it opens, and holds only from its opening on: what it draws is held as it draws.
    if (sprite)
        ScreenPagesShown::Note(*this, sprite->Atlas);
    mesh.Use({sprite ? sprite->Atlas : nullptr});
    if (type == ImageType::Sliced)
        shapes.Sliced(size * _borderScale, BorderOf(*sprite), _fillCenter);
    else if (type == ImageType::Tiled)
        shapes.Tiled(size * _borderScale);
    else if (type == ImageType::Filled)
        shapes.Filled(_fillMethod, _fillAmount, _fillReverse, _fillStartAngle);
    else
        shapes.Simple();
}

// Sliced and Tiled come back only with a sprite that has an area, which is why callers may then
// use the pointer unchecked. Filled works without one. Auto is never returned.
ImageType Image::TypeFor(const corvane::Sprite* sprite) const {
    if (_type == ImageType::Filled)
        return _type;
    if (!sprite || sprite->LocalRect().IsEmpty() || _borderScale <= 0)
        return ImageType::Simple;
    if (_type == ImageType::Auto)
        return sprite->HasBorder() ? ImageType::Sliced : ImageType::Simple;
    return _type;
}

Vector4 Image::BorderOf(const corvane::Sprite& sprite) const {
    const SpriteBorder& border = sprite.Border;
    // At twice the default pixels per unit, a border of 20 pixels becomes 10 units, before the
    // border scale.
    const float unitsPerPixel = UnitsPerWorldUnit / sprite.PixelsPerUnit * _borderScale;
    return Vector4{border.Left, border.Bottom, border.Right, border.Top} * unitsPerPixel;
}

Rect Image::FittedArea(Vector2 pictureSize) const {
    const Rect rect = Frame().LocalRect();
    if (pictureSize.x <= 0 || pictureSize.y <= 0)
        return rect;
    // The smaller ratio wins: a 200 by 100 picture in a 100 by 100 rectangle is scaled by 0.5 to
    // 100 by 50, centred.
    return Rect::FromCenter(rect.Center(),
                            pictureSize * std::min(rect.width / pictureSize.x, rect.height / pictureSize.y));
}

void RawImage::Describe(Fields<RawImage>& f) {
    f.Base<Graphic>();
    f("Texture", &RawImage::_texture);
    f("UvRect", &RawImage::_uv);
}

void RawImage::SetNativeSize() {
    // Only the part shown counts: a texture 512 wide with a UvRect 0.5 wide gives 256.
    if (_texture)
        Frame().SetSize({_texture->Width() * _uv.width, _texture->Height() * _uv.height});
}

void RawImage::BuildMesh(GraphicMesh& mesh) {
    mesh.Use({_texture});
    mesh.AddQuad(Frame().LocalRect(), _uv, Color32(Color()));
}

} // namespace corvane
