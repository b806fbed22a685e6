/*
 * Keeps one container of listener slots for each event class and delivers an event through the
 * containers of its class and bases. Add fills a slot and returns a token that empties it again;
 * InvokeEvent asks TargetsOf for the classes and calls Invoke on each container found. Containers
 * are emptied but never erased, because tokens hold references to them.
 */
#include "game/ground/connection/link/event_controller.h"

#include "base/fields/class_info.h"
#include "base/log.h"

namespace corvane {

Token EventController::Add(std::type_index type, Listener callback) {
    DelegateContainer& container = _dictEventListeners[type];
    if (container.FreeIndexes.empty()) {
        // With three slots, all taken, index 3 is noted as free, the list grows to four, and index
        // 3 is taken again just below.
        container.FreeIndexes.push_back(container.List.size());
        container.List.emplace_back();
    }
    const size_t index = container.FreeIndexes.back();
    container.FreeIndexes.pop_back();
    container.List[index] = std::make_shared<Listener>(std::move(callback));
    // The reference survives a rehash of the map. The weak pointer lets Remove recognise its own
    // listener without keeping it alive.
    return Token::Calling({this, [&container, index, listener = std::weak_ptr(container.List[index])] {
                               container.Remove(index, listener.lock());
                           }});
}

void EventController::DelegateContainer::Remove(size_t index, const std::shared_ptr<Listener>& listener) {
    // After a Clear the slot may be somebody else's.
    if (!listener || index >= List.size() || List[index] != listener)
        return;
    List[index] = nullptr;
    FreeIndexes.push_back(index);
    // Once every slot is free, both lists start over instead of staying at their largest size.
    if (FreeIndexes.size() == List.size())
        *this = {};
}

void EventController::DelegateContainer::Invoke(const EventResponse& event) const {
    // Listeners may add or remove others while this runs, so it goes by index and reads the size
    // anew each round. The copied pointer keeps a listener alive even if it disposes its own
    // token.
    for (size_t index = 0; index < List.size(); ++index) {
        try {
            if (const std::shared_ptr<Listener> listener = List[index])
                (*listener)(event);
        } catch (const std::exception& error) {
            Log::Error("Process event error: {0}\n{1}", error.what(), TypeName(typeid(event)));
        }
    }
}

// Main thread only, like the controllers that use it.
const std::vector<std::type_index>& EventController::TargetsOf(const EventResponse& event) {
    static std::unordered_map<std::type_index, std::vector<std::type_index>> typesCache;
    const auto [found, isNew] = typesCache.try_emplace(typeid(event));
    if (isNew) {
        std::vector<std::type_index>& targets = found->second;
        targets.push_back(typeid(event));
        // A class without a field list has only the one base that every event has.
        const ClassInfo* info = Classes::Find(typeid(event));
        for (const ClassInfo* base = info ? info->Base : nullptr; base; base = base->Base) {
            if (base->Type)
                targets.push_back(*base->Type);
        }
        // The base chain may already have supplied this class; adding it twice would deliver the
        // event twice to the same listeners.
        if (std::ranges::find(targets, std::type_index(typeid(EventResponse))) == targets.end())
            targets.push_back(typeid(EventResponse));
    }
    return found->second;
}

void EventController::InvokeEvent(const EventResponse& event) {
    for (const std::type_index& target : TargetsOf(event)) {
        if (const auto container = _dictEventListeners.find(target); container != _dictEventListeners.end())
            container->second.Invoke(event);
    }
}

void EventController::Clear() {
    for (auto& [type, container] : _dictEventListeners)
        container = {};
}

} // namespace corvane
