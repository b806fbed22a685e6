#pragma once

#include "base/signal.h"
#include "engine/canvas/events/pointer_event.h"

namespace corvane {

// Makes the presses and clicks on any object into signals for code and calls for templates. Drags pass it by.
class EventTrigger : public Component, public IPressHandler, public IClickHandler {
public:
    Signal<PointerEvent&> PointerDown;
    Signal<PointerEvent&> PointerUp;
    Signal<PointerEvent&> Clicked;
    std::vector<MethodCall> DownCalls;  // Authored as OnDown,
    std::vector<MethodCall> UpCalls;    // OnUp
    std::vector<MethodCall> ClickCalls; // and OnClick.

    static void Describe(Fields<EventTrigger>& f);

    // Drops every call and listener.
    void Clear();

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnClick(PointerEvent& event) override;
};

// Makes the calls that a template has bound; one that fails is logged and the rest go on. A call that states no
// argument gets `argument`.
void RunCalls(const std::vector<MethodCall>& calls, std::string_view argument = {});

} // namespace corvane
