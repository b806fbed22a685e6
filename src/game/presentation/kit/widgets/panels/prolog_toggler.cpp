/*
 * Switches a list of objects according to whether the tutorial is in its prologue. The state is
 * applied each time the component is enabled, and again when the prologue's finish event arrives
 * while it stays enabled.
 */
#include "game/presentation/kit/widgets/panels/prolog_toggler.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/tutorial/i_tutorial_manager.h"

namespace corvane {
namespace {

const Registered<PrologToggler> registered;

} // namespace

void PrologToggler::Panel::Describe(Fields<Panel>& f) {
    f("Target", &Panel::_target);
    f("Not", &Panel::_not);
}

void PrologToggler::Describe(Fields<PrologToggler>& f) {
    f("Targets", &PrologToggler::_targets);
}

void PrologToggler::OnEnable() {
    Apply();
    // Dropping the old subscription first keeps it to one at a time, however often the component
    // is enabled.
    _finishToken.Dispose();
    if (const Ref<ITutorialManager> tutorial = AppController::Tutorial())
        _finishToken = tutorial->PrologueFinishEvent.Subscribe(this, [this] { Apply(); });
}

void PrologToggler::Apply() {
    const Ref<ITutorialManager> tutorial = AppController::Tutorial();
    // Without a tutorial manager this counts as being outside the prologue.
    const bool prologue = tutorial && tutorial->IsPrologue();
    for (const Panel& panel : _targets)
        if (panel._target)
            panel._target->SetActive(prologue != panel._not);
}

} // namespace corvane
