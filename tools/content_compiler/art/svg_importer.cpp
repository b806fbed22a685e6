#include "content_compiler/art/atlas_packer.h"
#include "content_compiler/art/svg_picture.h"
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "content_compiler/fields/asset_references.h"
#include "content_compiler/parallel_for.h"
#include "engine/graphics/sprite.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace corvane {
namespace {

// Pictures are kept across builds of the compiler. Raise this when the same SVG is to give other pixels.
constexpr std::string_view Version = "svg 2\n";

// A screen's own pictures lie in a folder of its name under its bundle's `screens/`, and go onto atlas pages of the
// screen's own, which the display keeps only while a screen that draws them is open. A picture that names its atlas
// keeps it: that is how art that several screens share stays on the bundle's shared pages.
constexpr std::string_view ScreenAtlases = "screens/";

std::optional<std::string> ScreenOf(const ContentSource& source) {
    const std::filesystem::path relative(source.Relative);
    auto part = relative.begin();
    if (part == relative.end() || ++part == relative.end() || *part != "screens" || ++part == relative.end() ||
        std::next(part) == relative.end())
        return std::nullopt;
    return part->string();
}

struct Piece {
    const ContentSource* Source;
    SvgPicture Picture;
    AtlasLayout::Place Place;
};

// Mipmaps cost a third more memory on the display, and only smooth a picture that is drawn smaller than it is.
Bytes StoreTexture(Bitmap bitmap, WrapMode wrap, bool mipmaps, bool withScreens) {
    Texture texture(bitmap.Width, bitmap.Height, TextureFormat::Rgba, std::move(bitmap.Pixels));
    texture.Wrap = wrap;
    texture.Filter = mipmaps ? FilterMode::Trilinear : FilterMode::Bilinear;
    texture.LoadedWithScreens = withScreens;
    return StoreAsset(texture);
}

void AddTexture(const Piece& piece, ContentBuild& build) {
    AssetJob job{piece.Source, piece.Source->Path, "Texture", std::string(Version) + piece.Picture.Text};
    job.Make = [picture = piece.Picture, withScreens = ScreenOf(*piece.Source).has_value()](ContentErrors&) {
        const bool repeats = picture.UsedAs == SvgPicture::Use::RepeatingTexture;
        return StoreTexture(picture.Rasterise(), repeats ? WrapMode::Repeat : WrapMode::Clamp, picture.Mipmaps,
                            withScreens);
    };
    build.AddAsset(std::move(job));
}

void AddSprite(const Piece& piece, const std::string& page, ContentBuild& build) {
    AssetJob job{piece.Source, piece.Source->Path, "Sprite"};
    job.Fingerprint = fmt::format("{}{} {} {}\n{}", Version, page, piece.Place.X, piece.Place.Y, piece.Picture.Text);
    job.Make = [&build, piece, page](ContentErrors&) {
        const SvgPicture& picture = piece.Picture;
        const Rect region(Vector2Int(piece.Place.X, piece.Place.Y).ToVector2(),
                          Vector2Int(picture.Width, picture.Height).ToVector2());
        Sprite sprite(Make<Texture>(), region, picture.PixelsPerUnit);
        sprite.Pivot = picture.Pivot;
        sprite.Border = {picture.Border[0], picture.Border[1], picture.Border[2], picture.Border[3]};
        AssetReferences references(build.Catalogue);
        references.Add(sprite.Atlas, {page});
        return references.Store(sprite);
    };
    build.AddAsset(std::move(job));
}

void AddPage(const std::vector<Piece>& pieces, const std::string& path, AtlasLayout::Size size, ContentBuild& build) {
    AssetJob job{pieces[0].Source, path, "Texture", fmt::format("{}{} {}\n", Version, size.Width, size.Height)};
    for (const Piece& piece : pieces)
        job.Fingerprint += fmt::format("{} {}\n{}", piece.Place.X, piece.Place.Y, piece.Picture.Text);
    const bool withScreens = pieces[0].Picture.Atlas.starts_with(ScreenAtlases);
    job.Make = [pieces, size, withScreens](ContentErrors& errors) {
        Bitmap page(size.Width, size.Height);
        ParallelFor(pieces.size(), [&](size_t i) {
            errors.Try(pieces[i].Source->Start(),
                       [&] { AtlasLayout::Draw(pieces[i].Picture.Rasterise(), pieces[i].Place, page); });
        });
        const bool mipmaps = std::ranges::any_of(pieces, [](const Piece& piece) { return piece.Picture.Mipmaps; });
        return StoreTexture(std::move(page), WrapMode::Clamp, mipmaps, withScreens);
    };
    build.AddAsset(std::move(job));
}

// Packs the pieces onto pages numbered from `first` on, and returns the number after the last.
size_t AddPages(std::vector<Piece> pieces, size_t first, ContentBuild& build) {
    std::vector<AtlasLayout::Size> sizes;
    for (const Piece& piece : pieces)
        sizes.push_back({piece.Picture.Width, piece.Picture.Height});
    const AtlasLayout layout = AtlasLayout::Pack(sizes);
    std::vector<std::vector<Piece>> pages(layout.Pages.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        pieces[i].Place = layout.Places[i];
        pages[layout.Places[i].Page].push_back(std::move(pieces[i]));
    }
    for (size_t page = 0; page < pages.size(); ++page) {
        const Piece& piece = pages[page][0];
        const std::string path = ContentCatalogue::PathOf(
            piece.Source->Bundle, fmt::format("{}-{}.atlas", piece.Picture.Atlas, first + page));
        AddPage(pages[page], path, layout.Pages[page], build);
        for (const Piece& on : pages[page])
            AddSprite(on, path, build);
    }
    return first + pages.size();
}

// A screen's pictures that ask for no mipmaps (its skies, drawn at their own size or larger) go onto pages apart from
// those that ask, so that a small icon drawn smaller than it is does not cost a large sky a third more memory on the
// display. The pages that screens share stay as they are: a battle draws them together in one call.
void AddAtlas(std::vector<Piece> pieces, ContentBuild& build) {
    if (!pieces[0].Picture.Atlas.starts_with(ScreenAtlases)) {
        AddPages(std::move(pieces), 0, build);
        return;
    }
    const auto split = std::ranges::stable_partition(pieces, [](const Piece& piece) { return !piece.Picture.Mipmaps; });
    std::vector<Piece> mipmapped(std::make_move_iterator(split.begin()), std::make_move_iterator(split.end()));
    pieces.erase(split.begin(), split.end());
    const size_t next = pieces.empty() ? 0 : AddPages(std::move(pieces), 0, build);
    if (!mipmapped.empty())
        AddPages(std::move(mipmapped), next, build);
}

// An SVG becomes a sprite on one of its bundle's atlases, or on its screen's, or a texture of its own.
class SvgImporter final : public ContentImporter {
public:
    SvgImporter() : ContentImporter(".svg") {}

    void Declare(ContentSource& source, ContentBuild& build) const override {
        build.Catalogue.Declare(source, ".svg",
                                SvgPicture::IsTexture(source.Text) ? &ClassOf<Texture>() : &ClassOf<Sprite>());
    }

    void ImportTogether(const std::vector<const ContentSource*>& sources, ContentBuild& build) const override {
        std::map<std::pair<std::string, std::string>, std::vector<Piece>> atlases;
        for (const ContentSource* source : sources) {
            build.Errors.Try(source->Start(), [&] {
                Piece piece{source, SvgPicture::Read(source->File, source->Text, build.Constants, build.Errors)};
                if (piece.Picture.UsedAs != SvgPicture::Use::Sprite)
                    return AddTexture(piece, build);
                if (const std::optional<std::string> screen = ScreenOf(*source); screen && !piece.Picture.AtlasNamed)
                    piece.Picture.Atlas = std::string(ScreenAtlases) + *screen;
                atlases[{source->Bundle, piece.Picture.Atlas}].push_back(piece);
            });
        }
        for (auto& [name, pieces] : atlases)
            AddAtlas(std::move(pieces), build);
    }
};

const RegisteredContentStep<SvgImporter> registered;

} // namespace
} // namespace corvane
