/*
 * Drives the battle's read-outs from events, with no work per frame apart from tweens. The
 * hit-point bar and the damage flash follow the player's ship in the same way: manager events for
 * spawn, death and mission end tell them when to attach to a ship's body or let go of it, and the
 * body's own events then move the bar or start the flash. The score read-out listens to the
 * battle's score system instead, and the distance read-out only hides its label. Listeners are
 * added in OnEnable, and those on the manager and the score system are removed in OnDisable.
 */
#include "game/presentation/screens/battle/gameplay_readouts.h"

#include "base/fields/fields.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/utils/string_utils.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_spawn_data.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<GameplayHP, GameplayHit, hud::GameplayScore, GameplayDistance> registered;

Ref<Ship> PlayerShip() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    return gameplay && gameplay->Data() ? gameplay->Data()->PlayerShip : nullptr;
}

// Won or lost: from then on the bar stands still.
bool BattleOver() {
    // The comparison relies on the order of GameplayState: a state that should freeze the bar has
    // to come after Started. Without a manager or its data the battle does not count as over.
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    return gameplay && gameplay->Data() && gameplay->Data()->State > GameplayState::Started;
}

// Whole hit points, as the bars count them.
int32_t Whole(float hitpoints) {
    // The fraction is dropped, so 99.7 and 99.2 are both 99 and a change between them moves no
    // bar, while 0.6 already shows as empty.
    return static_cast<int32_t>(std::trunc(hitpoints));
}

} // namespace

void GameplayHP::Describe(Fields<GameplayHP>& f) {
    f("MaxSizeSlider", &GameplayHP::MaxSizeSlider);
    f("HPSliderRed", &GameplayHP::HPSliderRed);
    f("HPSliderGreen", &GameplayHP::HPSliderGreen);
    f("DeathPosition", &GameplayHP::DeathPosition);
}

// The length is the value's share of the maximum: 250 of 1000 hit points on a 200-unit bar give 50
// units. The clamp turns the starting value of -1 into an empty bar and keeps a value above the
// maximum within a full one. A maximum of zero draws nothing instead of dividing by it.
void GameplayHP::Draw(const Ref<RectTransform>& bar, int32_t value) const {
    if (!bar)
        return;
    const float length = _maxValueHp > 0
                             ? std::clamp(MaxSizeSlider * static_cast<float>(value) / _maxValueHp, 0.0f, MaxSizeSlider)
                             : 0.0f;
    bar->SetOffsetMax({length, 0});
}

void GameplayHP::SetValueRed(int32_t value) {
    // The fields start at -1, so even a first value of 0 differs and gets drawn.
    if (value == _valueRed)
        return;
    _valueRed = value;
    Draw(HPSliderRed, value);
}

void GameplayHP::SetValueGreen(int32_t value) {
    if (value == _valueGreen)
        return;
    _valueGreen = value;
    Draw(HPSliderGreen, value);
}

void GameplayHP::OnEnable() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->MissionFinishEvent.Add(this, &GameplayHP::OnMissionFinish);
        gameplay->PlayerShipSpawnEvent.Add(this, &GameplayHP::OnShipSpawn);
        gameplay->PlayerShipDeadEvent.Add(this, &GameplayHP::OnShipDead);
    }
    // A ship that spawned before this was enabled sends no further spawn event, so it is picked up
    // here.
    Bind(PlayerShip(), true);
}

void GameplayHP::OnDisable() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->MissionFinishEvent.RemoveAll(this);
        gameplay->PlayerShipSpawnEvent.RemoveAll(this);
        gameplay->PlayerShipDeadEvent.RemoveAll(this);
    }
    Unbind(nullptr);
}

