#pragma once

#include "base/routine_runner.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/assets/i_asset_manager.h"

#include <unordered_map>

namespace corvane {

// Templates and other assets by id, held in memory, as the run's asset manager would load them.
class HeldAssets final : public Object, public IAssetManager {
public:
    std::unordered_map<uint32_t, Ref<SceneObject>> Templates;
    // Assets that are no template, such as clips and configs, and objects that the test keeps alive here.
    std::unordered_map<uint32_t, Ptr<Object>> Objects;

    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    Ptr<Object> LoadObject(uint32_t id, AssetClass) override {
        if (const auto found = Templates.find(id); found != Templates.end())
            return Ptr<Object>(found->second.Get());
        const auto found = Objects.find(id);
        return found == Objects.end() ? nullptr : found->second;
    }
    Routine LoadObject(uint32_t id, AssetClass type, Callback<void(Ptr<Object>)> callback) override {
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

// Steps a preload routine frame by frame; false if it has not ended after that many frames.
inline bool RunToEnd(Routine routine, int frames = 1000) {
    int64_t frame = 0;
    RoutineRunner runner([&] { return RoutineRunner::Clock{0, 0, frame}; });
    const Ptr<Object> owner = Make<Object>();
    const RoutineHandle running = runner.Start(Owner(owner), std::move(routine));
    for (; frames > 0 && running && running->IsRunning(); --frames) {
        ++frame;
        runner.AfterUpdate();
    }
    return !running || !running->IsRunning();
}

} // namespace corvane
