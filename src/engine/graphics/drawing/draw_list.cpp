/*
 * Collects the geometry of one view into shared vertex and index arrays, cut into batches of one
 * draw call each. Begin empties the list, SetPaint turns a material and its properties into the
 * brush, and the Add functions call Reserve to find a batch before they write indices and
 * vertices. Clips and masks only change the brush's state, which makes the next geometry start a
 * new batch where it differs. Only the last batch is ever continued, so geometry keeps the order
 * in which it was added.
 */
#include "engine/graphics/drawing/draw_list.h"

#include "engine/graphics/mesh.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr Color32 White(255, 255, 255);
constexpr Rect WholeView(0, 0, 1, 1);
// Some drivers, the software ones among them, read all of a batch's textures for every pixel. A texture read across
// even a tenth of the view costs more than a draw call does, so a batch reads several textures only while it covers
// less than that: a background's layers each take a call of their own, while bullets, icons and text share one.
constexpr float LargeCoverage = 0.1f;

// Cheaper than the exact rounding of Color32, which nothing on screen needs.
uint8_t ToByte(float value) {
    // A negative value or NaN fails the comparison and gives 0, anything above 1 gives 255, and
    // 0.5 gives 128.
    return value > 0 ? static_cast<uint8_t>(std::min(value, 1.0f) * 255 + 0.5f) : 0;
}

