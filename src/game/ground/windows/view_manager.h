/*
 * Supplies the injected window manager to its base interface and is ready at once.
 */
#pragma once

#include "game/ground/windows/i_view_manager.h"

namespace corvane {

class ViewManager final : public Object, public IViewManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}

protected:
    // Dereferences without a check, so injection must come first.
    IWindowManager& Windows() override { return *_windowManager; }

private:
    Ref<IWindowManager> _windowManager;
};

} // namespace corvane
