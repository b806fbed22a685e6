#pragma once

#include "base/routine.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/content/assets/asset_id.h"

namespace corvane {

// Finds bundles by name, loads and releases them, and loads single assets out of the loaded ones. T is a class of
// asset, or SceneObject for a template; links also reach the components of a template.
class IAssetManager : public IManager {
public:
    // Null for an unknown id. Any other failure is logged too.
    template <class T>
    Ptr<T> Load(AssetId<T> assetId) {
        return LoadObject(assetId.Id, AssetClass::Of<T>()).template As<T>();
    }

    template <class T>
    Ptr<T> Load(std::string_view assetPath) {
        return Load(AssetId<T>(AssetResolver::MakeId(assetPath)));
    }

    // Over frames, with one call of the callback at the end. This form ignores replaced ids.
    template <class T>
    Routine Load(AssetId<T> assetId, std::type_identity_t<Callback<void(Ptr<T>)>> callback) {
        return LoadObject(assetId.Id, AssetClass::Of<T>(),
                          {callback.GetOwner(), [callback](Ptr<Object> asset) { callback(asset.As<T>()); }});
    }

    virtual Ptr<Object> LoadObject(uint32_t id, AssetClass type) = 0;
    virtual Routine LoadObject(uint32_t id, AssetClass type, Callback<void(Ptr<Object>)> callback) = 0;

    virtual void LoadBundle(std::string bundle, Callback<void(bool success)> callback) = 0;
    // Tries every one. The result is false if any failed.
    virtual Routine LoadBundles(std::vector<std::string> bundles, Callback<void(bool)> result = {},
                                Callback<void(float)> progress = {}) = 0;
    virtual void ReleaseBundle(std::string_view name) = 0;
    virtual void ReleaseExcept(const std::vector<std::string>& bundles) = 0;
    void ReleaseAllBundles() { ReleaseExcept({}); }

    // Looks at the downloaded packs again.
    virtual void CheckExternalPacks() = 0;

    // Add-ons put one asset in another's place. Only one level is followed.
    virtual void ClearReplacedId() = 0;
    virtual void ReplaceId(uint32_t originId, uint32_t newId) = 0;
    virtual bool IsReplacedId(uint32_t id) const = 0;
    virtual uint32_t GetActualId(uint32_t originalId) const = 0;

    // Moves on whenever LoadObject may give another object for an id than it gave before: an id replaced, an asset
    // entering or leaving the cache, a release. While it stands still and the object given lives, the same id and
    // class give that object again. 0 for a manager that does not keep it: then nothing may be remembered.
    virtual uint64_t LookupVersion() const { return 0; }
};

} // namespace corvane
