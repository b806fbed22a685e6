#pragma once

#include "game/app/container/manager.h"

namespace corvane {

class IHotkeyHandler;
class ScreenBehaviour;

class IWindowManager : public IManager {
public:
    // Also before Init, since a restart can come at any time.
    virtual void CloseAllWindows() = 0;
    // The asset id of the open screen's template, or 0.
    virtual uint32_t CurrentScreenTemplate() const = 0;
    virtual Ref<ScreenBehaviour> CurrentScreen() const = 0;

    // Whom the back key belongs to now.
    virtual IHotkeyHandler* HotKeysUsedLast() const = 0;
};

} // namespace corvane
