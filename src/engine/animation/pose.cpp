/*
 * Blends clip tracks into field values and writes them to scene objects. Bind resolves a clip's
 * tracks into wires, each leading to a channel, and clips that animate the same field share its
 * channel. Add gathers the weighted clips of one layer, EndLayer lays that layer over the earlier
 * ones, and Apply writes the outcome, so they must be called in that order. Rotations and change
 * hooks wait for Flush, after the fields have been written.
 */
#include "engine/animation/pose.h"

#include "engine/scene/scene_object.h"

#include <algorithm>
#include <atomic>

namespace corvane {
namespace {

// Counts new bindings over all poses. Relaxed order is enough, as no other data depends on the
// count.
std::atomic<uint64_t> bound{0};

} // namespace

uint64_t Pose::BoundSoFar() {
    return bound.load(std::memory_order_relaxed);
}

// The binding is an index into _clips. Binding a clip again returns the first index without a new
// search, so an object that appears later stays unbound. A track whose object is not found is
// skipped without a log.
Pose::Binding Pose::Bind(SceneObject& root, const Ptr<AnimationClip>& clip) {
    for (size_t i = 0; i < _clips.size(); ++i) {
        if (_clips[i].Clip == clip)
            return i;
    }
    bound.fetch_add(1, std::memory_order_relaxed);
    BoundClip made{clip, {}};
    for (size_t i = 0; i < clip->Tracks.size(); ++i) {
        if (const Ref<SceneObject> object = root.Find(clip->Tracks[i].Path))
            BindTrack(made, i, *object);
    }
    _clips.push_back(std::move(made));
    return _clips.size() - 1;
}

void Pose::BindTrack(BoundClip& bound, size_t index, SceneObject& object) {
    const ClipTrack& track = bound.Clip->Tracks[index];
    const size_t wiresBefore = bound.Wires.size();
    const auto connect = [&](std::string_view name, int part) {
        const std::optional<AnimatedField> field = AnimatedField::Find(object, name);
        // A track with assets fits only an asset field, and one without them only a number field.
        if (field && field->IsAsset() == !track.Assets.empty())
            bound.Wires.push_back({index, part, ChannelOf(*field)});
    };

    const bool isWide = !track.Vectors.empty() || !track.Colors.empty();
    if (!isWide)
        connect(track.Field == "Rotation" ? "Rotation.z" : track.Field, 0);
    // A track that found no field as a whole is tried by parts. Missing parts get no wire, so a
    // field with only x and y gets two.
    if (bound.Wires.size() == wiresBefore) {
        const std::string_view parts = track.Colors.empty() ? "xyz" : "rgba";
        for (size_t part = 0; part < parts.size(); ++part)
            connect(track.Field + '.' + parts[part], static_cast<int>(part));
    }
    if (bound.Wires.size() == wiresBefore)
        Log::Error("The clip {0} cannot animate {1} of {2}", bound.Clip->Location(), track.Field, object.Path());
}

size_t Pose::ChannelOf(const AnimatedField& field) {
    for (size_t i = 0; i < _channels.size(); ++i) {
        if (_channels[i].Field.IsSameAs(field))
            return i;
    }
    Channel& channel = _channels.emplace_back();
    channel.Field = field;
    // Read once, when the field is first bound, for Restore to return to.
    channel.Rest = {field.Get(), field.IsAsset() ? field.GetAsset() : nullptr};
    return _channels.size() - 1;
}

void Pose::Add(Binding binding, float time, float weight) {
    if (weight <= 0)
        return;
    const BoundClip& bound = _clips[binding];
    for (const Wire& wire : bound.Wires) {
        const ClipTrack& track = bound.Clip->Tracks.at(wire.Track);
        Channel& channel = _channels[wire.Channel];
        const float number = track.Evaluate(time, channel.Field.IsStepped())[wire.Part];
        channel.Sum += number * weight;
        channel.Weight += weight;
        // On equal weights the clip added later wins. Stepped fields take this value whole, since
        // they cannot be blended.
        if (weight >= channel.HeaviestWeight) {
            channel.HeaviestWeight = weight;
            channel.Heaviest = {number, track.AssetAt(time)};
        }
    }
}

void Pose::EndLayer(float weight) {
    for (Channel& channel : _channels) {
        // Sums are reset before any channel is skipped, or they would leak into the next layer.
        const float total = std::exchange(channel.Weight, 0);
        const float sum = std::exchange(channel.Sum, 0);
        const float share = std::min(total, 1.0f) * weight;
        channel.HeaviestWeight = 0;
        if (share <= 0 || channel.Field.IsGone() || (channel.Field.IsStepped() && share < 0.5f))
            continue;

        // The first layer to drive a field starts from Base, which is read only if the last Apply
        // left the field alone. Reading it each time would feed the pose back into itself: half
        // cover towards 10 from 0 would give 5, then 7.5, instead of staying at 5.
        if (!std::exchange(channel.IsDriven, true)) {
            if (!channel.WasDriven)
                channel.Base = channel.Field.Get();
            channel.Result.Number = channel.Base;
        }
        if (channel.Field.IsStepped())
            channel.Result = channel.Heaviest;
        else
            channel.Result.Number = share >= 1 ? sum / total : Math::Lerp(channel.Result.Number, sum / total, share);
    }
}

void Pose::Apply() {
    // A hook may bind more clips, so no reference into the list is kept across a write.
    for (size_t i = 0; i < _channels.size(); ++i) {
        // IsDriven starts afresh for the next frame, and WasDriven tells EndLayer whether the
        // field holds the pose's own value.
        _channels[i].WasDriven = std::exchange(_channels[i].IsDriven, false);
        if (_channels[i].WasDriven)
            Write(_channels[i].Field, _channels[i].Result);
    }
    Flush();
}

// Marking each channel as driven makes Apply write the rest values, and later blends start from
// them too.
void Pose::Restore() {
    for (Channel& channel : _channels) {
        channel.Result = channel.Rest;
        channel.Base = channel.Rest.Number;
        channel.IsDriven = true;
    }
    Apply();
}

void Pose::Write(AnimatedField field, const Value& value) {
    if (field.IsGone())
        return;
    if (field.IsAngle())
        return WriteAngle(field, value.Number);

    const bool changed = field.IsAsset() ? field.SetAsset(value.Asset) : field.Set(value.Number);
    const Ref<Component> holder = field.Holder();
    // A component is listed once however many of its fields change, and not at all if none does.
    if (changed && holder && std::ranges::find(_changed, holder) == _changed.end())
        _changed.push_back(holder);
}

void Pose::WriteAngle(const AnimatedField& field, float degrees) {
    auto turn = std::ranges::find(_turns, field.Node(), &Turn::Node);
    if (turn == _turns.end())
        turn = _turns.insert(turn, {field.Node(), {}, std::nullopt, false});
    // Angles read back from a rotation may differ from those written, as 370 comes back as 10. The
    // kept ones are therefore reused unless something else has turned the node; a new entry has no
    // Written and so reads them.
    if (!std::exchange(turn->IsOpen, true) && turn->Written != turn->Node->LocalRotation())
        turn->Angles = turn->Node->LocalEulerAngles();
    turn->Angles[field.Axis()] = degrees;
}

// Rotations are set first, each with all its axes at once, so that the hooks below see them.
void Pose::Flush() {
    for (Turn& turn : _turns) {
        if (std::exchange(turn.IsOpen, false) && turn.Node) {
            turn.Node->SetLocalEulerAngles(turn.Angles);
            turn.Written = turn.Node->LocalRotation();
        }
    }
    while (!_changed.empty()) {
        const Ptr<Component> component = _changed.back().Lock();
        // Taken off before its hook runs, since the hook may lead to further writes that add to
        // the list.
        _changed.pop_back();
        if (component)
            Guarded([&] { component->OnFieldsChanged(); }, [&] { return component->Location(); });
    }
}

} // namespace corvane
