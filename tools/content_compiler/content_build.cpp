/*
 * Carries one run from source files to a published package: sources are read and given an
 * importer, declared in the catalogue and imported into jobs and files, and the jobs' results are
 * then packed into bundles. Declaring is finished for all sources before the first import, so that
 * an import can look up names from any other file. A step that fails is noted in Errors and the
 * run goes on to report more, but the package is written only when nothing was noted.
 */
#include "content_compiler/content_build.h"

#include "base/files.h"
#include "content_compiler/content_importer.h"
#include "content_compiler/parallel_for.h"
#include "engine/assets/asset_paths.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ListFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::recursive_directory_iterator(); ++entry) {
        const std::string name = entry->path().filename();
        if (name.starts_with('.') || name.ends_with('~') || name.ends_with(".md")) {
            // For a folder this keeps the walk from going into it, so nothing below '.git' or
            // 'drafts~' is listed; for a file it changes nothing.
            entry.disable_recursion_pending();
        } else if (entry->is_regular_file()) {
            files.push_back(entry->path());
        }
    }
    // Directory iteration has no set order; sorting makes the order of sources the same from run
    // to run.
    std::ranges::sort(files);
    return files;
}

const ContentImporter* ChooseImporter(const ContentSource& source) {
    // The folder's length counts first: 'ui/' with '.yaml' ranks (3, 5) and beats '.ui.yaml'
    // without a folder at (0, 8).
    const auto rank = [](const ContentImporter& i) { return std::pair(i.Folder().size(), i.Suffix().size()); };
    const ContentImporter* best = nullptr;
    for (const auto& importer : ContentImporters()) {
        const bool offered =
            source.Relative.starts_with(importer->Folder()) && source.Relative.ends_with(importer->Suffix());
        if (offered && (!best || rank(*importer) > rank(*best)) && importer->Accepts(source))
            best = importer.get();
    }
    if (!best)
        throw ContentError(source.Start(), "the compiler knows no such kind of file");
    return best;
}

// Changes whenever the program is linked again, and with it perhaps a field list or a default.
std::string ProgramStamp() {
    const fs::path program = "/proc/self/exe";
    return fmt::format("{} {}", fs::file_size(program), fs::last_write_time(program).time_since_epoch().count());
}

} // namespace

ContentResult ContentBuild::Run(const fs::path& sourceFolder, const fs::path& package) {
    // Appending an empty name and taking the parent drops a trailing slash, so 'out/game' and
    // 'out/game/' both give '.../out/game.cache' rather than a folder inside the package.
    ContentBuild build((fs::absolute(package) / "").lexically_normal().parent_path() += ".cache");
    build.ReadSources(sourceFolder);
    build.DeclareSources();
    build.ImportSources();
    build.MakeBundles(build.MakeAssets());
    for (const auto& output : ContentOutputs()) {
        // Asked anew for each output, so that one that fails stops those after it.
        if (!build.Errors.Any())
            build.Errors.Try({sourceFolder.native()}, [&] { output->Produce(build); });
    }
    const int written = build.Errors.Any() ? 0 : build._cache.Publish(package, build._files);
    return {build.Errors.Lines(), static_cast<int>(build._jobs.size()), build._rebuilt, written};
}

ContentSource& ContentBuild::AddPart(const ContentSource& file, std::string relative) {
    return _parts.emplace_back(
        ContentSource{.File = file.File, .Relative = std::move(relative), .Importer = file.Importer});
}

const ContentSource* ContentBuild::FindSource(std::string_view relative) const {
    const auto found = std::ranges::find(_sources, relative, &ContentSource::Relative);
    return found == _sources.end() ? nullptr : &*found;
}

void ContentBuild::AddFile(const std::string& name, Bytes bytes) {
    if (!_files.emplace(name, std::move(bytes)).second)
        throw KeyError(fmt::format("'{}' is made twice", name));
}

void ContentBuild::ReadSources(const fs::path& folder) {
    for (const fs::path& file : ListFiles(folder)) {
        ContentSource& source = _sources.emplace_back();
        source.File = file;
        source.Relative = file.lexically_relative(folder);
    }
    ParallelFor(_sources.size(), [&](size_t index) {
        ContentSource& source = _sources[index];
        Errors.Try(source.Start(), [&] {
            source.Text = AsText(Files::Read(source.File));
            if (source.File.ends_with(".yaml"))
                source.Yaml = YamlNode::Parse(source.File, source.Text);
        });
        // A file that does not parse keeps its name, or all who refer to it would be blamed as well.
        Errors.Try(source.Start(), [&] { source.Importer = ChooseImporter(source); });
    });
}

