// The shaders of full-screen passes.

#include "engine/graphics/shader.h"

namespace corvane {

namespace {

// Amplitudes are in hundredths of the picture, and distortions in radians of a wave across it. The sway dies out
// toward the edges, where it would push ships out of sight on one side and smear the last pixels on the other.
const RegisteredShader wiggle({
    .Name = "Corvane/PostProcess/Wiggle",
    .Properties = {{"timer"}, {"speed"}, {"amplitudeX"}, {"amplitudeY"}, {"distortionX"}, {"distortionY"}},
    .Fragment = R"(
        vec4 Shade() {
            vec2 phase = timer * speed + Uv.yx * vec2(distortionX, distortionY);
            vec2 sway = vec2(sin(phase.x) * amplitudeX, cos(phase.y) * amplitudeY) * 0.01;
            return MainTexture(Uv + sway * 4.0 * Uv * (1.0 - Uv));
        })",
});

const RegisteredShader grayscale({
    .Name = "Corvane/PostProcess/Grayscale",
    .Properties = {{"_RampOffset"}},
    .Fragment = R"(
        vec4 Shade() {
            vec4 color = MainTexture(Uv);
            return vec4(vec3(Luminance(color.rgb) + _RampOffset * color.a), color.a);
        })",
});

constexpr const char* BlurText = R"(
    vec3 Blur(sampler2D source, float texels) {
        vec4 d = vec4(-texels, -texels, texels, texels) / vec2(textureSize(source, 0)).xyxy;
        return (texture(source, Uv + d.xy) + texture(source, Uv + d.zy) + texture(source, Uv + d.xw) +
                texture(source, Uv + d.zw)).rgb * 0.25;
    })";

// The passes keep the bright parts, halve, join the two smallest levels, and join each larger one.
const RegisteredShader bloom({
    .Name = "Corvane/PostProcess/Bloom",
    .Properties =
        {{"_BloomTex", PropertyKind::Texture}, {"_SampleScale"}, {"_Bloom_Intensity"}, {"_Bloom_IntensityLow"}},
    .Fragment = std::string(BlurText) + R"(
        vec4 Shade() {
        #if PASS == 0
            vec3 color = Blur(Textures[0], 1.0);
            color *= smoothstep(0.5, 1.0, max(color.r, max(color.g, color.b)));
        #elif PASS == 1
            vec3 color = Blur(Textures[0], 1.0);
        #else
            vec3 color = Blur(Textures[0], _SampleScale * 0.5) * (PASS == 2 ? _Bloom_IntensityLow : 1.0) +
                         texture(_BloomTex, Uv).rgb * _Bloom_Intensity;
        #endif
            return vec4(color, 1.0);
        })",
    .PassCount = 4,
});

const RegisteredShader uber({
    .Name = "Corvane/PostProcess/Uber",
    .Properties = {{"_BloomTex", PropertyKind::Texture}, {"_SampleScale"}, {"_Bloom_Intensity"}},
    .Fragment = std::string(BlurText) + R"(
        vec4 Shade() {
            vec4 color = MainTexture(Uv);
        #ifdef BLOOM
            color.rgb += Blur(_BloomTex, _SampleScale * 0.5) * _Bloom_Intensity;
        #endif
            return color;
        })",
});

} // namespace

} // namespace corvane
