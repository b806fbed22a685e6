/*
 * Tracks which loading sources are running and derives everything else from that list: whether the
 * screen is active, and which source is current.
 */
#pragma once

#include "game/scenes/i_loadscreen_manager.h"

namespace corvane {

class LoadscreenManager final : public Object, public ILoadscreenManager {
public:
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override { _progressList.clear(); }

    bool Active() const override { return !_progressList.empty(); }
    void Show(Ref<ILoadingProgress> progress) override;
    void Hide(const Ref<ILoadingProgress>& progress) override;

    // The source that is shown, if any.
    Ref<ILoadingProgress> Current() const { return Active() ? _progressList.back() : nullptr; }

private:
    // The newest source is at the back and is the one Current returns; no source is listed twice.
    std::vector<Ref<ILoadingProgress>> _progressList;
};

} // namespace corvane
