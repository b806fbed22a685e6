#pragma once

#include "engine/scene/system.h"
#include "engine/tweens/tween.h"

namespace corvane {

// Owns the tweens that are not inside a sequence, and advances them in the order they were made.
class TweenSystem : public System {
public:
    static constexpr Phase RunsIn = Phase::Tweens;

    void Add(Ptr<Tween> tween) { _tweens.push_back(std::move(tween)); }

    // Those that are alive now. `visit` may make and kill tweens.
    template <class Visit>
    void ForEach(Visit visit) {
        for (size_t i = 0, count = _tweens.size(); i < count; ++i) {
            const Ptr<Tween> tween = _tweens[i];
            if (tween->IsAlive() && !tween->_nested)
                visit(*tween);
        }
    }

    void Run() override;

private:
    std::vector<Ptr<Tween>> _tweens;
};

} // namespace corvane
