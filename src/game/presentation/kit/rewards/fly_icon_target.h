#pragma once

#include "base/math/vector.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/controller/gameplay_behaviour.h"

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class Image;
class Label;
class Sprite;

// A counter that flying icons land on: for one config (a currency, a battle pass), or a default one for anything
// else when its link is empty. The highest priority receives.
class IFlyIconTarget {
public:
    virtual ~IFlyIconTarget() = default;

    virtual int32_t Priority() const = 0;
    virtual void OnStart() = 0;
    // A flight sets off towards it: its icon, the count to show and the gain.
    virtual void OnFly(AssetId<Sprite> icon, int32_t count, int32_t delta) = 0;
    // One icon arrived, carrying `count`.
    virtual void OnFlyOver(int32_t count) = 0;
    virtual void OnFinish() = 0;
    virtual Vector3 Position() const = 0;
    virtual const ConfigBaseLink& CurrencyConfig() const = 0;
    // May receive a default flight now.
    virtual bool Ready() const = 0;
};

// A target that registers with the scene's fly-icon manager while it is enabled.
class FlyIconTarget : public Component, public IFlyIconTarget {
public:
    static void Describe(Fields<FlyIconTarget>& f);

    int32_t Priority() const override { return _priority; }
    void OnStart() override {}
    void OnFly(AssetId<Sprite> icon, int32_t count, int32_t delta) override {}
    void OnFlyOver(int32_t count) override {}
    void OnFinish() override {}
    Vector3 Position() const override;
    const ConfigBaseLink& CurrencyConfig() const override { return _currencyConfig; }
    bool Ready() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    ConfigBaseLink _currencyConfig;
    int32_t _priority = 0;
};

// A target that plays a clip as a flight sets off and another as it ends, and is not ready in between.
class AnimatedFlyIconTarget final : public FlyIconTarget {
public:
    static void Describe(Fields<AnimatedFlyIconTarget>& f);

    bool Ready() const override { return _ready; }
    void OnStart() override { _ready = false; }
    void OnFly(AssetId<Sprite> icon, int32_t count, int32_t delta) override;
    void OnFinish() override;

    void OnEnable() override;

private:
    void Play(const Ptr<AnimationClip>& clip);

    Ref<AnimationPlayer> _animation;
    Ptr<AnimationClip> _startClip;
    Ptr<AnimationClip> _finishClip;
    Ref<Image> _icon;
    Ref<Label> _count;
    Ref<Label> _delta;
    bool _ready = true;
};

// The battle's tournament score, which the icons of the tournament's reward currency fly to. It counts up as they
// land, never past the battle's own score, and settles on that score once the last flight has ended.
class GameplayTournamentScoreFlyIconTarget final : public GameplayBehaviour, public IFlyIconTarget {
public:
    static void Describe(Fields<GameplayTournamentScoreFlyIconTarget>& f);

    int32_t Priority() const override { return 0; }
    void OnStart() override {}
    void OnFly(AssetId<Sprite> icon, int32_t count, int32_t delta) override;
    void OnFlyOver(int32_t count) override;
    void OnFinish() override;
    Vector3 Position() const override;
    const ConfigBaseLink& CurrencyConfig() const override { return _currencyConfig; }
    bool Ready() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;

    int32_t Scores() const { return _scores; }

private:
    int32_t TournamentScore() const;
    void ShowScores();
    void Play(const Ptr<AnimationClip>& clip);

    Ref<Label> _count;
    Ref<AnimationPlayer> _animation;
    Ptr<AnimationClip> _startClip;
    Ptr<AnimationClip> _finishClip;
    SoundEventsChainLink _flyOverSound;
    int32_t _scores = 0;
    int32_t _depth = 0; // Flights in progress.
    ConfigBaseLink _currencyConfig;
};

} // namespace corvane
