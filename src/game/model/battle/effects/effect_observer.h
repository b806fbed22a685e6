#pragma once

#include "base/object.h"

namespace corvane {

// Hears what effects broadcast to one another.
class IEffectObserver {
public:
    virtual ~IEffectObserver() = default;

    virtual void OnMessageReceived(IEffectObserver& sender, const Ptr<Object>& message) = 0;
};

// The process-wide list of effect observers. An observer removes itself before it goes.
namespace EffectObserverManager {
// Once only.
void AddObserver(IEffectObserver& observer);
void RemoveObserver(IEffectObserver& observer);
// To the observers of the moment, the sender only when asked; one removed meanwhile hears nothing more.
void BroadcastMessage(IEffectObserver& sender, const Ptr<Object>& message, bool includeSender);
} // namespace EffectObserverManager

} // namespace corvane
