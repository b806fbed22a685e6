/*
 * Answers a tap or a call to Click with the sound, the authored calls and the signal, in that
 * order.
 */
#include "engine/canvas/controls/button.h"

#include "engine/canvas/events/event_trigger.h"

namespace corvane {
namespace {

const Registered<Button> registered;

} // namespace

void Button::Describe(Fields<Button>& f) {
    f.Base<Control>();
    f("OnClick", &Button::ClickCalls);
    f.Method("Click", &Button::Click);
}

void Button::Click() {
    if (!IsUsable())
        return;
    // The calls may destroy the button, and Clicked is still to come.
    const Ptr<Button> held = this;
    PlaySound();
    RunCalls(ClickCalls);
    Clicked();
}

} // namespace corvane
