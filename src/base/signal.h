#pragma once

#include "base/block_pool.h"
#include "base/located.h"
#include "base/log.h"
#include "base/token.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace corvane {

// An event with any number of listeners.
//
//     _body->Died.Add(this, &ScoreSystem::OnDied);
//     _body->Died.Remove(this, &ScoreSystem::OnDied);
//     Died(reason);
//
// Raising it calls the listeners that it had at that moment, in the order they were added, and allocates nothing.
// A listener may add, remove, raise again or destroy the signal; one that throws is logged and the rest still run.
// A copy of a signal starts with no listeners. Its listeners live in blocks of the block pool, and a signal keeps their
// room when they leave, so that one which is filled and cleared with every spawn of a pooled object costs no
// allocation.
template <class... A>
class Signal {
public:
    using Listener = Callback<void(A...)>;

    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    void Add(Listener listener) {
        if (!listener)
            return;
        if (!_state)
            _state = std::allocate_shared<State>(BlockPool::Allocator<State>());
        const std::shared_ptr<State> state = Held();
        if (state->Entries.size() == state->Entries.capacity())
            state->Compact();
        state->Entries.push_back({std::move(listener), state->NextId++});
    }
    template <class O, class F>
    void Add(O&& owner, F function) {
        Add(Listener(owner, std::move(function)));
    }

    // Adds a listener that stays until the token is disposed or its owner goes.
    [[nodiscard]] Token Subscribe(Listener listener) {
        if (!listener)
            return {};
        Add(std::move(listener));
        return Token::Calling({Owner::None(), [weak = std::weak_ptr(_state), id = _state->Entries.back().Id] {
                                   if (const auto state = weak.lock())
                                       state->RemoveIf([&](const Entry& entry) { return entry.Id == id; });
                               }});
    }
    template <class O, class F>
    [[nodiscard]] Token Subscribe(O&& owner, F function) {
        return Subscribe(Listener(owner, std::move(function)));
    }

    // Takes off the listener that was added last among those equal to this one.
    void Remove(const Listener& listener) {
        if (!_state)
            return;
        const auto& entries = _state->Entries;
        const auto last = std::find_if(entries.rbegin(), entries.rend(), [&](const Entry& entry) {
            return entry.RemovedAt == Never && entry.Call == listener;
        });
        if (last != entries.rend())
            Held()->RemoveIf([id = last->Id](const Entry& entry) { return entry.Id == id; });
    }
    template <class T, class M>
    void Remove(T* owner, M method) {
        Remove(Listener(owner, method));
    }

    // Takes off every listener of one owner.
    void RemoveAll(const Owner& owner) {
        if (_state)
            Held()->RemoveIf([&](const Entry& entry) { return entry.Call.GetOwner() == owner; });
    }
    void Clear() {
        if (_state)
            Held()->RemoveIf([](const Entry&) { return true; });
    }

    bool HasListeners() const { return _state && std::ranges::any_of(_state->Entries, &Entry::IsListening); }

    void operator()(A... arguments) const {
        RaiseEach([&](const Listener& listener) { listener(arguments...); });
    }

    // Raises it by handing each listener to `call`, for a sender that reports failures in its own words. The reference
    // is good only until the listener runs.
    template <class Call>
    void RaiseEach(Call call) const {
        if (!_state || _state->Entries.empty())
            return;
        const std::shared_ptr<State> state = _state;
        const uint64_t raisedAt = state->NextId++;
        ++state->Depth;
        for (size_t i = 0, count = state->Entries.size(); i < count; ++i) {
            if (state->Entries[i].RemovedAt < raisedAt)
                continue;
            Guarded([&] { call(state->Entries[i].Call); },
                    [&] { return LocationOf(state->Entries[i].Call.GetOwner().Lock().Get()); });
        }
        --state->Depth;
        state->Compact();
    }

    // Takes the listeners off and then calls them, so that one which they add stays for the next time.
    void RaiseOnce(A... arguments) {
        Signal taken;
        taken._state = std::move(_state);
        taken(arguments...);
    }

private:
    static constexpr uint64_t Never = UINT64_MAX;

    struct Entry {
        Listener Call;
        uint64_t Id;
        uint64_t RemovedAt = Never; // A raise that began earlier still calls it.

        bool IsListening() const { return RemovedAt == Never && Call; }
    };

    struct State {
        std::vector<Entry, BlockPool::Allocator<Entry>> Entries;
        uint64_t NextId = 0; // Also the clock that orders raises and removals.
        int Depth = 0;

        template <class Predicate>
        void RemoveIf(Predicate matches) {
            for (Entry& entry : Entries)
                if (entry.RemovedAt == Never && matches(entry))
                    entry.RemovedAt = NextId++;
            Compact();
        }

        void Compact() {
            if (Depth > 0)
                return;
            // Dropping a listener runs the destructors of what it captured, which may come back to this signal.
            ++Depth;
            for (size_t i = 0; i < Entries.size(); ++i)
                if (!Entries[i].IsListening())
                    std::exchange(Entries[i].Call, nullptr);
            --Depth;
            std::erase_if(Entries, [](const Entry& entry) { return entry.Call == Listener(); });
        }
    };

    // A listener that is dropped may hold the last share of this signal's owner.
    std::shared_ptr<State> Held() const { return _state; }

    std::shared_ptr<State> _state;
};

} // namespace corvane
