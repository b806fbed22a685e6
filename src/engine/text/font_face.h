#pragma once

#include "base/math/vector.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// A glyph as shaping leaves it. Lengths are in ems.
struct ShapedGlyph {
    uint32_t Id = 0;
    uint32_t Cluster = 0; // The first character that it stands for.
    float Advance = 0;
    Vector2 Offset;
};

// A glyph's outline as a field of signed distances: 128 on the edge, more inside. Rows run from the bottom up.
struct GlyphField {
    static constexpr int PixelsPerEm = 48;
    static constexpr int Spread = 8; // Pixels from the edge at which the field reaches 0 and 255.

    int Width = 0;
    int Height = 0;
    int Left = 0; // Of the first column, from the pen.
    int Top = 0;  // Of the top edge, above the baseline.
    std::vector<uint8_t> Pixels;
};

// One typeface file of the system. The file is mapped, not read, and nothing is hinted, so opening is cheap and every
// measure scales exactly with the size. Faces live as long as the process. Main thread only.
class FontFace {
public:
    // The face whose file has this name without its extension, as in "Inter-Regular"; "Name#2" picks a face of a
    // collection. Null when it is not installed.
    static const FontFace* Find(std::string_view name);

    ~FontFace();

    bool Has(char32_t character) const;
    float Ascent() const { return _ascent; }   // In ems above the baseline.
    float Descent() const { return _descent; } // In ems below it.

    // Shapes `text[begin, end)`, which has one script and direction, into glyphs from left to right. The rest of the
    // text is context for joining letters.
    void Shape(std::span<const char32_t> text, size_t begin, size_t end, bool rightToLeft,
               std::vector<ShapedGlyph>& glyphs) const;

    // Empty for a glyph that draws nothing.
    GlyphField Render(uint32_t glyph) const;

private:
    struct Handles;

    explicit FontFace(std::unique_ptr<Handles> handles);
    static std::unique_ptr<FontFace> Open(std::string_view name);

    std::unique_ptr<Handles> _handles;
    float _emsPerUnit = 0;
    float _ascent = 0;
    float _descent = 0;
};

} // namespace corvane