void ContentBuild::DeclareSources() {
    for (ContentSource& source : _sources) {
        const bool declared =
            source.Importer && Errors.Try(source.Start(), [&] { source.Importer->Declare(source, *this); });
        // A YAML file that did not parse can still be declared, so that references to it resolve;
        // without an importer it is then neither prepared nor imported.
        if (!declared || (source.File.ends_with(".yaml") && !source.Yaml))
            source.Importer = nullptr;
    }
    ParallelFor(_sources.size(), [&](size_t index) {
        ContentSource& source = _sources[index];
        if (source.Importer)
            Errors.Try(source.Start(), [&] { source.Importer->Prepare(source, *this); });
    });
    // A new, removed or retyped asset can change what a reference in some other file resolves to,
    // so the whole catalogue goes into the shared fingerprint.
    for (const auto& [id, source] : Catalogue.All())
        DependOn(source->Path + (source->Class ? source->Class->Name : ""));
}

void ContentBuild::ImportSources() {
    for (const auto& importer : ContentImporters()) {
        std::vector<const ContentSource*> own;
        for (const ContentSource& source : _sources) {
            if (source.Importer != importer.get())
                continue;
            Errors.Try(source.Start(), [&] { importer->Import(source, *this); });
            own.push_back(&source);
        }
        if (!own.empty())
            Errors.Try(own[0]->Start(), [&] { importer->ImportTogether(own, *this); });
    }
    // The order of importers is the linker's, and must not show in the output.
    std::ranges::sort(_jobs, {}, &AssetJob::Path);
}

std::string ContentBuild::DigestOf(const AssetJob& job, const std::string& shared) const {
    // Jobs that read no fields leave out the shared part: after the program is linked again the
    // others are made anew, while these are still found in the cache.
    std::string all = fmt::format("{}\n{}\n{}\n", job.Path, job.ClassName, job.ReadsFields ? shared : "");
    if (const ClassInfo* info = Classes::Find(job.ClassName)) {
        for (const FieldInfo& field : info->Fields)
            all += fmt::format("{} {}\n", field.Name, static_cast<int>(field.Type->Kind));
    }
    return ContentCache::Digest(all + job.Fingerprint);
}

std::vector<PackedAsset> ContentBuild::MakeAssets() {
    struct Progress {
        std::string Digest;
        std::optional<Bytes> Packed;
        std::optional<Bytes> Made;
    };
    std::vector<Progress> progress(_jobs.size());
    const auto make = [&](size_t i) {
        // A job can report errors without throwing. Its own list shows that, and the result is
        // then dropped before it can reach the cache.
        ContentErrors own;
        own.Try(_jobs[i].Source->Start(), [&] { progress[i].Made = _jobs[i].Make(own); });
        if (own.Any())
            progress[i].Made.reset();
        Errors.Add(own);
    };

    const std::string shared = ContentCache::Digest(ProgramStamp() + _sharedFingerprint);
    ParallelFor(_jobs.size(), [&](size_t i) {
        progress[i].Digest = DigestOf(_jobs[i], shared);
        progress[i].Packed = _cache.Find(progress[i].Digest);
    });
    _rebuilt = static_cast<int>(std::ranges::count_if(progress, [](const Progress& job) { return !job.Packed; }));
    // This loop stays on the calling thread and ends before the parallel one below, which only
    // packs these results.
    for (size_t i = 0; i < _jobs.size(); ++i) {
        if (!progress[i].Packed && _jobs[i].ReadsFields)
            make(i);
    }

    std::vector<PackedAsset> assets(_jobs.size());
    ParallelFor(_jobs.size(), [&](size_t i) {
        Progress& job = progress[i];
        if (!job.Packed && !_jobs[i].ReadsFields)
            make(i);
        // Empty for cached jobs and for failed ones, so only fresh successes are compressed and
        // kept.
        if (job.Made) {
            job.Packed = BundleFile::Compress(*std::exchange(job.Made, std::nullopt));
            _cache.Keep(job.Digest, *job.Packed);
        }
        // A failed job gives empty bytes, and its error keeps the run from publishing them. Its
        // slot must stay, since MakeBundles matches assets to jobs by index.
        assets[i] = {_jobs[i].Path, _jobs[i].ClassName, std::move(job.Packed).value_or(Bytes())};
    });
    return assets;
}

void ContentBuild::MakeBundles(std::vector<PackedAsset> assets) {
    // Entered up front so that the resources file is made even when no asset belongs to it.
    std::map<std::string, std::vector<PackedAsset>> contents{{std::string(ContentCatalogue::ResourcesFolder), {}}};
    for (size_t i = 0; i < assets.size(); ++i)
        contents[_jobs[i].Source->Bundle].push_back(std::move(assets[i]));
    for (const auto& [name, own] : contents) {
        if (name == ContentCatalogue::ResourcesFolder) {
            AddFile(std::string(AssetPaths::ResourcesFile), BundleFile::Build(own));
        } else {
            // Kept here as well as in the files, so that an output can drop the file from the
            // package and still read the bundle.
            _bundles[name] = BundleFile::Build(own);
            AddFile(fmt::format("{}/{}{}", AssetPaths::BundlesFolder, name, AssetPaths::BundleExtension),
                    _bundles[name]);
        }
    }
}

} // namespace corvane
