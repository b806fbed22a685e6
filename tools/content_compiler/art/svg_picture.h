#pragma once

#include "base/math/vector.h"
#include "content_compiler/art/bitmap.h"
#include "content_compiler/yaml/yaml_names.h"

#include <array>

namespace corvane {

// An SVG file with the import settings that its root element carries as data- attributes (see docs/content.md).
struct SvgPicture {
    enum class Use { Sprite, RepeatingTexture, ClampedTexture };

    std::string Text; // With constants filled in.
    Use UsedAs = Use::Sprite;
    std::string Atlas = "main";
    bool AtlasNamed = false; // Said by the picture, rather than the default.
    int Width = 0;           // In pixels, like all that follows.
    int Height = 0;
    float PixelsPerUnit = 0;
    std::array<float, 4> Border{}; // Left, bottom, right, top.
    Vector2 Pivot{0.5f, 0.5f};     // As a share of the size, from the bottom left.
    bool Mipmaps = true; // For a picture that is drawn smaller than it is; an atlas page has them if one asks.

    // Can be told before the constants are known.
    static bool IsTexture(const std::string& text);
    static SvgPicture Read(std::string_view file, std::string_view text, const YamlNames& constants,
                           ContentErrors& errors);

    Bitmap Rasterise() const;
};

} // namespace corvane
