#pragma once

namespace corvane {

// A component that runs the particles and animations of its object itself, so that a pool adds no controllers for
// them, as an effect does.
class ISelfControlledEffect {
public:
    virtual ~ISelfControlledEffect() = default;
};

} // namespace corvane
