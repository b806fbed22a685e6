/*
 * Measures how much longer the engine takes over a frame than a minimal OpenGL loop with the same
 * triangles. BareLoop first poses as the graphics device for one run: Draw gathers the geometry
 * and EndFrame builds the GL objects. The display's own device is then put back, and the engine's
 * frame is timed against BareLoop::Run, which replays what was gathered. Run therefore needs a
 * completed EndFrame and the same GL context.
 */
#include "bare_gl.h"

#include "engine/graphics/graphics.h"
#include "engine/graphics/screen.h"
#include "figure.h"
#include "platform/window/displays.h"

#include <epoxy/gl.h>

namespace corvane {

namespace {

// Positions arrive already in clip space, so no matrix is needed. The text starts right after the
// bracket because the version directive must come first in GLSL ES 3.00.
constexpr const char* VertexText = R"(#version 300 es
    layout(location = 0) in vec4 position;
    layout(location = 1) in vec2 inUv;
    layout(location = 2) in vec4 inTint;
    out vec2 uv;
    out vec4 tint;
    void main() { gl_Position = position; uv = inUv; tint = inTint; })";

// Fragment shaders in GLSL ES have no default precision for floats, so it is declared. The sampler
// is left at its initial unit 0, the one that Run makes active.
constexpr const char* FragmentText = R"(#version 300 es
    precision highp float;
    uniform sampler2D picture;
    in vec2 uv;
    in vec4 tint;
    out vec4 pixel;
    void main() { pixel = texture(picture, uv) * tint; })";

// Records a frame's triangles by texture, and then draws them again and again. Its GL objects go with the context.
class BareLoop final : public IRenderDevice {
public:
    void Draw(const RenderPass&, const DrawList& list) override {
        const Matrix4 toClip = list.GetView().Projection * list.GetView().WorldToView;
        // A list's indices count from its own first vertex, while all lists share one array: with
        // 100 corners already gathered, index 5 becomes 105.
        const auto first = static_cast<uint32_t>(_corners.size());
        for (const BatchVertex& vertex : list.Vertices())
            _corners.push_back({toClip * Vector4(vertex.Position, 1), vertex.Uv, vertex.Tint});
        for (const Batch& batch : list.Batches()) {
            for (const uint32_t index : list.Indices().subspan(batch.FirstIndex, batch.IndexCount)) {
                // The low bits of Source hold the texture slot, and the remainder drops the bits
                // above them.
                const int slot = list.Vertices()[index].Source % (1 << BatchVertex::ReadingShift);
                // Grouping by texture gives up the order of drawing, so overlapping triangles may
                // blend differently; the amount of work is what is kept.
                _runs[batch.Textures[slot]].Indices.push_back(first + index);
            }
        }
    }

    void EndFrame(const RenderTexture& screen) override {
        _target = Make<RenderTexture>(screen.Width(), screen.Height(), false);
        _framebuffer = _textures.FramebufferToDraw(*_target);
        // Textures are prepared and their GL names looked up here, outside the timed replay.
        for (auto& [texture, run] : _runs) {
            _textures.Prepare(*texture);
            run.Picture = _textures.NameOf(*texture);
        }
        BuildProgram();
        BuildBuffers();
    }

    void Run() const {
        // All state is set anew on each run, since the engine's frames are drawn between the
        // replays.
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glViewport(0, 0, _target->Width(), _target->Height());
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(_program);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        // The vertex array remembers the index buffer bound in BuildBuffers, so the index uploads
        // below need no bind. The GL_ARRAY_BUFFER binding is not part of it and is made again.
        glBindVertexArray(_vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, std::span(_corners).size_bytes(), _corners.data(), GL_STREAM_DRAW);
        for (const auto& [texture, run] : _runs) {
            glBindTexture(GL_TEXTURE_2D, run.Picture);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(run.Indices).size_bytes(), run.Indices.data(),
                         GL_STREAM_DRAW);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.Indices.size()), GL_UNSIGNED_INT, nullptr);
        }
        glDisable(GL_BLEND);
        // Waits for the drawing to end; without it the time would cover little more than queuing
        // the commands.
        glFinish();
    }

private:
    // BuildBuffers describes this layout to GL by type, size and offset, so a change of a field
    // must be made there too.
    struct Corner {
        Vector4 Position;
        Vector2 Uv;
        Color32 Tint;
    };

    struct TextureRun {
        GLuint Picture = 0;
        std::vector<uint32_t> Indices;
    };

    void BuildProgram() {
        _program = glCreateProgram();
        for (const auto& [stage, text] :
             {std::pair(GL_VERTEX_SHADER, VertexText), {GL_FRAGMENT_SHADER, FragmentText}}) {
            const GLuint shader = glCreateShader(stage);
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            glAttachShader(_program, shader);
        }
        glLinkProgram(_program);
    }

    void BuildBuffers() {
        glGenVertexArrays(1, &_vertexArray);
        glBindVertexArray(_vertexArray);
        glGenBuffers(2, _buffers);
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        const auto describe = [](GLuint location, GLint size, GLenum type, size_t offset) {
            glEnableVertexAttribArray(location);
            // Integer types are normalized, so a tint byte of 255 reaches the shader as 1.0;
            // floats pass unchanged.
            glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(Corner),
                                  reinterpret_cast<void*>(offset));
        };
        // The numbers 0, 1 and 2 are the locations written in VertexText.
        describe(0, 4, GL_FLOAT, offsetof(Corner, Position));
        describe(1, 2, GL_FLOAT, offsetof(Corner, Uv));
        describe(2, 4, GL_UNSIGNED_BYTE, offsetof(Corner, Tint));
    }

    // Neither this nor the runs are emptied, so one object serves one recorded frame.
    std::vector<Corner> _corners;
    std::map<const Texture*, TextureRun> _runs;
    GlTextures _textures{GlRenderer::NoSmoothing};
    Ptr<RenderTexture> _target;
    GLuint _framebuffer = 0;
    GLuint _program = 0;
    GLuint _vertexArray = 0;
    GLuint _buffers[2] = {};
};

} // namespace

double FrameOverBareGl(OffscreenDisplay& display) {
    constexpr int rounds = 101;
    Graphics& graphics = Graphics::Get();
    BareLoop bare;
    // Records the current world once. The display's device must be back before the timing, and
    // before the local recorder is destroyed.
    graphics.SetDevice(&bare);
    graphics.Run();
    graphics.SetDevice(&display.Device());

    const auto ours = [&] {
        graphics.Run();
        // The engine's side also waits for its last pixel, as the replay does, so that both times
        // cover the same span.
        glFinish();
    };
    // Both sides move together with the pace of the machine over minutes, which the ratio leaves out and their own
    // times do not: read twice at once.
    const double ratio = TimeRatioTwiceAtOnce(ours, [&] { bare.Run(); }, rounds);
    if (const GLenum error = glGetError())
        throw Error(Args("Drawing failed with the GL error {0}", error));
    return ratio;
}

} // namespace corvane
