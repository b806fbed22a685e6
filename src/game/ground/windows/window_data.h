#pragma once

#include "base/callback.h"
#include "base/fields/enum_info.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/assets/asset_id.h"

#include <map>
#include <vector>

namespace corvane {

class WindowBase;

// Where a window stands on its way from spawned to gone.
enum class WindowState : int32_t { Closed, Closing, Open, Opening };
CORVANE_ENUM(WindowState, Closed, Closing, Open, Opening)

// The layer that the data of an opening can force on its window.
enum class WindowSpawnType : int32_t { None, Screen, Orphan, Overlay, OverTop };
CORVANE_ENUM(WindowSpawnType, None, Screen, Orphan, Overlay, OverTop)

// The record of one opening of a window: which template, how it was opened, whether it paused the game, and who waits
// for its states. Every window that takes data derives its own record from this one. It is shared: the screen stack
// and the last lobby screen keep it, and with it whatever presenter it owns, after the window itself has gone.
class WindowData : public Object {
public:
    struct LastOpenParameters {
        bool Instant = false; // Without animation.
        bool Queued = false;  // Through the queue.
    };
    using StateCallback = Callback<void(WindowBase&)>;

    corvane::WindowSpawnType WindowSpawnType = WindowSpawnType::None;
    bool CloseToStack = false; // The screen change that closes this screen pushes it on the stack.
    LastOpenParameters LastParameters;
    AssetId<SceneObject> Prefab;
    bool Paused = false; // This opening holds a game pause that its closing lets go.
    bool FromStack = false;
    // The screen that was left to the stack when this one opened, while it may still be there.
    Ptr<WindowData> StackedBelow;

    // Once, on the next entry into the state; or on every entry with `fullTime`.
    void WaitForState(WindowState target, StateCallback callback, bool fullTime = false);
    // Runs the once-only callbacks of the state before the lasting ones. One that throws is logged, and the rest run.
    void StateChanged(WindowBase& window, WindowState value);

private:
    friend class WindowBase;
    friend class WindowManager;

    std::map<WindowState, std::vector<StateCallback>> _oneTimeStateCallbacks;
    std::map<WindowState, std::vector<StateCallback>> _fullTimeStateCallbacks;
    float _pauseTime = 0;        // Of the pause that Paused tells of.
    bool _holdsTutorial = false; // Among the tutorial's pause owners.
};

} // namespace corvane
