#include "game/ground/content/assets/asset_manager.h"

#include "base/files.h"
#include "base/text.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/content/assets/built_in_resources.h"
#include "game/ground/engine_utils/dpi_manager.h"
#include "game/ground/foundation/device/platform_tools.h"

#include <boost/json.hpp>

#include <fstream>

namespace corvane {
namespace {

namespace fs = std::filesystem;

// An entry of the package's list of bundles.
struct AssetBundleInfo {
    std::string Name;
    bool IsInternal = false;

    static AssetBundleInfo From(const boost::json::object& entry) {
        const boost::json::value* isInternal = entry.if_contains("IsInternal");
        return {std::string(entry.at("Name").as_string()), isInternal && isInternal->as_bool()};
    }

    std::string ToString() const { return Args("(AssetBundleInfo) {{ Name={0}, IsInternal={1} }}", Name, IsInternal); }
};

// Variants and extensions are no part of the name by which a loaded bundle is known.
std::string BaseNameOf(std::string_view bundle) {
    bundle.remove_prefix(bundle.rfind('/') + 1);
    return std::string(bundle.substr(0, bundle.find_first_of(".?")));
}

} // namespace

void AssetManager::Declare(Dependencies& needs) {
    needs.Require<IDownloadManager>();
    needs.Inject(_dpiManager, "DpiManager");
}

void AssetManager::Init(IContainer&, Action ready) {
    CheckLastAppVersion();
    CheckExternalPacks();
    LoadMetadata();
    ready();
}

void AssetManager::CheckLastAppVersion() {
    // Our engine keeps no cache of bundles that a new version would have to clear.
    const ApplicationInfo& application = PlatformTools::Application();
    const fs::path appVersionFileName = application.TemporaryCachePath / ".lastAppVersion";
    Guarded([&] {
        if (Files::TryRead(appVersionFileName) != ToBytes(application.Version))
            Files::WriteText(appVersionFileName, application.Version, Files::Survives::Process);
    });
}

void AssetManager::LoadMetadata() {
    constexpr std::string_view file = "Bundles/meta.json";
    const std::optional<Bytes> text = PlatformTools::ReadAsset(file);
    if (!text)
        return Log::Error("Can't load bundles metadata: {0}", Args("{0} is missing", file));
    if (text->empty())
        return Log::Error("Bundle metadata is empty");

    try {
        std::string report = "Bundles metadata:";
        const boost::json::value entries = boost::json::parse(AsText(*text));
        for (const boost::json::value& entry : entries.as_array()) {
            const auto info = AssetBundleInfo::From(entry.as_object());
            if (!_metadata.Add(info.Name))
                throw KeyError(info.Name + " is listed twice");
            report += Args("\t{0}\n", info);
        }
        Log::Info(report);
    } catch (const std::exception& error) {
        Log::Error("Can't parse bundles metadata: {0}", error);
    }
}

void AssetManager::CheckExternalPacks() {
    const fs::path folder = AssetPack::ExternalBundlesPath();
    Log::Info("Try load external packs data from {0}", folder);
    std::vector<fs::path> files;
    std::error_code noFolder;
    for (const fs::path& file : fs::directory_iterator(folder, noFolder)) {
        if (Files::Exists(file) && Files::Exists(AssetPack::CrcFileOf(file)))
            files.push_back(file);
    }
    std::ranges::sort(files);

    _externalPackInfos.clear();
    for (const fs::path& file : files) {
        if (std::optional<PackInfo> pack = LoadPackInfo(file))
            _externalPackInfos.push_back(std::move(*pack));
    }
}

std::optional<AssetManager::PackInfo> AssetManager::LoadPackInfo(const fs::path& fileName) {
    try {
        if (!AssetPack::CheckIsPackValid(fileName)) {
            Log::Error("Invalid pack '{0}' CRC32", fileName);
            return std::nullopt;
        }
        std::ifstream stream(fileName, std::ios::binary);
        PackInfo pack{fileName, AssetPack::ReadIndex(stream, fs::file_size(fileName))};
        std::string report = Args("Pack '{0}' loaded: \n", fileName);
        for (const auto& [name, offset] : pack.Offsets)
            report += Args("- bundle {0} at offset {1}\n", name, offset);
        Log::Info(report);
        return pack;
    } catch (const std::exception& error) {
        Log::Error("Invalid pack '{0}': {1}", fileName, error);
        return std::nullopt;
    }
}

// Bundles

std::string AssetManager::GetBundleVariant(std::string_view name) const {
    const std::string variant = _dpiManager->Variant();
    return _metadata.Contains(Args("{0}.{1}", name, variant)) ? variant : "";
}

AssetManager::BundlePlace AssetManager::GetBundlePath(const std::string& bundleName) const {
    const std::string variant = GetBundleVariant(bundleName);
    const std::string name = variant.empty() ? bundleName : bundleName + "." + variant;
    const std::string file = Args("Bundles/{0}.bin", name);

    if (fs::path loose = _configsReader->GetExternalConfigsPath() / file; Files::Exists(loose))
        return {loose};
    for (const PackInfo& pack : _externalPackInfos) {
        if (const uint64_t* offset = pack.Offsets.Find(name))
            return {pack.FileName, *offset};
    }
    return {PlatformTools::GetApkPath() / file};
}

void AssetManager::LoadBundle(std::string bundle, Callback<void(bool)> callback) {
    const auto success = std::make_shared<bool>(false);
    Global::Recursive(LoadBundles({std::move(bundle)}, {this, [success](bool result) { *success = result; }}, {}),
                      {this, [success, callback] { callback(*success); }});
}

Routine AssetManager::LoadBundles(std::vector<std::string> bundles, Callback<void(bool)> result,
                                  Callback<void(float)> progress) {
    bool success = true;
    for (size_t i = 0; i < bundles.size(); ++i) {
        const std::string name = BaseNameOf(bundles[i]);
        if (_bundles.Contains(name))
            continue;
        // Names come from configs, which are downloaded.
        const BundlePlace place = Files::IsSafeRelativeName(bundles[i]) ? GetBundlePath(bundles[i]) : BundlePlace();
        const auto request = Open(name, place);
        co_yield request;
        if (request->Result()) {
            progress(static_cast<float>(i) / static_cast<float>(bundles.size()));
        } else {
            Log::Error("Failed to load bundle {0}", place.File.empty() ? bundles[i] : place.File.string());
            success = false;
        }
    }
    progress(1);
    result(success);
}

Ptr<LoadRequest<AssetBundle>> AssetManager::Open(const std::string& name, const BundlePlace& place) {
    if (const auto* running = _opening.Find(name))
        return *running;
    const auto request = _opening.Add(name, AssetLibrary::Current().OpenAsync(place.File, place.Offset));
    // The bundle is taken in here and not by the routine that waits, which may have been stopped by then.
    request->Completed.Add(request, [self = Ref(this), name, opened = request.Get()] {
        const Ptr<AssetBundle> bundle = opened->Result();
        if (self)
            self->_opening.Remove(name);
        if (bundle)
            self ? self->AddBundle(name, bundle) : bundle->Unload();
    });
    return request;
}

void AssetManager::AddBundle(const std::string& name, const Ptr<AssetBundle>& bundle) {
    bundle->SetName(name);
    Log::Info("Bundle loaded: {0}", name);
    _bundles.Set(name, bundle);
    for (const std::string& asset : bundle->AssetNames())
        _assetsList.Set(asset, bundle);
}

void AssetManager::ReleaseBundle(std::string_view name) {
    const Ptr<AssetBundle> bundle = _bundles.GetOr(name);
    if (!bundle)
        return;
    _bundles.Remove(name);
    for (const std::string& asset : bundle->AssetNames())
        _assetsList.Remove(asset);
    // An asset that somebody still holds outlives its bundle, and must not be handed out any more.
    _cache.Clear();
    Changed();
    bundle->Unload();
    Log::Info("Bundle '{0}' unloaded.", bundle->Name());
}

void AssetManager::ReleaseExcept(const std::vector<std::string>& bundles) {
    for (const std::string& name : _bundles.Keys()) {
        if (std::ranges::find(bundles, name) == bundles.end())
            ReleaseBundle(name);
    }
    _cache.Clear();
    Changed();
}

// Assets

std::string AssetManager::GetAssetPath(std::string_view path) const {
    const std::string selected = _dpiManager->ReplaceDpi(path);
    if (!selected.starts_with(AssetsPath))
        return selected;
    const std::string patched = "Assets/Bundles/Patch/" + selected.substr(AssetsPath.size());
    return IsAssetExists(patched) ? patched : selected;
}

Ptr<AssetBundle> AssetManager::GetBundleByAssetPath(std::string_view assetName) const {
    return _assetsList.GetOr(AssetPaths::Folded(assetName));
}

Ptr<Object> AssetManager::Cached(uint32_t id, AssetClass type) const {
    const Ptr<Object> cached = _cache.GetOr(id).Lock();
    return type.Fits(cached) ? cached : nullptr;
}

Ptr<Object> AssetManager::LoadUncached(uint32_t id, AssetClass type) {
    const std::string* known = ResourceSystem::ResolveId(id);
    if (!known)
        return nullptr;
    if (known->starts_with(AssetPaths::Resources)) {
        // Not kept in the cache, so nothing may remember it either.
        Changed();
        const Ptr<Object> resource = TryLoadResource<Object>(*known, *type.Type);
        return type.Fits(resource) ? resource : nullptr;
    }

    const std::string path = GetAssetPath(*known);
    const Ptr<AssetBundle> bundle = GetBundleByAssetPath(path);
    if (!bundle) {
        Log::Error("Can't find bundle for asset '{0}' with type {1}", path, type);
        return nullptr;
    }
    const Ptr<Object> asset = bundle->Load<Object>(path);
    if (!type.Fits(asset)) {
        Log::Error("Can't load asset '{0}' with type {1} from bundle '{2}'", path, type, bundle->Name());
        return nullptr;
    }
    _cache.Set(id, asset);
    Changed();
    return asset;
}

void AssetManager::Changed() {
    // One count for every manager of the process, so that a manager that takes another's place never starts at a
    // version that the other one had given out.
    static uint64_t versions = 0;
    _lookupVersion = ++versions;
}

Ptr<Object> AssetManager::LoadObject(uint32_t id, AssetClass type) {
    if (id == 0)
        return nullptr;
    const Ptr<Object> cached = Cached(GetActualId(id), type);
    return cached ? cached : LoadUncached(GetActualId(id), type);
}

Routine AssetManager::LoadObject(uint32_t id, AssetClass type, Callback<void(Ptr<Object>)> callback) {
    Ptr<Object> asset = Cached(id, type);
    if (const std::string* known = asset ? nullptr : ResourceSystem::ResolveId(id)) {
        // The bundle keeps what this reads, so the load that follows costs nothing.
        const std::string path = GetAssetPath(*known);
        if (const Ptr<AssetBundle> bundle = GetBundleByAssetPath(path))
            co_yield bundle->LoadAsync<Object>(path);
        asset = LoadUncached(id, type);
    }
    Guarded([&] { callback(asset); });
}

} // namespace corvane
