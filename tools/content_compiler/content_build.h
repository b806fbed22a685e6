#pragma once

#include "content_compiler/content_cache.h"
#include "content_compiler/content_catalogue.h"
#include "engine/assets/bundle_file.h"

#include <deque>
#include <filesystem>

namespace corvane {

// The making of one bundled asset, which is put off until it is known that the cache does not hold it.
struct AssetJob {
    const ContentSource* Source = nullptr; // Gives the bundle, and is blamed for failures.
    std::string Path;
    std::string ClassName;
    // All that the result depends on.
    std::string Fingerprint;
    // Whether it reads YAML through field lists. It then also depends on the program and the catalogue, and runs on
    // the calling thread, since the constructors of the game's classes are not written for any other.
    bool ReadsFields = false;
    std::function<Bytes(ContentErrors& errors)> Make;
};

struct ContentResult {
    std::vector<std::string> Errors; // "file:line: message"
    int Assets = 0;
    int Rebuilt = 0;
    int FilesWritten = 0;
};

// One run of the compiler, from a content folder to an application package. The package is touched only if the
// whole run is free of errors.
class ContentBuild {
public:
    // The cache lies beside the package, in "<package>.cache".
    static ContentResult Run(const std::filesystem::path& sourceFolder, const std::filesystem::path& package);

    ContentErrors Errors;
    ContentCatalogue Catalogue;
    YamlNames Constants;

    // A further source that stands for one of several things in a file, as if it were the file `relative`. Its importer
    // declares it, and imports it along with the files.
    ContentSource& AddPart(const ContentSource& file, std::string relative);
    void AddAsset(AssetJob job) { _jobs.push_back(std::move(job)); }
    // Adds a file to the package, by its name there.
    void AddFile(const std::string& name, Bytes bytes);
    // Names something that reading any asset's fields may consult, so that a change to it has them read again.
    void DependOn(std::string_view text) { _sharedFingerprint.append(text).push_back('\n'); }

    // For outputs: the finished bundles by name, without the built-in resources.
    const std::map<std::string, Bytes>& Bundles() const { return _bundles; }
    const std::map<std::string, Bytes>& Files() const { return _files; }
    void RemoveFile(const std::string& name) { _files.erase(name); }
    // By its place in the content folder.
    const ContentSource* FindSource(std::string_view relative) const;

private:
    explicit ContentBuild(const std::filesystem::path& cacheFolder) : _cache(cacheFolder) {}

    void ReadSources(const std::filesystem::path& folder);
    void DeclareSources();
    void ImportSources();
    std::vector<PackedAsset> MakeAssets();
    std::string DigestOf(const AssetJob& job, const std::string& shared) const;
    void MakeBundles(std::vector<PackedAsset> assets);

    ContentCache _cache;
    std::deque<ContentSource> _sources;
    std::deque<ContentSource> _parts;
    std::vector<AssetJob> _jobs;
    std::string _sharedFingerprint;
    std::map<std::string, Bytes> _bundles;
    std::map<std::string, Bytes> _files;
    int _rebuilt = 0;
};

} // namespace corvane
