/*
 * Fills a carrier's surroundings with tappable objects and turns taps on them into rewards. A
 * spawner draws templates and free points at random, takes nodes from the UI pool and registers
 * each one's item; the subclasses rebuild their set from the battle logs or the core reward count.
 * A tap travels from the item through the handler stored in its spawner to the coordinator, which
 * asks a manager or the server, shows a rewards window, and for wreckage and core rewards lets the
 * items play their collect effect. One flag in the coordinator keeps wreckage collection and the
 * core reward's video from overlapping.
 */
#include "game/presentation/lobby/battleship_environment.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/random.h"
#include "engine/input/input.h"
#include "engine/particles/particle_emitter.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/data/wreckage.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/chests/carousel_rewards_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/carousel_reward_presenter.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/screens/butler/butler_popups.h"
#include "game/presentation/screens/carrier_chest/carrier_adv_chest.h"
#include "game/presentation/screens/system/load_window.h"

#include <map>

namespace corvane {
namespace {

const Registered<WreckageItem> registeredWreckage;
const Registered<BattleshipRewardItem> registeredReward;
const Registered<CorpsCollectElement> registeredCollect;
const Registered<BattleshipUIStage> registeredStage;
const Registered<BattleshipRewards> registeredRewards;
const Registered<BattleshipEnvironment> registeredEnvironment;

// Handed to the load window for the butler's request; the window is closed by the reply, whatever
// that reply holds.
constexpr float LoadSeconds = 999999;

// Where the things around the carrier lie only decorates: it draws from a source of its own, and leaves the game's
// sequence, which a battle replays, as it was.
Random& Placement() {
    // Created and seeded once, at the first draw, then shared by all spawners, so that each
    // continues one sequence instead of starting its own.
    static Random source(Random::SystemSeed());
    return source;
}

// A node that carries a pool marker goes back through it, and one without a marker is destroyed.
// Either way the caller must be done with the node.
void ReturnToPool(SceneObject& node) {
    if (const Ref<PoolMarker> marker = node.GetComponent<PoolMarker>())
        marker->Despawn();
    else
        node.Destroy();
}

} // namespace

// Items.

void BattleshipEnvironmentItem::Describe(Fields<BattleshipEnvironmentItem>& f) {
    f.Base<Component>();
    f.Method("GainAllRewards", &BattleshipEnvironmentItem::GainAllRewards);
}

void BattleshipEnvironmentItem::GainAllRewards() {
    // The action is empty until SetClickEvent has been called on the spawner that made this item.
    if (!_clickAction) {
        Log::Error("_clickAction is not set");
        return;
    }
    _clickAction(Node());
}

void CorpsCollectElement::Describe(Fields<CorpsCollectElement>& f) {
    f.Base<Component>();
}

// Subscribes before restarting the effect, so that a stop cannot slip by unheard. Both happen
// again each time the element is switched on, which is how a collect effect is started: its owner
// activates the node.
void CorpsCollectElement::OnEnable() {
    if (const Ref<ParticleEmitter> effect = Node().GetComponent<ParticleEmitter>()) {
        effect->Stopped.Add(this, &CorpsCollectElement::OnParticlesStopped);
        effect->Restart();
    }
}

void CorpsCollectElement::OnDisable() {
    if (const Ref<ParticleEmitter> effect = Node().GetComponent<ParticleEmitter>())
        effect->Stopped.RemoveAll(this);
}

// The action is moved out before it runs, so it fires once per SetStopAction, and it may set a new
// one or give the node away without being overwritten afterwards.
void CorpsCollectElement::OnParticlesStopped() {
    if (const Action stopped = std::exchange(_stopped, {}))
        stopped();
}

void WreckageItem::Describe(Fields<WreckageItem>& f) {
    f.Base<BattleshipEnvironmentItem>();
    f("_defaultState", &WreckageItem::_defaultState);
    f("_collectState", &WreckageItem::_collectState);
}

// Puts a node that may be on its second use back into its uncollected look. The collect state is
// switched off and its stop action set anew, because the previous run used that action up.
void WreckageItem::OnEnable() {
    if (_defaultState)
        _defaultState->SetActive(true);
    if (_collectState) {
        _collectState->Node().SetActive(false);
        _collectState->SetStopAction({this, [this] { ReturnToPool(Node()); }});
    }
}

// Activating the collect state restarts its particles, and their end returns this node to the pool
// through the action set in OnEnable. With no collect state there is no effect to wait for, so the
// node goes back at once.
void WreckageItem::Collect() {
    if (_defaultState)
        _defaultState->SetActive(false);
    if (_collectState)
        _collectState->Node().SetActive(true);
    else
        ReturnToPool(Node());
}

// The spawner.

void BattleshipEnvironmentSpawner::Describe(Fields<BattleshipEnvironmentSpawner>& f) {
    f.Base<Component>();
    f("_spawnPoints", &BattleshipEnvironmentSpawner::_spawnPoints);
}

void BattleshipEnvironmentSpawner::OnEnable() {
    _availablePoints = _spawnPoints;
}

// Draws a free point and removes it, so no point is used twice before the list is refilled; null
// when none are left. The last entry fills the gap instead of shifting the rest: from A, B, C, D
// with index 1, B is returned and A, D, C remain.
Ref<SceneObject> BattleshipEnvironmentSpawner::NextPoint() {
    if (_availablePoints.empty())
        return nullptr;
    const auto index = static_cast<size_t>(Placement().Range(0, static_cast<int>(_availablePoints.size())));
    Ref<SceneObject> point = _availablePoints[index];
    _availablePoints[index] = _availablePoints.back();
    _availablePoints.pop_back();
    return point;
}

// Places up to count items, each on a point of its own. Points stay taken between calls, so
// several calls in a row share one supply, and only DespawnAll or OnEnable refills it. A count of
// zero or less places nothing.
void BattleshipEnvironmentSpawner::Spawn(const std::vector<SceneObjectLinkSafe>& templates, int32_t count) {
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    if (templates.empty() || !pool)
        return;
    for (int32_t i = 0; i < count; ++i) {
        const Ref<SceneObject> point = NextPoint();
        // With the points used up, the rest of count is dropped.
        if (!point)
            return;
        // The upper end is one below the last index: of several templates, the last is never drawn.
        const int last = static_cast<int>(templates.size()) - 1;
        const auto drawn = static_cast<size_t>(Placement().Range(0, last));
        const Ref<SceneObject> prefab = corvane::Load(templates[drawn].Id());
        const Ref<SceneObject> spawned =
            prefab ? pool->Spawn(prefab, point, {this, &BattleshipEnvironmentSpawner::OnDespawned}) : nullptr;
        const Ref<BattleshipEnvironmentItem> item =
            spawned ? spawned->GetComponent<BattleshipEnvironmentItem>() : nullptr;
        if (!item)
            return;
        item->SetClickAction(_elementClicked);
        // The item keeps its own index, so that OnDespawned can find its entry again.
        item->ItemIndex = _items.Register(item);
    }
}

// Called by the pool for a node this spawner placed. An index of -1 marks an item that is no
// longer registered, so a second call for the same item does nothing.
void BattleshipEnvironmentSpawner::OnDespawned(Ref<SceneObject> spawned) {
    const Ref<BattleshipEnvironmentItem> item = spawned ? spawned->GetComponent<BattleshipEnvironmentItem>() : nullptr;
    if (!item || item->ItemIndex == -1)
        return;
    _items.Unregister(item->ItemIndex);
    item->ItemIndex = -1;
}

// Returns what is still registered, then starts from an empty list and the full set of points.
// Repaint relies on this: without the refill, each rebuild would find fewer points than the last.
void BattleshipEnvironmentSpawner::DespawnAll() {
    for (int i = 0; i < _items.Count(); ++i)
        if (const Ref<BattleshipEnvironmentItem> item = _items[i]; item && item->ItemIndex != -1)
            ReturnToPool(item->Node());
    _items = {};
    _availablePoints = _spawnPoints;
}

void BattleshipEnvironmentSpawner::CollectAll() {
    for (const Ref<BattleshipEnvironmentItem>& item : Items())
        item->Collect();
}

void BattleshipEnvironmentSpawner::SetItemsActive(bool value) {
    for (const Ref<BattleshipEnvironmentItem>& item : Items())
        item->Node().SetActive(value);
}

// The handler is stored for items spawned later and also given to those already out, so it does
// not matter whether this runs before or after the first spawn.
void BattleshipEnvironmentSpawner::SetClickEvent(Callback<void(SceneObject&)> handler) {
    _elementClicked = std::move(handler);
    for (const Ref<BattleshipEnvironmentItem>& item : Items())
        item->SetClickAction(_elementClicked);
}

// Returns a copy without the empty entries. Callers loop over the copy because an action such as
// Collect can despawn an item and so change the registered list in the middle of the loop.
std::vector<Ref<BattleshipEnvironmentItem>> BattleshipEnvironmentSpawner::Items() const {
    std::vector<Ref<BattleshipEnvironmentItem>> items;
    for (int i = 0; i < _items.Count(); ++i)
        if (const Ref<BattleshipEnvironmentItem> item = _items[i])
            items.push_back(item);
    return items;
}

// A stage's wreckages.

void BattleshipUIStage::Describe(Fields<BattleshipUIStage>& f) {
    f.Base<BattleshipEnvironmentSpawner>();
    f("_stageNumber", &BattleshipUIStage::_stageNumber);
}

// Repaints right after subscribing, because the logs may have changed while the stage was disabled
// and no event would tell of it.
void BattleshipUIStage::OnEnable() {
    BattleshipEnvironmentSpawner::OnEnable();
    if (const Ref<BattleLogManager> logs = AppController::BattleLogs())
        logs->PVPLogsChangedEvent.Add(this, &BattleshipUIStage::Repaint);
    Repaint();
}

void BattleshipUIStage::OnDisable() {
    if (const Ref<BattleLogManager> logs = AppController::BattleLogs())
        logs->PVPLogsChangedEvent.RemoveAll(this);
}

// Rebuilds the whole stage rather than patching it. The old items go first, so missing config or
// logs leave the stage empty. The types are handled in a fixed order and share the stage's points:
// when those run short, the later types go without.
void BattleshipUIStage::Repaint() {
    DespawnAll();
    const Ptr<CarrierMechanicsConfig>& mechanics = CarrierMechanicsConfig::Instance();
    const Ref<BattleLogManager> logs = AppController::BattleLogs();
    if (!mechanics || !logs || !mechanics->WreckagePrices)
        return;
    for (const WreckageType type : {WreckageType::Master, WreckageType::Friend, WreckageType::Respawn}) {
        const std::optional<WreckagePrice>* found = nullptr;
        // The first price of the type wins; later duplicates and empty entries are ignored.
        for (const std::optional<WreckagePrice>& price : *mechanics->WreckagePrices)
            if (price && price->Type == type) {
                found = &price;
                break;
            }
        if (!found)
            continue;
        const WreckagePrice& price = **found;
        int32_t count = logs->GetStageWreckagesCount(_stageNumber, price);
        if (count <= 0)
            continue;
        // Large counts are shown partly as combined wrecks, the remainder as small ones. With
        // MinCombineCount 5 and CombineCount 3, a count of 7 gives 2 combined and 7 - 6 = 1 small,
        // while a count of 5 is not above the minimum and gives 5 small. A CombineCount of zero
        // would divide by zero, so it combines nothing and all stay small.
        if (count > price.MinCombineCount) {
            const int32_t combined = price.CombineCount != 0 ? count / price.CombineCount : 0;
            Spawn({price.CombinePrefab}, combined);
            count -= price.CombineCount * combined;
        }
        Spawn({price.SmallPrefab}, count);
    }
}

// The core rewards.

void BattleshipRewards::OnEnable() {
    BattleshipEnvironmentSpawner::OnEnable();
    Repaint();
}

// Runs only when the component is enabled, so a change of the count shows at the next enabling. A
// count of zero still clears the old items.
void BattleshipRewards::Repaint() {
    DespawnAll();
    const Ref<CarrierManager> carrier = AppController::Carrier();
    const Ptr<CarrierMechanicsConfig>& mechanics = CarrierMechanicsConfig::Instance();
    const int32_t count = carrier ? carrier->CoreRewardsCount() : 0;
    if (count > 0 && mechanics && mechanics->BattleshipRewardPrefabs && !mechanics->BattleshipRewardPrefabs->empty())
        Spawn(*mechanics->BattleshipRewardPrefabs, count);
}

// The coordinator.

void BattleshipEnvironment::Describe(Fields<BattleshipEnvironment>& f) {
    f.Base<Component>();
    f("_stages", &BattleshipEnvironment::_stages);
    f("_rewardController", &BattleshipEnvironment::_rewardController);
}

void BattleshipEnvironment::OnCreate() {
    for (const Ref<BattleshipUIStage>& stage : _stages)
        if (stage)
            stage->SetClickEvent({this, &BattleshipEnvironment::OnWreckageClicked});
    if (_rewardController)
        _rewardController->SetClickEvent({this, &BattleshipEnvironment::OnRewardClicked});
}

void BattleshipEnvironment::SetActiveItems(bool value) {
    for (const Ref<BattleshipUIStage>& stage : _stages)
        if (stage)
            stage->SetItemsActive(value);
}

// A tap counts only while both the battleship's and the canvas's input are on and clicks are
// allowed. A second finger on the screen rules it out, and so does a missing input manager.
bool BattleshipEnvironment::TapAllowed() {
    const Ref<IInputManager> input = AppController::Input();
    return input && input->BattleshipUIEnabled() && input->CanvasUIEnabled() && input->CanClick() &&
           Input::Get().TouchCount() <= 1;
}

void BattleshipEnvironment::OnWreckageClicked(SceneObject&) {
    const Ref<BattleLogManager> logs = AppController::BattleLogs();
    if (_requesting || !TapAllowed() || !logs)
        return;
    // Set before the request, so that a reply arriving within the call itself can still clear it.
    _requesting = true;
    logs->Collect({this, [this](const std::vector<Wreckage>* collected) {
                       _requesting = false;
                       // Null means that nothing was collected: the flag is already free for
                       // another try, and the wrecks stay where they are.
                       if (!collected)
                           return;
                       ShowWreckageRewards(*collected);
                       // One tap collects for the whole carrier, so the items of every stage play
                       // their effect, not just the tapped one.
                       for (const Ref<BattleshipUIStage>& stage : _stages)
                           if (stage)
                               stage->CollectAll();
                   }});
}

void BattleshipEnvironment::ShowWreckageRewards(const std::vector<Wreckage>& collected) {
    // One result a currency, of the values summed.
    std::map<uint32_t, int64_t> sums;
    // The map sorts by id, so this list keeps the order in which the currencies first appeared.
    // Values of 3 for id 7, 5 for id 2 and 4 for id 7 become 7 of id 7, then 5 of id 2.
    std::vector<uint32_t> order;
    for (const Wreckage& wreckage : collected) {
        if (!sums.contains(wreckage.Currency.Id))
            order.push_back(wreckage.Currency.Id);
        sums[wreckage.Currency.Id] += wreckage.Value;
    }
    RewardResultBase::List results;
    // Sums of zero or less are left out. The sum is kept in 64 bits and capped at INT32_MAX, since
    // the narrower result could otherwise wrap to a negative amount.
    for (const uint32_t currency : order)
        if (const int64_t sum = sums[currency]; sum > 0)
            results.push_back(Make<RewardResultCurrency>(ConfigId<CurrencyConfig>(currency),
                                                         static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX)),
                                                         std::vector<ConfigId<IRewardObject>>{}));
    if (results.empty())
        return;
    CommonRewardsContainer container;
    CommonRewardsContainerExtensions::AddRewardsGroup(container, results, results.size() > 1, results.size() < 2, true,
                                                      false);
    container.ShowRewards({}, false);
}

