/*
 * Declares the window manager, which the UI asks for the current screen and for the owner of the
 * hot keys. It reports ready within Init.
 */
#pragma once

#include "game/app/container/container.h"
#include "game/app/manager_types.h"
#include "game/ui/framework/i_window_manager.h"
#include "game/ui/framework/screen_behaviour.h"

namespace corvane {

class WindowManager final : public Object, public IWindowManager {
public:
    // Require names the managers by type and fills no field, unlike the Inject of other managers.
    void Declare(Dependencies& needs) override { needs.Require<ITimeManager, IConnectionManager>(); }
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}

    void CloseAllWindows() override { NotBuilt("the window manager's windows"); }
    uint32_t CurrentScreenTemplate() const override {
        NotBuilt("the window manager's windows");
        return 0;
    }
    Ref<ScreenBehaviour> CurrentScreen() const override {
        NotBuilt("the window manager's screens");
        return nullptr;
    }
    // Callers have to allow for null: with no owner, ButtonController goes by the current screen
    // instead.
    IHotkeyHandler* HotKeysUsedLast() const override {
        NotBuilt("the window manager's hotkeys");
        return nullptr;
    }
};

} // namespace corvane
