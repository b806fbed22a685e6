/*
 * Keeps the effects that have work to do in one list per world and picks the paint they draw with.
 * Wake puts an effect on the list, EffectSystem advances it in the effects phase, and it drops off
 * once it is disabled or no longer busy. The _listed flag mirrors the membership and has to change
 * together with it.
 */
#include "engine/particles/effect_renderer.h"

#include "engine/graphics/material.h"
#include "engine/scene/world.h"

namespace corvane {

// Advances every emitter and trail that has something to do, in the order they began.
class EffectSystem : public System {
public:
    static constexpr Phase RunsIn = Phase::Effects;

    void Add(EffectRenderer& effect) { _effects.emplace_back(&effect); }

    void Run() override {
        // Advance may wake other effects and so grow the list, which would break iterators; an
        // index carries on, and the newcomers are advanced in the same run.
        for (size_t i = 0; i < _effects.size(); ++i) {
            const Ptr<EffectRenderer> effect = _effects[i].Lock();
            if (effect && effect->IsActiveAndEnabled())
                Guarded([&] { effect->Advance(); }, [&] { return effect->Location(); });
        }
        // Waits until all have advanced, since one effect's Advance can disable another or give it
        // work. Clearing the flag lets a later Wake list the effect again.
        for (const Ref<EffectRenderer>& effect : _effects) {
            if (effect)
                effect->_listed = effect->IsActiveAndEnabled() && effect->IsBusy();
        }
        std::erase_if(_effects, [](const Ref<EffectRenderer>& effect) { return !effect || !effect->_listed; });
    }

private:
    std::vector<Ref<EffectRenderer>> _effects;
};

namespace {

Ptr<Texture> MakeGlow() {
    constexpr int side = 64;
    constexpr float radius = (side - 1) / 2.0f;
    Bytes opacity;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Maps pixels 0 to 63 onto -1 to 1 about the centre: (31, 31) lies about 0.02 from it,
            // (0, 0) about 1.41.
            const float distance = (Vector2Int(x, y).ToVector2() / radius - Vector2::One).Length();
            opacity.push_back(Saturate<uint8_t>(Math::SmoothStep(UINT8_MAX, 0, distance)));
        }
    }
    return Make<Texture>(side, side, TextureFormat::Alpha, std::move(opacity));
}

} // namespace

void EffectRenderer::Describe(Fields<EffectRenderer>& f) {
    f.Base<Renderer>();
    f("Sprite", &EffectRenderer::Sprite);
    f("Additive", &EffectRenderer::Additive);
}

void EffectRenderer::Wake() {
    // The flag stops a second entry, which would advance the effect twice a frame. An inactive
    // effect leaves it unset, so it can still be listed later.
    if (IsActiveAndEnabled() && !std::exchange(_listed, true))
        World::Current().Get<EffectSystem>().Add(*this);
}

Paint EffectRenderer::PaintOf(const corvane::Sprite* sprite) const {
    static const Ptr<Texture> glow = MakeGlow();
    static const PropertyId mainTexture = "_MainTex";

    Paint paint = PaintWith(sprite ? sprite->Atlas.Get() : nullptr);
    if (!sprite && !(Material && Material->GetTexture(mainTexture)))
        paint.Picture = glow.Get();
    if (!Material && Additive)
        paint.Look = Material::Additive().Get();
    return paint;
}

} // namespace corvane
