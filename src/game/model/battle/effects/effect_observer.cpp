/*
 * Keeps one program-wide list of observers and passes messages on to them. The list holds raw
 * pointers and owns nothing, so an observer has to be removed before it is destroyed.
 */
#include "game/model/battle/effects/effect_observer.h"

#include <algorithm>
#include <vector>

namespace corvane {
namespace {

std::vector<IEffectObserver*>& Observers() {
    static std::vector<IEffectObserver*> observers;
    return observers;
}

bool Has(IEffectObserver* observer) {
    return std::ranges::find(Observers(), observer) != Observers().end();
}

} // namespace

void EffectObserverManager::AddObserver(IEffectObserver& observer) {
    // A repeated add is ignored, so one removal is enough.
    if (!Has(&observer))
        Observers().push_back(&observer);
}

void EffectObserverManager::RemoveObserver(IEffectObserver& observer) {
    std::erase(Observers(), &observer);
}

void EffectObserverManager::BroadcastMessage(IEffectObserver& sender, const Ptr<Object>& message, bool includeSender) {
    // Handlers may change the list, so a copy is walked; an observer added meanwhile first hears
    // the next message.
    const std::vector<IEffectObserver*> observers = Observers();
    for (IEffectObserver* observer : observers)
        // An observer taken off by an earlier one may be gone already.
        if ((includeSender || observer != &sender) && Has(observer))
            observer->OnMessageReceived(sender, message);
}

} // namespace corvane