// Switches the bar to another ship's body. A ship that is null or has no body leaves the current
// binding as it is.
void GameplayHP::Bind(const Ref<Ship>& ship, bool instant) {
    if (!ship || !ship->Body())
        return;
    _ship = ship;
    // The old body's listeners go first, so binding the same body twice does not deliver each
    // change twice.
    if (_body) {
        _body->HitpointsChangedEvent.RemoveAll(this);
        _body->MaxHitpointsChangedEvent.RemoveAll(this);
    }
    _body = ship->Body();
    _body->HitpointsChangedEvent.Add(this, &GameplayHP::OnHitpointsChanged);
    _body->MaxHitpointsChangedEvent.Add(this, &GameplayHP::OnMaxHitpointsChanged);
    // The maximum has to be known before a value is set, because Draw divides by it.
    _maxValueHp = _body->HitpointsMax();
    const int32_t hitpoints = Whole(_body->Hitpoints());
    if (instant)
        SetValueRed(hitpoints); // The front bar keeps its value until the next change.
    else
        SetTweenHP(hitpoints);
}

// Null means whatever is bound, and also forgets the ship. A given ship is let go only if its body
// is the one listened to, so word of an earlier ship's death does not cut off its successor.
void GameplayHP::Unbind(const Ship* ship) {
    if (!ship) {
        ship = _ship.Get();
        _ship = nullptr;
    }
    if (_body && (!ship || ship->Body() == _body)) {
        _body->HitpointsChangedEvent.RemoveAll(this);
        _body->MaxHitpointsChangedEvent.RemoveAll(this);
        _body = nullptr;
    }
}

void GameplayHP::OnMissionFinish() {
    Unbind(nullptr);
}

void GameplayHP::OnShipSpawn(const Ref<Ship>& ship, SpawnType type) {
    Bind(ship, false);
}

void GameplayHP::OnShipDead(const Ref<Ship>& ship, DamageReason reason) {
    Unbind(ship.Get());
    // SetTweenHP kills running tweens too, but not when it returns early because the battle is
    // over. Killing them here keeps an old tween from overwriting the zeros set below.
    Tweens::KillAll(this);
    if (!SetTweenHP(0)) {
        SetValueRed(0);
        SetValueGreen(0);
    }
}

void GameplayHP::OnHitpointsChanged(Body& body, DamageReason reason) {
    UpdateHP(false);
}

void GameplayHP::OnMaxHitpointsChanged(Body& body, float previous) {
    if (BattleOver())
        return;
    // SetValueRed and SetValueGreen skip an unchanged number, so the bars are redrawn through Draw
    // directly. With 200 units, 150 hit points take 100 units at a maximum of 300 and 50 at 600.
    _maxValueHp = body.HitpointsMax();
    // The bars' lengths are of the old maximum until they are drawn again against the new one.
    Draw(HPSliderRed, _valueRed);
    Draw(HPSliderGreen, _valueGreen);
    UpdateHP(false);
}

void GameplayHP::UpdateHP(bool instant) {
    if (BattleOver())
        return;
    // With no ship the bars go to zero.
    const int32_t hitpoints = _ship && _ship->Body() ? Whole(_ship->Body()->Hitpoints()) : 0;
    if (instant) {
        SetValueRed(hitpoints);
        SetValueGreen(hitpoints);
    } else if (hitpoints != _valueGreen) {
        SetTweenHP(hitpoints);
    }
}

