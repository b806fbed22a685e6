#pragma once

#include "base/math/color.h"
#include "engine/scene/component.h"

namespace corvane {

// A far light that shines along its object's +z on all lit materials. The one enabled last is the one that counts.
class Light : public Component {
public:
    corvane::Color Color = corvane::Color::White;
    float Intensity = 1;

    static void Describe(Fields<Light>& f);

    void OnEnable() override;
    void OnDisable() override;
};

// Gives a scene its ambient light and its fog, when it is enabled.
class Atmosphere : public Component {
public:
    Color Ambient = Color::Gray;
    Color Fog; // Its alpha is the density at FogEnd and beyond.
    float FogStart = 0;
    float FogEnd = 100;

    static void Describe(Fields<Atmosphere>& f);

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline Ref<Atmosphere> _fogOwner;
};

} // namespace corvane
