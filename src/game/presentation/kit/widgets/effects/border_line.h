#pragma once

#include "engine/canvas/graphics/image.h"

namespace corvane {
class Material;
} // namespace corvane

namespace corvane::ui {

// The colour that a border line gives its material.
class BorderLineColorProvider final : public Component {
public:
    corvane::Color Color = corvane::Color::White;

    static void Describe(Fields<BorderLineColorProvider>& f);
};

// A rounded frame of a given thickness around its rectangle, whose texture runs around it `TxScale` times: u goes
// across the line, v along it. The texture slides along the frame at `ShiftSpeed` a second, in steps of `ShiftStep`
// if that is set, through the material's "_VShift"; with a colour provider beside it the material's "_Color" follows
// that too. It draws through a copy of its material, made when it first shifts.
//
//     ui::BorderLine: {Texture: dash, Thickness: 4, Round: 20, TxScale: 12, ShiftSpeed: 0.5}
class BorderLine final : public RawImage {
public:
    enum class Corner : int32_t { LeftTop = 0, RightTop = 1, RightBottom = 2, LeftBottom = 3 };

    static constexpr std::string_view ShiftProperty = "_VShift";
    static constexpr std::string_view ColorProperty = "_Color";

    float Thickness = 5;
    float Round = 5; // The outer radius of a corner.
    int Steps = 12;  // Segments of a corner.
    float TxScale = 1;
    float ShiftSpeed = 1; // Of the texture, a second.
    float ShiftStep = 0;  // 0 slides smoothly.

    static void Describe(Fields<BorderLine>& f);

    // The shift that the material was given last.
    float AppliedShift() const { return _applied; }

    void OnCreate() override;
    void OnTick() override;

protected:
    void BuildMesh(GraphicMesh& mesh) override;

private:
    struct ElementSet {
        ElementSet();

        std::vector<Vector2> Vertices;
        std::vector<Color32> Colors;
        std::vector<Vector2> Uvs;
        std::vector<int> Triangles;
        std::vector<int> Left;  // Inner and outer point of each corner's first pair.
        std::vector<int> Right; // And of its last.
        void Clear();
    };

    void AddCorner(Corner corner, Vector2 center, float startAngle, float v, float span);
    void ApplyShift(float value);

    float _shift = 0;
    int _numShift = 0;
    float _applied = 0;
    Ptr<corvane::Material> _material;
    Ref<BorderLineColorProvider> _colorProvider;
    ElementSet _buffer;
};

} // namespace corvane::ui
