#include "support/client/monkey.h"

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/pointer_event.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/screen.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_base.h"
#include "game/ground/windows/window_manager.h"

namespace corvane {
namespace {

constexpr size_t TrailLength = 20;

} // namespace

bool TakesTaps(const SceneObject& object) {
    return object.GetComponent<IClickHandler>() || object.GetComponent<IPressHandler>();
}

bool Reachable(const Ref<SceneObject>& control) {
    const Vector2 point = Hands::PointOf(control);
    const Ref<SceneObject> hit = Screen::Area().Contains(point) ? EventSystem::Get().HitAt(point) : nullptr;
    return hit && hit->IsInside(*control);
}

void TapWatch::Follow() {
    EventSystem* current = World::Current().GetIfMade<EventSystem>();
    if (current == _watched)
        return;
    _watched = current;
    _token.Dispose();
    if (current)
        _token =
            current->Reaching.Subscribe(Owner::None(), [this](const SceneObject& control, const PointerEvent& event,
                                                              bool click) { Check(control, event, click); });
}

void TapWatch::Note(std::string line) {
    if (Context)
        line += Args(" ({0})", Context());
    Log::Info("[Monkey] {0}", line);
    _strays.push_back(std::move(line));
}

// Every window above the control counts: a popup's button under a screen that is closing goes with the screen. A thing
// in the world belongs to no window, and counts while the window manager holds the input: it may lie under a screen
// that is going.
void TapWatch::Check(const SceneObject& control, const PointerEvent& event, bool click) {
    const bool inWorld = EventSystem::InWorld(control) || (event.Hit && EventSystem::InWorld(*event.Hit));
    if (const Ref<IWindowManager> windows = Runner::Initialized() ? AppController::Window() : nullptr;
        inWorld && windows && windows->IsInputLocked())
        return Note(Args("a {0} reached {1} in the world while the windows held the input", click ? "click" : "press",
                         control.Path()));
    for (const SceneObject* object = &control; object; object = object->Parent().Get()) {
        const Ref<WindowBase> window = object->GetComponent<WindowBase>();
        // A window that no manager has opened is a part of its template, not a window of its own.
        if (!window || !window->Manager)
            continue;
        const WindowState state = window->State();
        if (state != WindowState::Closing && state != WindowState::Closed)
            continue;
        return Note(Args("a {0} reached {1} in {2}, which is {3}", click ? "click" : "press", control.Path(),
                         object->Name(), state == WindowState::Closing ? "closing" : "closed"));
    }
}

Monkey::Monkey(ClientDriver& client, uint64_t seed) : _client(client), _random(seed) {
    _watch.Context = [this] { return _trail.empty() ? std::string("before any gesture") : "after " + _trail.back(); };
}

void Monkey::Play(float seconds) {
    const DateTime end = _client.Clock.UtcNow() + TimeSpan::FromSeconds(seconds);
    while (_client.Clock.UtcNow() < end) {
        Gesture();
        // A pause as a player's, up to half a second.
        _client.Step(std::uniform_int_distribution<int>(1, 30)(_random));
    }
}

bool Monkey::Settled() {
    return Unsettled().empty();
}

std::string Monkey::Unsettled(float patience) {
    _client.Run(5);
    std::string held = Holding();
    for (float waited = 0; !held.empty() && waited < patience; waited += 0.5f) {
        _client.Run(0.5f);
        held = Holding();
    }
    return held;
}

std::string Monkey::Holding() const {
    if (!Runner::Initialized())
        return "";
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<IInputManager> input = AppController::Input();
    std::vector<std::string> held;
    if (windows && windows->IsInputLocked())
        held.emplace_back("a window holds the input");
    if (EventSystem::Get().IsBlocked())
        held.emplace_back("the events are blocked");
    if (EventSystem::Get().IsWorldBlocked())
        held.emplace_back("the world takes no taps");
    if (input && !input->CanvasUIEnabled())
        held.emplace_back("the interface takes no taps");
    if (input && !input->CanClick())
        held.emplace_back("clicks are locked");
    // What keeps the player waiting: the cover of a load, a screen that never finishes opening, or queued windows
    // that none of them opens for.
    if (const Ref<ILoadscreenManager> loading = AppController::Loading(); loading && loading->Active())
        held.emplace_back("the loading screen still covers the game");
    if (const Ref<WindowManager> manager = windows.As<WindowManager>()) {
        if (manager->IsScreenChangeUnderway())
            held.emplace_back("a screen change is still under way");
        if (manager->QueuedWindowCount() > 0 && !manager->IsQueuedWindowOpen())
            held.emplace_back(Args("{0} queued windows wait with none open", manager->QueuedWindowCount()));
    }
    return Text::Join(", ", held);
}

void Monkey::Gesture() {
    ++_gestures;
    _watch.Follow();
    const int kind = std::uniform_int_distribution<int>(0, 99)(_random);
    if (kind < 55) {
        const std::vector<Ref<SceneObject>> controls = Controls();
        if (!controls.empty()) {
            const Ref<SceneObject>& control =
                controls[std::uniform_int_distribution<size_t>(0, controls.size() - 1)(_random)];
            Note("tap " + control->Path());
            _client.TapAt(Hands::PointOf(control));
            return;
        }
    }
    if (kind < 75) {
        const Vector2 point = RandomPoint();
        if (LeadsAway(point))
            return Note(Args("no tap at {0}, {1}: the way out", point.x, point.y));
        Note(Args("tap at {0}, {1}", point.x, point.y));
        return _client.TapAt(point);
    }
    if (kind < 90) {
        const Vector2 from = RandomPoint();
        if (LeadsAway(from))
            return Note(Args("no drag from {0}, {1}: the way out", from.x, from.y));
        const Vector2 by = RandomPoint() - from;
        Note(Args("drag from {0}, {1} by {2}, {3}", from.x, from.y, by.x, by.y));
        return _client.DragAt(from, by, std::uniform_int_distribution<int>(3, 20)(_random));
    }
    Note("back");
    _client.Back();
}

// The controls that a tap would reach now: those that take presses or clicks, active, on the screen, and first under
// their own middle.
std::vector<Ref<SceneObject>> Monkey::Controls() const {
    std::vector<Ref<SceneObject>> found;
    if (EventSystem::Get().IsBlocked())
        return found;
    std::vector<Ref<SceneObject>> avoided;
    for (const Ref<SceneObject>& root : World::Current().Roots()) {
        root->Walk(Inactive::Skip, [&](SceneObject& object) {
            if (TakesTaps(object))
                (Avoided(object) ? avoided : found).emplace_back(&object);
            return true;
        });
    }
    std::erase_if(found, [&](const Ref<SceneObject>& control) {
        return std::ranges::any_of(avoided, [&](const Ref<SceneObject>& away) { return control->IsInside(*away); }) ||
               !Reachable(control);
    });
    return found;
}

// Whether a tap there would reach an avoided control: the first of the hit object and its parents that handles taps.
bool Monkey::LeadsAway(Vector2 point) const {
    for (Ref<SceneObject> object = EventSystem::Get().HitAt(point); object; object = object->Parent())
        if (TakesTaps(*object))
            return Avoided(*object);
    return false;
}

bool Monkey::Avoided(const SceneObject& control) const {
    if (std::ranges::find(Avoid, control.Name()) != Avoid.end())
        return true;
    std::vector<std::string> captions = Avoid;
    for (const std::string& key : AvoidKeys)
        captions.push_back(LocalizedOrKey(key));
    for (const Ref<Label>& label : control.GetComponentsInChildren<Label>())
        if (std::ranges::find(captions, label->Text()) != captions.end())
            return true;
    return false;
}

Vector2 Monkey::RandomPoint() {
    const Rect screen = Screen::Area();
    return {std::uniform_real_distribution<float>(screen.XMin(), screen.XMax())(_random),
            std::uniform_real_distribution<float>(screen.YMin(), screen.YMax())(_random)};
}

void Monkey::Note(std::string what) {
    // Among the client's own lines, so that a failure's log says which gesture came before it.
    Log::Info("[Monkey] {0}", what);
    _trail.push_back(std::move(what));
    if (_trail.size() > TrailLength)
        _trail.erase(_trail.begin());
}

} // namespace corvane
