#pragma once

#include "engine/scene/component.h"

namespace corvane {

// Something that must leave the battle once it has left the screen.
class IVisibilityCheckerItem {
public:
    virtual ~IVisibilityCheckerItem() = default;
    virtual void OffScreen() = 0;
};

// The item for any object with renderers: off screen, it goes back to its pool.
class DefaultVisibilityChecker final : public Component, public IVisibilityCheckerItem {
public:
    void OffScreen() override;

private:
    void OnEnable() override;
};

} // namespace corvane
