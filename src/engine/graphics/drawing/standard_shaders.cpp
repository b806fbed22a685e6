#include "engine/graphics/shader.h"

namespace corvane {

namespace {

const RegisteredShader sprite({
    .Name = std::string(Shader::SpriteName),
    .Fragment = "vec4 Shade() { return MainTexture(Uv) * Tint; }",
});

// The side away from the light takes ShadowColor, and edges seen at a grazing angle take GlobalRimColor, each as far as
// its alpha says.
const RegisteredShader lit({
    .Name = std::string(Shader::LitName),
    .Properties = {{"_Gloss"},
                   {"_Emission", PropertyKind::Vector},
                   {"ShadowColor", PropertyKind::Vector},
                   {"GlobalRimColor", PropertyKind::Vector}},
    .Fragment = R"(
        vec4 Shade() {
            vec4 surface = MainTexture(Uv) * Tint;
            vec3 normal = normalize(Normal);
            vec3 toEye = normalize(CameraPosition - WorldPosition);
            float facing = max(dot(normal, -LightDirection), 0.0);
            float highlight = pow(max(dot(normal, normalize(toEye - LightDirection)), 0.0), 32.0);
            float rim = pow(1.0 - min(abs(dot(normal, toEye)), 1.0), 3.0);

            vec3 diffuse = Lighting(normal) * mix(vec3(1.0), ShadowColor.rgb, ShadowColor.a * (1.0 - facing));
            vec3 glow = LightColor * highlight * _Gloss + Premultiply(GlobalRimColor).rgb * rim + _Emission.rgb;
            return vec4(surface.rgb * diffuse + glow * surface.a, surface.a);
        })",
});

} // namespace

} // namespace corvane