// Moves both bars to a new value, the green one ahead of the red. A loss drops green at once and
// leaves red to catch up; a gain runs green up first and red after it.
bool GameplayHP::SetTweenHP(int32_t newValue) {
    if (BattleOver())
        return false;
    const float change = static_cast<float>(std::abs(newValue - _valueGreen));
    // The time grows with the share that changes, up to 0.8 seconds. Out of 1000, a loss of 100
    // gives 0.2 seconds, so red waits 0.2 and has arrived at 0.4; from a loss of 400 on, the limit
    // holds.
    const float duration = _maxValueHp > 0 ? std::min(0.8f, 2 * change / _maxValueHp) : 0.0f;
    // Two tweens writing the same bar would fight over it. After a second hit, red sets off again
    // from where it stands, with a new delay.
    Tweens::KillAll(this);
    const auto readRed = [this] { return static_cast<float>(_valueRed); };
    const auto writeRed = [this](float value) { SetValueRed(static_cast<int32_t>(value)); };
    // The red bar follows after a pause as long as its run; one delayed tween, where a sequence of a pause and the
    // tween would take two more blocks from the heap at every hit.
    Tweens::To(this, readRed, writeRed, static_cast<float>(newValue), duration)
        ->SetDelay(duration)
        ->SetEase(Ease::OutQuart);
    if (_valueGreen < newValue) {
        const auto readGreen = [this] { return static_cast<float>(_valueGreen); };
        const auto writeGreen = [this](float value) { SetValueGreen(static_cast<int32_t>(value)); };
        Tweens::To(this, readGreen, writeGreen, static_cast<float>(newValue), duration)->SetEase(Ease::OutQuart);
    } else {
        SetValueGreen(newValue);
    }
    return true;
}

void GameplayHit::Describe(Fields<GameplayHit>& f) {
    f("_defaultColor", &GameplayHit::_defaultColor);
}

void GameplayHit::OnEnable() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->MissionFinishEvent.Add(this, &GameplayHit::OnMissionFinish);
        gameplay->PlayerShipSpawnEvent.Add(this, &GameplayHit::OnShipSpawn);
        gameplay->PlayerShipDeadEvent.Add(this, &GameplayHit::OnShipDead);
    }
    _image = Node().GetComponent<Image>();
    // The image stays off between flashes; OnDamage switches it on.
    if (_image) {
        _image->SetColor(_defaultColor);
        _image->SetEnabled(false);
    }
    Listen(PlayerShip());
}

void GameplayHit::OnDisable() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->MissionFinishEvent.RemoveAll(this);
        gameplay->PlayerShipSpawnEvent.RemoveAll(this);
        gameplay->PlayerShipDeadEvent.RemoveAll(this);
    }
    // Completing it switches the image off. The ship's damage stays listened to.
    if (_flash)
        _flash->Kill(true);
}

void GameplayHit::Listen(const Ref<Ship>& ship) {
    if (!ship || !ship->Body())
        return;
    // Let go of the previous body first, or a ship listened to twice would report each hit twice.
    StopListening();
    _ship = ship;
    _body = ship->Body();
    _body->DamageEvent.Add(this, &GameplayHit::OnDamage);
}

void GameplayHit::StopListening() {
    if (_body)
        _body->DamageEvent.RemoveAll(this);
    _body = nullptr;
    _ship = nullptr;
}

void GameplayHit::OnMissionFinish() {
    StopListening();
}

void GameplayHit::OnShipSpawn(const Ref<Ship>& ship, SpawnType type) {
    Listen(ship);
}

void GameplayHit::OnShipDead(const Ref<Ship>& ship, DamageReason reason) {
    // The death of a ship other than the one listened to changes nothing.
    if (ship && ship->Body() == _body)
        StopListening();
}

void GameplayHit::OnDamage(Body& body, const BodyDamageInfo& info) {
    // Negligible damage does not flash, nor does the damage that goes with destroying a ship or
    // leaving the battle.
    if (info.Damage.Value < 0.01f || info.Reason == DamageReason::Destroy || info.Reason == DamageReason::ExitGameplay)
        return;
    // While a flash is held, a further hit is dropped, so rapid fire does not keep restarting it.
    if (_flash || !_image)
        return;
    _image->SetColor(_defaultColor);
    _image->SetEnabled(true);
    const float from = _defaultColor.a;
    // The tween runs from 0 to FlashSeconds in that same time and linearly, so its value is the
    // number of seconds elapsed. Any other ease here would distort the timing of the parts, which
    // ShowFlash eases by itself.
    _flash = Tweens::Between(this, 0.0f, FlashSeconds, FlashSeconds, [this, from](float at) { ShowFlash(at, from); })
                 ->SetEase(Ease::Linear)
                 ->OnComplete({this, [this] {
                                   if (_image)
                                       _image->SetEnabled(false);
                               }});
}

