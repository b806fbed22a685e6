#pragma once

#include "engine/animation/clip_driver.h"

namespace corvane {

// Which clips a newly played one stops.
enum class PlayMode : uint8_t { StopSameLayer, StopAll };
// Whether a queued clip waits for those that play.
enum class QueueMode : uint8_t { CompleteOthers, PlayNow };

// How one clip of a player plays. To play it backward, give it a negative speed and a time to start from.
class ClipState : public Object {
public:
    ClipState(std::string name, Ptr<AnimationClip> clip) : _name(std::move(name)), _clip(std::move(clip)) {}

    float Speed = 1;
    ClipWrap Wrap = ClipWrap::Default; // Default is the player's, or else the clip's.
    int Layer = 0;                     // Where two clips drive one field, the higher layer holds.

    const std::string& Name() const { return _name; }
    const Ptr<AnimationClip>& Clip() const { return _clip; }
    float Length() const { return _clip->Length(); }
    bool IsPlaying() const { return _playing; }
    float Weight() const { return _weight; }

    // In seconds, running on across the passes of a loop. It goes back to 0 when the clip stops. A jump raises no
    // events.
    float Time() const { return static_cast<float>(_time); }
    void SetTime(float seconds) { _time = seconds; }
    // In passes.
    float NormalizedTime() const { return Length() > 0 ? Time() / Length() : 0; }
    void SetNormalizedTime(float passes) { SetTime(passes * Length()); }

private:
    friend class AnimationPlayer;

    void FadeTo(float weight, float seconds);
    void Stop();

    std::string _name;
    Ptr<AnimationClip> _clip;
    std::optional<Pose::Binding> _binding;
    double _time = 0;
    float _weight = 0;
    float _targetWeight = 0;
    float _fadeSpeed = 0;
    bool _playing = false;
    bool _justStarted = false;
};

// Plays clips by name on its object. A clip's name is that of its asset. An empty name means the default clip, and one
// that the player does not have is logged. A clip that ends leaves its last pose. Disabling the player stops every
// clip.
//
//     AnimationPlayer: {Clip: popup_open, Clips: [popup_close]}
class AnimationPlayer : public ClipDriver {
public:
    static constexpr float DefaultFade = 0.3f;

    // Plays the default clip each time that the player is enabled.
    bool PlayAutomatically = true;

    static void Describe(Fields<AnimationPlayer>& f);

    // The default clip.
    const Ptr<AnimationClip>& Clip() const { return _clip; }
    void SetClip(Ptr<AnimationClip> clip);
    // Setting it also replaces that of every state.
    ClipWrap Wrap() const { return _wrap; }
    void SetWrap(ClipWrap wrap);

    // Under its own name unless another is given. It replaces a clip that has the name.
    Ref<ClipState> AddClip(Ptr<AnimationClip> clip, std::string name = {});
    void RemoveClip(std::string_view name);
    // In the authored order, the default clip first unless it is among the others.
    const std::vector<Ptr<ClipState>>& States();
    // Null if there is none.
    Ref<ClipState> State(std::string_view name = {});

    // From the state's time: a clip that is playing already goes on. False if there is no such clip.
    bool Play(std::string_view name = {}, PlayMode mode = PlayMode::StopSameLayer) { return CrossFade(name, 0, mode); }
    bool Play(const Ptr<AnimationClip>& clip, PlayMode mode = PlayMode::StopSameLayer);
    bool CrossFade(std::string_view name, float seconds = DefaultFade, PlayMode mode = PlayMode::StopSameLayer);
    // From its start, once the clips of its layer have ended; a fade begins that much earlier. A loop never ends.
    bool PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers) {
        return CrossFadeQueued(name, 0, queue);
    }
    bool CrossFadeQueued(std::string_view name, float seconds = DefaultFade,
                         QueueMode queue = QueueMode::CompleteOthers);

    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    // Writes the pose of the playing clips at once.
    void Sample();
    // Looks up the fields that the clip drives now, as its first playing would: a player that is first shown in play
    // is bound while its scene loads. A clip that it does not have is added, as Play adds it; false for none.
    bool Bind(const Ptr<AnimationClip>& clip);

    // Queued clips count.
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name);

    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    struct QueuedClip {
        Ref<ClipState> State;
        float Fade;
    };

    void Advance(float delta) override;
    bool IsBusy() const override { return IsPlaying(); }

    Ref<ClipState> StateToPlay(std::string_view name);
    Ref<ClipState> StateOf(const Ptr<AnimationClip>& clip);
    void Start(ClipState& state, float fade, PlayMode mode);
    void StartQueued();
    void Step(ClipState& state, float delta);
    ClipWrap WrapOf(const ClipState& state) const;
    float SecondsLeft(const ClipState& state) const;
    void BlendLayers();
    void PlayFromStart(const std::string& name) { PlayQueued(name, QueueMode::PlayNow); }

    Ptr<AnimationClip> _clip;
    std::vector<Ptr<AnimationClip>> _clips;
    ClipWrap _wrap = ClipWrap::Default;

    std::vector<Ptr<ClipState>> _states;
    std::vector<QueuedClip> _queue;
    bool _hasStates = false;
};

} // namespace corvane
