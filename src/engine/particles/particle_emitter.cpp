/*
 * Simulates an emitter's particles and turns them into quads that face the camera. Play and Emit
 * go through Activate, which sets _owesStop and so keeps EffectSystem calling Advance. Advance
 * measures how the object moved and hands that to Step, which drops expired particles, moves the
 * rest and then emits. Once neither this emitter nor one below it is alive, Finish raises Stopped
 * and applies StopAction. Drawing reads the same particles through DrawFaded, at full alpha for
 * cameras and at a given one for a canvas.
 */
#include "engine/particles/particle_emitter.h"

#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>

namespace corvane {

void ParticleEmitter::Describe(Fields<ParticleEmitter>& f) {
    f.Base<EffectRenderer>();
    f("Duration", &ParticleEmitter::Duration);
    f("Delay", &ParticleEmitter::Delay);
    f("Loop", &ParticleEmitter::Loop);
    f("Prewarm", &ParticleEmitter::Prewarm);
    f("PlayOnEnable", &ParticleEmitter::PlayOnEnable);
    f("UnscaledTime", &ParticleEmitter::UnscaledTime);
    f("TimeScale", &ParticleEmitter::TimeScale);
    f("Rate", &ParticleEmitter::Rate);
    f("RatePerDistance", &ParticleEmitter::RatePerDistance);
    f("Bursts", &ParticleEmitter::Bursts);
    f("MaxParticles", &ParticleEmitter::MaxParticles);
    f("Seed", &ParticleEmitter::Seed);
    f("StopAction", &ParticleEmitter::StopAction);
    f("Shape", &ParticleEmitter::Shape);
    f("Space", &ParticleEmitter::Space);
    f("Radius", &ParticleEmitter::Radius);
    f("Angle", &ParticleEmitter::Angle);
    f("Box", &ParticleEmitter::Box);
    f("Lifetime", &ParticleEmitter::Lifetime);
    f("Speed", &ParticleEmitter::Speed);
    f("Size", &ParticleEmitter::Size);
    f("Rotation", &ParticleEmitter::Rotation);
    f("Spin", &ParticleEmitter::Spin);
    f("StartColor", &ParticleEmitter::StartColor);
    f("Force", &ParticleEmitter::Force);
    f("Drag", &ParticleEmitter::Drag);
    f("Orbit", &ParticleEmitter::Orbit);
    f("Turbulence", &ParticleEmitter::Turbulence);
    f("TurbulenceFrequency", &ParticleEmitter::TurbulenceFrequency);
    f("SpeedOverLife", &ParticleEmitter::SpeedOverLife);
    f("SizeOverLife", &ParticleEmitter::SizeOverLife);
    f("ColorOverLife", &ParticleEmitter::ColorOverLife);
    f("ColorBySpeed", &ParticleEmitter::ColorBySpeed);
    f("SpeedRange", &ParticleEmitter::SpeedRange);
    f("Stretch", &ParticleEmitter::Stretch);
    f("Twinkle", &ParticleEmitter::Twinkle);
    f("Frames", &ParticleEmitter::Frames);
    f("RandomFrame", &ParticleEmitter::RandomFrame);
    f.Method("Restart", &ParticleEmitter::Restart);
    f.Method("Emit", &ParticleEmitter::Emit);
}

namespace {

const Registered<ParticleEmitter> registered;

// The floor for a pass and for the gap between burst cycles. It keeps divisions by the duration,
// and the fmod of a loop, away from zero.
constexpr float MinDuration = 0.01f;
constexpr float SimulationStep = 1.0f / 30;
// Enough for ten seconds at SimulationStep; a longer run takes longer steps instead of more of
// them.
constexpr int MaxSimulationSteps = 300;
constexpr float TwinkleRate = 2.5f;
// Spreads the particles' own numbers over the noise, so that no two wander alike.
constexpr float NoiseSpread = 997;

// Hands out the seeds of one world, so that a run's effects repeat with it.
class ParticleSeeds : public System {
public:
    static constexpr Phase RunsIn = Phase::Effects;

