/*
 * Hands lights to Graphics while they are enabled, and writes a scene's ambient colour and fog
 * into the state that Graphics shares. The fog's owner is static, one for all atmospheres. It lets
 * OnDisable tell whether a later one has set the fog since.
 */
#include "engine/graphics/light.h"

#include "base/fields/fields.h"
#include "engine/graphics/graphics.h"

namespace corvane {

namespace {

const Registered<Light, Atmosphere> registered;

} // namespace

void Light::Describe(Fields<Light>& f) {
    f("Color", &Light::Color);
    f("Intensity", &Light::Intensity);
}

void Light::OnEnable() {
    Graphics::Get().Add(*this);
}

void Light::OnDisable() {
    Graphics::Get().Remove(*this);
}

void Atmosphere::Describe(Fields<Atmosphere>& f) {
    f("Ambient", &Atmosphere::Ambient);
    f("Fog", &Atmosphere::Fog);
    f("FogStart", &Atmosphere::FogStart);
    f("FogEnd", &Atmosphere::FogEnd);
}

void Atmosphere::OnEnable() {
    Graphics::Get().AmbientColor = Ambient;
    // Fog with an alpha of 0 is not set, and does not take ownership either.
    if (Fog.a > 0) {
        Graphics::Get().SetFog(Fog, FogStart, FogEnd);
        _fogOwner = this;
    }
}

void Atmosphere::OnDisable() {
    // The next scene's may have been enabled already.
    if (_fogOwner == this)
        Graphics::Get().ClearFog();
}

} // namespace corvane
