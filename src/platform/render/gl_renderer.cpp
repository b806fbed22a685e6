/*
 * Draws the engine's render passes with OpenGL and copies the finished picture to the window. For
 * each pass `Draw` prepares textures, binds and clears the target, uploads the data shared by all
 * batches, then sets state and draws batch by batch in list order. Clears depend on write masks
 * being open and the scissor being off, so `Draw` and `Present` both finish with `RestoreState`.
 * `EndFrame` notes which texture `Present` is to show.
 */
#include "platform/render/gl_renderer.h"

#include "engine/graphics/graphics.h"
#include "engine/graphics/screen.h"
#include "engine/scene/world.h"

#include <epoxy/gl.h>

namespace corvane {

namespace {

struct PixelBox {
    int Left, Bottom, Width, Height;

    // A part of this box, in which (0, 0, 1, 1) is all of it.
    PixelBox Part(Rect part) const {
        // Both edges are rounded, not the size, so that adjoining parts meet without gap or
        // overlap. Of a width of 101, the part up to 0.25 ends at 25 and the part from 0.25 to 1
        // starts at 25 and is 76 wide.
        const auto at = [](float share, int length) { return Saturate<int>(Round(share * length)); };
        const int left = at(part.XMin(), Width);
        const int bottom = at(part.YMin(), Height);
        // GL rejects negative sizes, so a reversed part becomes empty.
        return {Left + left, Bottom + bottom, std::max(at(part.XMax(), Width) - left, 0),
                std::max(at(part.YMax(), Height) - bottom, 0)};
    }
};

// With a buffer bound, GL takes its pointer arguments as byte offsets into that buffer.
const void* AsOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void DescribeVertices() {
    struct Attribute {
        GLint Size;
        GLenum Type;
        bool Normalized;
        size_t Offset;
    };
    // The position in this list is the attribute location in the vertex shader, so the two must
    // change together. The bytes from `Source` on are not normalized, because the shader needs the
    // first as a whole number and divides the other three by 255 itself.
    constexpr Attribute attributes[] = {
        {3, GL_FLOAT, false, offsetof(BatchVertex, Position)},
        {2, GL_FLOAT, false, offsetof(BatchVertex, Uv)},
        {4, GL_UNSIGNED_BYTE, true, offsetof(BatchVertex, Tint)},
        {4, GL_UNSIGNED_BYTE, true, offsetof(BatchVertex, Flash)},
        {4, GL_UNSIGNED_BYTE, false, offsetof(BatchVertex, Source)},
        {4, GL_BYTE, true, offsetof(BatchVertex, Normal)},
    };
    GLuint location = 0;
    for (const auto& [size, type, normalized, offset] : attributes) {
        glEnableVertexAttribArray(location);
        // Records the buffer bound to `GL_ARRAY_BUFFER` at this moment, so the vertex buffer has
        // to be bound first.
        glVertexAttribPointer(location++, size, type, normalized, sizeof(BatchVertex), AsOffset(offset));
    }
}

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

void Clip(PixelBox box) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.Left, box.Bottom, box.Width, box.Height);
}

