#pragma once

#include "base/object.h"

namespace corvane {

class PopupContentData;
class UnislotData;
struct PopupInfoBuyData;

// What the random platform popup is opened with: the slot of a random platform reward, and from a shop slot its buy
// button. The popup registers it; a slot made before that has no popup to open.
class IRandomPlatformPresenters {
public:
    virtual ~IRandomPlatformPresenters() = default;

    // The slot is read when the popup opens, so later changes to it show.
    virtual Ptr<PopupContentData> Create(Ptr<UnislotData> slot, const PopupInfoBuyData* buyData) = 0;

    static IRandomPlatformPresenters* Current() { return Slot(); }
    static void Register(IRandomPlatformPresenters* presenters) { Slot() = presenters; }

private:
    static IRandomPlatformPresenters*& Slot() {
        static IRandomPlatformPresenters* presenters = nullptr;
        return presenters;
    }
};

} // namespace corvane
