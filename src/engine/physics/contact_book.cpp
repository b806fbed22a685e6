#include "engine/physics/contact_book.h"

#include "base/block_pool.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/component_count.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

namespace corvane {
namespace {

using Hook = void (IContactListener::*)(const Contact&);

// By event.
constexpr std::array<Hook, 3> ContactHooks{&IContactListener::OnContactEnter, &IContactListener::OnContactStay,
                                           &IContactListener::OnContactExit};
constexpr std::array<Hook, 3> TriggerHooks{&IContactListener::OnTriggerEnter, &IContactListener::OnTriggerStay,
                                           &IContactListener::OnTriggerExit};

// By event.
constexpr std::array<ContactHook, 3> ContactBits{ContactHook::ContactEnter, ContactHook::ContactStay,
                                                 ContactHook::ContactExit};
constexpr std::array<ContactHook, 3> TriggerBits{ContactHook::TriggerEnter, ContactHook::TriggerStay,
                                                 ContactHook::TriggerExit};

// What a component's class hears, if it listens at all. Whether a class listens, and to what, is learnt once: the cast
// fails for most of the components on a body, and in a busy step, whose contacts each gather the listeners of both
// sides, asking every component the question again costs more than the physics around it. Even a cast that succeeds
// compares the names of the classes that it passes on its way, so the place of the listener in an object of the class
// is learnt with it: that place is fixed by the class, counted from the start of the whole object.
struct Listening {
    IContactListener* Hooks = nullptr;
    ContactHook Hears{};
};

struct Learnt {
    bool Listens;
    ContactHook Hears;
    ptrdiff_t FromTop; // Where the listener lies in the whole object.
};

// Made as the program starts, with room for every class of a game, so that the first contact of a class in a battle
// takes a block from the pool and does not grow the table.
using LearntClasses = std::unordered_map<const std::type_info*, Learnt, std::hash<const std::type_info*>,
                                         std::equal_to<const std::type_info*>,
                                         BlockPool::Allocator<std::pair<const std::type_info* const, Learnt>>>;
LearntClasses classes = [] {
    LearntClasses made;
    made.reserve(512);
    return made;
}();

Listening ListenerOf(Component& component) {
    const std::type_info* type = &typeid(component);
    char* const top = static_cast<char*>(dynamic_cast<void*>(&component));
    auto known = classes.find(type);
    if (known == classes.end()) {
        IContactListener* const listener = dynamic_cast<IContactListener*>(&component);
        const ptrdiff_t fromTop = listener ? reinterpret_cast<char*>(listener) - top : 0;
        known =
            classes.emplace(type, Learnt{listener != nullptr, listener ? listener->Hears() : ContactHook{}, fromTop})
                .first;
    }
    if (!known->second.Listens)
        return {};
    return {reinterpret_cast<IContactListener*>(top + known->second.FromTop), known->second.Hears};
}

// Sorts keys by their number a byte at a time from the lowest, passing over the bytes in which all of them agree. The
// thousand pairs of a busy step cost a few passes over them, where comparing them costs ten. `spare` is room of the
// same kind.
template <class K>
void SortBySerials(std::vector<K>& keys, std::vector<K>& spare) {
    if (keys.size() < 2)
        return;
    const auto byteOf = [](const K& key, size_t byte) { return (key.Serials >> (8 * byte)) & 0xFF; };
    std::array<std::array<uint32_t, 256>, 8> counts{};
    for (const K& key : keys) {
        for (size_t byte = 0; byte < 8; ++byte)
            ++counts[byte][byteOf(key, byte)];
    }
    spare.resize(keys.size());
    for (size_t byte = 0; byte < 8; ++byte) {
        std::array<uint32_t, 256>& starts = counts[byte];
        if (starts[byteOf(keys.front(), byte)] == keys.size())
            continue;
        uint32_t start = 0;
        for (uint32_t& count : starts)
            start += std::exchange(count, start);
        for (const K& key : keys)
            spare[starts[byteOf(key, byte)]++] = key;
        keys.swap(spare);
    }
}

} // namespace

ContactBook::ContactBook() : _known(KnownSlots) {
    // A collider's listeners are learnt whole, so the list may pass its most by one collider's.
    _knownListeners.reserve(MostKnownListeners + KnownSlots);
    // Room for the pairs of a busy step, which the lists share as they take turns.
    constexpr size_t firstPairs = 128;
    for (std::vector<Pair>* pairs : {&_noted, &_sorted, &_touching, &_parted})
        pairs->reserve(firstPairs);
    _order.reserve(firstPairs);
    _spareOrder.reserve(firstPairs);
    _entering.reserve(firstPairs);
}

void ContactBook::Note(Collider& first, Collider& second, const Meeting& meeting, bool isLeaving) {
    const Collider::Seat& a = first._seat;
    const Collider::Seat& b = second._seat;
    if (a.Serial > b.Serial)
        return Note(second, first, {meeting.Point, -meeting.Normal, meeting.Time}, isLeaving);
    _noted.push_back(
        {{a.Serial, b.Serial}, {&first, &second}, {a.Layer, b.Layer}, meeting, a.IsTrigger || b.IsTrigger, isLeaving});
}

void ContactBook::Report() {
    CompareWithLastStep();
    for (Pair& pair : _parted)
        TellBoth(pair, Event::Exit);
    _parted.clear();

    ReportEnters();
    for (Pair& pair : _touching) {
        if (!pair.IsNew && IsCurrent(pair))
            TellBoth(pair, Event::Stay);
    }
}

void ContactBook::CompareWithLastStep() {
    _order.clear();
    uint64_t highest = 0;
    for (const Pair& pair : _noted)
        highest = std::max(highest, pair.Serials[1]); // The larger of the two.
    if (highest >> 32 == 0) {
        for (size_t i = 0; i < _noted.size(); ++i)
            _order.push_back({_noted[i].Serials[0] << 32 | _noted[i].Serials[1], i});
        SortBySerials(_order, _spareOrder);
    } else {
        for (size_t i = 0; i < _noted.size(); ++i)
            _order.push_back({0, i});
        std::ranges::sort(_order, {}, [&](const Key& key) { return _noted[key.Index].Serials; });
    }
    _sorted.clear();
    for (const Key& key : _order)
        _sorted.push_back(_noted[key.Index]);
    _noted.swap(_sorted);
    _sorted.clear();
    auto noted = _noted.begin();
    for (const Pair& old : _touching) {
        while (noted != _noted.end() && noted->Serials < old.Serials)
            ++noted;
        const bool isNoted = noted != _noted.end() && noted->Serials == old.Serials;
        if (isNoted) {
            noted->IsNew = false;
            noted->HasEntered = old.HasEntered;
            noted->Hears = old.Hears;
            noted->HearsLearnt = old.HearsLearnt;
        }
        if (!isNoted || noted->IsLeaving)
            _parted.push_back(old);
    }
    // A new pair that is leaving stays: a bullet fired from inside its target has hit it.
    std::erase_if(_noted, [](const Pair& pair) { return pair.IsLeaving && !pair.IsNew; });
    _touching.swap(_noted);
    _noted.clear();
    // The lists take turns, so room that one has needed is given to all.
    _noted.reserve(_touching.capacity());
    _sorted.reserve(_touching.capacity());
    _order.reserve(_touching.capacity());
    _spareOrder.reserve(_touching.capacity());
    _parted.reserve(_touching.capacity());
    _entering.reserve(_touching.capacity());
}

void ContactBook::ReportEnters() {
    _entering.clear();
    for (Pair& pair : _touching) {
        if (pair.IsNew)
            _entering.push_back(&pair);
    }
    std::ranges::sort(_entering, {}, [](const Pair* pair) { return std::pair(pair->Where.Time, pair->Serials); });
    for (Pair* pair : _entering) {
        if (IsCurrent(*pair))
            TellBoth(*pair, Event::Enter);
    }
}

void ContactBook::Forget(const Collider& collider) {
    for (std::vector<Pair>* pairs : {&_parted, &_touching}) {
        for (Pair& pair : *pairs) {
            if (pair.Sides[0] != &collider && pair.Sides[1] != &collider)
                continue;
            TellBoth(pair, Event::Exit);
            pair.Sides = {};
        }
    }
}

// False if a listener has taken either side out of the simulation since the pair was noted.
bool ContactBook::IsCurrent(const Pair& pair) {
    return pair.Sides[0] && pair.Sides[0]->_seat.Serial == pair.Serials[0] &&
           pair.Sides[1]->_seat.Serial == pair.Serials[1];
}

void ContactBook::TellBoth(Pair& pair, Event event) {
    const ContactHook hook = (pair.IsTrigger ? TriggerBits : ContactBits)[static_cast<size_t>(event)];
    for (size_t side = 0; side < 2 && pair.Sides[side]; ++side) {
        const bool hadEntered = std::exchange(pair.HasEntered[side], event != Event::Exit);
        if ((hadEntered || event == Event::Enter) && MayHear(pair, side, hook))
            Tell(pair, side, event);
    }
}

bool ContactBook::MayHear(const Pair& pair, size_t side, ContactHook hook) {
    // A side that has been seated anew since may be on another body, and one whose objects have gained a component
    // may have gained a listener; those that have only lost some hear less than remembered.
    const bool isKnown =
        pair.HearsLearnt == ComponentCount::Attached() && pair.Sides[side]->_seat.Serial == pair.Serials[side];
    return !isKnown || Has(pair.Hears[side], hook);
}

void ContactBook::Tell(Pair& pair, size_t side, Event event) {
    const size_t other = 1 - side;
    const Ptr<Collider> heldOwn = pair.Sides[side];
    const Ptr<Collider> heldOther = pair.Sides[other];
    const Vector2 normal = side == 0 ? pair.Where.Normal : -pair.Where.Normal;
    const Contact contact{*heldOwn, *heldOther, pair.Layers[side], pair.Layers[other], pair.Where.Point, normal};
    const auto index = static_cast<size_t>(event);
    const Hook hook = (pair.IsTrigger ? TriggerHooks : ContactHooks)[index];
    const ContactHook bit = (pair.IsTrigger ? TriggerBits : ContactBits)[index];

    const auto bothExist = [&] { return !heldOwn->IsDestroyed() && !heldOther->IsDestroyed(); };
    const size_t first = _listeners.size();
    if (bothExist()) {
        // Learnt before any listener is called, which may attach components.
        const uint64_t attached = ComponentCount::Attached();
        ContactHook hears{};
        GatherKnownListeners(*heldOwn, hears);
        // Every pair of one step holds the same count, so that one side's news does not put the other's out of date.
        if (pair.HearsLearnt != attached) {
            pair.Hears = {ContactHook::All, ContactHook::All};
            pair.HearsLearnt = attached;
        }
        pair.Hears[side] = heldOwn->_seat.Serial == pair.Serials[side] ? hears : ContactHook::All;
    }
    for (size_t i = first; i < _listeners.size() && bothExist(); ++i) {
        // Not by reference: a call that sets off further calls may move the stack.
        if (!Has(_listeners[i].Hears, bit))
            continue;
        Component& component = *_listeners[i].Held;
        IContactListener& listener = *_listeners[i].Hooks;
        if (!component.IsBeingDestroyed())
            Guarded([&] { (listener.*hook)(contact); }, [&] { return component.Location(); });
    }
    _listeners.resize(first);
}

void ContactBook::GatherKnownListeners(const Collider& collider, ContactHook& hears) {
    const uint64_t serial = collider._seat.Serial;
    if (serial == 0)
        return GatherListeners(collider, hears);
    const uint64_t attached = ComponentCount::Attached();
    Known& known = _known[serial & (KnownSlots - 1)];
    if (known.Serial != serial || known.Attached != attached) {
        if (_knownListeners.size() >= MostKnownListeners) {
            std::ranges::fill(_known, Known{});
            _knownListeners.clear();
        }
        const size_t firstKnown = _knownListeners.size();
        ContactHook learnt{};
        GatherListeners(collider, learnt, &_knownListeners);
        known = {serial, attached, static_cast<uint32_t>(firstKnown),
                 static_cast<uint32_t>(_knownListeners.size() - firstKnown), learnt};
        hears = hears | learnt;
        return;
    }
    hears = hears | known.Hears;
    for (uint32_t i = known.First; i < known.First + known.Count; ++i) {
        const KnownListener& listener = _knownListeners[i];
        Ptr<Component> held = listener.Held.Lock();
        if (held && (listener.IsOnOwnObject || listener.Hooks->HearsWholeBody()))
            _listeners.push_back({std::move(held), listener.Hooks, listener.Hears});
    }
}

void ContactBook::GatherListeners(const Collider& collider, ContactHook& hears, std::vector<KnownListener>* learnt) {
    const auto gather = [&](const SceneObject& object, bool isOwnObject) {
        for (const Ptr<Component>& component : object.Components()) {
            const Listening listening = component ? ListenerOf(*component) : Listening{};
            if (!listening.Hooks)
                continue;
            // A listener on the body's object may ask for the whole body at any time.
            hears = hears | listening.Hears;
            if (learnt)
                learnt->push_back({component, listening.Hooks, listening.Hears, isOwnObject});
            if (isOwnObject || listening.Hooks->HearsWholeBody())
                _listeners.push_back({component, listening.Hooks, listening.Hears});
        }
    };
    gather(collider.Node(), true);

    const KinematicBody* body = collider.IsSimulated() ? collider._seat.Body : collider.Body().Get();
    if (body && &body->Node() != &collider.Node())
        gather(body->Node(), false);
}

} // namespace corvane
