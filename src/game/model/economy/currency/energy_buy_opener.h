#pragma once

namespace corvane {

// How code below the screens opens the energy purchase popup, which is a screen. The popup registers itself.
class IEnergyBuyOpener {
public:
    virtual ~IEnergyBuyOpener() = default;

    // `noEnoughMode`: the form that a briefing without energy shows, which closes itself after a purchase.
    virtual void OpenEnergyBuy(bool noEnoughMode) = 0;

    // Null until the popup has registered.
    static IEnergyBuyOpener* Current() { return Slot(); }
    static void Register(IEnergyBuyOpener* opener) { Slot() = opener; }

private:
    static IEnergyBuyOpener*& Slot() {
        static IEnergyBuyOpener* opener = nullptr;
        return opener;
    }
};

} // namespace corvane
