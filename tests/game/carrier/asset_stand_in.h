/*
 * Holds objects in a map that a test fills by hand and answers each object load from it without
 * waiting. The plain lookup serves both ways of loading an object, while a single bundle is
 * reported as not loaded and ids are never replaced.
 */
#pragma once

#include "game/content/assets/i_asset_manager.h"

#include <map>

namespace corvane {

// Assets and templates by id, as the run's asset manager would load them.
class AssetStandIn final : public Object, public IAssetManager {
public:
    std::map<uint32_t, Ptr<Object>> ById;

    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    // The asset class is ignored, so an id finds its object whatever type is asked for, and an
    // unknown id gives null.
    Ptr<Object> LoadObject(uint32_t id, AssetClass) override {
        const auto found = ById.find(id);
        return found == ById.end() ? nullptr : found->second;
    }
    Routine LoadObject(uint32_t id, AssetClass type, Callback<void(Ptr<Object>)> callback) override {
        // An unknown id still reaches the callback, as null.
        callback(LoadObject(id, type));
        co_return;
    }
    void LoadBundle(std::string, Callback<void(bool)> callback) override { callback(false); }
    Routine LoadBundles(std::vector<std::string>, Callback<void(bool)>, Callback<void(float)>) override { co_return; }
    void ReleaseBundle(std::string_view) override {}
    void ReleaseExcept(const std::vector<std::string>&) override {}
    void CheckExternalPacks() override {}
    void ClearReplacedId() override {}
    void ReplaceId(uint32_t, uint32_t) override {}
    bool IsReplacedId(uint32_t) const override { return false; }
    uint32_t GetActualId(uint32_t id) const override { return id; }
};

} // namespace corvane
