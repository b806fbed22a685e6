/*
 * Finds what a player could see and touch in the current world, and plays gestures on it as input
 * events, stepping the world after them. A name or text goes through Candidates, and Obstacle
 * decides whether a tap at a candidate's PointOf would reach its control. FindControl and CanTap
 * share that check, and Tap repeats it to say why it cannot be done. Longer gestures are built
 * from PressAt, MoveTo and ReleaseAt.
 */
#include "support/hands.h"

#include "base/text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/object_hits.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/screen.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace corvane {
namespace {

constexpr int RestFrames = 20;
constexpr int FlingFrames = 5;

std::vector<Ref<Label>> ShownLabels() {
    std::vector<Ref<Label>> labels = World::Current().FindComponents<Label>();
    // A label in a canvas group faded to nothing counts as not shown, though it is active.
    std::erase_if(labels, [](const Ref<Label>& label) {
        return !label->IsActiveAndEnabled() || CanvasGroup::StateOf(&label->Node()).Alpha <= 0;
    });
    return labels;
}

std::string ReadingOf(const Label& label) {
    return std::string(Text::Trim(label.Style().Rich ? RichText::Strip(label.Text()) : label.Text()));
}

std::vector<Ref<SceneObject>> Candidates(std::string_view pathOrText) {
    std::vector<Ref<SceneObject>> found;
    // The slash makes whole names match: "Close" finds "Settings/Close" but not "AutoClose". The
    // bare name is compared first below, which spares building the path of an object that cannot
    // match.
    const std::string tail = "/" + std::string(pathOrText);
    for (const Ref<SceneObject>& root : World::Current().Roots()) {
        root->Walk(Inactive::Skip, [&](SceneObject& object) {
            if (object.IsActiveInHierarchy() && tail.ends_with(object.Name()) && ("/" + object.Path()).ends_with(tail))
                found.emplace_back(&object);
            return true;
        });
    }
    for (const Ref<Label>& label : ShownLabels()) {
        if (ReadingOf(*label) == pathOrText)
            found.emplace_back(&label->Node());
    }
    return found;
}

// A caption takes no hits itself: it stands for the control that it lies in.
Ref<SceneObject> ControlOf(const Ref<SceneObject>& object) {
    // Climbs to the nearest object that handles clicks or presses; with none above, the object
    // stands for itself.
    for (Ref<SceneObject> above = object; above; above = above->Parent()) {
        if (above->GetComponent<IClickHandler>() || above->GetComponent<IPressHandler>())
            return above;
    }
    return object;
}

// Why a tap would miss the object; empty if it would not.
std::string Obstacle(const Ref<SceneObject>& object) {
    const Vector2 point = Hands::PointOf(object);
    if (!Screen::Area().Contains(point))
        return "it lies off the screen";
    if (EventSystem::Get().IsBlocked())
        return "input is blocked";
    const Ref<SceneObject> hit = EventSystem::Get().HitAt(point);
    if (!hit)
        return "nothing there takes hits";
    if (EventSystem::Get().IsWorldBlocked() && EventSystem::InWorld(*hit))
        return "the world is held";
    // The hit need not be the object itself, since anything inside its control will do: a tap on a
    // caption may land on an icon of the same button.
    return hit->IsInside(*ControlOf(object)) ? "" : Args("the tap would land on '{0}'", hit->Path());
}

bool IsWithinReach(const Ref<SceneObject>& object) {
    return Obstacle(object).empty();
}

} // namespace

Ref<SceneObject> Hands::FindControl(std::string_view pathOrText) {
    const std::vector<Ref<SceneObject>> found = Candidates(pathOrText);
    if (found.empty())
        throw KeyError(Args("Nothing is named or reads '{0}' among: {1}", pathOrText, Text::Join(" | ", Texts())));
    const auto reachable = std::ranges::find_if(found, IsWithinReach);
    // With nothing in reach the first match is returned anyway, so that Tap can name its obstacle.
    return reachable == found.end() ? found.front() : *reachable;
}

