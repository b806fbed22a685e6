#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"

#include <optional>

namespace corvane {

class WindowBase;

// Shows a part of the lobby's carrier only while the base menu is the screen on top: the plates over the carrier
// belong to that menu, and another screen that moves the camera close would find them in its way. So would the camera
// on the raid panel under the stern, where the base menu stays on top: there the plates stand as large as the panel
// and run off the screen's edge and under the side column. A part of one stage shows only while that stage is bought.
class BaseMenuElement final : public Component {
public:
    static void Describe(Fields<BaseMenuElement>& f);

    void OnEnable() override;
    void OnDisable() override;

    // Every part, after the lobby's camera has been sent to another point; then the carrier's other menu parts hear of
    // it through `Refreshed`.
    static void RefreshAll();
    // Raised by `RefreshAll`, for a part that decides its own look, as the butler's building does.
    static Signal<>& Refreshed();
    // Whether the base menu is the screen on top with the camera on the carrier, as a part of the whole carrier shows
    // it; nothing without a window manager or a screen, where a part stays as authored.
    static std::optional<bool> MenuOnTop();

private:
    void OnWindowOpened(WindowBase& window);
    void Refresh();

    Ref<SceneObject> _visual;
    // -1 for a part of the whole carrier.
    int32_t _stageIndex = -1;
    // Shown while the stage is still to buy, in place of while it is bought.
    bool _whileLocked = false;
};

} // namespace corvane