// Up to full in a tenth of a second, held for another, and down to nothing in a second, each way eased out.
void GameplayHit::ShowFlash(float seconds, float from) {
    if (!_image)
        return;
    // Rise, hold and the one-second fall add up to FlashSeconds, so a change to one of them has to
    // be matched there. At 0.05 seconds the rise is half through its time; at 0.7 the fall is, as
    // 0.7 - 0.1 - 0.1 = 0.5. The min keeps rounding at the end from going past the fall.
    constexpr float rise = 0.1f;
    constexpr float hold = 0.1f;
    const float alpha = seconds < rise          ? from + (1 - from) * Eased(Tween::DefaultEase, seconds / rise)
                        : seconds < rise + hold ? 1
                                                : 1 - Eased(Tween::DefaultEase, std::min(seconds - rise - hold, 1.0f));
    _image->SetAlpha(alpha);
}

namespace hud {

void GameplayScore::Describe(Fields<GameplayScore>& f) {
    f("_score", &GameplayScore::_score);
    f("_modifier", &GameplayScore::_modifier);
    f("_fadeDuration", &GameplayScore::_fadeDuration);
}

void GameplayScore::OnEnable() {
    const IGameplayContext* context = Context();
    const Ref<IGameplayScoreSystem> score = context ? context->Score() : nullptr;
    // The score and the modifier are switched separately by the score system, and each listener is
    // added only if its part is to be shown. The modifier panel starts hidden either way, until an
    // event brings an icon.
    if (score && score->ShowScore()) {
        PanelExtensions::Show(&_score, "0");
        score->ScoreChangedEvent.Add(this, &GameplayScore::OnScoreChanged);
    } else {
        PanelExtensions::Hide(&_score);
    }
    PanelExtensions::Hide(&_modifier);
    if (score && score->ShowModifier())
        score->ModifierChangedEvent.Add(this, &GameplayScore::OnModifierChanged);
}

void GameplayScore::OnDisable() {
    const IGameplayContext* context = Context();
    // Both events are cleared without asking which of them was listened to.
    if (const Ref<IGameplayScoreSystem> score = context ? context->Score() : nullptr) {
        score->ScoreChangedEvent.RemoveAll(this);
        score->ModifierChangedEvent.RemoveAll(this);
    }
}

void GameplayScore::OnScoreChanged(int32_t score) {
    PanelExtensions::Show(&_score, StringUtils::Int2StrSpaced(score));
}

void GameplayScore::OnModifierChanged(const SpriteLink& icon, bool reset) {
    // The earlier fade has to stop first, or its completion would hide the panel under the new
    // icon.
    Tweens::Kill(_tweener);
    if (!icon.Id().Valid()) {
        PanelExtensions::Hide(&_modifier);
        return;
    }
    PanelExtensions::Show(&_modifier, icon.Id());
    const Ref<Image>& image = _modifier.Content();
    if (!image)
        return;
    // A fade that was cut short leaves the image partly transparent. With reset the icon starts
    // fading at once and the panel is hidden at the end; without it the icon stays until the next
    // change.
    image->SetAlpha(1);
    if (reset)
        _tweener =
            Tweens::Fade(image, 0, _fadeDuration)->OnComplete({this, [this] { PanelExtensions::Hide(&_modifier); }});
}

} // namespace hud

void GameplayDistance::Describe(Fields<GameplayDistance>& f) {
    f("DistanceLabel", &GameplayDistance::DistanceLabel);
}

// Runs at every enabling, so a label that was switched on in between is hidden again.
void GameplayDistance::OnEnable() {
    if (DistanceLabel)
        DistanceLabel->Node().SetActive(false);
}

} // namespace corvane
