/*
 * Plays named clips on one object by blending the playing states, layer by layer, into a pose.
 * Play, CrossFade and the queue change the states' flags, weights and times; Advance then does the
 * work of a frame: it starts a queued clip that is due, steps the states, blends, stops those that
 * are done, applies the pose and raises the events. The states are made from the authored clips at
 * the first lookup, through States.
 */
#include "engine/animation/animation_player.h"

#include "engine/scene/scene_object.h"

#include <algorithm>

namespace corvane {

void AnimationPlayer::Describe(Fields<AnimationPlayer>& f) {
    f.Base<ClipDriver>();
    f("Clip", &AnimationPlayer::_clip);
    f("Clips", &AnimationPlayer::_clips);
    f("Wrap", &AnimationPlayer::_wrap);
    f("PlayAutomatically", &AnimationPlayer::PlayAutomatically);
    f.Method("PlayClip", &AnimationPlayer::PlayFromStart);
}

namespace {
const Registered<AnimationPlayer> registered;
}

// The speed is for a whole weight, so a fade of 0.3 seconds that begins at 0.5 reaches 1 after
// 0.15. Without a duration the weight jumps, since a speed of 0 would not move it.
void ClipState::FadeTo(float weight, float seconds) {
    _targetWeight = weight;
    _fadeSpeed = seconds > 0 ? 1 / seconds : 0;
    if (seconds <= 0)
        _weight = weight;
}

void ClipState::Stop() {
    _playing = false;
    _time = 0;
    _weight = 0;
}

const std::vector<Ptr<ClipState>>& AnimationPlayer::States() {
    // The flag is set before the states are made, because StateOf and AddClip call States again
    // and would otherwise recurse without end.
    if (std::exchange(_hasStates, true))
        return _states;
    if (_clip && std::ranges::find(_clips, _clip) == _clips.end())
        StateOf(_clip);
    // Goes through StateOf, so a clip that is listed twice still gets one state.
    for (const Ptr<AnimationClip>& clip : _clips)
        StateOf(clip);
    return _states;
}

Ref<ClipState> AnimationPlayer::State(std::string_view name) {
    // Null if there is no default clip, which StateToPlay passes on without logging.
    if (name.empty())
        return StateOf(_clip);
    const auto found = std::ranges::find(States(), name, &ClipState::Name);
    return found == _states.end() ? nullptr : *found;
}

Ref<ClipState> AnimationPlayer::StateOf(const Ptr<AnimationClip>& clip) {
    if (!clip)
        return nullptr;
    const auto found = std::ranges::find(States(), clip, &ClipState::Clip);
    // An unknown clip is added under its asset's name and so replaces a state that has this name.
    return found == _states.end() ? AddClip(clip) : *found;
}

Ref<ClipState> AnimationPlayer::StateToPlay(std::string_view name) {
    const Ref<ClipState> state = State(name);
    if (!state && !name.empty())
        Log::Error("There is no clip {0} to play on {1}", name, Location());
    return state;
}

void AnimationPlayer::SetClip(Ptr<AnimationClip> clip) {
    // Comes before the move, which empties the parameter.
    StateOf(clip);
    _clip = std::move(clip);
}

void AnimationPlayer::SetWrap(ClipWrap wrap) {
    _wrap = wrap;
    for (const Ptr<ClipState>& state : States())
        state->Wrap = wrap;
}

Ref<ClipState> AnimationPlayer::AddClip(Ptr<AnimationClip> clip, std::string name) {
    if (name.empty())
        name = clip->Name();
    // Besides freeing the name, this makes the authored states first, so that they come before the
    // new one.
    RemoveClip(name);
    return _states.emplace_back(Make<ClipState>(std::move(name), std::move(clip)));
}

void AnimationPlayer::RemoveClip(std::string_view name) {
    States();
    std::erase_if(_states, [&](const Ptr<ClipState>& state) { return state->Name() == name; });
}

bool AnimationPlayer::Play(const Ptr<AnimationClip>& clip, PlayMode mode) {
    const Ref<ClipState> state = StateOf(clip);
    if (state) {
        // Drops the queued clips of every layer, whatever the mode; CrossFade by name keeps those
        // of other layers unless the mode is StopAll.
        _queue.clear();
        Start(*state, 0, mode);
    }
    return static_cast<bool>(state);
}

bool AnimationPlayer::CrossFade(std::string_view name, float seconds, PlayMode mode) {
    const Ref<ClipState> state = StateToPlay(name);
    if (!state)
        return false;
    std::erase_if(_queue, [&](const QueuedClip& queued) {
        return mode == PlayMode::StopAll || !queued.State || queued.State->Layer == state->Layer;
    });
    Start(*state, seconds, mode);
    return true;
}

bool AnimationPlayer::CrossFadeQueued(std::string_view name, float seconds, QueueMode queue) {
    const Ref<ClipState> state = StateToPlay(name);
    if (!state)
        return false;
    if (queue == QueueMode::PlayNow) {
        // Rewound here because Start lets a playing state go on from its time. The flag makes its
        // start count as passed again.
        state->_time = 0;
        state->_justStarted = true;
        return CrossFade(name, seconds);
    }
    _queue.push_back({state, seconds});
    Wake();
    return true;
}

// Fades out or stops the other playing states that the mode covers, and brings this one to full
// weight from its present time and weight. States that fade out keep playing until Advance finds
// their weight at 0.
void AnimationPlayer::Start(ClipState& state, float fade, PlayMode mode) {
    for (const Ptr<ClipState>& other : _states) {
        if (other == &state || !other->_playing || (mode == PlayMode::StopSameLayer && other->Layer != state.Layer))
            continue;
        if (fade > 0)
            other->FadeTo(0, fade);
        else
            other->Stop();
    }
    // Or-ed, so that a flag set by Rewind or CrossFadeQueued survives when the state is playing
    // already.
    state._justStarted |= !state._playing;
    state._playing = true;
    state.FadeTo(1, fade);
    Wake();
}

void AnimationPlayer::Stop() {
    _queue.clear();
    for (const Ptr<ClipState>& state : _states)
        state->Stop();
}

void AnimationPlayer::Stop(std::string_view name) {
    if (const Ref<ClipState> state = State(name)) {
        std::erase_if(_queue, [&](const QueuedClip& queued) { return queued.State == state; });
        state->Stop();
    }
}

void AnimationPlayer::Rewind() {
    for (const Ptr<ClipState>& state : _states) {
        state->_time = 0;
        state->_justStarted = true;
    }
}

void AnimationPlayer::Rewind(std::string_view name) {
    if (const Ref<ClipState> state = State(name)) {
        state->_time = 0;
        state->_justStarted = true;
    }
}

void AnimationPlayer::Sample() {
    // Writing the pose may run code that lets go of the player.
    const Ptr<AnimationPlayer> held = this;
    BlendLayers();
    _pose.Apply();
}

bool AnimationPlayer::Bind(const Ptr<AnimationClip>& clip) {
    const Ref<ClipState> state = StateOf(clip);
    if (state && !state->_binding)
        state->_binding = _pose.Bind(Node(), state->_clip);
    return static_cast<bool>(state);
}

bool AnimationPlayer::IsPlaying() const {
    return !_queue.empty() || std::ranges::any_of(_states, &ClipState::IsPlaying);
}

bool AnimationPlayer::IsPlaying(std::string_view name) {
    const Ref<ClipState> state = State(name);
    return state && (state->_playing || std::ranges::find(_queue, state, &QueuedClip::State) != _queue.end());
}

void AnimationPlayer::OnEnable() {
    // OnDisable stops everything, so what plays here was started while the player was disabled. It
    // goes on, and the default clip does not replace it.
    if (IsPlaying())
        Wake();
    else if (PlayAutomatically)
        Play();
}

void AnimationPlayer::Advance(float delta) {
    StartQueued();
    for (const Ptr<ClipState>& state : _states) {
        if (state->_playing)
            Step(*state, delta);
    }
    // Blending comes before the stops because it leaves out states that do not play: a clip that
    // ends in this frame still gives its last pose.
    BlendLayers();
    for (const Ptr<ClipState>& state : _states) {
        // The target counts too, or a state whose fade in has just begun at weight 0 would be
        // stopped.
        const bool fadedOut = state->_weight <= 0 && state->_targetWeight <= 0;
        if (state->_playing && (fadedOut || (WrapOf(*state) == ClipWrap::Once && SecondsLeft(*state) <= 0)))
            state->Stop();
    }
    _pose.Apply();
    // Comes last, so that the handlers find the pose written and the states up to date.
    RaiseQueuedEvents();
}

void AnimationPlayer::StartQueued() {
    std::erase_if(_queue, [](const QueuedClip& queued) { return !queued.State; });
    if (_queue.empty())
        return;
    // A copy, as the entry is erased below. One clip at most starts in each call, and the front
    // one holds back those behind it, even on other layers.
    const auto [next, fade] = _queue.front();
    for (const Ptr<ClipState>& state : _states) {
        const float lead = next == state ? 0 : fade; // A clip cannot overlap itself.
        // With a fade of 0.3, a clip with 0.5 seconds left makes the next one wait, and one with
        // 0.25 left does not. States that are fading out hold nothing up.
        if (state->_playing && state->Layer == next->Layer && state->_targetWeight > 0 && SecondsLeft(*state) > lead)
            return;
    }
    _queue.erase(_queue.begin());
    // Puts time and weight back to 0, and makes Start see a fresh start even if the clip was still
    // playing.
    next->Stop();
    Start(*next, fade, PlayMode::StopSameLayer);
}

void AnimationPlayer::Step(ClipState& state, float delta) {
    const double from = state._time;
    state._time += delta * state.Speed;
    state._weight = Math::MoveTowards(state._weight, state._targetWeight, state._fadeSpeed * delta);
    // While time stands still nothing is passed, not even the start.
    if (state._time != from || state.Length() <= 0)
        QueueEvents(state._clip, WrapOf(state), {from, state._time, std::exchange(state._justStarted, false)});
}

ClipWrap AnimationPlayer::WrapOf(const ClipState& state) const {
    // The first that is not Default decides: a state on Default in a player set to Loop loops,
    // even if the clip says Once.
    for (const ClipWrap wrap : {state.Wrap, _wrap, state._clip->Wrap}) {
        if (wrap != ClipWrap::Default)
            return wrap;
    }
    return ClipWrap::Once;
}

// ClampForever counts as ending here, so a queued clip can follow it although it still plays.
float AnimationPlayer::SecondsLeft(const ClipState& state) const {
    const ClipWrap wrap = WrapOf(state);
    if (wrap == ClipWrap::Loop || wrap == ClipWrap::PingPong)
        return Math::Infinity;
    // Backward, the way left is the time itself: at time 3 and speed -2 that is 1.5 seconds. At
    // time 0 nothing is left, so a backward clip needs a time to start from.
    const auto way = static_cast<float>(state.Speed < 0 ? state._time : state.Length() - state._time);
    if (way <= 0)
        return 0;
    return state.Speed == 0 ? Math::Infinity : way / Math::Abs(state.Speed);
}

void AnimationPlayer::BlendLayers() {
    // Finds the lowest playing layer above the given one, so layers such as -1, 0 and 5 are
    // visited in order without sorting. An empty optional compares below every number and so
    // starts the walk.
    const auto layerAbove = [this](std::optional<int> below) {
        std::optional<int> lowest;
        for (const Ptr<ClipState>& state : _states) {
            if (state->_playing && state->Layer > below && (!lowest || state->Layer < lowest))
                lowest = state->Layer;
        }
        return lowest;
    };
    for (std::optional<int> layer = layerAbove(std::nullopt); layer; layer = layerAbove(layer)) {
        for (const Ptr<ClipState>& state : _states) {
            if (!state->_playing || state->Layer != layer)
                continue;
            if (!state->_binding)
                state->_binding = _pose.Bind(Node(), state->_clip);
            _pose.Add(*state->_binding, TimeInClip(*state->_clip, WrapOf(*state), state->_time), state->_weight);
        }
        _pose.EndLayer(1);
    }
}

} // namespace corvane
