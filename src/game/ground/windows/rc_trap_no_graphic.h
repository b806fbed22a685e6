#pragma once

#include "engine/canvas/graphics/graphic.h"

namespace corvane {

// Takes touches over its rectangle and draws nothing, as the shade of a popup that is to stay clear.
class RcTrapNoGraphic final : public Graphic {
public:
    static void Describe(Fields<RcTrapNoGraphic>& f);

protected:
    void BuildMesh(GraphicMesh&) override {}
};

} // namespace corvane