bool Hands::CanTap(std::string_view pathOrText) {
    return std::ranges::any_of(Candidates(pathOrText), IsWithinReach);
}

std::vector<std::string> Hands::Texts() {
    std::vector<std::string> texts;
    for (const Ref<Label>& label : ShownLabels())
        texts.push_back(ReadingOf(*label));
    std::erase(texts, "");
    return texts;
}

bool Hands::Sees(std::string_view text) {
    return std::ranges::any_of(Texts(), [&](const std::string& shown) { return Text::Contains(shown, text); });
}

Vector2 Hands::PointOf(const Ref<SceneObject>& object) {
    CanvasSystem::Get().Run();
    if (Canvas::Above(*object) && RectTransform::On(*object))
        return RectTransform::On(*object)->ScreenRect().Center();

    const Ref<HitBox> box = object->GetComponentInChildren<HitBox>();
    const Vector3 world = box ? box->Node().TransformPoint(box->Center) : object->Position();
    // Off a canvas, the point is projected by the first camera that has a raycaster and sees the
    // object's layer. With no such camera, the world's own x and y serve.
    for (const Ref<ObjectRaycaster>& raycaster : World::Current().FindComponents<ObjectRaycaster>()) {
        if (const Ref<Camera> camera = raycaster->Node().GetComponent<Camera>(); camera->SeesLayer(object->Layer()))
            return camera->WorldToScreenPoint(world).XY();
    }
    return world.XY();
}

void Hands::Tap(const Ref<SceneObject>& object) {
    if (const std::string obstacle = Obstacle(object); !obstacle.empty())
        throw StateError(Args("'{0}' cannot be tapped: {1}", object->Path(), obstacle));
    TapAt(PointOf(object));
}

void Hands::TapAt(Vector2 point) {
    PressAt(point);
    ReleaseAt(point);
}

// With 12 frames this takes 34 steps: one press, 12 moves, 20 at rest and one release.
void Hands::DragAt(Vector2 from, Vector2 by, int frames) {
    Sweep(from, by, frames);
    Step(RestFrames);
    ReleaseAt(from + by);
}

void Hands::Fling(std::string_view pathOrText, Vector2 by) {
    const Vector2 from = PointOf(FindControl(pathOrText));
    Sweep(from, by, FlingFrames);
    ReleaseAt(from + by);
}

void Hands::Sweep(Vector2 from, Vector2 by, int frames) {
    PressAt(from);
    // The last move lands on from + by, where the caller releases. For {0, 300} in 12 frames each
    // move is 25 pixels; a fling's 5 frames make it 60.
    for (int frame = 1; frame <= frames; ++frame)
        MoveTo(from + by * static_cast<float>(frame) / static_cast<float>(frames));
}

void Hands::TurnWheel(std::string_view pathOrText, float notches) {
    // The wheel event carries no position, so pointer 0 is first moved over the control, within
    // the same frame.
    Input::Get().FeedTouchMove(0, PointOf(FindControl(pathOrText)));
    Input::Get().FeedWheel({0, notches});
    Step();
}

void Hands::PressAt(Vector2 point, int finger) {
    Input::Get().FeedTouchDown(finger, point);
    Step();
}

void Hands::MoveTo(Vector2 point, int finger) {
    Input::Get().FeedTouchMove(finger, point);
    Step();
}

void Hands::ReleaseAt(Vector2 point, int finger) {
    Input::Get().FeedTouchUp(finger, point);
    Step();
}

void Hands::Type(std::string text) {
    if (!Input::Get().WantsText())
        throw StateError("No field has the keyboard");
    Input::Get().FeedText(std::move(text));
    Step();
}

void Hands::PressKey(KeyCode key, KeyCode modifier) {
    // Down and up take a frame each. The modifier is fed before the key, so the key goes down with
    // the modifier already held.
    for (const bool down : {true, false}) {
        Input::Get().FeedKey(modifier, down);
        Input::Get().FeedKey(key, down);
        Step();
    }
}

} // namespace corvane
