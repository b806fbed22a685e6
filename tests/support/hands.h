#pragma once

#include "engine/input/key_code.h"
#include "engine/scene/scene_object.h"

namespace corvane {

// The player's eyes and hands in a test. Everything goes through the real input path, a frame at a time, so a control
// that a player could not reach cannot be tapped either. What cannot be done throws, and says what was in the way.
//
//     driver.Tap("Launch");              // What a label says,
//     driver.Tap("Settings/Close");      // or the end of a path.
//     driver.Drag("Ships", {0, 300});
//
// Points and distances are pixels of the screen, with y up.
class Hands {
public:
    virtual ~Hands() = default;
    virtual void Step(int frames = 1) = 0;

    // An active object by the end of its path, or else by the whole text of its label, without tags. Of several, one
    // that can be tapped comes first.
    static Ref<SceneObject> FindControl(std::string_view pathOrText);
    static bool CanTap(std::string_view pathOrText);
    // The texts of the labels that are shown, in the order of the tree, and whether any of them holds this one.
    static std::vector<std::string> Texts();
    static bool Sees(std::string_view text);
    // The middle of its rectangle or of its hit box.
    static Vector2 PointOf(const Ref<SceneObject>& object);

    void Tap(std::string_view pathOrText) { Tap(FindControl(pathOrText)); }
    void Tap(const Ref<SceneObject>& object);
    // Whatever lies there.
    void TapAt(Vector2 point);

    // A drag rests before it lets go; a fling lets go at full speed.
    void Drag(std::string_view pathOrText, Vector2 by) { DragAt(PointOf(FindControl(pathOrText)), by); }
    void DragAt(Vector2 from, Vector2 by, int frames = 12);
    void Fling(std::string_view pathOrText, Vector2 by);
    void TurnWheel(std::string_view pathOrText, float notches);

    // The pieces of a gesture, one frame each.
    void PressAt(Vector2 point, int finger = 0);
    void MoveTo(Vector2 point, int finger = 0);
    void ReleaseAt(Vector2 point, int finger = 0);

    void Type(std::string text);
    void PressKey(KeyCode key, KeyCode modifier = KeyCode::None);
    void Back() { PressKey(KeyCode::Escape); }

private:
    void Sweep(Vector2 from, Vector2 by, int frames);
};

} // namespace corvane