    uint64_t Next() { return _source.NextUInt64(); }
    void Run() override {}

private:
    Random _source;
};

// An empty curve changes nothing. The division holds because Spawn turns away a particle whose
// lifetime is not above its age.
float Factor(const Curve& overLife, const Particle& particle) {
    return overLife.IsEmpty() ? 1 : overLife.Evaluate(particle.Age / particle.Lifetime);
}

// Visits the emitters on active objects until visit returns false; the result tells whether the
// walk reached its end.
template <class Visit>
bool WalkEmitters(const SceneObject& root, Visit visit) {
    return root.Walk(Inactive::Skip, [&](const SceneObject& object) {
        return std::ranges::all_of(object.Components(), [&](const Ptr<Component>& component) {
            auto* emitter = dynamic_cast<ParticleEmitter*>(component.Get());
            return !emitter || visit(*emitter);
        });
    });
}

} // namespace

void ParticleEmitter::ForEach(WithChildren children, void (ParticleEmitter::*action)()) {
    if (children == WithChildren::No)
        return (this->*action)();
    WalkEmitters(Node(), [&](ParticleEmitter& emitter) {
        (emitter.*action)();
        return true;
    });
}

// Looks at itself first and walks the tree only if it has nothing left. The walk asks each emitter
// about itself alone, and ends at the first living one.
bool ParticleEmitter::IsAlive(WithChildren children) const {
    if (_emitting || !_particles.empty())
        return true;
    return children == WithChildren::Yes &&
           !WalkEmitters(Node(), [](const ParticleEmitter& emitter) { return !emitter.IsAlive(WithChildren::No); });
}

void ParticleEmitter::PlayOwn() {
    // The order matters: an emitter that cannot play keeps its pause, and one that was paused only
    // resumes here, without starting a new pass.
    if (!Enabled() || !Node().IsActiveInHierarchy() || std::exchange(_paused, false) || _emitting)
        return;
    Activate();
    // It may have been moved since it stopped, and must leave no streak along the jump.
    _hasLastPosition = false;
    // Activate does not seed again while particles of an earlier pass still live, so a fixed seed
    // is set here to make each pass start alike.
    if (Seed)
        _random.Seed(*Seed);
    _emitting = true;
    _time = -std::max(0.0f, Delay);
    _owed = 0;
    // Runs through the delay as well: with a lifetime of 2 and a delay of 1, _time is -1 and 3
    // seconds are simulated, 2 of them emitting.
    if (Loop && Prewarm)
        Simulate(std::max(Lifetime.Min, Lifetime.Max) - _time);
}

// Lifts the pause too, so that the particles left behind age and die and Finish can come.
void ParticleEmitter::StopOwn() {
    _emitting = false;
    _paused = false;
}

// Leaves _owesStop set, so the next Advance still finishes and raises Stopped, unless the emitter
// is played again first, as Restart does.
void ParticleEmitter::StopAndClear(WithChildren children) {
    Stop(children);
    Clear(children);
}

void ParticleEmitter::Restart() {
    StopAndClear();
    Play();
}

void ParticleEmitter::Activate() {
    // Only the first call since the last Finish or disabling picks a seed. Later ones go on with
    // the running sequence, so emitting into a living effect does not repeat its chances.
    if (!std::exchange(_owesStop, true)) {
        _random.Seed(Seed ? *Seed : World::Current().Get<ParticleSeeds>().Next());
        _hasLastPosition = false;
    }
    Wake();
}

void ParticleEmitter::Emit(int count) {
    if (!Enabled() || !Node().IsActiveInHierarchy())
        return;
    Activate();
    // Spawn refuses particles beyond MaxParticles anyway; the limit here keeps a huge count from
    // looping for nothing. A negative count emits none.
    for (int i = 0; i < std::min(count, MaxParticles); ++i)
        Spawn(Node().Position(), 0);
}

void ParticleEmitter::Simulate(float seconds) {
    // Up to 300 steps of at most 1/30 second each; 20 seconds become 300 steps of 1/15. For zero
    // or negative seconds the loop does not run, so nothing is divided by zero steps.
    const int steps = std::min(CeilToInt(seconds / SimulationStep), MaxSimulationSteps);
    const Vector3 position = Node().Position();
    // Both ends of the stride are the same place, so RatePerDistance adds nothing.
    for (int i = 0; i < steps; ++i)
        Step({position, position, seconds / static_cast<float>(steps)});
}

void ParticleEmitter::OnEnable() {
    EffectRenderer::OnEnable();
    // Room for as many as its rate and bursts keep alive at once, taken as it is first enabled, which for the
    // emitters of a pool's instances is as the pool makes them, rather than at its first particle in play.
    if (_particles.capacity() == 0) {
        const float longest = std::max(Lifetime.Min, Lifetime.Max);
        float alive = Rate * longest;
        // The bursts of a looping emitter come again with each pass, as do those of one played again as its pass ends,
        // such as a pooled hit's, while those of the passes before may still live.
        const float passes = std::max(1.0f, std::ceil(longest / std::max(MinDuration, Duration)));
        // With a rate of 20, a lifetime of 2, a duration of 1 and one burst of 5, that is 40 + 5 *
        // 2 = 50. Particles owed to distance are not counted, and the vector grows for them if it
        // must.
        for (const ParticleBurst& burst : Bursts)
            alive += static_cast<float>(std::max(0, burst.Count) * std::max(1, burst.Cycles)) * passes;
        _particles.reserve(static_cast<size_t>(std::clamp(CeilToInt(alive), 1, std::max(1, MaxParticles))));
    }
    // Play or Emit came before this hook. Their state stands, and only the place in EffectSystem's
    // list is asked for again.
    if (_owesStop)
        Wake();
    else if (PlayOnEnable)
        PlayOwn();
}

void ParticleEmitter::OnDisable() {
    StopAndClear(WithChildren::No);
    // Drops the pending Finish, so that neither Stopped nor StopAction follows, and IsBusy turns
    // false.
    _owesStop = false;
    EffectRenderer::OnDisable();
}

void ParticleEmitter::Advance() {
    const Vector3 position = Node().DrawMatrix().Position();
    // The first frame after a start has no earlier position, so its stride has no length. The
    // position is kept up to date during a pause too, so that resuming does not emit for the way
    // covered meanwhile.
    const Vector3 from = std::exchange(_hasLastPosition, true) ? _lastPosition : position;
    _lastPosition = position;

    const float seconds =
        (UnscaledTime ? std::min(Time::UnscaledDelta(), Time::DefaultMaxDelta) : Time::Delta()) * TimeScale;
    if (!_paused && seconds > 0)
        Step({from, position, seconds});
    if (_owesStop && !IsAlive())
        Finish();
}

void ParticleEmitter::Finish() {
    // Cleared before the signal, because a listener may play the emitter again, which sets
    // _owesStop anew, or destroy it. In either case StopAction must not follow.
    _owesStop = false;
    _paused = false;
    Stopped();
    if (IsDestroyed() || _owesStop)
        return;
    if (StopAction == ParticleStopAction::Deactivate)
        Node().SetActive(false);
    else if (StopAction == ParticleStopAction::Destroy)
        Node().Destroy();
}

void ParticleEmitter::Step(const Stride& stride) {
    // Expired particles go first, which keeps Age below Lifetime for the curves and makes room
    // under MaxParticles. Emission comes last, as Spawn has already moved new particles by their
    // own share of the step.
    std::erase_if(_particles,
                  [&](const Particle& particle) { return particle.Age + stride.Seconds >= particle.Lifetime; });
    for (Particle& particle : _particles)
        Move(particle, stride.Seconds);
    if (_emitting)
        EmitFor(stride);
}

void ParticleEmitter::Move(Particle& particle, float seconds) const {
    particle.Age += seconds;
    particle.Rotation += particle.Spin * seconds;
    // Dividing cannot reverse the velocity, however long the step: at Drag 3 over 0.5 seconds a
    // speed of 6 becomes 6 / 2.5 = 2.4, where subtracting the loss would give -3. SpeedOverLife
    // stays out of the stored velocity, or it would compound with each step.
    particle.Velocity = (particle.Velocity + Force * seconds) / (1 + std::max(0.0f, Drag) * seconds);
    particle.Position += VelocityOf(particle) * seconds;

    if (Turbulence != 0) {
        const float time = particle.Age * TurbulenceFrequency;
        const float lane = particle.Chance * NoiseSpread;
        const Vector2 wander = Vector2(Noise(time, lane), Noise(time, -lane)) * 2 - Vector2::One;
        // Only the position wanders; Velocity is left alone, so Stretch and ColorBySpeed do not
        // see turbulence.
        particle.Position += Vector3(wander * (Turbulence * seconds));
    }
    if (Orbit != 0) {
        const Vector3 center = Space == ParticleSpace::World ? Node().Position() : Vector3::Zero;
        const Quaternion turn = Quaternion::AngleAxis(Orbit * seconds, Vector3::Forward);
        particle.Position = center + turn * (particle.Position - center);
        // Turns the velocity along with the position, so that the particle keeps its heading
        // relative to the centre.
        particle.Velocity = turn * particle.Velocity;
    }
}

void ParticleEmitter::EmitFor(const Stride& stride) {
    const float duration = std::max(MinDuration, Duration);
    // Leaves the delay out: going from -0.1 by 0.3 seconds to 0.2, it emits for 0.2.
    const float from = std::max(0.0f, _time);
    _time += stride.Seconds;
    if (_time <= 0)
        return;

    // A single pass is cut off at its end: from 0.9 to 1.2 with a duration of 1 it emits for 0.1.
    // A loop emits for the whole step, as the next pass follows at once.
    const float emittingFor = (Loop ? _time : std::min(_time, duration)) - from;
    _owed += std::max(0.0f, Rate * emittingFor + RatePerDistance * Vector3::Distance(stride.From, stride.To));
    // From 2.7 owed, 2 are spawned and 0.7 is carried over. Whole particles above MaxParticles are
    // dropped, not saved for later.
    const int count = std::min(TruncateToInt(_owed), MaxParticles);
    _owed -= std::floor(_owed);
    for (int i = 1; i <= count; ++i) {
        // Spreads them over the way and the time of the step: of two in 0.1 seconds, the first
        // starts halfway with an age of 0.05, the second at the end with an age of 0.
        const float along = static_cast<float>(i) / static_cast<float>(count);
        Spawn(Vector3::Lerp(stride.From, stride.To, along), (1 - along) * emittingFor);
    }

    EmitBursts(from, std::min(_time, duration), stride.To);
    if (_time < duration)
        return;
    _emitting = Loop;
    if (Loop) {
        // At 1.2 with a duration of 1 the new pass is already 0.2 old, so its bursts up to there
        // are emitted in this step too.
        _time = std::fmod(_time, duration);
        EmitBursts(0, _time, stride.To);
    }
}

// Takes from but leaves out to, so that a burst on the border of two steps comes once, in the
// later one. A burst timed at the duration or after it does not come at all.
void ParticleEmitter::EmitBursts(float from, float to, Vector3 origin) {
    for (const ParticleBurst& burst : Bursts) {
        for (int cycle = 0; cycle < burst.Cycles; ++cycle) {
            const float at = burst.Time + static_cast<float>(cycle) * std::max(MinDuration, burst.Interval);
            // Cycles rise in time, so the ones after this are too late as well. Time 0.2 and
            // interval 0.5 give 0.2, 0.7 and 1.2.
            if (at >= to)
                break;
            for (int i = 0; at >= from && i < std::min(burst.Count, MaxParticles); ++i)
                Spawn(origin, 0);
        }
    }
}

void ParticleEmitter::Spawn(Vector3 origin, float age) {
    const float lifetime = Lifetime.Draw(_random);
    // A full emitter turns the new particle away and keeps the old ones. One that would have died
    // within the step is not made either.
    if (std::ssize(_particles) >= MaxParticles || lifetime <= age)
        return;
    const auto [place, direction] = DrawPlaceAndDirection();
    // The braces draw the values in this order. Moving, adding or removing a draw changes what a
    // given Seed looks like.
    Particle particle{.Position = place,
                      .Velocity = direction * Speed.Draw(_random),
                      .Lifetime = lifetime,
                      .Size = Size.Draw(_random),
                      .Rotation = Rotation.Draw(_random),
                      .Spin = Spin.Draw(_random),
                      .Chance = _random.Value(),
                      .Tint = StartColor.Evaluate(_time / std::max(MinDuration, Duration), _random.Value())};
    // World particles take the object's turn and scale once, here, and then no longer follow it.
    // Local ones ignore origin and are placed by the object's matrix when drawn.
    if (Space == ParticleSpace::World) {
        particle.Position = origin + Node().TransformVector(particle.Position);
        particle.Velocity = Node().TransformVector(particle.Velocity);
    }
    Move(particle, age);
    _particles.push_back(particle);
}

std::pair<Vector3, Vector3> ParticleEmitter::DrawPlaceAndDirection() {
    const auto either = [this] { return _random.Range(-1.0f, 1.0f); };
    if (Shape == EmitterShape::Box)
        return {Vector3::Scale(Box / 2, {either(), either(), either()}), Vector3::Up};

    const float radius = Radius.Draw(_random);
    // Starts on a line across the cone's foot and leaves within Angle to either side of up; place
    // and angle are drawn apart.
    if (Shape == EmitterShape::Cone)
        return {Vector3::Right * (radius * either()), Vector3(Vector2::Up.Rotated(Angle * either()))};
    // Place and direction share one ray, so particles fly straight away from the centre, even with
    // a radius of 0.
    const Vector3 outward = Shape == EmitterShape::Sphere ? _random.OnUnitSphere() : Vector3(_random.OnUnitCircle());
    return {outward * radius, outward};
}

Vector3 ParticleEmitter::VelocityOf(const Particle& particle) const {
    return particle.Velocity * Factor(SpeedOverLife, particle);
}

float ParticleEmitter::SizeOf(const Particle& particle) const {
    return particle.Size * Factor(SizeOverLife, particle);
}

Color ParticleEmitter::ColorOf(const Particle& particle) const {
    Color color = particle.Tint;
    if (ColorOverLife)
        color *= ColorOverLife->Evaluate(particle.Age / particle.Lifetime, particle.Chance);
    if (ColorBySpeed)
        color *= ColorBySpeed->Evaluate(
            Math::InverseLerp(SpeedRange.Min, SpeedRange.Max, VelocityOf(particle).Length()), particle.Chance);
    if (Twinkle > 0)
        color.a *= 1 - Twinkle * Noise(particle.Age * TwinkleRate, particle.Chance * NoiseSpread);
    return color;
}

const Sprite* ParticleEmitter::SpriteOf(const Particle& particle) const {
    if (Frames.empty())
        return Sprite.Get();
    const float share = RandomFrame ? particle.Chance : particle.Age / particle.Lifetime;
    // A share of 1 would index one past the end, so it stays on the last frame.
    return Frames[std::min(Saturate<size_t>(share * static_cast<float>(Frames.size())), Frames.size() - 1)].Get();
}

float ParticleEmitter::WorldScale() const {
    // Measures the x axis alone, so under an uneven scale the particles follow x.
    return Node().TransformVector(Vector3::Right).Length();
}

Bounds ParticleEmitter::WorldBounds() const {
    if (_particles.empty())
        return {Node().Position(), Vector3::Zero};
    const bool isLocal = Space == ParticleSpace::Local;
    // Local bounds get the object's scale from the transform at the end, world ones need it for
    // each size.
    const float scale = isLocal ? 1 : WorldScale();
    Vector3 min = _particles.front().Position;
    Vector3 max = min;
    for (const Particle& particle : _particles) {
        // A whole size, and not half, leaves room for a turned particle.
        const float stretch = Stretch ? VelocityOf(particle).Length() * *Stretch : 0;
        // A size of 0.2 at a speed of 5 with a stretch of 0.08 reaches 0.2 + 0.4 = 0.6 to each
        // side.
        const Vector3 reach = Vector3::One * Math::Abs(SizeOf(particle) * scale + stretch);
        min = Vector3::Min(min, particle.Position - reach);
        max = Vector3::Max(max, particle.Position + reach);
    }
    const Bounds bounds = Bounds::FromMinMax(min, max);
    return isLocal ? bounds.Transformed(Node().LocalToWorld()) : bounds;
}

std::optional<DrawOrder> ParticleEmitter::OrderFor(const Camera* camera, const Frustum& frustum) {
    return _drawnByCanvas ? std::nullopt : Renderer::OrderFor(camera, frustum);
}

void ParticleEmitter::DrawFaded(DrawList& list, float alpha) const {
    if (_particles.empty())
        return;
    const View& view = list.GetView();
    const Matrix4 toWorld = Space == ParticleSpace::Local ? Node().DrawMatrix() : Matrix4::Identity;
    const float scale = WorldScale();
    const auto inView = [&](Vector2 offset) { return view.Right * offset.x + view.Up * offset.y; };

    // One paint serves all the particles, taken from the first one's sprite; this is why Frames
    // have to share an atlas.
    Paint paint = PaintOf(SpriteOf(_particles.front()));
    paint.Tint.a = alpha;
    list.SetPaint(paint);
    for (const Particle& particle : _particles) {
        const corvane::Sprite* sprite = SpriteOf(particle);
        const float aspect = sprite && sprite->Region.width > 0 ? sprite->Region.height / sprite->Region.width : 1;
        Vector2 size = Vector2(1, aspect) * (SizeOf(particle) * scale);
        Vector2 heading = particle.Rotation == 0 ? Vector2::Up : Vector2::Up.Rotated(particle.Rotation);
        if (Stretch) {
            const Vector3 velocity = toWorld.TransformVector(VelocityOf(particle));
            const Vector2 seen(Vector3::Dot(velocity, view.Right), Vector3::Dot(velocity, view.Up));
            // Seen end on, a particle has no direction on the screen, so it keeps its rotation and
            // its plain size.
            if (const float speed = seen.Length(); speed > VectorTolerance) {
                heading = seen / speed;
                size.y += speed * *Stretch;
            }
        }

        const Vector3 center = toWorld.TransformPoint(particle.Position);
        const Vector3 up = inView(heading * (size.y / 2));
        const Vector3 right = inView(heading.Perpendicular() * (-size.x / 2));
        const Rect uv = sprite ? sprite->Uv() : Rect(0, 0, 1, 1);
        const Color32 tint(ColorOf(particle));
        const Vertex quad[] = {{center - right - up, uv.Min(), tint},
                               {center - right + up, {uv.XMin(), uv.YMax()}, tint},
                               {center + right + up, uv.Max(), tint},
                               {center + right - up, {uv.XMax(), uv.YMin()}, tint}};
        list.AddQuads(quad);
    }
}

} // namespace corvane
