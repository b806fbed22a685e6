#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "content_compiler/fields/asset_references.h"
#include "content_compiler/fields/field_reader.h"
#include "engine/assets/asset.h"
#include "engine/physics/layer_table.h"

namespace corvane {
namespace {

// Each layer's number becomes the constant "layer.<name>", by which objects name their layers.
void DeclareLayers(const ContentSource& source, ContentBuild& build) {
    LayerTable table;
    // This runs before Import, so the constants are substituted here instead of by ExpandRecord.
    const YamlNode fields = build.Constants.Substitute(*source.Yaml, 0, build.Errors);
    FieldReader(build.Catalogue, build.Constants, build.Errors).ReadObject(fields, table);
    for (const LayerRow& row : table.Layers)
        build.Constants.Set("layer." + row.Name, YamlNode::Scalar(std::to_string(row.Layer), source.Start()));
    build.DependOn(source.Text);
}

// A YAML file whose `type` names a registered class of asset: a material, a clip, an animator.
class AssetImporter final : public ContentImporter {
public:
    AssetImporter() : ContentImporter(".yaml") {}

    bool Accepts(const ContentSource& source) const override { return source.Yaml && source.Yaml->Find("type"); }

    void Declare(ContentSource& source, ContentBuild& build) const override {
        const YamlNode& type = source.Yaml->Require("type");
        build.Catalogue.Declare(source, ".asset", &FieldReader::FindClass(type.AsText(), type.Where, "Asset"));
        // Catalogue.Declare sets source.Class, so this test has to follow it.
        if (source.Class == &ClassOf<LayerTable>())
            DeclareLayers(source, build);
    }

    void Import(const ContentSource& source, ContentBuild& build) const override {
        const YamlNode fields = ExpandRecord(source, build.Catalogue, build.Constants, build.Errors);
        AssetJob job{&source, source.Path, source.Class->Name};
        // The fingerprint covers the expanded fields, so a change in a base file or a constant
        // alters it too.
        fields.AppendFingerprint(job.Fingerprint);
        job.ReadsFields = true;
        // The fields are copied because they are local, but source and build are held by reference
        // and must outlive the job.
        job.Make = [&, fields](ContentErrors& errors) {
            AssetReferences references(build.Catalogue);
            const Ptr<Object> asset = source.Class->Create();
            FieldReader(build.Catalogue, build.Constants, errors, std::bind_front(&AssetReferences::Refer, &references))
                .ReadObject(fields, *asset);
            if (auto* authored = dynamic_cast<Asset*>(asset.Get()))
                authored->OnAuthored();
            return references.Store(*asset);
        };
        build.AddAsset(std::move(job));
    }
};

const RegisteredContentStep<AssetImporter> registered;

} // namespace
} // namespace corvane
