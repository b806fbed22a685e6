#pragma once

#include "base/math/quaternion.h"
#include "engine/animation/animated_field.h"
#include "engine/animation/animation_clip.h"

namespace corvane {

// Blends clips on one subtree and writes the result. Each frame: Add the clips of a layer, EndLayer, the same for each
// layer above it, and Apply. A field that no clip was added for keeps its value.
//
// Weights below 1 blend with what the field held before clips began to drive it.
class Pose {
public:
    using Binding = size_t;

    // Looks the clip's fields up, once for each clip. A track whose object is missing is skipped, since one clip may
    // serve several templates; a field that its object does not have is logged.
    Binding Bind(SceneObject& root, const Ptr<AnimationClip>& clip);
    // How many clips have been bound so far, on every thread: what a frame costs in looking fields up.
    static uint64_t BoundSoFar();

    void Add(Binding binding, float time, float weight);
    void EndLayer(float weight);
    // Runs the hooks of whatever it activates, and those may come back here.
    void Apply();

    // Puts every field back as it was when it was bound.
    void Restore();

private:
    struct Value {
        float Number = 0;
        Ptr<corvane::Asset> Asset;
    };

    struct Channel {
        AnimatedField Field;
        Value Rest;
        Value Result;
        float Base = 0;
        bool IsDriven = false;
        bool WasDriven = false;

        // Of the layer in hand.
        float Sum = 0;
        float Weight = 0;
        float HeaviestWeight = 0;
        Value Heaviest;
    };

    // Carries one of a track's four numbers to a channel.
    struct Wire {
        size_t Track;
        int Part;
        size_t Channel;
    };

    struct BoundClip {
        Ptr<AnimationClip> Clip;
        std::vector<Wire> Wires;
    };

    // A rotation has many sets of Euler angles, so the ones last written are kept for the axes that no clip drives.
    struct Turn {
        Ref<SceneObject> Node;
        Vector3 Angles;
        std::optional<Quaternion> Written;
        bool IsOpen = false;
    };

    void BindTrack(BoundClip& bound, size_t index, SceneObject& object);
    size_t ChannelOf(const AnimatedField& field);
    void Write(AnimatedField field, const Value& value);
    void WriteAngle(const AnimatedField& field, float degrees);
    void Flush();

    std::vector<BoundClip> _clips;
    std::vector<Channel> _channels;
    std::vector<Turn> _turns;
    std::vector<Ref<Component>> _changed;
};

} // namespace corvane
