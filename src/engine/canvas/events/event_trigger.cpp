/*
 * Answers a press, a release or a click on its object in two steps: first the calls bound to it as
 * data, then the signal that code listens to.
 */
#include "engine/canvas/events/event_trigger.h"

namespace corvane {
namespace {

const Registered<EventTrigger> registered;

} // namespace

void EventTrigger::Describe(Fields<EventTrigger>& f) {
    f("OnDown", &EventTrigger::DownCalls);
    f("OnUp", &EventTrigger::UpCalls);
    f("OnClick", &EventTrigger::ClickCalls);
}

void EventTrigger::Clear() {
    for (auto* signal : {&PointerDown, &PointerUp, &Clicked})
        signal->Clear();
    for (auto* calls : {&DownCalls, &UpCalls, &ClickCalls})
        calls->clear();
}

void EventTrigger::OnPointerDown(PointerEvent& event) {
    RunCalls(DownCalls);
    PointerDown(event);
}

void EventTrigger::OnPointerUp(PointerEvent& event) {
    RunCalls(UpCalls);
    PointerUp(event);
}

void EventTrigger::OnClick(PointerEvent& event) {
    RunCalls(ClickCalls);
    Clicked(event);
}

void RunCalls(const std::vector<MethodCall>& calls, std::string_view argument) {
    for (MethodCall& call : std::vector(calls)) { // A call may change the list.
        // Filled in on the copy, so the bound call stays blank and takes a new argument on its
        // next run. With `argument` "7", a call that states "3" keeps its 3.
        if (call.Argument.empty())
            call.Argument = argument;
        Guarded(call);
    }
}

} // namespace corvane
