#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "content_compiler/sound/sound_description.h"
#include "engine/assets/stored_asset.h"
#include "engine/audio/audio_clip.h"

namespace corvane {
namespace {

// Sounds are kept across builds of the compiler. Raise this when the same description is to give other samples.
constexpr std::string_view Version = "sound 1\n";

// A description of a sound becomes a clip of synthesised samples.
class SoundImporter final : public ContentImporter {
public:
    SoundImporter() : ContentImporter(".sound.yaml") {}

    void Declare(ContentSource& source, ContentBuild& build) const override {
        build.Catalogue.Declare(source, ".sound", &ClassOf<AudioClip>());
    }

    void Import(const ContentSource& source, ContentBuild& build) const override {
        const YamlNode description = build.Constants.Substitute(*source.Yaml, YamlNode::NoScope, build.Errors);
        AssetJob job{&source, source.Path, source.Class->Name, std::string(Version)};
        description.AppendFingerprint(job.Fingerprint);
        job.Make = [description](ContentErrors& errors) {
            AudioClip clip;
            clip.SampleRate = SynthSampleRate;
            clip.Samples = Synthesise(ReadSoundDescription(description, errors));
            return StoreAsset(clip);
        };
        build.AddAsset(std::move(job));
    }
};

const RegisteredContentStep<SoundImporter> registered;

} // namespace
} // namespace corvane
