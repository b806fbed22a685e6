#pragma once

#include "base/object.h"

namespace corvane {

class WindowData;

// Where the ad manager gets the data of the offer wall's window, a screen of its own that registers itself.
class IOfferwallViewSource {
public:
    virtual ~IOfferwallViewSource() = default;

    // The data of one automatic opening rule, with its own presenter.
    virtual Ptr<WindowData> MakeOfferwallData() = 0;

    // Null until the window has registered.
    static IOfferwallViewSource* Current() { return Slot(); }
    static void Register(IOfferwallViewSource* source) { Slot() = source; }

private:
    static IOfferwallViewSource*& Slot() {
        static IOfferwallViewSource* source = nullptr;
        return source;
    }
};

} // namespace corvane
