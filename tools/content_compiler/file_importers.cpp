#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "engine/assets/stored_asset.h"
#include "engine/assets/text_asset.h"

// The files that go into the package as they stand.

namespace corvane {
namespace {

class TextImporter final : public ContentImporter {
public:
    using ContentImporter::ContentImporter;

    void Declare(ContentSource& source, ContentBuild& build) const override {
        build.Catalogue.Declare(source, Suffix(), &ClassOf<TextAsset>());
    }

    void Import(const ContentSource& source, ContentBuild& build) const override {
        AssetJob job{&source, source.Path, source.Class->Name, source.Text};
        job.Make = [&](ContentErrors&) {
            TextAsset asset;
            asset.Text = source.Text;
            return StoreAsset(asset);
        };
        build.AddAsset(std::move(job));
    }
};

// A video is played from a file, so it keeps its place from the content folder in the package.
class VideoImporter final : public ContentImporter {
public:
    using ContentImporter::ContentImporter;

    void Declare(ContentSource& source, ContentBuild& build) const override {
        build.AddFile(source.Relative, ToBytes(source.Text));
    }
};

const RegisteredContentStep<VideoImporter> mp4Videos(".mp4");
const RegisteredContentStep<VideoImporter> webmVideos(".webm");
const RegisteredContentStep<TextImporter> texts(".txt");
const RegisteredContentStep<TextImporter> tables(".json");

} // namespace
} // namespace corvane
