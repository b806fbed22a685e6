#pragma once

#include "base/signal.h"
#include "engine/canvas/events/pointer_event.h"
#include "engine/scene/system.h"

namespace corvane {

class Camera;
class Canvas;
class HitBox;
class ObjectRaycaster;
struct TouchPoint;

// Turns touches into presses, clicks and drags on the canvases and on things in the world, at the start of the frame.
// A press that moves far enough becomes a drag; if something else is dragged, as a list under a button, the press ends
// there and is no click.
class EventSystem : public System {
public:
    static constexpr Phase RunsIn = Phase::Pointer;

    static EventSystem& Get();

    // In pixels; the same share of the screen at any size.
    static float DragThreshold();

    // The frontmost object that takes hits at a point of the screen, blocked or not, and all of them front to back.
    Ref<SceneObject> HitAt(Vector2 screen);
    std::vector<Ref<SceneObject>> AllHitsAt(Vector2 screen);

    // No events are sent while anyone blocks; what was pressed is let go without a click. A block ends with its holder.
    void Block(Owner holder);
    void Unblock(const Owner& holder) { std::erase(_blockers, holder); }
    bool IsBlocked() const;

    // While anyone holds it, presses reach only the canvases over the screen: things in the world (hit boxes and the
    // canvases that lie in the world) take none, and one pressed before gets no click.
    void BlockWorld(Owner holder);
    void UnblockWorld(const Owner& holder) { std::erase(_worldBlockers, holder); }
    bool IsWorldBlocked() const;
    // Whether a hit is a thing in the world: a hit box, or a part of a canvas that lies in the world.
    static bool InWorld(const SceneObject& hit);

    // Whether a finger is down on the object or on anything inside it: what it pressed, may click or drags.
    bool IsHeld(const SceneObject& root) const;

    // Raised just before a press or a click reaches the object's handlers, with the event and whether it is the click:
    // where the player's touches land, for whoever watches them.
    Signal<const SceneObject&, const PointerEvent&, bool> Reaching;

    void Run() override;

private:
    friend class HitBox;
    friend class ObjectRaycaster;

    struct Finger {
        PointerEvent Event;
        Ref<SceneObject> FirstHit;
        Ref<SceneObject> ClickTarget;
        bool IsOverPressed = true;
        bool InWorld = false; // Its press met a thing in the world.

        // What it pressed, drags or may click is found at its press, and none of them is ever gained later.
        bool IsHeard() const { return Event.Pressed || Event.Dragged || ClickTarget; }
    };

    // A canvas, or the hit boxes of a camera. The greater rank lies in front.
    struct Stratum {
        std::tuple<float, bool, int, int, float, size_t> Rank;
        const Canvas* Surface = nullptr;
        const ObjectRaycaster* Raycaster = nullptr;
    };

    void FindHits(Vector2 screen, const SceneObject* held, size_t limit);
    void GatherStrata();
    void FindBoxes(const ObjectRaycaster& raycaster, Vector2 screen);
    Ref<SceneObject> FirstHit(Vector2 screen, const SceneObject* held);

    void Press(const TouchPoint& touch);
    void Move(Finger& finger, const TouchPoint& touch);
    void BeginDrag(Finger& finger);
    void Release(Finger& finger, bool mayClick);
    void TurnWheel();
    int CountClicks(Vector2 position);

    std::vector<Finger> _fingers;
    std::vector<Owner> _blockers;
    std::vector<Owner> _worldBlockers;
    std::vector<Ref<HitBox>> _hitBoxes;
    std::vector<Ref<ObjectRaycaster>> _raycasters;
    std::vector<Stratum> _strata;
    std::vector<Ref<SceneObject>> _hits;

    Vector2 _lastPressPosition;
    double _lastPressTime = 0;
    int _clickCount = 0;
};

} // namespace corvane
