#pragma once

#include "base/located.h"
#include "base/log.h"
#include "game/ground/foundation/registry.h"

namespace corvane {

// The listeners of one kind, in slots. One that leaves during a walk is not called any more; one that joins is called
// in the same walk if its slot lies ahead. One that throws is logged and stays. One that was destroyed loses its slot.
template <class I>
class ListenerRegistry {
public:
    static constexpr int NoSlot = -1;

    // NoSlot if the listener is not an I.
    template <class Listener>
    int Register(Listener* listener) {
        I* typed = dynamic_cast<I*>(listener);
        return typed ? _slots.Register(typed) : NoSlot;
    }

    template <class Listener>
    void Unregister(Listener* listener, int slot) {
        if (slot != NoSlot && _slots[slot].GetLife() == detail::LifeOf(listener))
            _slots.Unregister(slot);
    }

    template <class Call>
    void Walk(Call call) {
        for (int slot = 0; slot < _slots.Count(); ++slot) {
            if (const Ptr<I> listener = _slots[slot].Lock())
                Guarded([&] { call(*listener); }, [&] { return LocationOf(listener.GetLife()->Target()); });
            else if (_slots[slot].WasSet())
                _slots.Unregister(slot);
        }
    }

    void Clear() { _slots.Clear(); }

private:
    Registry<Ref<I>> _slots{1024, 128};
};

} // namespace corvane
