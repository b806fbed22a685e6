#pragma once

#include "base/math/curve.h"
#include "base/math/vector.h"
#include "engine/assets/asset.h"
#include "engine/tweens/ease.h"

#include <optional>
#include <vector>

namespace corvane {

class SceneObject;

// What a clip does at its end. Default leaves the choice to the clip, and on a clip it means Once.
// ClampForever holds the last pose and still counts as playing.
enum class ClipWrap : int32_t { Default, Once, Loop, PingPong, ClampForever };
CORVANE_ENUM(ClipWrap, Default, Once, Loop, PingPong, ClampForever)

// A value at a time, written [time, value] or [time, value, ease]. The ease shapes the way to this key.
template <class T>
struct ClipKey {
    float Time = 0;
    T Value = {};
    corvane::Ease Ease = Ease::Unset;

    static void Describe(Fields<ClipKey>& f);
};

// One field over time. It has one of the five kinds of keys, in order of time.
struct ClipTrack {
    // "Active", or the local "Position", "Rotation" or "Scale" of the object, or "Class.Field" for a listed field of
    // one of its components. It may go on into a record: "Position.x", "SpriteRenderer.Color.a".
    std::string Field;
    std::string Path;                 // From the animated object to a descendant; empty for itself.
    corvane::Ease Ease = Ease::Unset; // For the keys that name none; else linear.

    // Bools and enums step from key to key. On a whole vector the number goes to every axis, but on "Rotation" to z.
    std::vector<ClipKey<float>> Keys;
    corvane::Curve Curve;
    std::vector<ClipKey<Vector3>> Vectors; // For vectors of two as well.
    std::vector<ClipKey<Color>> Colors;
    std::vector<ClipKey<Ptr<Asset>>> Assets; // Steps, such as the sprites of a flip book.

    static void Describe(Fields<ClipTrack>& f);

    float EndTime() const;
    // A number comes in all four places. With `stepped`, each of Keys holds until the next.
    Vector4 Evaluate(float time, bool stepped = false) const;
    Ptr<Asset> AssetAt(float time) const;
};

// A moment of a clip at which something happens, written [time, name] or [time, name, text].
struct AnimationEvent {
    float Time = 0;
    std::string Name;
    // The argument: the text, read as the parameter's type, or else whichever of the others has that type.
    std::string Text;
    int Int = 0;
    float Float = 0;
    Ptr<Asset> Reference;
    bool RequiresReceiver = false;

    static void Describe(Fields<AnimationEvent>& f);

    // Calls the listed method of this name on each component of the object that has one. The method may also take the
    // event itself.
    void DeliverTo(SceneObject& object) const;
};

// Fields of an object and its descendants over time. An AnimationPlayer or an Animator plays it.
//
//     Wrap: Once
//     Tracks:
//       - {Field: Scale, Keys: [[0, 0.8], [0.2, 1, OutBack]]}
//       - {Field: SpriteRenderer.Color, Path: Glow, Colors: [[0, "#FFFFFF"], [0.2, "#38D6FF00"]]}
//     Events: [[0.1, PlayEvent, 2]]
class AnimationClip : public Asset {
public:
    ClipWrap Wrap = ClipWrap::Once;
    std::vector<ClipTrack> Tracks;
    std::vector<AnimationEvent> Events; // In order of time.

    static void Describe(Fields<AnimationClip>& f);

    // In seconds: as it was set, or else up to the last key or event.
    float Length() const;
    void SetLength(float seconds) { _length = seconds; }

    // Poses an object as at this time, with no events. It looks every field up anew, so it is not for each frame.
    void Sample(SceneObject& object, float time);

    void OnLoaded() override;

private:
    std::optional<float> _length;
};

} // namespace corvane
