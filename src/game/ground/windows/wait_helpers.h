#pragma once

#include "base/date_time.h"
#include "base/routine.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/i_window_manager.h"

namespace corvane {

class AnimationPlayer;

// Yielded by a routine after starting an animation: ends once it has stopped playing, or is gone.
class WaitForAnimationEnd final : public Wait {
public:
    explicit WaitForAnimationEnd(Ref<AnimationPlayer> animation) : _animation(std::move(animation)) {}
    bool KeepWaiting() override;

private:
    Ref<AnimationPlayer> _animation;
};

// Ends once none of them plays.
class WaitForAllAnimationEnd final : public Wait {
public:
    explicit WaitForAllAnimationEnd(std::vector<Ref<AnimationPlayer>> animations)
        : _animations(std::move(animations)) {}
    bool KeepWaiting() override;

private:
    std::vector<Ref<AnimationPlayer>> _animations;
};

// Ends when the rest of the clip's current pass has gone by, in unscaled time, or when the animation stops. A clip
// that the animation does not have ends the wait at once.
class WaitForAnimationClipEnd final : public Wait {
public:
    WaitForAnimationClipEnd(Ref<AnimationPlayer> animation, std::string_view name);
    bool KeepWaiting() override;

    float MaxTime() const { return _maxTime; }

private:
    Ref<AnimationPlayer> _animation;
    float _maxTime = -1; // Seconds.
};

// Ends once the animation plays; never, if nothing starts it.
class WaitForAnimationStart final : public Wait {
public:
    explicit WaitForAnimationStart(Ref<AnimationPlayer> animation) : _animation(std::move(animation)) {}
    bool KeepWaiting() override;

private:
    Ref<AnimationPlayer> _animation;
};

// Ends once any of the windows is Open on the current screen, or after the time-out in real seconds; 0 or less waits
// without limit. The caller is not told which.
class WaitForAnyWindow final : public Wait {
public:
    WaitForAnyWindow(std::vector<PrefabId> prefabs, float timeout);
    WaitForAnyWindow(const std::vector<SceneObjectLinkSafe>& prefabs, float timeout);
    bool KeepWaiting() override;

private:
    bool AnyOpen() const;

    std::vector<PrefabId> _prefabs;
    float _timeout;
    DateTime _startTime;
};

} // namespace corvane