void Clear(const RenderPass& pass, PixelBox viewport) {
    // `glClear` ignores the viewport but obeys the scissor, so a pass that covers part of its
    // target needs one to spare the rest.
    if (pass.Viewport != Rect(0, 0, 1, 1))
        Clip(viewport);
    // Premultiplied, like the colours that the shaders write.
    if (const std::optional<Color> color = pass.ClearColor)
        glClearColor(color->r * color->a, color->g * color->a, color->b * color->a, color->a);
    glClear((pass.ClearColor ? GL_COLOR_BUFFER_BIT : 0) |
            (pass.ClearDepth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
}

// `hasDepth` is false while nothing has been written to a cleared depth buffer, when testing against it is wasted.
void ApplyState(const DrawState& state, PixelBox viewport, bool hasDepth) {
    // Batches that raise or lower the stencil only shape the mask: they write neither colour nor
    // depth.
    const bool shows = state.Stencil != StencilUse::Raise && state.Stencil != StencilUse::Lower;
    glColorMask(shows, shows, shows, shows);
    Switch(GL_BLEND, state.Blend != BlendMode::Opaque);
    // Gives source times destination plus destination times (1 - source alpha), so transparent
    // parts leave the target as it was. The target's alpha is kept.
    if (state.Blend == BlendMode::Multiply)
        glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    else
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    Switch(GL_CULL_FACE, state.Cull != CullMode::None);
    glCullFace(state.Cull == CullMode::Front ? GL_FRONT : GL_BACK);

    // GL writes no depth while the test is disabled, so a batch that writes without testing needs
    // it enabled with `GL_ALWAYS`.
    Switch(GL_DEPTH_TEST, shows && hasDepth && (state.DepthTest || state.DepthWrite));
    glDepthFunc(state.DepthTest ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(state.DepthWrite);

    Switch(GL_STENCIL_TEST, state.Stencil != StencilUse::Ignore);
    // Only pixels at exactly `StencilLevel` pass. Raising at level 1 turns 1 into 2 where the
    // shape covers, batches at level 2 then show only there, and lowering at level 2 brings it
    // back to 1.
    glStencilFunc(GL_EQUAL, state.StencilLevel, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, shows ? GL_KEEP : state.Stencil == StencilUse::Raise ? GL_INCR : GL_DECR);

    // The clip is a share of the viewport, not of the target. The other branch also ends the
    // scissor that `Clear` may have left on.
    if (state.Clip)
        Clip(viewport.Part(*state.Clip));
    else
        glDisable(GL_SCISSOR_TEST);
}

void RestoreState() {
    glColorMask(true, true, true, true);
    glDepthMask(true);
    for (const GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST})
        glDisable(capability);
}

} // namespace

GlRenderer::GlRenderer(int samples, bool onlyDisplay) : _textures(samples, onlyDisplay) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glGenBuffers(1, &_frameBlock);
    // The vertex array remembers the index buffer and the attributes but not the `GL_ARRAY_BUFFER`
    // binding, which is why `UploadFrame` binds the vertex buffer again and the index buffer not.
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    DescribeVertices();
    glFrontFace(GL_CW);
    Graphics::Get().SetDevice(this);
}

GlRenderer::~GlRenderer() {
    // Graphics is asked only while a world exists, and a device that has since replaced this one
    // is left in place.
    if (World::Find() && Graphics::Get().Device() == this)
        Graphics::Get().SetDevice(nullptr);
    glDeleteVertexArrays(1, &_vertexArray);
    for (const GLuint buffer : {_vertexBuffer, _indexBuffer, _frameBlock})
        glDeleteBuffers(1, &buffer);
}

int GlRenderer::AffordableSamples() {
    // Needs a current context; a null name counts as hardware.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view renderer = name ? name : "";
    const bool isSoftware = renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");
    return isSoftware ? NoSmoothing : Smoothing;
}

void GlRenderer::Draw(const RenderPass& pass, const DrawList& list) {
    // Comes before the target is bound, and gives `BindTexture` prepared textures to look up while
    // drawing.
    PrepareTextures(pass, list);
    const PixelBox viewport = PixelBox{0, 0, pass.Target->Width(), pass.Target->Height()}.Part(pass.Viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, _textures.FramebufferToDraw(*pass.Target));
    glViewport(viewport.Left, viewport.Bottom, viewport.Width, viewport.Height);
    Clear(pass, viewport);
    if (!list.Batches().empty())
        UploadFrame(pass, list);

    bool hasDepth = !pass.ClearDepth;
    for (const Batch& batch : list.Batches()) {
        // Updated before the state is applied, so that the first batch to write depth already has
        // the test enabled, without which its depth would be lost.
        hasDepth |= batch.State.DepthWrite;
        ApplyState(batch.State, viewport, hasDepth);
        DrawBatch(batch, list.UniformsOf(batch));
    }
    RestoreState();
}

void GlRenderer::PrepareTextures(const RenderPass& pass, const DrawList& list) {
    const auto prepare = [&](const Texture* texture) {
        if (texture)
            _textures.Prepare(*texture);
    };
    // `BindTexture` puts black in place of a null texture, so it must be ready even if no batch
    // names it.
    prepare(Texture::Black().Get());
    prepare(pass.Surroundings.FogColors);
    for (const Batch& batch : list.Batches()) {
        std::ranges::for_each(batch.Textures, prepare);
        std::ranges::for_each(list.UniformsOf(batch), prepare, &UniformValue::Picture);
    }
}

