#pragma once

#include "engine/scene/component.h"

namespace corvane {

class Canvas;

// The canvas of the boot scene that holds the loading screen. It outlives every scene load, and the loading screen's
// shutdown takes it down with the screens under it.
class LoadingCanvas final : public Component {
public:
    static constexpr std::string_view ObjectName = "_loading";

    static const Ref<LoadingCanvas>& Instance() { return _instance; }
    static void SetInstance(Ref<LoadingCanvas> instance) { _instance = std::move(instance); }

    const Ref<corvane::Canvas>& Canvas() const { return _canvas; }

private:
    void OnCreate() override;

    Ref<corvane::Canvas> _canvas;
    static inline Ref<LoadingCanvas> _instance;
};

} // namespace corvane
