#pragma once

#include "engine/canvas/graphics/graphic.h"

namespace corvane::ui {

// Takes taps over its rectangle and draws nothing, so a control can be larger than what it shows.
class RaycastFiller final : public Graphic {
public:
    static void Describe(Fields<RaycastFiller>& f);

protected:
    void BuildMesh(GraphicMesh& mesh) override {}
};

} // namespace corvane::ui
