/*
 * Finds installed fonts by file name, shapes text with HarfBuzz and draws glyphs as distance
 * fields with FreeType. `Find` caches what `Open` gives; `Open` looks the name up in an index
 * built once by walking the font folders, and sets up only the HarfBuzz side. `Shape` and the
 * metrics use that side alone, while `Render` opens the same file a second time in FreeType when
 * first called. All faces share one FreeType library, and each that has drawn holds a reference to
 * it.
 */
#include "engine/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <hb.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>

namespace corvane {
namespace {

namespace fs = std::filesystem;

template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};
// A null handle is never passed to `Release`, since `unique_ptr` calls its deleter only for a
// non-null pointer.
template <class T, auto Release>
using Handle = std::unique_ptr<T, Releaser<Release>>;

using FileIndex = std::map<std::string, fs::path, std::less<>>;

// The key is the file name without folder or extension. A folder that cannot be opened sets
// `error` and adds nothing; an error during the walk ends it but keeps the files found so far.
void IndexFolder(const fs::path& folder, FileIndex& index) {
    std::error_code error;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const fs::path& path = entry->path();
        const fs::path extension = path.extension();
        if (extension != ".otf" && extension != ".ttf" && extension != ".ttc")
            continue;
        // A family may be installed in two formats; the choice must not hang on the order of the folder.
        const auto [known, added] = index.emplace(path.stem().string(), path);
        // The lesser path wins. Paths compare part by part, so "/usr/local/share/fonts/X.ttf"
        // beats "/usr/share/fonts/X.otf", and within one folder "X.otf" beats "X.ttf".
        if (!added && path < known->second)
            known->second = path;
    }
}

// The folders are walked at the first call only, so a font installed later is not seen until the
// process starts again.
const FileIndex& InstalledFiles() {
    static const FileIndex index = [] {
        FileIndex files;
        for (const char* folder : {"/usr/share/fonts", "/usr/local/share/fonts"})
            IndexFolder(folder, files);
        return files;
    }();
    return index;
}

// Shared, so that it outlives the faces whatever the order in which statics go.
std::shared_ptr<FT_LibraryRec_> Rasterizer() {
    static const std::shared_ptr<FT_LibraryRec_> shared = [] {
        FT_Library library = nullptr;
        FT_Init_FreeType(&library);
        // The spread must be set before the first field is rendered. "bsdf" makes fields from
        // bitmaps, the way `Render` goes, and "sdf" makes them from outlines; both get the same
        // value.
        const FT_Int spread = GlyphField::Spread;
        for (const char* module : {"sdf", "bsdf"})
            FT_Property_Set(library, module, "spread", &spread);
        return std::shared_ptr<FT_LibraryRec_>(library, FT_Done_FreeType);
    }();
    return shared;
}

} // namespace

// Members are destroyed in reverse order, so `Outlines` is released while `Library` still holds
// the FreeType library that it belongs to. Keep `Library` declared first.
struct FontFace::Handles {
    fs::path File;
    unsigned Index = 0;
    Handle<hb_font_t, hb_font_destroy> Shaper;
    Handle<hb_buffer_t, hb_buffer_destroy> Buffer;
    std::shared_ptr<FT_LibraryRec_> Library;
    Handle<FT_FaceRec_, FT_Done_Face> Outlines;

    // Opened at the first glyph drawn, which with no display is never.
    FT_Face OpenOutlines() {
        // A file that fails to open leaves `Outlines` empty, so the next glyph tries again.
        if (!Outlines) {
            Library = Rasterizer();
            FT_Face face = nullptr;
            if (FT_New_Face(Library.get(), File.c_str(), Index, &face) != 0)
                return nullptr;
            // A width of 0 means the same as the height. The size is set once, as every glyph is
            // drawn at `PixelsPerEm` and scaled afterwards.
            FT_Set_Pixel_Sizes(face, 0, GlyphField::PixelsPerEm);
            Outlines.reset(face);
        }
        return Outlines.get();
    }
};

const FontFace* FontFace::Find(std::string_view name) {
    static std::map<std::string, std::unique_ptr<FontFace>, std::less<>> faces;
    auto found = faces.find(name);
    // A null result is stored too, so a name that is not installed is looked up only once. The
    // face sits behind a `unique_ptr` in a map that is never erased from, which keeps the returned
    // pointer good.
    if (found == faces.end())
        found = faces.emplace(name, Open(name)).first;
    return found->second.get();
}

