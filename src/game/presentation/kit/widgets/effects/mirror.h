#pragma once

#include "engine/canvas/graphics/graphic.h"

#include <array>

namespace corvane::ui {

enum class MirrorType : int32_t { Vertical = 0, Horizontal = 1, Corner = 2 };
CORVANE_ENUM(MirrorType, Vertical, Horizontal, Corner)

// Draws a one-quad graphic as its picture and the picture's mirror image: `Vertical` fills the left half and mirrors
// it into the right, `Horizontal` the top half into the bottom, and `Corner` the left top quarter into the other three.
// So a symmetrical frame needs only a half or a quarter of its art.
class Mirror final : public MeshEffect {
public:
    static constexpr std::array<uint32_t, 12> VerticalMirrorIndexes = {0, 1, 2, 2, 3, 0, 2, 4, 5, 5, 3, 2};
    static constexpr std::array<uint32_t, 12> HorizontalMirrorIndexes = {0, 1, 2, 2, 3, 0, 2, 4, 5, 5, 2, 3};
    static constexpr std::array<uint32_t, 24> CornerMirrorIndexes = {0, 1, 8, 8, 7, 0, 1, 2, 3, 3, 8, 1,
                                                                     3, 4, 5, 5, 8, 3, 8, 5, 6, 6, 7, 8};

    MirrorType Type = MirrorType::Vertical;

    static void Describe(Fields<Mirror>& f);

    void ModifyMesh(GraphicMesh& mesh) override;
};

} // namespace corvane::ui
