#pragma once

#include "engine/particles/effect_renderer.h"
#include "engine/particles/particle_values.h"

namespace corvane {

// Whether a call also reaches the emitters of the active objects below.
enum class WithChildren : uint8_t { No, Yes };

struct Particle {
    Vector3 Position; // In the emitter's space.
    Vector3 Velocity;
    float Age = 0;
    float Lifetime = 0;
    float Size = 0;
    float Rotation = 0;
    float Spin = 0;
    float Chance = 0; // Its own number from 0 to 1, for blends, frames and noise.
    Color Tint;
};

// Sends out particles, moves them, and draws them facing the camera. It runs whether or not it is seen, and draws its
// chances from a source of its own. Disabling it stops and clears it. An effect of several layers is a tree of
// emitters.
//
//     ParticleEmitter:
//       {Bursts: [24], Lifetime: [0.3, 0.6], Speed: [2, 7], Drag: 3, Size: 0.2, Stretch: 0.08, Additive: true,
//        ColorOverLife: ["#FFFFFF", "#FFB627", "#FF4D5E00"], SizeOverLife: [1, 0]}
//
// Times are in seconds, lengths in the object's units and angles in degrees.
class ParticleEmitter : public EffectRenderer {
public:
    // When it emits

    float Duration = 1; // Of one pass.
    float Delay = 0;
    bool Loop = false;
    bool Prewarm = false; // A loop starts as if it had been running for a whole lifetime.
    bool PlayOnEnable = true;
    bool UnscaledTime = false;
    float TimeScale = 1;
    float Rate = 0;            // A second.
    float RatePerDistance = 0; // For each world unit that the object moves.
    std::vector<ParticleBurst> Bursts;
    int MaxParticles = 1000;
    std::optional<uint32_t> Seed; // With one, every play looks the same. Without, every run of the game does.
    ParticleStopAction StopAction = ParticleStopAction::None;

    // Where

    EmitterShape Shape = EmitterShape::Circle;
    ParticleSpace Space = ParticleSpace::Local;
    ParticleRange Radius; // From the centre; for a cone, to either side.
    float Angle = 15;     // Of a cone, to either side.
    Vector3 Box;

    // How a particle starts

    ParticleRange Lifetime = 1;
    ParticleRange Speed = 1;
    ParticleRange Size = 1;
    ParticleRange Rotation;
    ParticleRange Spin;
    ParticleColor StartColor; // A gradient runs over the emitter's pass.

    // How it changes. Curves are factors over its life, from 0 to 1.

    Vector3 Force;        // An acceleration.
    float Drag = 0;       // The rate at which speed is lost.
    float Orbit = 0;      // Degrees a second about the emitter's z axis.
    float Turbulence = 0; // The top speed of its wandering.
    float TurbulenceFrequency = 1;
    Curve SpeedOverLife;
    Curve SizeOverLife;
    std::optional<ParticleColor> ColorOverLife;
    std::optional<ParticleColor> ColorBySpeed;
    ParticleRange SpeedRange{0, 1}; // The speeds at the two ends of ColorBySpeed.

    // How it is drawn

    std::optional<float> Stretch; // Points it along its way, longer by what it covers in this time.
    float Twinkle = 0;            // The share of its opacity that comes and goes.
    // In place of the sprite, all from one atlas: played over its life, or one picked for the whole of it.
    std::vector<Ptr<corvane::Sprite>> Frames;
    bool RandomFrame = false;

    // Once it has stopped emitting, and neither it nor an emitter below it is alive. Not when it is disabled.
    Signal<> Stopped;

    static void Describe(Fields<ParticleEmitter>& f);

    // Starts a pass, or goes on after a pause. One that is emitting is left alone, and living particles stay.
    void Play(WithChildren children = WithChildren::Yes) { ForEach(children, &ParticleEmitter::PlayOwn); }
    void Pause(WithChildren children = WithChildren::Yes) { ForEach(children, &ParticleEmitter::PauseOwn); }
    // Living particles live on.
    void Stop(WithChildren children = WithChildren::Yes) { ForEach(children, &ParticleEmitter::StopOwn); }
    void Clear(WithChildren children = WithChildren::Yes) { ForEach(children, &ParticleEmitter::ClearOwn); }
    void StopAndClear(WithChildren children = WithChildren::Yes);
    void Restart();
    // At once, whether it is playing or not.
    void Emit(int count);
    // Runs this emitter ahead.
    void Simulate(float seconds);

    bool IsPlaying() const { return IsAlive(WithChildren::No) && !_paused; }
    bool IsPaused() const { return _paused; }
    // Whether it has particles, or will emit more.
    bool IsAlive(WithChildren children = WithChildren::Yes) const;
    std::span<const Particle> Particles() const { return _particles; }

    void OnEnable() override;
    void OnDisable() override;
    Bounds WorldBounds() const override;
    std::optional<DrawOrder> OrderFor(const Camera* camera, const Frustum& frustum) override;
    void Draw(DrawList& list) override { DrawFaded(list, 1); }

private:
    friend class CanvasParticles;

    // Where the object is at the two ends of a step, so that what it leaves behind is spread along its way.
    struct Stride {
        Vector3 From;
        Vector3 To;
        float Seconds = 0;
    };

    void Advance() override;
    bool IsBusy() const override { return _owesStop; }

    void ForEach(WithChildren children, void (ParticleEmitter::*action)());
    void PlayOwn();
    void PauseOwn() { _paused = _owesStop; }
    void StopOwn();
    void ClearOwn() { _particles.clear(); }
    void Activate();
    void Finish();

    void Step(const Stride& stride);
    void Move(Particle& particle, float seconds) const;
    void EmitFor(const Stride& stride);
    void EmitBursts(float from, float to, Vector3 origin);
    void Spawn(Vector3 origin, float age);
    std::pair<Vector3, Vector3> DrawPlaceAndDirection();

    void DrawFaded(DrawList& list, float alpha) const;
    Vector3 VelocityOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    const corvane::Sprite* SpriteOf(const Particle& particle) const;
    float WorldScale() const;

    std::vector<Particle> _particles;
    Random _random;
    Vector3 _lastPosition;
    float _time = 0; // Into the pass; below 0 during the delay.
    float _owed = 0; // The fraction of a particle that the rates have not yet emitted.
    bool _emitting = false;
    bool _paused = false;
    bool _owesStop = false;
    bool _hasLastPosition = false;
    bool _drawnByCanvas = false;
};

} // namespace corvane
