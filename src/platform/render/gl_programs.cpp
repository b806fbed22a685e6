/*
 * Assembles GLSL ES programs from text common to all shaders and the pieces a shader brings
 * itself, and keeps each result for reuse. `For` turns a batch's state into a key and calls
 * `Build` only when that key is new. `Build` compiles two stages from the same `Preamble`, links
 * them, and sets once the uniforms that stay the same for the program's life. The GL calls need a
 * current context, in the destructor too.
 */
#include "platform/render/gl_programs.h"

#include "base/log.h"

#include <epoxy/gl.h>

#include <bit>

namespace corvane {

namespace {

// The members must keep the order and padding of `FrameUniforms`, which is copied into this block
// byte for byte. `Time` fills the fourth component after `CameraPosition`, so both travel in one
// four-float vector. `LightDirection` points away from the light, hence its negation in
// `Lighting`.
constexpr std::string_view SharedText = R"(
    precision highp float;
    precision highp int;
    layout(std140) uniform Frame {
        mat4 WorldToClip;
        vec4 DepthPlane;
        vec3 CameraPosition;
        float Time;
        vec3 LightDirection;
        vec3 LightColor;
        vec3 AmbientColor;
        vec2 FogScaleAndOffset;
    };
    vec4 Premultiply(vec4 color) { return vec4(color.rgb * color.a, color.a); }
    float Luminance(vec3 color) { return dot(color, vec3(0.299, 0.587, 0.114)); }
    vec3 Lighting(vec3 normal) { return AmbientColor + LightColor * max(dot(normal, -LightDirection), 0.0); }
)";

// `VertexText` calls `Displace` in every program, so a shader without vertex text needs this one;
// a shader's own text must define the same signature.
constexpr std::string_view NoDisplacement = "vec3 Displace(vec3 position, vec2 uv) { return position; }";

// Style is the four bytes of BatchVertex from Source on.
constexpr std::string_view VertexText = R"(
    layout(location = 0) in vec3 inPosition;
    layout(location = 1) in vec2 inUv;
    layout(location = 2) in vec4 inTint;
    layout(location = 3) in vec4 inFlash;
    layout(location = 4) in vec4 inStyle;
    layout(location = 5) in vec4 inNormal;
    out vec2 Uv;
    out vec4 Tint;
    out vec3 WorldPosition;
    out vec3 Normal;
    flat out vec4 Flash;
    flat out vec4 Style;
    #ifdef FOG
    uniform sampler2D FogColors;
    out vec4 FogColor;
    #endif

    void main() {
        WorldPosition = Displace(inPosition, inUv);
        Uv = inUv;
        Tint = Premultiply(inTint);
        Normal = inNormal.xyz;
        Flash = inFlash;
        Style = vec4(inStyle.x, inStyle.yzw / 255.0);
        gl_Position = WorldToClip * vec4(WorldPosition, 1.0);
    #ifdef FOG
        // Looked up at the corners: across a sprite that faces the eye the depth does not change, and across a surface
        // that does not the fog changes too slowly to tell the difference, at a fraction of the cost of each pixel's
        // own look-up.
        float depth = dot(DepthPlane, vec4(WorldPosition, 1.0));
        FogColor = textureLod(FogColors, vec2(depth * FogScaleAndOffset.x + FogScaleAndOffset.y, 0.5), 0.0);
    #endif
    }
)";

// Samplers can only be indexed by constants, hence the chain of tests.
constexpr std::string_view FragmentHead = R"(
    in vec2 Uv;
    in vec4 Tint;
    in vec3 WorldPosition;
    in vec3 Normal;
    flat in vec4 Flash;
    flat in vec4 Style;
    #ifdef FOG
    in vec4 FogColor;
    #endif
    out vec4 Pixel;
    uniform sampler2D Textures[TEXTURE_COUNT];

    #define TRY_SLOT(n) if (slot == n) return texture(Textures[n], uv);
    vec4 ReadSlot(int slot, vec2 uv) {
    #if TEXTURE_COUNT > 1
        TRY_SLOT(1)
    #endif
    #if TEXTURE_COUNT > 2
        TRY_SLOT(2) TRY_SLOT(3)
    #endif
    #if TEXTURE_COUNT > 4
        TRY_SLOT(4) TRY_SLOT(5) TRY_SLOT(6) TRY_SLOT(7)
    #endif
        return texture(Textures[0], uv);
    }

    vec4 MainTexture(vec2 uv) {
        int source = int(Style.x);
        vec4 texel = ReadSlot(source & 15, uv);
    #ifdef SINGLE_CHANNEL
        int reading = source >> 4;
        float blur = 0.6 * length(vec2(dFdx(texel.r), dFdy(texel.r))) + 0.5 * Style.w + 0.0001;
        float shape = smoothstep(max(Style.z - blur, 0.0), Style.z + blur, texel.r);
        if (reading != 0)
            texel = vec4(reading == 1 ? texel.r : shape);
    #endif
        return texel;
    }

    vec2 MainTexelSize() { return 1.0 / vec2(textureSize(Textures[0], 0)); }
)";

// `Shade` comes from the shader's own fragment text and must return premultiplied colour, which is
// why the flash and fog colours are multiplied by alpha here. Fog comes after the grey conversion
// and keeps its hue. `Style.y` scales the final alpha: at 0 the usual blending adds the colour to
// what is behind it. In a mask, a tint alpha of 0.8 discards pixels below 0.4, and discarded
// pixels leave the stencil unchanged.
constexpr std::string_view FragmentTail = R"(
    void main() {
        vec4 color = Shade();
    #ifdef SHAPES_MASK
        if (color.a < 0.5 * Tint.a || color.a <= 0.0)
            discard;
    #endif
        color.rgb = mix(color.rgb, Flash.rgb * color.a, Flash.a);
    #ifdef _GRAYSCALE_ON
        color.rgb = vec3(Luminance(color.rgb));
    #endif
    #ifdef FOG
        color.rgb = color.rgb * (1.0 - FogColor.a) + FogColor.rgb * color.a * Style.y;
    #endif
        Pixel = vec4(color.rgb, color.a * Style.y);
    }
)";

