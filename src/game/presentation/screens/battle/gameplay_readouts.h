#pragma once

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/tweens/tween.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_behaviour.h"
#include "game/presentation/kit/widgets/panels/panel.h"

namespace corvane {

class Ship;
enum class SpawnType : int32_t;

// The hit-point bar of the player's ship: a front bar that follows the hit points and a trailing bar behind it, so
// that a hit leaves a strip of what was lost that then shrinks away.
class GameplayHP final : public Component {
public:
    float MaxSizeSlider = 200; // A full bar, in interface units.
    Ref<RectTransform> HPSliderRed;
    Ref<RectTransform> HPSliderGreen;
    Ref<RectTransform> DeathPosition;

    static void Describe(Fields<GameplayHP>& f);

    int32_t ValueRed() const { return _valueRed; }
    void SetValueRed(int32_t value);
    int32_t ValueGreen() const { return _valueGreen; }
    void SetValueGreen(int32_t value);

    // False when the battle is over and nothing moves.
    bool SetTweenHP(int32_t newValue);
    void UpdateHP(bool instant);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(const Ref<Ship>& ship, bool instant);
    void Unbind(const Ship* ship);
    void Draw(const Ref<RectTransform>& bar, int32_t value) const;
    void OnMissionFinish();
    void OnShipSpawn(const Ref<Ship>& ship, SpawnType type);
    void OnShipDead(const Ref<Ship>& ship, DamageReason reason);
    void OnHitpointsChanged(Body& body, DamageReason reason);
    void OnMaxHitpointsChanged(Body& body, float previous);

    int32_t _valueRed = -1;
    int32_t _valueGreen = -1;
    float _maxValueHp = 0;
    Ref<Ship> _ship;
    Ref<Body> _body; // The one listened to.
};

// The image that flashes when the player's ship takes damage.
class GameplayHit final : public Component {
public:
    static void Describe(Fields<GameplayHit>& f);

    void OnDamage(Body& body, const BodyDamageInfo& info);
    bool IsFlashing() const { return static_cast<bool>(_flash); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(const Ref<Ship>& ship);
    void StopListening();
    void OnMissionFinish();
    void OnShipSpawn(const Ref<Ship>& ship, SpawnType type);
    void OnShipDead(const Ref<Ship>& ship, DamageReason reason);
    static constexpr float FlashSeconds = 1.2f;

    // The flash at this many seconds into it, from the alpha that it starts at.
    void ShowFlash(float seconds, float from);

    Ref<Image> _image;
    // One tween through the whole flash, which, unlike a sequence of its parts, takes no memory as it is made.
    Ref<Tween> _flash;
    Color _defaultColor = Color::White.WithAlpha(0);
    Ref<Ship> _ship;
    Ref<Body> _body;
};

// The score system of a battle has the plain name; the read-out of it lives here.
namespace hud {

// The battle's score, and the icon of its combo multiplier.
class GameplayScore final : public GameplayBehaviour {
public:
    static void Describe(Fields<GameplayScore>& f);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScoreChanged(int32_t score);
    void OnModifierChanged(const SpriteLink& icon, bool reset);

    TextMeshPanel _score;
    ImagePanel _modifier;
    float _fadeDuration = 0.5f;
    Ref<Tween> _tweener;
};

} // namespace hud

// A distance label that a battle keeps hidden.
class GameplayDistance final : public GameplayBehaviour {
public:
    Ref<Label> DistanceLabel;

    static void Describe(Fields<GameplayDistance>& f);

    void OnEnable() override;
};

} // namespace corvane
