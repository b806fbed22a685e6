/*
 * Builds a repeatable battle of two sides that keeps a chosen number of bullets in flight, and
 * plays it in rounds. BattleScene sets up the clock, the layer table and the base values first,
 * then creates the BattleCrowd, which reaches back through the callbacks in its Setup to register
 * guns and bring ships to life. The crowd makes rounds, then guns, then ships, then grants
 * effects, each stage using the one before. WarmUp brings the bullet count to its steady level and
 * checks it; a TreeFloor taken from the battle needs that level too.
 */
#include "battle_scene.h"

#include "base/math/random.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/aura_effects.h"
#include "game/model/battle/effects/aura_holder.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/damage_effects.h"
#include "game/model/battle/effects/damage_filter_effects.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/effects/param_values_effect.h"
#include "game/model/battle/effects/regeneration_effects.h"
#include "game/model/battle/effects/triggers/state_triggers.h"
#include "game/model/battle/weapons/bullet_pool.h"

#include <cmath>
#include <numbers>

namespace corvane {
namespace {

// A ship's slot names its gun by id alone, so an id given to MakeShip must be one that the crowd's
// constructor has registered.
constexpr uint32_t AutoGunId = 3;
constexpr uint32_t PlayerGunId = 4;
// Lengths and speeds are for a field 100 wide and get multiplied by _scale: with a Side of 200 a
// ship's radius becomes 3.
constexpr float BulletSpeed = 30;
constexpr float BulletRadius = 0.25f;
constexpr float ShipRadius = 1.5f;
constexpr float ShipDamage = 10;

// A record of the battle's own, with the id that its name gives.
template <class T>
Ptr<T> Record(const std::string& name, EffectType type = EffectType::Persistent, float limit = 0) {
    const Ptr<T> config = ResourceSystem::Create<T>(name);
    config->Params.Type = type;
    config->Params.Limit = limit;
    return config;
}

Ptr<BonusConfig> Bonus(const std::string& name, std::vector<EffectConfigLink> effects) {
    const Ptr<BonusConfig> bonus = ResourceSystem::Create<BonusConfig>(name);
    bonus->EffectConfigs = std::move(effects);
    return bonus;
}

// Ships 0, 10, 20 and so on are friends. Ship 0 has to be one, as it gets the player's layer and
// is handed to the display as the player's ship.
bool IsFriend(int ship) {
    return ship % 10 == 0;
}

// The rows of the battle's layer table that these ships and their shots are on.
void MeetAsInBattle() {
    LayerMatrix& layers = Physics::Current().Layers;
    // The table is cleared first, so just the six pairs set below meet. Bullets do not meet
    // bullets, and ships of one side do not meet each other.
    for (int first = 0; first < SceneObject::LayerCount; ++first) {
        for (int second = 0; second < SceneObject::LayerCount; ++second)
            layers.SetMeet(first, second, false);
    }
    const auto meet = [&](BodyLayer a, BodyLayer b) { layers.SetMeet(static_cast<int>(a), static_cast<int>(b), true); };
    for (const BodyLayer player : {BodyLayer::LocalPlayer, BodyLayer::RemotePlayer}) {
        meet(BodyLayer::NormalEnemy, player);
        meet(BodyLayer::EnemyBullets, player);
    }
    meet(BodyLayer::NormalEnemy, BodyLayer::LocalPlayerBullets);
    meet(BodyLayer::NormalEnemy, BodyLayer::RemotePlayerBullets);
}

} // namespace

BattleCrowd::BattleCrowd(const Setup& setup)
    : _bullets(setup.Bullets), _scale(setup.Side / 100), _templates(setup.Templates) {
    // The player's side fires a tenth of the bullets; its pool has room for twice that.
    std::vector<BonusConfigLink> onHit;
    // Only the player side's rounds get this bonus, and only with Carried effects; otherwise the
    // list stays empty.
    if (setup.Effects == BattleEffects::Carried) {
        const Ptr<DamageEffectConfig> blow = Record<DamageEffectConfig>("Bench/HitBlow", EffectType::Instant);
        blow->Value = {DamageType::Base, 1};
        onHit.emplace_back(Bonus("Bench/HitBlowBonus", {blow}));
    }
    // Both guns are registered before a ship refers to them. For 1000 bullets the prespawn counts
    // are 1500 and 300; multiplying before dividing keeps the integer fractions from becoming 0 or
    // 1.
    setup.AddTemplate(AutoGunId, MakeWeapon(MakeRound("round", _bullets * 3 / 2, {})));
    setup.AddTemplate(PlayerGunId, MakeWeapon(MakeRound("player round", _bullets * 3 / 10, onHit)));

    // The fixed seed repeats the same places and aims from run to run. An extra draw anywhere
    // shifts all the draws after it.
    Random random(1);
    // All places are drawn before the first ship is made, because a ship may aim at one that comes
    // later in the list. Friends get heights 5 to 35 and enemies 45 to 95, so the sides start
    // apart.
    std::vector<Vector2> places;
    for (int i = 0; i < ShipCount; ++i)
        places.push_back(setup.Corner + _scale * Vector2(random.Range(5.0f, 95.0f), IsFriend(i)
                                                                                        ? random.Range(5.0f, 35.0f)
                                                                                        : random.Range(45.0f, 95.0f)));
    for (int i = 0; i < ShipCount; ++i) {
        const Ref<Ship> ship = MakeShip(i, places[i], IsFriend(i) ? PlayerGunId : AutoGunId);
        // A draw from the ship's own side walks on to the next ship of the other, wrapping at the
        // end: a friend that draws 10 aims at 11. The walk ends only if both sides have a ship.
        int aim = random.Range(0, ShipCount);
        while (IsFriend(aim) == IsFriend(i))
            aim = (aim + 1) % ShipCount;
        const Vector2 toAim = places[aim] - places[i];
        // The angle is measured from the x axis while an unturned ship points up, hence the 90
        // degrees taken off. A target straight above gives 90 - 90 = 0, one to the right gives
        // -90.
        ship->SetRotation(Quaternion::Euler(0, 0, std::atan2(toAim.y, toAim.x) * 180 / std::numbers::pi_v<float> - 90));
        setup.Live(*ship, !IsFriend(i) ? BodyLayer::NormalEnemy : i == 0 ? setup.Player : setup.Friends);
        // What a ship deals to what it meets, bullets included, as the stages give it.
        ship->Body()->SetDamage({DamageType::Base, ShipDamage}, false);
        _ships.push_back(ship);
    }
    // Some effects add hit points, so they are granted before the full values are noted. Noted
    // earlier, the values could be too low and DamageTaken could start below zero.
    GrantEffects(setup.Effects);
    for (const Ref<Ship>& ship : _ships)
        _fullHitpoints.push_back(ship->Body()->Hitpoints());
}

BattleCrowd::~BattleCrowd() {
    // A ship that is already gone is skipped; the others are switched off, not destroyed.
    for (const Ref<Ship>& ship : _ships)
        if (ship)
            ship->Node().SetActive(false);
}

void BattleCrowd::GrantEffects(BattleEffects effects) {
    // Stays empty for a mode that is neither Carried nor Quiet, and the method then returns
    // without touching the ships.
    std::vector<EffectConfigLink> granted;
    if (effects == BattleEffects::Carried) {
        // A shield for a while every eight seconds, as a hull's periodic ability gives it.
        const Ptr<DamageMultiplierEffectConfig> shield =
            Record<DamageMultiplierEffectConfig>("Bench/Shield", EffectType::TimeLimited, 2);
        shield->Value = 0.5f;
        const Ptr<TimeTriggerEffectConfig> periodic = Record<TimeTriggerEffectConfig>("Bench/Periodic");
        periodic->TriggerTime = 8;
        periodic->FirstNow = false;
        periodic->Bonuses = std::vector<BonusConfigLink>{Bonus("Bench/ShieldBonus", {shield})};
        // The plating's extra hit points.
        const Ptr<ParamValuesEffectConfig> plating = Record<ParamValuesEffectConfig>("Bench/Plating");
        plating->Add.Hitpoints = 50;
        // The loot magnet.
        const Ptr<MagnetAuraEffectConfig> magnet = Record<MagnetAuraEffectConfig>("Bench/Magnet");
        // The one value here that is a length, so the only one that follows the scale.
        magnet->Radius = 3 * _scale;
        // The heavy hull's armour against special shots.
        const Ptr<DamageFilterEffectConfig> hardened = Record<DamageFilterEffectConfig>("Bench/Hardened");
        hardened->Filters = std::vector<std::optional<DamageFilterItem>>{DamageFilterItem{DamageType::Special, 0.7f}};
        // The hull's slow mending.
        const Ptr<HitpointsRegenerationConfig> mending = Record<HitpointsRegenerationConfig>("Bench/Mending");
        mending->HitpointsPerSecondInside = 1;
        mending->HitpointsPerSecondOutside = 0.5f;
        // The shield is left out because it comes through the periodic trigger's bonus. A ship is
        // therefore expected to hold five effects right after the grant, not six.
        granted = {periodic, plating, magnet, hardened, mending};
    } else if (effects == BattleEffects::Quiet) {
        for (int i = 0; i < QuietPerShip; ++i) {
            // The number in the name keeps the ids apart, since a record's id comes from its name.
            const Ptr<ParamValuesEffectConfig> quiet = Record<ParamValuesEffectConfig>(Args("Bench/Quiet{0}", i));
            quiet->Add.Hitpoints = 1;
            granted.emplace_back(quiet);
        }
    }
    if (granted.empty())
        return;
    for (const Ref<Ship>& ship : _ships) {
        // The sizes must match exactly, so this also relies on MakeShip giving a ship no effects
        // of its own.
        ship->BonusHolder()->Add(granted, SlotKind::None);
        if (ship->EffectHolder()->Effects().size() != granted.size())
            throw StateError(Args("A ship of the battle holds {0} effects of the {1} granted",
                                  ship->EffectHolder()->Effects().size(), granted.size()));
    }
}

Ref<Bullet> BattleCrowd::MakeRound(const std::string& name, int prespawn,
                                   const std::vector<BonusConfigLink>& onHit) const {
    // A template under the inactive holder, as the content keeps them.
    const Ref<SceneObject> node = SceneObject::Create(name, _templates);
    node->AddComponent<KinematicBody>();
    node->AddComponent<CircleCollider>()->SetRadius(_scale * BulletRadius);
    node->AddComponent<CollideItem>();
    // SetField finds its target by a string, so renaming a field means changing the string here as
    // well.
    SetField(*node->AddComponent<corvane::Body>(), "HitpointsMax", 1.0f);
    const Ref<Bullet> round = node->AddComponent<Bullet>();
    SetField(*round, "PrespawnCount", prespawn);
    SetField(*round, "MaxSpeed", _scale * BulletSpeed);
    SetField(*round, "Lifetime", BulletLifetime);
    SetField(*round, "OnHitBonuses", onHit);
    // Its picture on its own object, as the game's shots have it.
    const Ref<SpriteRenderer> picture = node->AddComponent<SpriteRenderer>();
    // The divisor is the circle's diameter, so the picture follows the collider: 0.5 across gives
    // 2, and at twice the scale 1 across gives 1.
    picture->Sprite = Make<Sprite>(Texture::White(), 1 / (2 * _scale * BulletRadius));
    picture->Color = Color::Yellow;
    // Comes last, so that the pool is handed a finished template.
    BulletPool::Instance().Prespawn(round);
    return round;
}

Ref<SceneObject> BattleCrowd::MakeWeapon(const Ref<Bullet>& round) const {
    const Ref<SceneObject> node = SceneObject::Create("auto gun", _templates);
    const Ref<Gun> gun = node->AddComponent<Gun>();
    gun->AutoFire = true;
    gun->FireStartDelay = 0;
    gun->FireLength = 0;
    // Bullets in flight settle at ships times rate times lifetime. For 1000 bullets, 50 ships and
    // a lifetime of 4 seconds the rate is 5 a second, and 50 * 5 * 4 = 1000. Both sides fire at
    // this rate, so a side's share of the bullets follows its share of the ships.
    gun->FireRate = static_cast<float>(_bullets) / (ShipCount * BulletLifetime);
    gun->Damage = {DamageType::Base, 1};
    gun->DefaultBulletPrefab = round;
    return node;
}

Ref<Ship> BattleCrowd::MakeShip(int index, Vector2 at, uint32_t weapon) const {
    const Ref<SceneObject> node = SceneObject::Create(Args("ship {0}", index));
    // The ship is put together while inactive and switched on only when its fields are set and
    // both the slot and the ship have been prepared. Parts added later should go in before that
    // point.
    node->SetActive(false);
    node->SetLocalPosition(Vector3(at));
    node->AddComponent<KinematicBody>();
    SetField(*node->AddComponent<corvane::Body>(), "HitpointsMax", 100.0f);
    node->AddComponent<CircleCollider>()->SetRadius(_scale * ShipRadius);
    node->AddComponent<CollideItem>();
    // The holders of a ship's effects, as a ship's template has them.
    const Ref<SceneObject> placeholder = SceneObject::Create("auras", node);
    const Ref<AuraHolder> auras = node->AddComponent<AuraHolder>();
    SetField(*auras, "Placeholder", placeholder);
    SetField(*node->AddComponent<EffectHolder>(), "AuraHolder", auras);
    node->AddComponent<BonusHolder>();
    // Drawn, so that the screen's watch keeps it in the battle.
    Stage::Square(node->Position(), 2 * _scale * ShipRadius, IsFriend(index) ? Color::Cyan : Color::Red, node);

    const Ref<SceneObject> mount = SceneObject::Create("mount", node);
    mount->AddComponent<NetworkId>();
    const Ref<SlotPoint> slot = mount->AddComponent<SlotPoint>();
    slot->Type = SlotPointType::BaseWeapon;
    slot->Kind = SlotKind::None;
    // A single entry covers levels up to 100, and it holds the gun's id, not the template itself.
    slot->WeaponByLevel = {WeaponBaseByLevel{.MaxLevel = 100, .Prefab = SceneObjectLink(AssetId<SceneObject>(weapon))}};
    slot->OnPrepare();
    const Ref<Ship> ship = node->AddComponent<Ship>();
    ship->OnPrepare();
    node->SetActive(true);
    // The areas that no aura holds keep their circles for loot and pickups: of the holder's size, at the crowd's.
    if (_scale != 1)
        for (const Ref<AuraCollider>& area : node->GetComponentsInChildren<AuraCollider>(Inactive::Include))
            area->SetRadius(_scale * area->Radius());
    return ship;
}

void BattleCrowd::CheckFlying() const {
    // The count covers all active bullets, not just this crowd's, so another source of bullets
    // would upset the check. For 1000 bullets, 800 to 1200 pass; the margin leaves room for shots
    // that hit before their lifetime ends.
    const auto flying = static_cast<int>(Bullet::ActiveBulletsCount());
    if (flying < _bullets * 8 / 10 || flying > _bullets * 12 / 10)
        throw StateError(
            Args("The battle keeps {0} bullets in flight where it should keep about {1}", flying, _bullets));
}

size_t BattleCrowd::BonusesHeld() const {
    size_t held = 0;
    for (const Ref<Ship>& ship : _ships)
        if (const Ref<BonusHolder> holder = ship->Node().GetComponent<BonusHolder>())
            held += holder->Bonuses().size();
    return held;
}

double BattleCrowd::DamageTaken() const {
    double taken = 0;
    // The two lists are filled in the same ship order, so one index serves both. The result is a
    // net loss: hit points that a ship has regained lower it.
    for (size_t i = 0; i < _ships.size(); ++i)
        taken += static_cast<double>(_fullHitpoints[i] - _ships[i]->Body()->Hitpoints());
    return taken;
}

BattleScene::BattleScene(int bullets, BattleEffects effects) {
    AppController::Set(Service::Of<ITimeManager>(_ticks));
    MeetAsInBattle();
    ParamValues values = Plain();
    // Shots deal 1 and a ship's contact 10, so against a million hit points the wear of a run
    // stays small and the crowd keeps its size.
    values.Hitpoints = 1e6f;
    SetBase(values);
    // Created in the body, not the initializer list, because its constructor already makes live
    // ships, which need the layers and base values set above.
    _crowd.emplace(BattleCrowd::Setup{
        .Bullets = bullets,
        .Effects = effects,
        .Templates = Templates,
        .AddTemplate = [this](uint32_t id, const Ref<SceneObject>& prefab) { AddTemplate(id, prefab); },
        .Live = [this](Ship& ship, BodyLayer layer) { Live(Ref<Ship>(&ship), layer); },
    });
    // The first friend is the player's, as the battle's data tells it to the display.
    const Ptr<GameplayData> data = Make<GameplayData>();
    data->PlayerShip = Ships()[0];
    Gameplay->SetData(data);
}

// The crowd goes first, while the records and configs that its ships' effects need are still there.
BattleScene::~BattleScene() {
    _crowd.reset();
}

void BattleScene::Play() {
    constexpr int stepsPerTick = 5;
    // Without this the loop could overrun the round: 52 steps in ticks of 5 would play 55.
    static_assert(StepsPerRound % stepsPerTick == 0);
    for (int played = 0; played < StepsPerRound; played += stepsPerTick) {
        Steps(stepsPerTick);
        _ticks->TickEvent();
    }
}

void BattleScene::WarmUp() {
    // Two lifetimes: every bullet in flight has been fired by now, and the pool has met its busiest moment.
    const int steps = static_cast<int>(std::ceil(2 * BulletLifetime / Time::FixedDelta));
    for (int played = 0; played < steps; played += StepsPerRound)
        Play();
    // Checked only now, since before the first lifetime has passed the guns are still filling the
    // air and the count would be too low.
    _crowd->CheckFlying();
}

} // namespace corvane
