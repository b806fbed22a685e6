#pragma once

#include "engine/canvas/graphics/graphic.h"

namespace corvane::ui {

enum class GradientType : int32_t { Char = 0, Full = 1 };
CORVANE_ENUM(GradientType, Char, Full)

enum class GradientDirection : int32_t {
    Vertical = 0,
    Horizontal = 1,
    Diagonal1 = 2,
    Diagonal2 = 3,
    Diagonal3 = 4,
    Diagonal4 = 5,
};
CORVANE_ENUM(GradientDirection, Vertical, Horizontal, Diagonal1, Diagonal2, Diagonal3, Diagonal4)

// Colours a graphic or a text with two colours, over its whole mesh or over each character. It replaces the colours
// that the graphic had. Over the whole mesh each corner's colour is weighted by the distance from its own side, so a
// vertical gradient shows the second colour at the top; per character it is the other way round.
//
//     ui::Gradient: {Type: Char, Direction: Vertical, FirstColor: accent, SecondColor: crystal}
class Gradient final : public MeshEffect {
public:
    struct Colors {
        Color LeftTop;
        Color LeftBottom;
        Color RightTop;
        Color RightBottom;
    };

    struct Vertices {
        Vector2 LeftTop;
        Vector2 LeftBottom;
        Vector2 RightTop;
        Vector2 RightBottom;
    };

    GradientType Type = GradientType::Full;
    GradientDirection Direction = GradientDirection::Vertical;
    Color FirstColor{1, 0, 0, 1};
    Color SecondColor{0, 1, 0, 1};

    static void Describe(Fields<Gradient>& f);

    Colors CornerColors() const;
    void ModifyMesh(GraphicMesh& mesh) override;

private:
    void ColorFull(GraphicMesh& mesh, const Colors& colors) const;
    static void ColorChars(GraphicMesh& mesh, const Colors& colors);
};

} // namespace corvane::ui
