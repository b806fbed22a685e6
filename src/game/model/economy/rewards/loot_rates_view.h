#pragma once

#include "base/object.h"

namespace corvane {

class PopupContentData;
class RewardLoot;

// How a detailed loot's slot reaches its drop-rate popup, which is a screen: the content data that the popup shell
// opens it with. The popup registers itself.
class ILootRatesView {
public:
    virtual ~ILootRatesView() = default;

    virtual Ptr<PopupContentData> RatesData(const Ptr<RewardLoot>& loot) = 0;

    // Null until the popup has registered.
    static ILootRatesView* Current() { return Slot(); }
    static void Register(ILootRatesView* view) { Slot() = view; }

private:
    static ILootRatesView*& Slot() {
        static ILootRatesView* view = nullptr;
        return view;
    }
};

} // namespace corvane
