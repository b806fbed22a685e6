// The files that tell the client what its package holds, and those that the pack host serves, which lie under "Host/".

#include "base/files.h"
#include "base/stream/fast_buffer_writer.h"
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "engine/assets/asset_paths.h"
#include "game/ground/content/assets/asset_pack.h"
#include "game/ground/content/config_packs/configs_info.h"
#include "game/ground/content/config_packs/configs_un_packer.h"
#include "game/ground/content/config_packs/file_system_stream.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/downloads/pack_list.h"

#include <boost/json.hpp>

namespace corvane {
namespace {

constexpr std::string_view PacksFile = "packs.yaml";

// It is read once the bundles are finished.
class PacksImporter final : public ContentImporter {
public:
    PacksImporter() : ContentImporter(PacksFile) {}

    // The whole relative path must match, so a packs.yaml inside a folder is not taken.
    bool Accepts(const ContentSource& source) const override { return source.Relative == PacksFile; }
    // Nothing is declared here: AddAssetPacks reads the Yaml of this source itself.
    void Declare(ContentSource&, ContentBuild&) const override {}
};

// AddAssetPack removes a bundle's file under this path and AddBundleList looks for it there, so
// the two must agree.
std::string FileOfBundle(std::string_view name) {
    return Args("{0}/{1}{2}", AssetPaths::BundlesFolder, name, AssetPaths::BundleExtension);
}

// The path behind every id.
void AddAssetDatabase(ContentBuild& build) {
    FastBufferWriter database;
    for (const auto& [id, source] : build.Catalogue.All())
        AssetInfo::WriteTo(database, {id, source->Path});
    build.AddFile(Args("Configs/{0}", ResourceSystem::DatabaseFileName), database.ToArray());
}

// The records are one pack and the string tables another, so that a corrected text costs a small download.
void AddConfigPacks(ContentBuild& build) {
    constexpr std::string_view folder = "Configs/";
    std::map<std::string, FileSystemStream::FileMap> packs;
    for (const auto& [file, bytes] : build.Files()) {
        // The files are sorted first and the packs added below, so that the table is not added to
        // while it is walked. Names in a pack lose the folder: Configs/Strings/a goes into
        // "strings" as Strings/a, and Configs/b into "main" as b.
        if (file.starts_with(folder))
            packs[file.starts_with("Configs/Strings/") ? "strings" : "main"][file.substr(folder.size())] = bytes;
    }

    ConfigsInfo versions;
    for (const auto& [name, files] : packs) {
        Bytes pack = ConfigsUnPacker::Compress(FileSystemStream::Pack(files));
        // The version must be taken from the pack's bytes before the move below gives them away.
        versions.Add(name, pack);
        build.AddFile("Host/configs/" + Args(ConfigsUnPacker::ArchiveFileFormat, name), std::move(pack));
    }
    // Added after the packs were gathered, so the versions are not part of a pack that they
    // describe.
    for (const std::string_view place : {folder, std::string_view("Host/configs/")})
        build.AddFile(Args("{0}{1}", place, ConfigsInfo::InfoFileName), versions.Serialize());
    // The package has its own tables among the built-in resources.
    for (const auto& [file, bytes] : packs["strings"])
        build.RemoveFile(Args("{0}{1}", folder, file));
}

PackFileInfo AddAssetPack(const YamlNode& pack, ContentBuild& build) {
    // The key becomes a file name in Host/bundles/, so one with a '/' is refused even if it passes
    // the first test.
    if (!Files::IsSafeRelativeName(pack.Key) || pack.Key.find('/') != std::string::npos)
        throw ContentError(pack.KeyWhere, "a pack's name must be a plain file name");
    pack.AllowKeys({"Bundles", "AlsoInPackage"}, build.Errors);
    const YamlNode* alsoInPackage = pack.Find("AlsoInPackage");

    OrderedMap<std::string, Bytes> bundles;
    for (const YamlNode& name : pack.Require("Bundles").AsList()) {
        const auto bundle = build.Bundles().find(name.AsText());
        if (bundle == build.Bundles().end())
            throw ContentError(name.Where, "there is no bundle named '{}'", name.AsText());
        bundles[bundle->first] = bundle->second;
        // Without AlsoInPackage the bundle's file leaves the package and its bytes reach the
        // client through the pack. AddBundleList still lists the bundle, since it walks
        // build.Bundles().
        if (!alsoInPackage || !alsoInPackage->AsBool())
            build.RemoveFile(FileOfBundle(bundle->first));
    }

    const Bytes file = AssetPack::Build(bundles);
    const PackFileInfo info{pack.Key, std::ssize(file), AssetPack::ChecksumText(file)};
    build.AddFile("Host/bundles/" + info.Name, file);
    build.AddFile("Host/bundles/" + info.Name + ".crc", ToBytes(info.Crc32));
    return info;
}

void AddAssetPacks(ContentBuild& build) {
    std::vector<PackFileInfo> packs;
    if (const ContentSource* source = build.FindSource(PacksFile); source && source->Yaml) {
        // A pack that throws is left out of the list while the others are still built. Without a
        // packs.yaml the list is written empty.
        for (const YamlNode& pack : source->Yaml->AsMap())
            build.Errors.Try(pack.KeyWhere, [&] { packs.push_back(AddAssetPack(pack, build)); });
    }
    build.AddFile(std::string(PackList::PackSizeFilePath), ToBytes(PackList::ToJson(packs)));
}

void AddBundleList(ContentBuild& build) {
    boost::json::array bundles;
    for (const auto& [name, bytes] : build.Bundles())
        bundles.push_back(
            boost::json::object{{"Name", name}, {"IsInternal", build.Files().contains(FileOfBundle(name))}});
    build.AddFile("Bundles/meta.json", ToBytes(boost::json::serialize(bundles)));
}

class PackageOutputs final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        // The order matters. The database lies in Configs/, so it must be added before
        // AddConfigPacks gathers that folder, or the main pack would lack it. AddAssetPacks takes
        // bundle files out of the package, and AddBundleList must follow it, since IsInternal
        // tells whether a bundle's file is still there.
        AddAssetDatabase(build);
        AddConfigPacks(build);
        AddAssetPacks(build);
        AddBundleList(build);
    }
};

const RegisteredContentStep<PacksImporter> packsImporter;
const RegisteredContentStep<PackageOutputs> outputs;

} // namespace
} // namespace corvane
