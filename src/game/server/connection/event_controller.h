#pragma once

#include "base/token.h"
#include "game/server/protocol/response.h"

#include <typeindex>
#include <unordered_map>

namespace corvane {

// Hands each pushed event to the listeners for its own class, and then to those for every event. One that fails is
// logged, and the rest still get it.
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

    std::unordered_map<std::type_index, DelegateContainer> _dictEventListeners;
};

} // namespace corvane
