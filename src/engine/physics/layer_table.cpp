/*
 * Lists the fields of a layer table and of its rows by name, and marks only a row's Name as
 * required.
 */
#include "engine/physics/layer_table.h"

#include "base/fields/fields.h"

namespace corvane {
namespace {

const Registered<LayerTable> registered;

} // namespace

void LayerRow::Describe(Fields<LayerRow>& f) {
    f.Positional();
    f("Layer", &LayerRow::Layer);
    f("Name", &LayerRow::Name).Required();
    f("Meets", &LayerRow::Meets);
}

void LayerTable::Describe(Fields<LayerTable>& f) {
    f("Layers", &LayerTable::Layers);
}

} // namespace corvane
