/*
 * Brings small events to life in a scene, each one subject to a condition and to an addon being
 * loaded. The launcher shows its qualifying items one after another, with a random pause before
 * each, and removes an item once its animation ends. The spawner creates its items once and then
 * shows or hides them together with itself. The selector creates nothing: it keeps playing random
 * clips of an animation player.
 */
#include "game/presentation/lobby/lobby_events.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "engine/animation/animation_player.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/engine_utils/addons/i_addon_manager.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/presentation/scenes/scene_controller.h"

namespace corvane {

const Registered<EventItem, EventLauncherConfig, EventSpawnerConfig, EventLauncher, EventSpawner,
                 RandomAnimationSelector>
    registered;

namespace {

// The qualifying items in a shuffled order: each one takes a random place, and the item there moves to the end.
std::vector<Ptr<EventItem>> Shuffled(const std::optional<std::vector<Ptr<EventItem>>>& items) {
    std::vector<Ptr<EventItem>> list;
    if (!items)
        return list;
    for (const Ptr<EventItem>& item : *items) {
        if (!item || !item->Qualifies())
            continue;
        const int n = static_cast<int>(list.size());
        // The first item skips the draw, since there is no range to draw from, and is appended
        // below.
        const int j = n == 0 ? 0 : Random::Current().Range(0, n);
        if (j == n) {
            list.push_back(item);
        } else {
            // With the list A, B, a new item C and j = 0, A is copied to the end and C takes its
            // place, giving C, B, A. The standard vector allows appending a copy of its own
            // element.
            list.push_back(list[j]);
            list[j] = item;
        }
    }
    return list;
}

Ptr<Wait> WhilePlaying(Ref<AnimationPlayer> animation) {
    // The reference is captured by value because the condition is tested after this function has
    // returned. An empty reference ends the wait too.
    return WaitWhile([animation] { return animation && animation->IsPlaying(); });
}

} // namespace

void EventItem::Describe(Fields<EventItem>& f) {
    f("Condition", &EventItem::Condition);
    f("AddonConfig", &EventItem::AddonConfig);
    f("Prefab", &EventItem::Prefab);
}

// Without an addon id the condition alone decides. With one, a missing addon manager counts as the
// addon not being loaded.
bool EventItem::Qualifies() const {
    if (Condition && !Condition->Check())
        return false;
    if (!AddonConfig.Id().Valid())
        return true;
    const Ref<IAddonManager> addons = AppContainerHolder::GetOptional<IAddonManager>();
    return addons && addons->IsLoaded(AddonConfig.Id());
}

void EventLauncherConfig::Describe(Fields<EventLauncherConfig>& f) {
    f.With(ConfigTypeId{4301});
    f("Events", &EventLauncherConfig::Events);
    f("TimeoutMin", &EventLauncherConfig::TimeoutMin);
    f("TimeoutMax", &EventLauncherConfig::TimeoutMax);
}

void EventSpawnerConfig::Describe(Fields<EventSpawnerConfig>& f) {
    f.With(ConfigTypeId{4302});
    f("Events", &EventSpawnerConfig::Events);
}

void EventLauncher::Describe(Fields<EventLauncher>& f) {
    f("_subScene", &EventLauncher::_subScene);
    f("_config", &EventLauncher::_config);
}

void EventLauncher::OnCreate() {
    if (!_subScene)
        _subScene = Node().GetComponentInParent<SubScene>(Inactive::Include);
    // The subscription lasts until OnDestroy(), so activations also arrive while the launcher is
    // disabled; OnActivate() filters those out.
    if (_subScene)
        _subScene->ActivateEvent.Add(this, &EventLauncher::OnActivate);
}

void EventLauncher::OnDestroy() {
    if (_subScene)
        _subScene->ActivateEvent.Remove(this, &EventLauncher::OnActivate);
}

void EventLauncher::OnEnable() {
    // With a sub-scene the start is left to its activation event, so enabling alone launches
    // nothing.
    if (!_subScene)
        Start();
}

void EventLauncher::OnDisable() {
    StopRoutine(_routine);
    DestroyInstance();
}

void EventLauncher::OnActivate() {
    if (IsActiveAndEnabled())
        Start();
}

void EventLauncher::Start() {
    // A set handle means that a sequence is under way, so a repeated activation does not start a
    // second one.
    if (!_routine)
        _routine = StartRoutine(EventRoutine());
}

Routine EventLauncher::EventRoutine() {
    const Ptr<EventLauncherConfig> config = _config.Config();
    // Conditions and order are settled once per run: later passes of the loop repeat the same
    // items in the same order.
    const std::vector<Ptr<EventItem>> items = Shuffled(config->Events);
    // Nothing qualifies: the launcher tries again at its next start.
    while (!items.empty() && IsActiveAndEnabled()) {
        for (const Ptr<EventItem>& item : items) {
            // Waiting before the load also spaces out failed loads, so a pass in which no prefab
            // loads does not spin.
            co_yield WaitSeconds(Random::Current().Range(config->TimeoutMin, config->TimeoutMax));
            const Ptr<Future<Ref<SceneObject>>> loaded = Make<Future<Ref<SceneObject>>>();
            co_yield item->Prefab.Load(loaded);
            if (!loaded->Result)
                continue;
            // Held in a field rather than a local, so that OnDisable() can remove an instance
            // whose animation is still playing.
            _instance = Instantiate(loaded->Result, Ref<SceneObject>(&Node()));
            if (const Ref<AnimationPlayer> animation = _instance ? _instance->GetComponent<AnimationPlayer>() : nullptr)
                co_yield WhilePlaying(animation);
            DestroyInstance();
        }
    }
    // Clears the handle so that the next Start() can begin a new run.
    _routine = nullptr;
}

void EventLauncher::DestroyInstance() {
    // The field is emptied before the object is destroyed, which makes a second call harmless,
    // whether it comes from the routine or from OnDisable().
    if (const Ref<SceneObject> shown = std::exchange(_instance, nullptr))
        shown->Destroy();
}

void EventSpawner::Describe(Fields<EventSpawner>& f) {
    f("_config", &EventSpawner::_config);
}

void EventSpawner::OnCreate() {
    const Ptr<EventSpawnerConfig> config = _config.Config();
    if (!config->Events)
        return;
    for (const Ptr<EventItem>& item : *config->Events) {
        // Checked at creation alone: an item that qualifies later is not added.
        if (!item || !item->Qualifies())
            continue;
        if (const Ref<SceneObject> instance = item->Prefab.Instantiate(Ref<SceneObject>(&Node()))) {
            // Kept hidden until OnEnable() shows the whole set.
            instance->SetActive(false);
            _instances.push_back(instance);
        }
    }
}

void EventSpawner::OnEnable() {
    SetShown(true);
}

void EventSpawner::OnDisable() {
    SetShown(false);
}

void EventSpawner::SetShown(bool shown) {
    for (const Ref<SceneObject>& instance : _instances)
        if (instance)
            instance->SetActive(shown);
}

void RandomAnimationSelector::Describe(Fields<RandomAnimationSelector>& f) {
    f("_animation", &RandomAnimationSelector::_animation);
    f("_defaultAnimation", &RandomAnimationSelector::_defaultAnimation);
}

void RandomAnimationSelector::OnCreate() {
    if (!_defaultAnimation)
        _defaultAnimation = Node().GetComponent<AnimationPlayer>();
    // An animation player set explicitly wins, then the default one, then the one on this node;
    // with none of them OnEnable() starts nothing.
    if (!_animation)
        _animation = _defaultAnimation;
}

void RandomAnimationSelector::OnEnable() {
    if (_animation && !_routine)
        _routine = StartRoutine(Play());
}

void RandomAnimationSelector::OnDisable() {
    StopRoutine(_routine);
}

Routine RandomAnimationSelector::Play() {
    while (true) {
        // The clips are read again on each pass, so a changed list takes effect with the next
        // choice. The same clip may come up twice in a row.
        const std::vector<Ptr<ClipState>>& clips = _animation->States();
        const int count = static_cast<int>(clips.size());
        const int r = count == 0 ? 0 : Random::Current().Range(0, count);
        if (count > 0)
            _animation->Play(clips[r]->Name());
        co_yield WhilePlaying(_animation);
        // Each pass takes at least a frame, also without clips.
        co_yield NextFrame{};
    }
}

} // namespace corvane