// Rewards waiting at the butler come first and end the tap there. Only when he has none does the
// tap open the chest offer, whose outcome arrives in OnVideoResult.
void BattleshipEnvironment::OnRewardClicked(SceneObject& tapped) {
    if (!TapAllowed())
        return;
    const Ref<ButlerManager> butler = AppContainerHolder::GetOptional<ButlerManager>();
    if (butler && butler->RewardCount() != 0) {
        LoadWindow::ShowSingle(LoadSeconds, {});
        butler->Collect({this, [](const RewardResultBase::List& results) {
                             // Hidden before the results are looked at, so an empty reply closes
                             // the load window too.
                             LoadWindow::HideSingle();
                             if (results.empty())
                                 return;
                             CommonRewardsContainer container;
                             container.AddRewardView<IButlerRewardPopupView>(
                                 UIPrefabConfig::Instance()->ButlerRewardPopup.Id(),
                                 Make<ButlerRewardPopupPresenter>());
                             CommonRewardsContainerExtensions::AddRewardsGroup(container, results, true, false);
                             container.ShowRewards({}, false);
                         }});
        return;
    }
    if (_requesting)
        return;
    CarrierAdvChestPresenter::Open({this, &BattleshipEnvironment::OnVideoResult});
    _requesting = true;
    // Remembered across the video and the server's reply, so that the tapped item is the one that
    // plays its collect effect.
    _element = Ref<SceneObject>(&tapped);
}

