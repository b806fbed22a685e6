/*
 * Asks the current GL context for its names and limits and joins them with fixed ratings into one
 * description.
 */
#include "platform/render/graphics_info.h"

#include <epoxy/gl.h>

namespace corvane {
namespace {

// How the configs rate OpenGL ES 3.
constexpr int ShaderLevel = 35;
constexpr int Tier = 1;

// glGetString returns null on an error, and a std::string must not be built from null, so that
// becomes an empty text.
std::string TextOf(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

} // namespace

DeviceInfo::GraphicsInfo DescribeGraphics() {
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    return {.Name = TextOf(GL_RENDERER),
            .Type = "OpenGLES3",
            .Vendor = TextOf(GL_VENDOR),
            .Version = TextOf(GL_VERSION),
            .ShaderLevel = ShaderLevel,
            .Tier = Tier,
            .MaxTextureSize = maxTextureSize,
            .TextureFormats = {"Alpha8", "RGBA32", "ETC2_RGBA8"}};
}

} // namespace corvane