Color32 ToBytes(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color ToColor(Vector4 value) {
    return {value.x, value.y, value.z, value.w};
}

Color32 Multiply(Color32 a, Color32 b) {
    // Adding 127 rounds to the nearest value, and 255 leaves the other factor as it is: (255 * 200
    // + 127) / 255 is 200.
    const auto channel = [](int x, int y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

std::array<int8_t, 4> PackNormal(Vector3 normal) {
    return {Saturate<int8_t>(normal.x * 127), Saturate<int8_t>(normal.y * 127), Saturate<int8_t>(normal.z * 127), 0};
}

BatchVertex::Reading ReadingOf(const Texture& texture) {
    switch (texture.Format()) {
    case TextureFormat::Alpha: return BatchVertex::Reading::Alpha;
    case TextureFormat::DistanceField: return BatchVertex::Reading::DistanceField;
    default: return BatchVertex::Reading::Rgba;
    }
}

// The batch's TextureCount if it does not have the texture yet.
int SlotOf(const Batch& batch, const Texture* texture) {
    int slot = 0;
    while (slot < batch.TextureCount && batch.Textures[slot] != texture)
        ++slot;
    return slot;
}

// Leaves out the end of a list that is no whole triangle.
std::span<const uint32_t> CheckedTriangles(std::span<const uint32_t> indices, size_t vertexCount) {
    // Callers check before they reserve anything, so a throw leaves the list unchanged. The
    // leftover indices at the end are checked too, although they are not drawn.
    if (std::ranges::any_of(indices, [&](uint32_t index) { return index >= vertexCount; }))
        throw RangeError("A triangle names a vertex that does not exist");
    return indices.first(indices.size() / 3 * 3);
}

} // namespace

View View::OfPixels(Vector2 size) {
    View view;
    view.Projection = Matrix4::Orthographic(0, size.x, 0, size.y, -1, 1);
    // Without a z scale every depth lands on the same plane, so a shape's z cannot push it past
    // the near or far side.
    view.Projection(2, 2) = 0;
    return view;
}

void DrawList::Begin(const View& view, const PropertyBlock& globals) {
    _view = view;
    // The row that yields w, kept for CoverageOf.
    _perspectiveRow = (view.Projection * view.WorldToView).Row(3);
    // Held by pointer and read at each SetPaint, so the block has to live as long as the list is
    // being filled.
    _globals = &globals;
    _brush = {};
    _outerClips.clear();
    _masks.clear();
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _uniforms.clear();
    // Needs the globals set above. It gives the brush a shader and a texture, so geometry may be
    // added before any other paint is set.
    SetPaint({});
}

void DrawList::SetPaint(const Paint& paint) {
    const Material& material = paint.Look ? *paint.Look : Material::Default();
    const bool additive = material.Blend == BlendMode::Additive;
    // Clip and stencil are left alone, so the paint can change freely inside a clip or a mask.
    DrawState& state = _brush.State;
    state.Program = &material.GetShader();
    state.Keywords = material.Keywords();
    state.Pass = paint.Pass;
    // Additive is drawn as Alpha with a Covers of 0 in its vertices, so glowing and ordinary
    // shapes can share a draw call.
    state.Blend = additive ? BlendMode::Alpha : material.Blend;
    state.Cull = material.Cull;
    state.DepthTest = material.DepthTest;
    state.DepthWrite = material.WritesDepth();

    _brush.Picture = paint.Picture;
    _brush.UvTransform = {1, 1, 0, 0};
    _brush.Prototype = {.Covers = static_cast<uint8_t>(additive ? 0 : 255),
                        .Edge = ToByte(0.5f - paint.Dilate),
                        .Softness = ToByte(paint.Softness),
                        .Normal = {0, 0, -127, 0}};
    Color tint = paint.Tint;
    // Spares plain paints the lookups, which could find nothing.
    if (!material.Properties().IsEmpty() || (paint.Overrides && !paint.Overrides->IsEmpty()))
        ApplyStandardProperties(paint, tint);
    _brush.Tint = ToBytes(tint);
    // Comes after the properties, since they may still supply a texture. Reserve reads the
    // picture's format without a check, so it must not stay null.
    if (!_brush.Picture)
        _brush.Picture = Texture::White().Get();
    GatherUniforms(paint);
}

const PropertyBlock::Entry* DrawList::FindProperty(const Paint& paint, PropertyId id) const {
    if (const PropertyBlock::Entry* overridden = paint.Overrides ? paint.Overrides->Find(id) : nullptr)
        return overridden;
    return paint.Look ? paint.Look->Properties().Find(id) : nullptr;
}

// These values end up in the vertices or in the batch's texture slots, so objects that differ in
// them can still share a draw call.
void DrawList::ApplyStandardProperties(const Paint& paint, Color& tint) {
    const StandardProperties& standard = StandardProperties::Get();
    // A picture given by the paint wins over the material's own.
    if (const auto* entry = FindProperty(paint, standard.MainTexture); entry && !paint.Picture)
        _brush.Picture = entry->Picture.Get();
    if (const auto* entry = FindProperty(paint, standard.MainTextureTransform))
        _brush.UvTransform = entry->Numbers;
    if (const auto* entry = FindProperty(paint, standard.Tint))
        tint *= ToColor(entry->Numbers);
    if (const auto* entry = FindProperty(paint, standard.AlphaFactor))
        tint.a *= entry->Numbers.x;
    if (const auto* entry = FindProperty(paint, standard.Flash))
        _brush.Prototype.Flash = ToBytes(ToColor(entry->Numbers));
}

void DrawList::GatherUniforms(const Paint& paint) {
    _brushUniforms.clear();
    // Looks in the overrides, the material, the globals and then the shader's default. Each
    // property gets one value, in the shader's order, and UniformsOf counts on that number.
    for (const ShaderProperty& property : _brush.State.Program->Properties) {
        const PropertyBlock::Entry* entry = FindProperty(paint, property.Id);
        if (!entry)
            entry = _globals->Find(property.Id);
        _brushUniforms.push_back(entry ? UniformValue{entry->Numbers, entry->Picture.Get()}
                                       : UniformValue{property.Default});
    }
}

void DrawList::AddQuad(Rect rect, Rect uv, const Matrix4& toWorld) {
    const Vector3 corner = toWorld.TransformPoint(Vector3(rect.Min()));
    // The first two columns are the transformed x and y axes, so one transformed corner and two
    // edges give all four corners.
    const Vector3 across = toWorld.Column(0).XYZ() * rect.width;
    const Vector3 up = toWorld.Column(1).XYZ() * rect.height;
    // Reserve has to come before the vertices: the index it returns is the present vertex count,
    // and it puts the texture slot into the prototype that AddVertex copies. The corners then
    // follow in the order AddQuadIndices expects: lower left, upper left, upper right, lower
    // right.
    AddQuadIndices(Reserve(6, CoverageOf(corner, across, up)));
    AddVertex(corner, uv.Min(), White);
    AddVertex(corner + up, {uv.XMin(), uv.YMax()}, White);
    AddVertex(corner + up + across, uv.Max(), White);
    AddVertex(corner + across, {uv.XMax(), uv.YMin()}, White);
}

void DrawList::AddQuads(std::span<const Vertex> vertices, const Matrix4& toWorld) {
    // Vertices that do not make up a whole quad are left out: 10 of them give 2 quads.
    const size_t quadCount = vertices.size() / 4;
    if (quadCount == 0)
        return;
    const uint32_t first = Reserve(quadCount * 6);
    for (uint32_t quad = 0; quad < quadCount; ++quad)
        AddQuadIndices(first + quad * 4);
    for (const Vertex& vertex : vertices.first(quadCount * 4))
        AddVertex(toWorld.TransformPoint(vertex.Position), vertex.Uv, vertex.Tint);
}

void DrawList::AddTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                            const Matrix4& toWorld) {
    indices = CheckedTriangles(indices, vertices.size());
    if (indices.empty())
        return;
    const uint32_t first = Reserve(indices.size());
    // The caller's indices count from 0, so with 100 vertices already in the list index 2 becomes
    // 102. All the given vertices are added, used or not, to keep that shift right.
    for (const uint32_t index : indices)
        _indices.push_back(first + index);
    for (const Vertex& vertex : vertices)
        AddVertex(toWorld.TransformPoint(vertex.Position), vertex.Uv, vertex.Tint);
}

void DrawList::AddMesh(const Mesh& mesh, const Matrix4& toWorld) {
    const std::span<const uint32_t> indices = CheckedTriangles(mesh.Triangles, mesh.Vertices.size());
    if (indices.empty())
        return;
    const NormalTransform turn(toWorld);
    // A mirroring transform turns the winding round, which would make culling drop the wrong side.
    // Taking the corners as 0, 2, 1 turns it back.
    const size_t second = turn.Mirrors() ? 2 : 1;
    const uint32_t first = Reserve(indices.size());
    for (size_t i = 0; i < indices.size(); i += 3)
        for (const size_t corner : {size_t{0}, second, 3 - second})
            _indices.push_back(first + indices[i + corner]);

    for (size_t i = 0; i < mesh.Vertices.size(); ++i) {
        // Lists shorter than the vertices are allowed: a missing uv is zero, a missing colour is
        // white, and a missing normal stays the prototype's, along -z.
        BatchVertex& vertex =
            AddVertex(toWorld.TransformPoint(mesh.Vertices[i]), i < mesh.Uvs.size() ? mesh.Uvs[i] : Vector2::Zero,
                      i < mesh.Colors.size() ? mesh.Colors[i] : White);
        if (i < mesh.Normals.size())
            vertex.Normal = PackNormal(turn(mesh.Normals[i]));
    }
}

// Gives the indices that are about to be added to a batch that suits the brush, and returns the next vertex's index.
// `coverage` is how much of the view they fill, where that is known.
uint32_t DrawList::Reserve(size_t indexCount, float coverage) {
    if (_batches.empty() || !Continues(_batches.back(), coverage))
        StartBatch();
    Batch& batch = _batches.back();
    batch.IndexCount += static_cast<uint32_t>(indexCount);
    _coverage += coverage;

    const int slot = SlotOf(batch, _brush.Picture);
    const BatchVertex::Reading reading = ReadingOf(*_brush.Picture);
    // There is room for the new texture, as Continues refuses more than MaxTextures and a fresh
    // batch has none.
    if (slot == batch.TextureCount) {
        batch.Textures[batch.TextureCount++] = _brush.Picture;
        batch.HasSingleChannel |= reading != BatchVertex::Reading::Rgba;
    }
    // Slot 2 read as a distance field gives 2 | 2 << 4 = 34. The vertices added next copy it from
    // the prototype.
    _brush.Prototype.Source = static_cast<uint8_t>(slot | static_cast<int>(reading) << BatchVertex::ReadingShift);
    return static_cast<uint32_t>(_vertices.size());
}

// A batch of one texture takes any amount more of it; one of several only as long as it stays small, since every
// pixel that it covers reads them all.
bool DrawList::Continues(const Batch& batch, float coverage) const {
    const bool has = SlotOf(batch, _brush.Picture) < batch.TextureCount;
    const int textures = batch.TextureCount + (has ? 0 : 1);
    // With one texture covering 0.08 of the view, a quad of 0.01 with a second texture joins, at
    // 0.09, while one of 0.05 would make 0.13 and starts a new batch.
    const bool takesTexture = textures == 1 || (textures <= Batch::MaxTextures && _coverage + coverage < LargeCoverage);
    return takesTexture && batch.State == _brush.State && std::ranges::equal(UniformsOf(batch), _brushUniforms);
}

void DrawList::StartBatch() {
    // The sum belongs to the last batch alone.
    _coverage = 0;
    _batches.push_back({.State = _brush.State,
                        .FirstUniform = static_cast<uint32_t>(_uniforms.size()),
                        .FirstIndex = static_cast<uint32_t>(_indices.size())});
    _uniforms.insert(_uniforms.end(), _brushUniforms.begin(), _brushUniforms.end());
}

BatchVertex& DrawList::AddVertex(Vector3 position, Vector2 uv, Color32 tint) {
    const Vector4& transform = _brush.UvTransform;
    // The copy brings the flash, the texture slot and the other values that all vertices of the
    // brush have in common. The returned reference holds only until the next vertex is added,
    // which may move the array.
    BatchVertex& vertex = _vertices.emplace_back(_brush.Prototype);
    vertex.Position = position;
    // x and y scale, z and w shift: u = 0.5 with a scale of 2 and a shift of 0.25 gives 1.25.
    vertex.Uv = {uv.x * transform.x + transform.z, uv.y * transform.y + transform.w};
    // The shortcut gives just what multiplying by white would.
    vertex.Tint = tint == White ? _brush.Tint : Multiply(tint, _brush.Tint);
    return vertex;
}

float DrawList::CoverageOf(Vector3 corner, Vector3 across, Vector3 up) const {
    // Clip space is 2 by 2.
    constexpr float clipArea = 4;
    const float w = Vector4::Dot(_perspectiveRow, {corner, 1});
    const float area = Vector3::Dot(Vector3::Cross(across, up), _view.Forward);
    // Perspective shrinks width and height by w each, hence the square. In an orthographic view 10
    // by 10, a facing quad of 5 by 5 gives 25 * 0.2 * 0.2 / 4 = 0.25. It is an estimate: the one
    // corner's w stands for the whole quad, parts outside the view count too, and a corner at or
    // behind the eye gives 0.
    return w > 0 ? std::abs(area * _view.Projection(0, 0) * _view.Projection(1, 1)) / (w * w * clipArea) : 0;
}

void DrawList::AddQuadIndices(uint32_t first) {
    for (const uint32_t corner : {0, 1, 2, 2, 3, 0})
        _indices.push_back(first + corner);
}

std::span<const UniformValue> DrawList::UniformsOf(const Batch& batch) const {
    // Points into the array that StartBatch appends to, so it must not be kept across that call.
    return std::span(_uniforms).subspan(batch.FirstUniform, batch.State.Program->Properties.size());
}

void DrawList::PushClip(Rect rect, const Matrix4& toWorld) {
    const Matrix4 toClip = _view.Projection * _view.WorldToView * toWorld;
    Vector2 min(Math::Infinity, Math::Infinity);
    Vector2 max = -min;
    // All four corners are needed because the transform may turn the rectangle. The clip is the
    // upright box around them, so a turned one lets through more than its own shape.
    for (const Vector2 corner : {Vector2::Zero, Vector2::Up, Vector2::One, Vector2::Right}) {
        const Vector2 point = (toClip.ProjectPoint(Vector3(rect.NormalizedToPoint(corner))).XY() + Vector2::One) / 2;
        min = Vector2::Min(min, point);
        max = Vector2::Max(max, point);
    }
    std::optional<Rect>& clip = _brush.State.Clip;
    // An empty value is stored as well, so the last PopClip brings back the state without a clip.
    _outerClips.push_back(clip);
    // An inner clip can only narrow the outer one: 0.25 to 1 inside 0 to 0.5 leaves 0.25 to 0.5.
    clip = clip.value_or(WholeView).Intersection(Rect::FromMinMax(min, max));
}

void DrawList::PopClip() {
    if (_outerClips.empty())
        throw StateError("There is no clip to pop");
    _brush.State.Clip = _outerClips.back();
    _outerClips.pop_back();
}

void DrawList::BeginMask() {
    const DrawState& state = _brush.State;
    // Notes where the mask's batches begin, and the stencil state to return to in PopMask.
    _masks.push_back({_batches.size(), _batches.size(), state.StencilLevel, state.Stencil});
    SetStencil(StencilUse::Raise, state.StencilLevel);
}

void DrawList::EndMask(MaskSide visible) {
    if (_brush.State.Stencil != StencilUse::Raise)
        throw StateError("There is no mask to end");
    // Content drawn from here on has another stencil state and cannot continue a mask batch, so
    // the range holds the mask's shape alone.
    _masks.back().EndBatch = _batches.size();
    // For a mask at outer level 0, the inside is where the count is 1 and the outside where it is
    // still 0.
    SetStencil(StencilUse::Test, _masks.back().OuterLevel + (visible == MaskSide::Inside ? 1 : 0));
}

// Draws the mask's shape once more, to count down where it counted up.
void DrawList::PopMask() {
    if (_masks.empty())
        throw StateError("There is no mask to pop");
    // A mask popped before EndMask has no end noted yet, and without one none of its batches would
    // be undone.
    if (_brush.State.Stencil == StencilUse::Raise)
        EndMask();
    // Copied, because the entry is gone after the next line.
    const Mask mask = _masks.back();
    _masks.pop_back();
    for (size_t i = mask.FirstBatch; i < mask.EndBatch; ++i) {
        // Also a copy, since push_back may move the array. It points at the same indices, so the
        // shape is drawn again without new vertices.
        Batch undo = _batches[i];
        undo.State.Stencil = StencilUse::Lower;
        // Where the shape was drawn the count stands one above the outer level, so that is the
        // level to lower.
        undo.State.StencilLevel = mask.OuterLevel + 1;
        _batches.push_back(undo);
    }
    // The state returned to is not Lower, so later geometry cannot continue an undo batch, whose
    // indices lie further back in the array.
    SetStencil(mask.OuterUse, mask.OuterLevel);
}

void DrawList::PopAll() {
    // Each mask still open has to be counted down again. The undo batches carry their own clips,
    // so it does not matter that the clips are popped afterwards.
    while (!_masks.empty())
        PopMask();
    while (!_outerClips.empty())
        PopClip();
}

void DrawList::SetStencil(StencilUse use, int level) {
    _brush.State.Stencil = use;
    _brush.State.StencilLevel = level;
}

} // namespace corvane
