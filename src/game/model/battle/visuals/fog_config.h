#pragma once

#include "base/math/curve.h"
#include "engine/graphics/texture.h"
#include "game/ground/content/configs/config_base.h"

namespace corvane {

// Distance fog for every shader: a colour over the range from Start to End, its alpha the fog's strength.
class FogConfig final : public ConfigBase {
public:
    static constexpr int LookupSize = 1024;

    float Start = 0;
    float End = 0;
    Gradient Fog;

    static void Describe(Fields<FogConfig>& f);

    // Makes this fog the current one, until another is applied or Clear. Nothing when the range is empty.
    void Apply() const;
    static void Clear();
    // The lookup texture that every fog shares; null before the first Apply and after Clear.
    static const Ptr<Texture>& Lookup() { return _global; }

private:
    static Ptr<Texture> _global;
};

} // namespace corvane
