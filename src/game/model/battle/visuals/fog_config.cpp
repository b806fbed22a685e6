/*
 * Bakes the fog colours into a one-row lookup texture and publishes it with its range as shader
 * globals. The texture is shared by all configs: Apply creates it when absent and refills it on
 * each call, and Clear drops it and puts black in its place.
 */
#include "game/model/battle/visuals/fog_config.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/graphics/graphics.h"

namespace corvane {
namespace {

constexpr std::string_view FogLut = "_FogLUT";
constexpr std::string_view FogLutParams = "_FogLUTParams";

const Registered<FogConfig> registered;

} // namespace

Ptr<Texture> FogConfig::_global;

void FogConfig::Describe(Fields<FogConfig>& f) {
    f.With(ConfigTypeId{306});
    f("Start", &FogConfig::Start);
    f("End", &FogConfig::End);
    f("Fog", &FogConfig::Fog);
}

void FogConfig::Apply() const {
    // An empty range would divide by zero below; returning here leaves the earlier globals in
    // force.
    if (Math::Approximately(End, Start))
        return;
    if (!_global) {
        _global = Make<Texture>(LookupSize, 1);
        _global->Filter = FilterMode::Bilinear;
        _global->Wrap = WrapMode::Clamp;
    }
    for (int i = 0; i < LookupSize; ++i)
        _global->SetPixel(i, 0, Color32(Fog.Evaluate(static_cast<float>(i) / LookupSize)));
    Graphics& graphics = Graphics::Get();
    graphics.Globals.SetTexture(FogLut, _global);
    // Scale and offset map Start to 0 and End to 1: for 10 and 30 they are 0.05 and -0.5, so 20
    // gives 0.5.
    graphics.Globals.SetVector(FogLutParams, {1 / (End - Start), -Start / (End - Start), 0, 0});
}

void FogConfig::Clear() {
    _global = nullptr;
    Graphics::Get().Globals.SetTexture(FogLut, Texture::Black());
}

} // namespace corvane
