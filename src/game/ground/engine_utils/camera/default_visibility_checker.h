#pragma once

#include "game/ground/engine_utils/camera/visibility_checker.h"

namespace corvane {

// The item for any object with renderers: off screen, it goes back to its pool.
class DefaultVisibilityChecker final : public Component, public TrackedVisibilityItem {
public:
    Ref<SceneObject> Self() const override { return &Node(); }
    std::span<const Ref<Renderer>> Renderers() const override { return _renderers; }
    bool ForceAllowOffscreen() const override { return false; }
    void OffScreen() override;

    // Room for the renderers of its object as it is now, so that gathering them as it first comes to life takes no
    // memory: a pool that adds the checker to an instance that it makes ahead gives it its room then.
    void Reserve();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<Renderer>> _renderers;
};

// Meets a pool's demand for a visibility item, and is never tracked.
class ByPassVisibilityChecker final : public Component, public IVisibilityCheckerItem {
public:
    int Index() const override { return -1; }
    void SetIndex(int) override {}
    float LastCheckTime() const override { return std::numeric_limits<float>::quiet_NaN(); }
    void SetLastCheckTime(float) override {}
    VisibilityPassReason LastCheckReason() const override { return VisibilityPassReason::Unknown; }
    void SetLastCheckReason(VisibilityPassReason) override {}
    Ref<Renderer> VisibleItem() const override { return nullptr; }
    void SetVisibleItem(Ref<Renderer>) override {}
    Ref<SceneObject> Self() const override { return &Node(); }
    std::span<const Ref<Renderer>> Renderers() const override { return {}; }
    bool ForceAllowOffscreen() const override { return false; }
    void OffScreen() override;
};

// Keeps the renderers of its object out of the visibility test of the item above it.
class ExcludeFromVisibilityChecker final : public Component {};

} // namespace corvane
