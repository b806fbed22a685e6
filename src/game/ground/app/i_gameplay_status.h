#pragma once

#include "base/math/color.h"
#include "base/object.h"
#include "base/signal.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace corvane {

// What the client's own machinery asks of the battle, which lives above it: where one is being fought, when its
// mission starts, the colours of the camera's border bars, and a stop at a restart. The battle's manager implements
// it and plugs in the way to find it.
class IGameplayStatus {
public:
    // Where the battle is being fought. All 0 outside one.
    struct Situation {
        uint32_t Mode = 0;
        int Point = 0;
        int Complexity = 0;
        float Progress = 0; // The position in the stage.
    };

    virtual ~IGameplayStatus() = default;

    // The battle became Started.
    Signal<> MissionStartEvent;

    virtual Situation CurrentSituation() const = 0;
    // The back and front colours that the running battle's stage background gives for its complexity; none outside a
    // battle or without a background.
    virtual std::optional<std::pair<Color, Color>> BorderColors() const = 0;
    virtual void AbortGame() = 0;

    // Null while there is no battle manager.
    static Ref<IGameplayStatus> Current() { return Find ? Find() : nullptr; }

    // Set by the battle's own code.
    static inline Ref<IGameplayStatus> (*Find)() = nullptr;
};

} // namespace corvane
