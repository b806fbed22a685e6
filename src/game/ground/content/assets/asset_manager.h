#pragma once

#include "engine/assets/asset_bundle.h"
#include "game/ground/content/assets/asset_pack.h"
#include "game/ground/content/assets/i_asset_manager.h"

namespace corvane {

class IDpiManager;

// Looks for a bundle among the loose files of the configuration packs, then in the downloaded asset packs, then in the
// application's package. A loaded bundle owns what was loaded from it, so one id gives one object until it is released.
class AssetManager final : public Object, public IAssetManager {
public:
    static constexpr std::string_view AssetsPath = "Assets/Bundles/";

    explicit AssetManager(Ptr<IConfigsReader> configsReader) : _configsReader(std::move(configsReader)) { Changed(); }

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override { ReleaseAllBundles(); }

    Ptr<Object> LoadObject(uint32_t id, AssetClass type) override;
    Routine LoadObject(uint32_t id, AssetClass type, Callback<void(Ptr<Object>)> callback) override;
    bool IsAssetExists(std::string_view fullAssetName) const { return GetBundleByAssetPath(fullAssetName) != nullptr; }

    void LoadBundle(std::string bundle, Callback<void(bool)> callback) override;
    Routine LoadBundles(std::vector<std::string> bundles, Callback<void(bool)> result,
                        Callback<void(float)> progress) override;
    void ReleaseBundle(std::string_view name) override;
    void ReleaseExcept(const std::vector<std::string>& bundles) override;
    void CheckExternalPacks() override;

    void ClearReplacedId() override {
        _replacedAssets.Clear();
        Changed();
    }
    void ReplaceId(uint32_t originId, uint32_t newId) override {
        _replacedAssets.Set(originId, newId);
        Changed();
    }
    bool IsReplacedId(uint32_t id) const override { return _replacedAssets.Contains(id); }
    uint32_t GetActualId(uint32_t originalId) const override { return _replacedAssets.GetOr(originalId, originalId); }
    uint64_t LookupVersion() const override { return _lookupVersion; }

private:
    struct PackInfo {
        std::filesystem::path FileName;
        AssetPack::Offsets Offsets;
    };

    struct BundlePlace {
        std::filesystem::path File;
        uint64_t Offset = 0;
    };

    void LoadMetadata();
    static void CheckLastAppVersion();
    static std::optional<PackInfo> LoadPackInfo(const std::filesystem::path& fileName);

    std::string GetBundleVariant(std::string_view name) const;
    BundlePlace GetBundlePath(const std::string& bundleName) const;
    Ptr<LoadRequest<AssetBundle>> Open(const std::string& name, const BundlePlace& place);
    void AddBundle(const std::string& name, const Ptr<AssetBundle>& bundle);

    std::string GetAssetPath(std::string_view path) const;
    Ptr<AssetBundle> GetBundleByAssetPath(std::string_view assetName) const;
    Ptr<Object> Cached(uint32_t id, AssetClass type) const;
    Ptr<Object> LoadUncached(uint32_t id, AssetClass type);
    void Changed();

    Ptr<IConfigsReader> _configsReader;
    Ref<IDpiManager> _dpiManager;
    OrderedSet<std::string> _metadata; // The names of the bundles, with their variants.
    std::vector<PackInfo> _externalPackInfos;
    OrderedMap<std::string, Ptr<LoadRequest<AssetBundle>>> _opening;
    OrderedMap<std::string, Ptr<AssetBundle>> _bundles;
    OrderedMap<std::string, Ptr<AssetBundle>> _assetsList; // By asset name in lower case.
    OrderedMap<uint32_t, Ref<Object>> _cache;
    OrderedMap<uint32_t, uint32_t> _replacedAssets;
    uint64_t _lookupVersion = 0;
};

} // namespace corvane
