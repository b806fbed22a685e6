#pragma once

#include <cstdint>

namespace corvane {

// Grows with every component attached to any object, so that what was learnt of an object's components can tell that
// it may be out of date. Main thread only, as the scene is.
class ComponentCount {
public:
    static uint64_t Attached() { return _attached; }

private:
    friend class SceneObject;

    static inline uint64_t _attached = 0;
};

} // namespace corvane