std::unique_ptr<FontFace> FontFace::Open(std::string_view name) {
    // For "Inter#2" the mark is at 5, the file is looked up as "Inter" and the index becomes 2.
    // Without a mark `substr` takes the whole name. When no number follows the mark, `from_chars`
    // leaves the index at 0.
    const size_t mark = name.find('#');
    const auto file = InstalledFiles().find(name.substr(0, mark));
    if (file == InstalledFiles().end())
        return nullptr;

    auto handles = std::make_unique<Handles>();
    handles->File = file->second;
    if (mark != std::string_view::npos)
        std::from_chars(name.data() + mark + 1, name.data() + name.size(), handles->Index);

    // The font keeps its own reference to the face, and the face to the blob, so both local
    // handles may go at the end of this method.
    const Handle<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(handles->File.c_str()));
    const Handle<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), handles->Index));
    // HarfBuzz answers a failure with an empty object rather than null, so an unreadable file or
    // an index past the end of a collection shows up as a face with no glyphs.
    if (hb_face_get_glyph_count(face.get()) == 0)
        return nullptr;
    handles->Shaper.reset(hb_font_create(face.get()));
    handles->Buffer.reset(hb_buffer_create());
    return std::unique_ptr<FontFace>(new FontFace(std::move(handles)));
}

FontFace::FontFace(std::unique_ptr<Handles> handles) : _handles(std::move(handles)) {
    hb_font_t* shaper = _handles->Shaper.get();
    hb_font_extents_t extents{};
    hb_font_get_h_extents(shaper, &extents);
    // A new HarfBuzz font is scaled to its units per em, so lengths come in font units. With 1000
    // units per em, an ascender of 950 gives 0.95 and a descender of -250 gives 0.25; the sign is
    // turned because HarfBuzz counts down as negative.
    _emsPerUnit = 1.0f / static_cast<float>(hb_face_get_upem(hb_font_get_face(shaper)));
    _ascent = static_cast<float>(extents.ascender) * _emsPerUnit;
    _descent = static_cast<float>(-extents.descender) * _emsPerUnit;
}

FontFace::~FontFace() = default;

bool FontFace::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(_handles->Shaper.get(), character, &glyph);
}

void FontFace::Shape(std::span<const char32_t> text, size_t begin, size_t end, bool rightToLeft,
                     std::vector<ShapedGlyph>& glyphs) const {
    // Optional ligatures would swallow caret positions and ignore letter spacing.
    static const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START,
                                          HB_FEATURE_GLOBAL_END};

    // One buffer serves all calls on this face, so a call overwrites it although the method is
    // const.
    hb_buffer_t* buffer = _handles->Buffer.get();
    hb_buffer_clear_contents(buffer);
    // The whole text is passed with a range in it, so the clusters that come back count from the
    // start of `text`, not from `begin`. `ShapedText::ShapeRun` relies on this to index its cells.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(begin), static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string("und", -1)); // Else the process's locale would be asked.
    // Only what is still unset gets guessed, here the script, so direction and language must be
    // set before.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(_handles->Shaper.get(), buffer, &noLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const auto ems = [this](hb_position_t units) { return static_cast<float>(units) * _emsPerUnit; };
    glyphs.clear();
    for (unsigned i = 0; i < count; ++i) {
        const hb_glyph_position_t& at = positions[i];
        glyphs.push_back(
            {infos[i].codepoint, infos[i].cluster, ems(at.x_advance), {ems(at.x_offset), ems(at.y_offset)}});
    }
}

GlyphField FontFace::Render(uint32_t glyph) const {
    FT_Face face = _handles->OpenOutlines();
    // An embedded bitmap would leave no outline to work from, and hinting would bend shapes to the
    // 48-pixel grid although they are shown at other sizes.
    if (!face || FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return {};
    FT_GlyphSlot slot = face->glyph;
    if (slot->outline.n_points == 0)
        return {};
    // By way of a bitmap: several times faster than from the curves, and right where contours overlap.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0)
        return {};

    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphField field{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), slot->bitmap_left,
                     slot->bitmap_top};
    field.Pixels.resize(size_t{bitmap.width} * bitmap.rows);
    // FreeType's rows run from the top down here and may be padded to `pitch` bytes. With a height
    // of 3, row 0 of the field is copied from row 2 of the bitmap.
    for (int row = 0; row < field.Height; ++row)
        std::copy_n(bitmap.buffer + (field.Height - 1 - row) * bitmap.pitch, field.Width,
                    field.Pixels.begin() + row * field.Width);
    return field;
}

} // namespace corvane
