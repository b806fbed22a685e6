/*
 * Registers the flag component, which describes no fields of its own.
 */
#include "game/presentation/kit/widgets/effects/dont_change_material_flag.h"

#include "base/fields/fields.h"

namespace corvane {
namespace {

const Registered<DontChangeMaterialFlag> registered;

} // namespace
} // namespace corvane
