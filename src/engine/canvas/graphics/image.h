#pragma once

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/graphics/image_shapes.h"
#include "engine/graphics/sprite.h"

namespace corvane {

// Auto is Sliced for a sprite that has borders, and else Simple.
enum class ImageType { Auto, Simple, Sliced, Tiled, Filled };
CORVANE_ENUM(ImageType, Auto, Simple, Sliced, Tiled, Filled)

// A sprite on a canvas, or without one a rectangle of plain colour.
class Image : public Graphic {
public:
    // A sprite of one world unit is this large on a canvas.
    static constexpr float UnitsPerWorldUnit = corvane::Sprite::DefaultPixelsPerUnit;

    static void Describe(Fields<Image>& f);

    const Ptr<corvane::Sprite>& Sprite() const { return _sprite; }
    void SetSprite(Ptr<corvane::Sprite> sprite);
    // Shown in place of the sprite while it is set, as by a pressed button.
    void SetStateSprite(Ptr<corvane::Sprite> sprite) { ChangeMesh(_stateSprite, std::move(sprite)); }

    ImageType Type() const { return _type; }
    void SetType(ImageType type) { ChangeMesh(_type, type); }
    void SetPreserveAspect(bool preserve) { ChangeMesh(_preserveAspect, preserve); }

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { ChangeMesh(_fillAmount, Math::Clamp01(amount)); }
    void SetFill(FillMethod method, bool reverse = false);

    Vector2 NativeSize() const;
    void SetNativeSize() { Frame().SetSize(NativeSize()); }

    SizeWish Wish(int axis) override;
    // A background must not outvote the text or the layout on its object.
    int WishPriority() const override { return -1; }

protected:
    void BuildMesh(GraphicMesh& mesh) override;

private:
    ImageType TypeFor(const corvane::Sprite* sprite) const;
    Vector4 BorderOf(const corvane::Sprite& sprite) const;
    Rect FittedArea(Vector2 pictureSize) const;

    Ptr<corvane::Sprite> _sprite;
    Ptr<corvane::Sprite> _stateSprite;
    ImageType _type = ImageType::Auto;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    float _borderScale = 1; // Also of tiles.
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1;
    bool _fillReverse = false;
    float _fillStartAngle = 0;
};

// A whole texture on a canvas, or a part of one: a preview, a video, a downloaded picture.
class RawImage : public Graphic {
public:
    static void Describe(Fields<RawImage>& f);

    const Ptr<corvane::Texture>& Texture() const { return _texture; }
    void SetTexture(Ptr<corvane::Texture> texture) { ChangeMesh(_texture, std::move(texture)); }
    Rect UvRect() const { return _uv; }
    void SetNativeSize();

protected:
    void BuildMesh(GraphicMesh& mesh) override;

private:
    Ptr<corvane::Texture> _texture;
    Rect _uv{0, 0, 1, 1};
};

} // namespace corvane
