#pragma once

#include "engine/graphics/drawing/drawable.h"
#include "engine/scene/component.h"

namespace corvane {

// Makes the renderers on and below its object sort as one thing, so that nothing from outside comes between them. Their
// own layers and orders count only among themselves. Groups nest.
class SortingGroup : public Component {
public:
    corvane::SortingLayer SortingLayer = corvane::SortingLayer::Default;
    int SortingOrder = 0;

    static void Describe(Fields<SortingGroup>& f);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace corvane
