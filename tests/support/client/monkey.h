#pragma once

#include "base/token.h"
#include "support/client/client_driver.h"

#include <functional>
#include <random>

namespace corvane {

class EventSystem;
struct PointerEvent;

// Whether the object takes presses or clicks of its own.
bool TakesTaps(const SceneObject& object);
// Whether a tap at the control's middle would reach it: the middle is on the screen, and the control is first under it.
bool Reachable(const Ref<SceneObject>& control);

// Watches where presses and clicks land while it lives, and notes each one that reaches a window that has begun to
// close or has closed: its buttons would act for a screen that the player no longer has, and buy or claim twice. So
// does one that reaches a thing in the world (a map point, a part of the carrier) while the window manager holds the
// input, as it does through a screen change.
class TapWatch {
public:
    TapWatch() { Follow(); }
    ~TapWatch() { _token.Dispose(); }
    TapWatch(const TapWatch&) = delete;
    TapWatch& operator=(const TapWatch&) = delete;

    // What each line ends with: what came before the tap.
    std::function<std::string()> Context;

    // Watches the events of the world that is current now; a relaunch makes a new one.
    void Follow();
    // One line for each, with the control, the window and its state; empty while none did.
    const std::vector<std::string>& Strays() const { return _strays; }

private:
    void Check(const SceneObject& control, const PointerEvent& event, bool click);
    void Note(std::string line);

    EventSystem* _watched = nullptr;
    Token _token;
    std::vector<std::string> _strays;
};

// Plays the client as a careless player would: it taps the controls that are on the screen and within reach, taps
// and drags at random points, and presses back, in an order that its seed decides. Each gesture goes through the real
// input path, and the frames between gestures pass as they would on a device.
//
//     Monkey monkey(client, 7);
//     monkey.Play(120);
//     EXPECT_TRUE(monkey.Settled());
class Monkey {
public:
    Monkey(ClientDriver& client, uint64_t seed);

    // Controls whose object is named so, or whose caption reads so, are left alone, by aimed and random taps alike: the
    // way out of the game.
    std::vector<std::string> Avoid{"Quit"};
    // So are controls whose caption reads the text of one of these string keys in the language of the moment: the
    // question's answer that quits reads "Quit" only in English, and the monkey may change the language itself.
    std::vector<std::string> AvoidKeys{"lobby_quit_yes"};

    // Gestures for this long of the client's time.
    void Play(float seconds);
    // After a rest, no window holds the interface's input and taps reach it.
    bool Settled();
    // The same, saying what still holds the input; empty once nothing does. What the last gestures began, a scene to
    // load or a film to play, may take up to the patience more to let go.
    std::string Unsettled(float patience = 0);

    // Whether the control is one that it leaves alone.
    bool Avoided(const SceneObject& control) const;

    int Gestures() const { return _gestures; }
    // The taps that reached a closing or closed window, or the world while the windows held the input, each with the
    // gestures that came before it.
    const std::vector<std::string>& Strays() const { return _watch.Strays(); }
    // What it did last, for a failure's message.
    const std::vector<std::string>& Trail() const { return _trail; }

private:
    void Gesture();
    std::vector<Ref<SceneObject>> Controls() const;
    bool LeadsAway(Vector2 point) const;
    std::string Holding() const;
    Vector2 RandomPoint();
    void Note(std::string what);

    ClientDriver& _client;
    std::mt19937_64 _random;
    int _gestures = 0;
    std::vector<std::string> _trail;
    TapWatch _watch;
};

} // namespace corvane
