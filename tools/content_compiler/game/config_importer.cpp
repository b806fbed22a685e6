#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "content_compiler/fields/field_reader.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/launch_settings.h"

#include <filesystem>

namespace corvane {
namespace {

// The records of the config database. A file is one record, whose `type` may be left out if the file is named after it;
// or it is a map of `records`, which then lie in a folder of the file's name and take its `type` unless they give one.
class ConfigImporter final : public ContentImporter {
public:
    ConfigImporter() : ContentImporter(".yaml", "configs/") {}

    void Declare(ContentSource& source, ContentBuild& build) const override {
        const YamlNode* records = source.Yaml ? source.Yaml->Find("records") : nullptr;
        if (!records)
            return DeclareRecord(source, build, nullptr);

        source.Yaml->AllowKeys({"type", "records"}, build.Errors);
        for (const YamlNode& record : records->AsMap()) {
            ContentSource& part = build.AddPart(source, Args("{0}/{1}.yaml", StemOf(source.Relative), record.Key));
            part.Yaml = record;
            build.Errors.Try(record.KeyWhere, [&] { DeclareRecord(part, build, source.Yaml->Find("type")); });
        }
    }

    void ImportTogether(const std::vector<const ContentSource*>&, ContentBuild& build) const override {
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Importer == this)
                build.Errors.Try(source->Start(), [&] { ImportRecord(*source, build); });
        }
    }

private:
    static std::string_view StemOf(std::string_view file) { return file.substr(0, file.rfind('.')); }

    static void DeclareRecord(ContentSource& source, ContentBuild& build, const YamlNode* fileType) {
        const YamlNode* type = source.Yaml && source.Yaml->Find("type") ? source.Yaml->Find("type") : fileType;
        const std::string name = type ? type->AsText() : std::filesystem::path(source.Relative).stem().string();
        const ClassInfo& info = FieldReader::FindClass(name, type ? type->Where : source.Start(), "ConfigBase");
        build.Catalogue.Declare(source, ConfigUtils::EditorConfigFileExt, &info, LinkKind::Config);
    }

    static void ImportRecord(const ContentSource& source, ContentBuild& build) {
        if (!source.Yaml)
            return;
        YamlNode fields = ExpandRecord(source, build.Catalogue, build.Constants, build.Errors);
        fields.Where = source.Yaml->Key.empty() ? source.Start() : source.Yaml->KeyWhere;
        const Ptr<ConfigBase> record = ConfigBase::Create(*source.Class, source.Id, source.Path);
        FieldReader(build.Catalogue, build.Constants, build.Errors).ReadObject(fields, *record);
        // Throws if two classes share a type id.
        ConfigTypeResolver::TryGet(0);
        build.AddFile("Configs/" + ConfigUtils::FileOf(source.Id), record->ToFile());
    }
};

// The launch settings go into the package as they stand. The compiler shares them, for the signing key.
class LaunchSettingsImporter final : public ContentImporter {
public:
    LaunchSettingsImporter() : ContentImporter(LaunchSettings::FileName) {}

    bool Accepts(const ContentSource& source) const override { return source.Relative == LaunchSettings::FileName; }

    void Declare(ContentSource& source, ContentBuild& build) const override {
        LaunchSettings::LoadDefaults(source.File);
        build.AddFile(source.Relative, ToBytes(source.Text));
    }
};

const RegisteredContentStep<ConfigImporter> configs;
const RegisteredContentStep<LaunchSettingsImporter> launchSettings;

} // namespace
} // namespace corvane
