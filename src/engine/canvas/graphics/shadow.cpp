/*
 * Describes the two mesh effects, and marks the mesh only when a setter really changes a value,
 * since ModifyMesh works the values into it.
 */
#include "engine/canvas/graphics/shadow.h"

namespace corvane {
namespace {

const Registered<Shadow, Outline> registered;

} // namespace

void Shadow::Describe(Fields<Shadow>& f) {
    f("Color", &Shadow::_color);
    f("Offset", &Shadow::_offset);
    f("Blur", &Shadow::_blur);
}

void Shadow::SetColor(corvane::Color color) {
    if (Change(_color, color))
        MarkMesh();
}

void Shadow::SetOffset(Vector2 offset) {
    if (Change(_offset, offset))
        MarkMesh();
}

// The fields of the base are not taken over, so an outline has no Offset, and its ModifyMesh
// passes none on.
void Outline::Describe(Fields<Outline>& f) {
    f("Color", &Outline::_color);
    f("Width", &Outline::_width);
    f("Blur", &Outline::_blur);
}

void Outline::SetWidth(float width) {
    if (Change(_width, width))
        MarkMesh();
}

} // namespace corvane
