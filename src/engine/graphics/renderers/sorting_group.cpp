/*
 * Keeps the group listed in the render queue from when it is enabled until it is disabled, with
 * the layer and order that its fields give.
 */
#include "engine/graphics/renderers/sorting_group.h"

#include "base/fields/fields.h"
#include "engine/graphics/graphics.h"

namespace corvane {

namespace {

const Registered<SortingGroup> registered;

} // namespace

void SortingGroup::Describe(Fields<SortingGroup>& f) {
    f("SortingLayer", &SortingGroup::SortingLayer);
    f("SortingOrder", &SortingGroup::SortingOrder);
}

void SortingGroup::OnEnable() {
    Graphics::Get().Queue().AddGroup(*this);
}

void SortingGroup::OnDisable() {
    Graphics::Get().Queue().RemoveGroup(*this);
}

} // namespace corvane
