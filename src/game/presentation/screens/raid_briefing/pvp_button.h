#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"

namespace corvane {

class IWindowManager;

// The story map's way into raids, as its presenter sees it.
class IPVPButtonView {
public:
    virtual ~IPVPButtonView() = default;
    Signal<> PVPEvent;
};

// The button itself: a press while the screen takes taps, with one finger, asks for a raid.
class PVPButtonView final : public Component, public IPVPButtonView {
public:
    static void Describe(Fields<PVPButtonView>& f);

    void ActionPVP();
};

// Answers the button by looking for a carrier to raid in the carrier mode.
class PVPButtonPresenter final : public Object {
public:
    explicit PVPButtonPresenter(Ref<IWindowManager> windows) : _windows(std::move(windows)) {}

    void OnOpen(IPVPButtonView& view);
    void OnClose(IPVPButtonView& view);
    void OnPVP();

private:
    Ref<IWindowManager> _windows;
    IPVPButtonView* _view = nullptr;
};

} // namespace corvane
