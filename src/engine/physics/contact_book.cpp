#include "engine/physics/contact_book.h"

#include "engine/physics/kinematic_body.h"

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

// The component as a listener, if its class is one. Whether a class listens is learnt once: the cast fails for most of
// the components on a body, and in a busy step, whose contacts each gather the listeners of both sides, asking every
// component the question again costs more than the physics around it.
IContactListener* ListenerOf(Component& component) {
    static std::unordered_map<const std::type_info*, bool> listens;
    const std::type_info* type = &typeid(component);
    auto known = listens.find(type);
    if (known == listens.end())
        known = listens.emplace(type, dynamic_cast<IContactListener*>(&component) != nullptr).first;
    return known->second ? dynamic_cast<IContactListener*>(&component) : nullptr;
}

} // namespace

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
    std::ranges::sort(_noted, {}, &Pair::Serials);
    auto noted = _noted.begin();
    for (const Pair& old : _touching) {
        while (noted != _noted.end() && noted->Serials < old.Serials)
            ++noted;
        const bool isNoted = noted != _noted.end() && noted->Serials == old.Serials;
        if (isNoted) {
            noted->IsNew = false;
            noted->HasEntered = old.HasEntered;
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
    for (size_t side = 0; side < 2 && pair.Sides[side]; ++side) {
        const bool hadEntered = std::exchange(pair.HasEntered[side], event != Event::Exit);
        if (hadEntered || event == Event::Enter)
            Tell(pair, side, event);
    }
}

void ContactBook::Tell(Pair& pair, size_t side, Event event) {
    const size_t other = 1 - side;
    const Ptr<Collider> heldOwn = pair.Sides[side];
    const Ptr<Collider> heldOther = pair.Sides[other];
    const Vector2 normal = side == 0 ? pair.Where.Normal : -pair.Where.Normal;
    const Contact contact{*heldOwn, *heldOther, pair.Layers[side], pair.Layers[other], pair.Where.Point, normal};
    const Hook hook = (pair.IsTrigger ? TriggerHooks : ContactHooks)[static_cast<size_t>(event)];

    const auto bothExist = [&] { return !heldOwn->IsDestroyed() && !heldOther->IsDestroyed(); };
    const size_t first = _listeners.size();
    if (bothExist())
        GatherListeners(*heldOwn);
    for (size_t i = first; i < _listeners.size() && bothExist(); ++i) {
        Component& component = *_listeners[i].first;
        IContactListener& listener = *_listeners[i].second;
        if (!component.IsBeingDestroyed())
            Guarded([&] { (listener.*hook)(contact); }, [&] { return component.Location(); });
    }
    _listeners.resize(first);
}

void ContactBook::GatherListeners(const Collider& collider) {
    const auto gather = [this](const SceneObject& object, bool isOwnObject) {
        for (const Ptr<Component>& component : object.Components()) {
            IContactListener* const listener = component ? ListenerOf(*component) : nullptr;
            if (listener && (isOwnObject || listener->HearsWholeBody()))
                _listeners.emplace_back(component, listener);
        }
    };
    gather(collider.Node(), true);

    const KinematicBody* body = collider.IsSimulated() ? collider._seat.Body : collider.Body().Get();
    if (body && &body->Node() != &collider.Node())
        gather(body->Node(), false);
}

} // namespace corvane
