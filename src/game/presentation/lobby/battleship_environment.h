#pragma once

#include "base/callback.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/foundation/registry.h"

#include <vector>

namespace corvane {

class BattleshipUIStage;
class BattleshipRewards;
class SceneTransform;
struct Wreckage;

// A thing around the carrier that a tap collects: a raid's wreckage or a core reward.
class BattleshipEnvironmentItem : public Component {
public:
    static void Describe(Fields<BattleshipEnvironmentItem>& f);

    int32_t ItemIndex = -1; // Its slot in its spawner, -1 while it has none.

    void SetClickAction(Callback<void(SceneObject&)> action) { _clickAction = std::move(action); }
    // The item's own button.
    void GainAllRewards();
    virtual void Collect() = 0;

private:
    Callback<void(SceneObject&)> _clickAction;
};

// The effect of a wreckage being collected: when it has played out it calls its stop action, once.
class CorpsCollectElement final : public Component {
public:
    static void Describe(Fields<CorpsCollectElement>& f);

    void SetStopAction(Action stopped) { _stopped = std::move(stopped); }
    void OnParticlesStopped();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Action _stopped;
};

// A raid's wreckage on a stage: its look, and the effect that plays while it goes back to its pool.
class WreckageItem final : public BattleshipEnvironmentItem {
public:
    static void Describe(Fields<WreckageItem>& f);

    void Collect() override;

protected:
    void OnEnable() override;

private:
    Ref<SceneObject> _defaultState;
    Ref<CorpsCollectElement> _collectState;
};

// A core reward beside the carrier; collected, it hides.
class BattleshipRewardItem final : public BattleshipEnvironmentItem {
public:
    static void Describe(Fields<BattleshipRewardItem>& f) { f.Base<BattleshipEnvironmentItem>(); }

    void Collect() override { Node().SetActive(false); }
};

// Places items at random free places of its own, one each, and keeps them until they go back to their pool.
class BattleshipEnvironmentSpawner : public Component {
public:
    static void Describe(Fields<BattleshipEnvironmentSpawner>& f);

    // Count items of templates drawn at random, the last of several never drawn; stops when the places run out.
    void Spawn(const std::vector<SceneObjectLinkSafe>& templates, int32_t count);
    void DespawnAll();
    void CollectAll();
    void SetItemsActive(bool value);
    void SetClickEvent(Callback<void(SceneObject&)> handler);

    std::vector<Ref<BattleshipEnvironmentItem>> Items() const;

protected:
    void OnEnable() override;

private:
    Ref<SceneObject> NextPoint();
    void OnDespawned(Ref<SceneObject> spawned);

    std::vector<Ref<SceneObject>> _spawnPoints;
    std::vector<Ref<SceneObject>> _availablePoints;
    Registry<Ref<BattleshipEnvironmentItem>> _items;
    Callback<void(SceneObject&)> _elementClicked;
};

// The wreckages that raids left on one stage, combined into larger pieces when there are many.
class BattleshipUIStage final : public BattleshipEnvironmentSpawner {
public:
    static void Describe(Fields<BattleshipUIStage>& f);

    void Repaint();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t _stageNumber = 0;
};

// The core rewards that wait beside the carrier while no butler works.
class BattleshipRewards final : public BattleshipEnvironmentSpawner {
public:
    static void Describe(Fields<BattleshipRewards>& f) { f.Base<BattleshipEnvironmentSpawner>(); }

    void Repaint();
    void HideRewards() { DespawnAll(); }

protected:
    void OnEnable() override;
};

// Routes the taps on the things around the carrier: wreckages to their collection and its rewards, a core reward to
// the butler's collection or to the video that earns it.
class BattleshipEnvironment final : public Component {
public:
    static void Describe(Fields<BattleshipEnvironment>& f);

    void SetActiveItems(bool value);
    void OnWreckageClicked(SceneObject& tapped);
    void OnRewardClicked(SceneObject& tapped);
    // The answer of the video's popup: true once a video was watched.
    void OnVideoResult(bool watched);

    bool Requesting() const { return _requesting; }
    const std::vector<Ref<BattleshipUIStage>>& Stages() const { return _stages; }
    const Ref<BattleshipRewards>& Rewards() const { return _rewardController; }

protected:
    void OnCreate() override;

private:
    static bool TapAllowed();
    void ShowWreckageRewards(const std::vector<Wreckage>& collected);

    std::vector<Ref<BattleshipUIStage>> _stages;
    Ref<BattleshipRewards> _rewardController;
    bool _requesting = false;
    Ref<SceneObject> _element;
};

} // namespace corvane
