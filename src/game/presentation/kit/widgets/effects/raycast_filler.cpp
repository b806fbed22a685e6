/*
 * Registers the component and describes just the fields that it takes from Graphic.
 */
#include "game/presentation/kit/widgets/effects/raycast_filler.h"

#include "base/fields/fields.h"

namespace corvane::ui {
namespace {

const Registered<RaycastFiller> registered;

} // namespace

void RaycastFiller::Describe(Fields<RaycastFiller>& f) {
    f.Base<Graphic>();
}

} // namespace corvane::ui
