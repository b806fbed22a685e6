#pragma once

#include "base/token.h"
#include "game/ground/connection/protocol/response.h"

#include <typeindex>
#include <unordered_map>

namespace corvane {

// Hands each pushed event to the listeners for its own class, then to those for each of its base classes, nearest
// first, up to those for every event. One that fails is logged, and the rest still get it. A listener may dispose its
// own token while it runs; one added during a delivery hears it too if its class is still to come.
class EventController final : public Object {
public:
    template <std::derived_from<EventResponse> T>
    [[nodiscard]] Token AddListener(Callback<void(const T&)> callback) {
        if (!callback)
            return {};
        return Add(typeid(T), {callback.GetOwner(),
                               [callback](const EventResponse& event) { callback(static_cast<const T&>(event)); }});
    }

    void InvokeEvent(const EventResponse& event);
    // The containers stay, empty.
    void Clear();

private:
    using Listener = Callback<void(const EventResponse&)>;

    // A new listener takes the slot that was freed last.
    struct DelegateContainer {
        std::vector<std::shared_ptr<Listener>> List;
        std::vector<size_t> FreeIndexes;

        void Remove(size_t index, const std::shared_ptr<Listener>& listener);
        void Invoke(const EventResponse& event) const;
    };

    Token Add(std::type_index type, Listener listener);
    // The classes that an event of this class is delivered for, in order. Worked out once for each class.
    static const std::vector<std::type_index>& TargetsOf(const EventResponse& event);

    std::unordered_map<std::type_index, DelegateContainer> _dictEventListeners;
};

} // namespace corvane
