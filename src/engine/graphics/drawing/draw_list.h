#pragma once

#include "engine/graphics/drawing/batch.h"

#include <span>
#include <vector>

namespace corvane {

class Mesh;

struct Vertex {
    Vector3 Position;
    Vector2 Uv;
    Color32 Tint{255, 255, 255};
};

// What geometry is drawn with. All that it points at must live until the camera has finished.
struct Paint {
    const Material* Look = nullptr;           // Null is Material::Default().
    const Texture* Picture = nullptr;         // Null is the material's, or else white.
    const PropertyBlock* Overrides = nullptr; // They win over the material's properties.
    Color Tint = Color::White;                // Multiplies the colour of every vertex.
    int Pass = 0;

    // For a distance field, in units of its whole range of values: how far the shape grows, up to 0.5, and how wide its
    // edge is blurred. An outline or a shadow is the same glyphs drawn first with these.
    float Dilate = 0;
    float Softness = 0;
};

// The eye that a list is drawn for.
struct View {
    Matrix4 WorldToView;
    Matrix4 Projection;
    Vector3 Position;
    Vector3 Right = Vector3::Right; // These two span a quad that faces the eye.
    Vector3 Up = Vector3::Up;
    Vector3 Forward = Vector3::Forward;

    // Looks at a plane whose units are pixels, with (0, 0) at the lower left. Depth plays no part.
    static View OfPixels(Vector2 size);
};

// Takes the geometry of one camera in the order in which it is to appear, and joins it into as few draw calls as that
// order allows. Sprites, meshes, particles, trails, text and canvases all go through here. Once its buffers have
// grown it allocates nothing.
//
//     list.SetPaint({.Picture = sprite.Atlas.Get(), .Tint = color});
//     list.AddQuad(sprite.LocalRect(), sprite.Uv(), localToWorld);
class DrawList {
public:
    enum class MaskSide { Inside, Outside };

    // Empties the list. `globals` are the properties that hold where neither material nor overrides have them.
    void Begin(const View& view, const PropertyBlock& globals);
    const View& GetView() const { return _view; }

    // Holds for all that is added until the next call.
    void SetPaint(const Paint& paint);

    void AddQuad(Rect rect, Rect uv, const Matrix4& toWorld);
    // Four vertices each: lower left, upper left, upper right, lower right.
    void AddQuads(std::span<const Vertex> vertices, const Matrix4& toWorld = Matrix4::Identity);
    // Throws RangeError, and adds nothing, if an index has no vertex.
    void AddTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                      const Matrix4& toWorld = Matrix4::Identity);
    void AddMesh(const Mesh& mesh, const Matrix4& toWorld);

    // Cuts what follows to the upright box around a rectangle, within the clips already pushed.
    void PushClip(Rect rect, const Matrix4& toWorld = Matrix4::Identity);
    void PopClip();

    // What is added between BeginMask and EndMask is not seen: where it is not clear, it is the shape of a mask. That
    // holds, within the masks already in force, until PopMask.
    void BeginMask();
    void EndMask(MaskSide visible = MaskSide::Inside);
    void PopMask();

    // Takes off whatever clips and masks are left, as after a drawing that failed half way.
    void PopAll();

    std::span<const BatchVertex> Vertices() const { return _vertices; }
    std::span<const uint32_t> Indices() const { return _indices; }
    std::span<const Batch> Batches() const { return _batches; }
    std::span<const UniformValue> UniformsOf(const Batch& batch) const;

private:
    // The paint, worked out into what batches and vertices hold.
    struct Brush {
        DrawState State;
        const Texture* Picture = nullptr;
        Color32 Tint;
        Vector4 UvTransform;
        BatchVertex Prototype;
    };

    struct Mask {
        size_t FirstBatch;
        size_t EndBatch;
        int OuterLevel;
        StencilUse OuterUse;
    };

    const PropertyBlock::Entry* FindProperty(const Paint& paint, PropertyId id) const;
    void ApplyStandardProperties(const Paint& paint, Color& tint);
    void GatherUniforms(const Paint& paint);

    uint32_t Reserve(size_t indexCount, float coverage = 0);
    bool Continues(const Batch& batch, float coverage) const;
    void StartBatch();
    BatchVertex& AddVertex(Vector3 position, Vector2 uv, Color32 tint);
    float CoverageOf(Vector3 corner, Vector3 across, Vector3 up) const;
    void AddQuadIndices(uint32_t first);
    void SetStencil(StencilUse use, int level);

    View _view;
    Vector4 _perspectiveRow; // Gives the w that a point in the world is divided by.
    float _coverage = 0;     // Roughly how many times the quads of the last batch fill the view.
    const PropertyBlock* _globals = nullptr;
    Brush _brush;
    std::vector<UniformValue> _brushUniforms;
    std::vector<std::optional<Rect>> _outerClips;
    std::vector<Mask> _masks;

    std::vector<BatchVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Batch> _batches;
    std::vector<UniformValue> _uniforms;
};

} // namespace corvane