// `ReadSlot` tests slots up to 7, and `MainTexture` splits the source with `& 15` and `>> 4`: a
// source of 19 means slot 3 with reading 1.
static_assert(Batch::MaxTextures == 8 && BatchVertex::ReadingShift == 4, "FragmentHead has these numbers too");

// These types must agree with the `glUniform` calls that `GlRenderer::DrawBatch` chooses by the
// same kind.
std::string_view TypeOf(PropertyKind kind) {
    return kind == PropertyKind::Float ? "float" : kind == PropertyKind::Vector ? "vec4" : "sampler2D";
}

// Adds what the compiler has to say to `messages`.
void AttachStage(GLuint program, GLenum stage, std::initializer_list<std::string_view> pieces, std::string& messages) {
    // Joined into one string because a view need not end in a null, which `glShaderSource` relies
    // on when given no lengths. The line break keeps a directive at the end of one piece from
    // running into the next.
    std::string text;
    for (const std::string_view piece : pieces)
        text.append(piece).append("\n");
    const char* source = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    // Starts empty so that appending it is valid even if GL writes nothing; longer logs are cut to
    // fit.
    char log[2048] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    messages += log;
    glAttachShader(program, shader);
    // Only marks the shader for deletion: it lives on while attached and goes with the program.
    glDeleteShader(shader);
}

// A stage that failed to compile makes linking fail as well, so this one status covers both
// stages.
bool Link(GLuint program, std::string& messages) {
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    char log[2048] = "";
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    messages += log;
    return linked;
}

} // namespace

GlPrograms::~GlPrograms() {
    for (const auto& [variant, program] : _programs)
        glDeleteProgram(program.Name);
}

const GlPrograms::Program& GlPrograms::For(const Batch& batch) {
    const DrawState& state = batch.State;
    // The texture count is rounded up to limit the number of variants: 3 shares the program for 4,
    // and 0 becomes 1, so the sampler array is never empty. The shader is compared by address and
    // must outlive its entries here.
    const Variant variant{state.Program,
                          state.Keywords,
                          state.Pass,
                          static_cast<int>(std::bit_ceil(static_cast<unsigned>(batch.TextureCount))),
                          batch.HasSingleChannel,
                          state.Stencil == StencilUse::Raise || state.Stencil == StencilUse::Lower};
    const auto known = _programs.find(variant);
    // A failed build is stored too, so it is logged once and not tried again for each batch. Map
    // entries do not move, so references returned earlier stay valid.
    return known != _programs.end() ? known->second : _programs.emplace(variant, Build(variant)).first->second;
}

std::string GlPrograms::Preamble(const Variant& variant) {
    // GLSL demands `#version` before anything else, so no text may be put ahead of it.
    std::string text =
        Args("#version 300 es\n#define PASS {0}\n#define TEXTURE_COUNT {1}\n", variant.Pass, variant.TextureCount);
    if (variant.HasSingleChannel)
        text += "#define SINGLE_CHANNEL\n";
    if (variant.ShapesMask)
        text += "#define SHAPES_MASK\n";
    for (const std::string_view keyword : variant.Keywords.Names())
        text += Args("#define {0}\n", keyword);
    text += SharedText;
    // Declared in both stages, so displacement text can read the properties as well.
    for (const ShaderProperty& property : variant.Source->Properties)
        text += Args("uniform {0} {1};\n", TypeOf(property.Kind), property.Id.Name());
    return text;
}

GlPrograms::Program GlPrograms::Build(const Variant& variant) {
    const Shader& shader = *variant.Source;
    const std::string preamble = Preamble(variant);
    const std::string_view displacement = shader.Vertex.empty() ? NoDisplacement : shader.Vertex;
    Program program{glCreateProgram()};
    std::string messages;
    AttachStage(program.Name, GL_VERTEX_SHADER, {preamble, displacement, VertexText}, messages);
    AttachStage(program.Name, GL_FRAGMENT_SHADER, {preamble, FragmentHead, shader.Fragment, FragmentTail}, messages);
    if (!Link(program.Name, messages)) {
        Log::Error("The shader {0} does not compile: {1}", shader.Name, messages);
        glDeleteProgram(program.Name);
        return {};
    }

    constexpr GLint units[Batch::MaxTextures] = {0, 1, 2, 3, 4, 5, 6, 7};
    // `glUniform` calls act on the program in use. The values stay with the program, so later
    // draws need not repeat them.
    glUseProgram(program.Name);
    glUniformBlockBinding(program.Name, glGetUniformBlockIndex(program.Name, "Frame"), 0);
    glUniform1iv(glGetUniformLocation(program.Name, "Textures"), variant.TextureCount, units);
    // Without `FOG` the location is -1, which GL ignores.
    glUniform1i(glGetUniformLocation(program.Name, "FogColors"), FogUnit);
    for (const ShaderProperty& property : shader.Properties) {
        const std::string name(property.Id.Name());
        // A property the compiler dropped still gets its entry, -1, so that indices here match
        // those of `Properties`.
        program.PropertyLocations.push_back(glGetUniformLocation(program.Name, name.c_str()));
    }
    return program;
}

} // namespace corvane