void GlRenderer::UploadFrame(const RenderPass& pass, const DrawList& list) {
    const View& view = list.GetView();
    const Environment& around = pass.Surroundings;
    // The zeros pad three-component values to the 16 bytes they take in the block. The third row
    // of `WorldToView` lets the shader get a vertex's view depth from one dot product.
    const FrameUniforms frame{view.Projection * view.WorldToView,
                              view.WorldToView.Row(2),
                              {view.Position, around.Time},
                              {around.LightDirection, 0},
                              around.LightColor,
                              around.AmbientColor,
                              {Vector3(around.FogScaleAndOffset), 0}};
    // Binding point 0 is the one `GlPrograms::Build` assigns to the block.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, _frameBlock);
    glBufferData(GL_UNIFORM_BUFFER, sizeof frame, &frame, GL_STREAM_DRAW);
    BindTexture(GlPrograms::FogUnit, around.FogColors);

    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, list.Vertices().size_bytes(), list.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.Indices().size_bytes(), list.Indices().data(), GL_STREAM_DRAW);
}

void GlRenderer::DrawBatch(const Batch& batch, std::span<const UniformValue> uniforms) {
    const GlPrograms::Program& program = _programs.For(batch);
    // The shader did not compile, so the batch is left out and the rest of the pass goes on.
    if (!program.Name)
        return;
    glUseProgram(program.Name);
    // The spare units too, since one might still hold the very texture that is being drawn into.
    for (int unit = 0; unit < Batch::MaxTextures; ++unit)
        BindTexture(unit, batch.Textures[unit]);

    // With eight batch textures, fog is on unit 8 and the texture properties count up from 9.
    int unit = GlPrograms::FirstPropertyUnit;
    for (size_t i = 0; i < uniforms.size(); ++i) {
        // Values, locations and properties share one index, so `uniforms` must follow the order of
        // the shader's `Properties`.
        const GLint location = program.PropertyLocations[i];
        const Vector4& numbers = uniforms[i].Numbers;
        switch (batch.State.Program->Properties[i].Kind) {
        case PropertyKind::Float: glUniform1f(location, numbers.x); break;
        case PropertyKind::Vector: glUniform4f(location, numbers.x, numbers.y, numbers.z, numbers.w); break;
        case PropertyKind::Texture:
            BindTexture(unit, uniforms[i].Picture);
            glUniform1i(location, unit++);
            break;
        }
    }
    // GL wants bytes where the batch counts indices: a first index of 6 is offset 24.
    glDrawElements(GL_TRIANGLES, batch.IndexCount, GL_UNSIGNED_INT, AsOffset(batch.FirstIndex * sizeof(uint32_t)));
}

void GlRenderer::BindTexture(int unit, const Texture* texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _textures.NameOf(texture ? *texture : *Texture::Black()));
}

void GlRenderer::EndFrame(const RenderTexture& screen) {
    // Only the address is kept, so the texture must still exist when `Present` runs.
    _screen = &screen;
    _textures.DropDead();
}

void GlRenderer::Present(Vector2Int windowSize, const RenderTexture* standIn) {
    // Fetched before the output is bound, so that nothing done to obtain it can disturb that
    // binding.
    const GLuint source = _screen ? _textures.FramebufferToRead(*_screen) : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, standIn ? _textures.FramebufferToDraw(*standIn) : 0);
    const Color side = SideColor.ToColor();
    glClearColor(side.r, side.g, side.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!_screen)
        return;

    const Rect place = Screen::PlaceIn(windowSize);
    // The bind above set both reading and drawing; this moves only reading to the picture.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    // Fills the window's full height; columns outside `place` keep the side colour.
    glBlitFramebuffer(0, 0, _screen->Width(), _screen->Height(), static_cast<int>(place.XMin()), 0,
                      static_cast<int>(place.XMax()), windowSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // What a camera left transparent must not let the desktop through.
    glColorMask(false, false, false, true);
    // The clear colour set above still has alpha 1, and the mask lets nothing but alpha through.
    glClear(GL_COLOR_BUFFER_BIT);
    RestoreState();
}

Ptr<Texture> GlRenderer::ReadBack(const RenderTexture& texture) {
    // Widened before multiplying, so that a large texture does not overflow `int`. Rows of
    // four-byte pixels also fit GL's default row alignment without padding.
    Bytes pixels(static_cast<size_t>(texture.Width()) * texture.Height() * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _textures.FramebufferToRead(texture));
    // Waits until the drawing is finished, and delivers the bottom row first.
    glReadPixels(0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return Make<Texture>(texture.Width(), texture.Height(), TextureFormat::Rgba, std::move(pixels));
}

} // namespace corvane
