// The shaders of the battle's backgrounds.

#include "engine/graphics/shader.h"

namespace corvane {

namespace {

// The flat sky behind a stage: a gradient that stays with the screen, and the stars of the texture, which scroll by
// "_Offset" (in heights of the texture) and repeat. Both sit under everything, so nothing of it is transparent.
const RegisteredShader sky({
    .Name = "Corvane/Background/Sky",
    .Properties = {{"_Offset"},
                   {"_TopColor", PropertyKind::Vector, {0.03f, 0.04f, 0.1f, 1}},
                   {"_BottomColor", PropertyKind::Vector, {0.08f, 0.1f, 0.24f, 1}},
                   {"_Tiling", PropertyKind::Vector, {1, 1, 0, 0}}},
    .Fragment = R"(
        vec4 Shade() {
            vec4 stars = MainTexture(vec2(Uv.x * _Tiling.x, Uv.y * _Tiling.y + _Offset));
            vec3 ground = mix(_BottomColor.rgb, _TopColor.rgb, Uv.y);
            return vec4((ground * (1.0 - stars.a) + stars.rgb) * Tint.rgb, 1.0) * Tint.a;
        })",
});

} // namespace

} // namespace corvane
