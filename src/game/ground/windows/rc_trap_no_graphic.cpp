/*
 * Registers a graphic that adds no fields to those of Graphic.
 */
#include "game/ground/windows/rc_trap_no_graphic.h"

#include "base/fields/fields.h"

namespace corvane {

void RcTrapNoGraphic::Describe(Fields<RcTrapNoGraphic>& f) {
    f.Base<Graphic>();
}

const Registered<RcTrapNoGraphic> registered;

} // namespace corvane
