/*
 * Turns SDL's queued events into calls on Input, Screen and the current World. Pump first brings
 * SDL's text input in line with what Input wants, then drains the queue through Handle, which
 * passes window events on to its second overload. ToScreen and FitScreen both start from
 * Screen::PlaceIn, so mouse positions and the screen's size refer to the same rectangle. The
 * object also serves Input as its clipboard while it lives.
 */
#include "platform/window/event_pump.h"

#include "engine/graphics/screen.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

#include <SDL.h>

namespace corvane {

namespace {

constexpr int MouseFinger = 0;

// Keys from First to Last stand for the codes from Code on.
struct KeyRun {
    KeyCode Code;
    SDL_Keycode First;
    SDL_Keycode Last = First;
};

// Searched from the top, and the first run that fits wins. A run needs both the KeyCode values and
// SDL's codes to be consecutive; several keys may share one code, as both Shift keys do.
constexpr KeyRun KeyRuns[] = {
    {KeyCode::A, SDLK_a, SDLK_z},
    {KeyCode::Digit0, SDLK_0, SDLK_9},
    {KeyCode::F1, SDLK_F1, SDLK_F12},
    {KeyCode::Escape, SDLK_ESCAPE},
    {KeyCode::Escape, SDLK_AC_BACK},
    {KeyCode::Return, SDLK_RETURN},
    {KeyCode::Return, SDLK_KP_ENTER},
    {KeyCode::Space, SDLK_SPACE},
    {KeyCode::Tab, SDLK_TAB},
    {KeyCode::Backspace, SDLK_BACKSPACE},
    {KeyCode::Delete, SDLK_DELETE},
    {KeyCode::Insert, SDLK_INSERT},
    {KeyCode::Home, SDLK_HOME},
    {KeyCode::End, SDLK_END},
    {KeyCode::PageUp, SDLK_PAGEUP},
    {KeyCode::PageDown, SDLK_PAGEDOWN},
    {KeyCode::Left, SDLK_LEFT},
    {KeyCode::Right, SDLK_RIGHT},
    {KeyCode::Up, SDLK_UP},
    {KeyCode::Down, SDLK_DOWN},
    {KeyCode::Shift, SDLK_LSHIFT},
    {KeyCode::Shift, SDLK_RSHIFT},
    {KeyCode::Control, SDLK_LCTRL},
    {KeyCode::Control, SDLK_RCTRL},
    {KeyCode::Alt, SDLK_LALT},
    {KeyCode::Alt, SDLK_RALT},
    {KeyCode::BackQuote, SDLK_BACKQUOTE},
    {KeyCode::Minus, SDLK_MINUS},
    {KeyCode::Equals, SDLK_EQUALS},
};

// The symbol decides first: SDLK_c lies 2 after SDLK_a, so it gives KeyCode::A + 2. The key's
// position counts only for symbols beyond ASCII, so a punctuation mark that sits where a Latin
// layout has a letter is not taken for that letter.
KeyCode ToKeyCode(const SDL_Keysym& key) {
    for (const KeyRun& run : KeyRuns)
        if (key.sym >= run.First && key.sym <= run.Last)
            return static_cast<KeyCode>(static_cast<int>(run.Code) + key.sym - run.First);
    // A keyboard without Latin letters still has its shortcuts where a Latin one does.
    if (key.sym > SDLK_DELETE && key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + key.scancode - SDL_SCANCODE_A);
    // Handle drops such a key.
    return KeyCode::None;
}

} // namespace

EventPump::EventPump(GlWindow& window) : _window(window) {
    Input::Get().SetClipboard(this);
    // Gives Screen its size and density before the first event arrives.
    FitScreen();
}

EventPump::~EventPump() {
    // Takes back the pointer given in the constructor, so that Input does not keep one to a
    // destroyed object.
    if (World::Find())
        Input::Get().SetClipboard(nullptr);
}

void EventPump::Pump() {
    FollowTextInput();
    for (SDL_Event event; SDL_PollEvent(&event);)
        Handle(event);
}

void EventPump::Handle(const SDL_Event& event) {
    Input& input = Input::Get();
    switch (event.type) {
    case SDL_QUIT: World::Current().RequestQuit(); break;
    case SDL_WINDOWEVENT: Handle(event.window); break;
    case SDL_MOUSEMOTION: input.FeedTouchMove(MouseFinger, ToScreen(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEWHEEL: input.FeedWheel({event.wheel.preciseX, event.wheel.preciseY}); break;
    case SDL_TEXTINPUT: input.FeedText(event.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            input.FeedTouchDown(MouseFinger, ToScreen(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            input.FeedTouchUp(MouseFinger, ToScreen(event.button.x, event.button.y));
        break;
    // SDL repeats the key-down event while a key is held, and the repeats are passed on as well.
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const KeyCode key = ToKeyCode(event.key.keysym); key != KeyCode::None)
            input.FeedKey(key, event.type == SDL_KEYDOWN);
        break;
    }
}

void EventPump::Handle(const SDL_WindowEvent& event) {
    World& world = World::Current();
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    // Another display may have another density even where the size stays the same.
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: FitScreen(); break;
    case SDL_WINDOWEVENT_MINIMIZED: world.SetPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: world.SetPaused(false); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: world.SetFocused(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Input is cancelled before the world hears of the lost focus, as the release of a held
        // button may go to another window.
        Input::Get().FeedCancel();
        world.SetFocused(false);
        break;
    // SDL by default also sends SDL_QUIT when the last window closes, so one click may request the
    // quit twice.
    case SDL_WINDOWEVENT_CLOSE: world.RequestQuit(); break;
    }
}

void EventPump::FitScreen() {
    const Rect place = Screen::PlaceIn(_window.SizeInPixels());
    Screen::Set({static_cast<int>(place.width), static_cast<int>(place.height)}, _window.Dpi());
}

void EventPump::FollowTextInput() {
    const bool wanted = Input::Get().WantsText();
    // SDL is called only on a change, not on each frame.
    if (wanted != static_cast<bool>(SDL_IsTextInputActive()))
        wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

// SDL counts points from the top left, the result counts pixels upwards from the corner of the
// placed screen. In a window of 400 x 600 points and 800 x 1200 pixels the density is 2, and the
// point (10, 0) becomes (21, 1199) before that corner is subtracted. The half aims at the middle
// of the point, and the max keeps a height of 0 from dividing.
Vector2 EventPump::ToScreen(int x, int y) const {
    const Vector2Int pixels = _window.SizeInPixels();
    const float density = static_cast<float>(pixels.y) / std::max(_window.SizeInPoints().y, 1);
    const Vector2 inWindow((x + 0.5f) * density, pixels.y - (y + 0.5f) * density);
    return inWindow - Screen::PlaceIn(pixels).Min();
}

std::string EventPump::GetText() const {
    // SDL hands over a string that must go back through SDL_free; a null one becomes empty text.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void EventPump::SetText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

} // namespace corvane
