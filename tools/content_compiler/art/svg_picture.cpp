/*
 * Turns the text of an SVG into a picture's settings and, on request, into its pixels. Read puts
 * the constants into the text, parses it, and takes the settings from the root's attributes by way
 * of YAML nodes, so that one set of checks serves both formats. Rasterise needs only what Read
 * left behind: the filled-in text and the size in pixels. It draws with librsvg into the bitmap's
 * own memory, then corrects row order, channel order and the colour of clear pixels in place.
 */
#include "content_compiler/art/svg_picture.h"

#include "base/error.h"
#include "content_compiler/art/atlas_packer.h"

#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <cmath>
#include <sstream>

namespace corvane {
namespace {

// Pixels to one unit of the SVG, where data-scale is not given.
constexpr double DefaultScale = 2;
// Units of the SVG to one unit of the sprite, where data-unit is not given.
constexpr double DefaultUnit = 100;

// The attributes as a map, with "1 2 3" as a list, so that they are read and blamed as YAML is.
YamlNode AttributesOf(const pugi::xml_node& root, std::string_view prefix, SourceLine where) {
    YamlNode map;
    map.Is = YamlNode::Shape::Map;
    map.Where = where;
    for (const pugi::xml_attribute& attribute : root.attributes()) {
        if (!std::string_view(attribute.name()).starts_with(prefix))
            continue;
        // Commas count as spaces and a closing "px" is dropped, so "0,0,64,32" becomes four items
        // and "64px" becomes 64.
        std::string text = attribute.value();
        std::ranges::replace(text, ',', ' ');
        if (text.ends_with("px"))
            text.resize(text.size() - 2);
        YamlNode& value = map.Items.emplace_back(YamlNode::Scalar(text, where));
        value.Key = attribute.name();
        std::istringstream words(text);
        for (std::string word; words >> word;)
            value.Items.push_back(YamlNode::Scalar(word, where));
        // A single word stays a scalar; only two or more make the value a list.
        if (value.Items.size() > 1)
            value.Is = YamlNode::Shape::List;
    }
    return map;
}

// The size in the SVG's own units. A width wins over the viewBox, and then a height is required
// too; otherwise "0 0 64 32" gives 64 by 32.
Vector2 SizeOf(const YamlNode& attributes) {
    if (attributes.Find("width") || !attributes.Find("viewBox"))
        return {attributes.Require("width").AsNumbers(1)[0], attributes.Require("height").AsNumbers(1)[0]};
    const std::vector<float> box = attributes.Require("viewBox").AsNumbers(4);
    return {box[2], box[3]};
}

void ReadSettings(const YamlNode& settings, Vector2 size, SvgPicture& picture) {
    const auto scale = static_cast<float>(settings.NumberOr("data-scale", DefaultScale, 0.01, 64));
    const Vector2 pixels{std::round(size.x * scale), std::round(size.y * scale)};
    // Checked before the casts to int and before anything is allocated. A sprite must fit a page
    // with its rim, 2048 - 2 * 4 = 2040 pixels a side; a texture of its own has no page to fit and
    // may have 4096.
    if (std::min(pixels.x, pixels.y) < 1 ||
        std::max(pixels.x, pixels.y) >
            (settings.Find("data-texture") ? 2 * AtlasLayout::PageSize : AtlasLayout::LargestPicture))
        throw ContentError(settings.Where, "{} x {} pixels is too small or too large; change data-scale", pixels.x,
                           pixels.y);
    picture.Width = static_cast<int>(pixels.x);
    picture.Height = static_cast<int>(pixels.y);
    // Multiplied by the scale, so that a sharper picture keeps its size in the game: 100 units
    // wide at scale 2 is 200 pixels at 200 to the unit, and at scale 4 it is 400 at 400, one unit
    // both times.
    picture.PixelsPerUnit = static_cast<float>(settings.NumberOr("data-unit", DefaultUnit, 0.01, 10'000)) * scale;
    if (const YamlNode* atlas = settings.Find("data-atlas")) {
        picture.Atlas = atlas->AsText();
        // Tells the importer to keep this atlas even for a picture in a screen's folder.
        picture.AtlasNamed = true;
    }
    if (const YamlNode* texture = settings.Find("data-texture"))
        picture.UsedAs = texture->AsChoice({"repeat", "clamp"}) == 0 ? SvgPicture::Use::RepeatingTexture
                                                                     : SvgPicture::Use::ClampedTexture;
    if (const YamlNode* mipmaps = settings.Find("data-mipmaps"))
        picture.Mipmaps = mipmaps->AsChoice({"no", "yes"}) == 1;
    if (const YamlNode* pivot = settings.Find("data-pivot"))
        picture.Pivot = {pivot->AsNumbers(2)[0], pivot->AsNumbers(2)[1]};
    if (const YamlNode* border = settings.Find("data-border")) {
        const std::vector<float> sides = border->AsNumbers(4);
        // Sides 0 and 2 share the width, 1 and 3 the height. They are compared in the SVG's units,
        // as size is, and only then scaled to pixels.
        if (std::ranges::min(sides) < 0 || sides[0] + sides[2] > size.x || sides[1] + sides[3] > size.y)
            throw ContentError(border->Where, "the borders do not fit into the picture");
        std::ranges::transform(sides, picture.Border.begin(), [&](float side) { return side * scale; });
    }
}

// Done afterwards, since under a mirroring transform librsvg fails on whatever has a filter or an opacity.
void FlipRows(Bitmap& bitmap) {
    // Stops at half the height, since going on would swap the rows back; the middle row of an odd
    // height stays.
    for (int y = 0; y < bitmap.Height / 2; ++y)
        std::swap_ranges(bitmap.At(0, y), bitmap.At(0, y + 1), bitmap.At(0, bitmap.Height - 1 - y));
}

// Cairo's bytes are blue, green, red and alpha, premultiplied.
void ToStraightRgba(Bitmap& bitmap) {
    for (uint8_t *pixel = bitmap.Pixels.data(), *end = pixel + bitmap.Pixels.size(); pixel != end;
         pixel += Bitmap::PixelSize) {
        const int alpha = pixel[3];
        if (alpha == 0)
            continue;
        // The swap comes first, but the division treats the three colours alike. Adding half the
        // alpha rounds to the nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        std::swap(pixel[0], pixel[2]);
        for (int channel = 0; channel < 3; ++channel)
            pixel[channel] = static_cast<uint8_t>(std::min(255, (pixel[channel] * 255 + alpha / 2) / alpha));
    }
}

// Filtering mixes in the colour of clear pixels too, which would draw a dark line around every shape.
void BleedIntoClear(Bitmap& bitmap) {
    for (int y = 0; y < bitmap.Height; ++y) {
        for (int x = 0; x < bitmap.Width; ++x) {
            uint8_t* pixel = bitmap.At(x, y);
            if (pixel[3] != 0)
                continue;
            // Takes the colour of the most opaque of the eight neighbours. Alpha stays 0, so a
            // pixel filled here is never a source for the next one, and the colour reaches just
            // one pixel out from the shape.
            const uint8_t* strongest = pixel;
            for (int nearY = y > 0 ? y - 1 : 0; nearY <= y + 1 && nearY < bitmap.Height; ++nearY) {
                for (int nearX = x > 0 ? x - 1 : 0; nearX <= x + 1 && nearX < bitmap.Width; ++nearX) {
                    const uint8_t* near = pixel + ((nearY - y) * bitmap.Width + nearX - x) * Bitmap::PixelSize;
                    strongest = near[3] > strongest[3] ? near : strongest;
                }
            }
            if (strongest != pixel)
                std::copy_n(strongest, 3, pixel);
        }
    }
}

void ThrowIfSet(GError* error) {
    if (!error)
        return;
    // Owned before the throw, so that the error is freed as the exception leaves.
    const std::unique_ptr<GError, void (*)(GError*)> owned(error, g_error_free);
    throw FormatError(error->message);
}

} // namespace

// Looks at the text before the constants are put in, and passes over parse errors, which Read
// reports. The attribute's presence decides, whatever its value.
bool SvgPicture::IsTexture(const std::string& text) {
    pugi::xml_document document;
    document.load_string(text.c_str());
    return !document.child("svg").attribute("data-texture").empty();
}

SvgPicture SvgPicture::Read(std::string_view file, std::string_view text, const YamlNames& constants,
                            ContentErrors& errors) {
    SvgPicture picture;
    picture.Text = constants.Interpolate(text, {file, 1});
    const auto lineAt = [&](ptrdiff_t offset) {
        const std::string_view before = std::string_view(picture.Text).substr(0, static_cast<size_t>(offset));
        return SourceLine{file, 1 + static_cast<int>(std::ranges::count(before, '\n'))};
    };
    pugi::xml_document document;
    if (const pugi::xml_parse_result parsed = document.load_string(picture.Text.c_str()); !parsed)
        throw ContentError(lineAt(parsed.offset), "{}", parsed.description());
    const pugi::xml_node root = document.child("svg");
    if (!root)
        throw ContentError({file, 1}, "the root element is not <svg>");

    const SourceLine where = lineAt(root.offset_debug());
    const YamlNode settings = AttributesOf(root, "data-", where);
    // Only the "data-" attributes are checked for unknown keys, so the SVG's own, such as xmlns,
    // pass.
    settings.AllowKeys(
        {"data-scale", "data-unit", "data-atlas", "data-texture", "data-mipmaps", "data-pivot", "data-border"}, errors);
    ReadSettings(settings, SizeOf(AttributesOf(root, "", where)), picture);
    return picture;
}

Bitmap SvgPicture::Rasterise() const {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, void (*)(gpointer)> svg(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(Text.data()), Text.size(), &error), g_object_unref);
    ThrowIfSet(error);

    Bitmap bitmap(Width, Height);
    // Cairo draws straight into the bitmap's pixels, so the bitmap must outlive the surface and
    // its vector must not be resized meanwhile.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(bitmap.Pixels.data(), CAIRO_FORMAT_ARGB32, Width,
                                                                   Height, Width * Bitmap::PixelSize);
    cairo_t* context = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(Width), static_cast<double>(Height)};
    rsvg_handle_render_document(svg.get(), context, &viewport, &error);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    // Checked only after the context and the surface are released, since neither has an owner that
    // would free it on a throw.
    ThrowIfSet(error);

    FlipRows(bitmap);
    ToStraightRgba(bitmap);
    // Must come after the conversion, which skips clear pixels: colours copied earlier would stay
    // premultiplied and in Cairo's order.
    BleedIntoClear(bitmap);
    return bitmap;
}

} // namespace corvane