// Frees the flag whether or not the video was watched, so a cancelled one can be tried again. The
// reward itself is asked for only after a watched one.
void BattleshipEnvironment::OnVideoResult(bool watched) {
    _requesting = false;
    const Ref<IServerManager> server = AppController::Server();
    if (!watched || !server)
        return;
    server->ApplyCoreReward(
        {this, [this](bool ok, RewardResults results) {
             if (!ok || results.empty() || !results.front())
                 return;
             const Ptr<CarrierMechanicsConfig>& mechanics = CarrierMechanicsConfig::Instance();
             const Ptr<RewardLoot> loot = mechanics ? mechanics->CurrentGeneratedReward() : nullptr;
             // The carousel needs the generated loot to show the result among. Without it no
             // window opens, but the item below is still collected, because the server has already
             // granted the reward.
             if (loot) {
                 CommonRewardsContainer container;
                 container.AddRewardView<ICarouselRewardView>(
                     UIPrefabConfig::Instance()->CarouselReward.Id(),
                     Make<CarouselRewardPresenter>(std::vector<CarouselReward>{CarouselReward(results.front())},
                                                   *loot));
                 container.ShowRewards({}, false);
             }
             if (const Ref<SceneObject> element = std::exchange(_element, nullptr))
                 if (const Ref<BattleshipRewardItem> item = element->GetComponent<BattleshipRewardItem>())
                     item->Collect();
         }});
}

} // namespace corvane
