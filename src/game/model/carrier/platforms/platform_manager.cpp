/*
 * Keeps two copies of each owned platform: the server's, and a draft that edits change at once and
 * that readers get first. An edit replaces the draft, queues its id and goes out through Sync,
 * which has one request under way at a time and gathers later edits for the next. Server events
 * replace the server's copy and also the draft, unless that draft still has queued edits. When the
 * platform count passes the configured limit, the manager locks coop and the currency shop and
 * opens the recycle screen, and it takes the locks off once a removal brings the count back.
 */
#include "game/model/carrier/platforms/platform_manager.h"

#include "base/log.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/economy/currency/buy_currency_manager.h"

#include <algorithm>

namespace corvane {
namespace {

// The largest int32_t, so a missing price compares as too high rather than as free.
constexpr int32_t NoPrice = 2147483647;

// Points into the config object while the local Ptr ends with the call, so use the result at once
// and do not store it.
const PlatformUpgradeInfo* UpgradeInfo() {
    const Ptr<CarrierMechanicsConfig> config = CarrierMechanicsConfig::Instance();
    return config && config->PlatformUpgradeInfo ? &*config->PlatformUpgradeInfo : nullptr;
}

// Without the config the limit is 0, and TryLockRecyclePlatform then takes even a single platform
// as over it.
int32_t RecycleMaxCount() {
    const Ptr<CarrierMechanicsConfig> config = CarrierMechanicsConfig::Instance();
    return config ? config->PlatformRecycleMaxCount : 0;
}

void Erase(std::vector<PlatformId>& ids, PlatformId id) {
    std::erase(ids, id);
}

} // namespace

// Only these two are injected up front. The coop, shop, window and loading screen managers are
// looked up at the time of use and may be absent, so each use checks for null.
void PlatformManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_timeManager, "_timeManager");
}

// `ready` is called once on either path. The inventory is stored before the listeners are added,
// so an update event finds the platform it names. An item whose config can't be loaded is left
// out, and a later update for it is logged as unknown.
void PlatformManager::Init(IContainer&, Action ready) {
    const PlatformUpgradeInfo* upgrades = UpgradeInfo();
    _maxEnergyLevel = upgrades ? upgrades->MaxEnergyLevel() : 0;
    const Ptr<ServerData>& data = _serverManager->Data();
    // Without a carrier there is nothing to follow either.
    if (!data || !data->carrier)
        return ready();
    for (const server_data::PlatformItem& item : OrEmpty(data->carrier->inventory))
        if (const Ptr<PlatformData> platform = Build(item.persistentId, item.geometryId, item.statId,
                                                     OrEmpty(item.turrets), item.level, item.energyLevel)) {
            Store(_platformOrder, _id2Platform, platform);
            CopyToDraft(*platform);
        }
    _eventTokens.push_back(_serverManager->AddEventListener<PlatformCreateEventResponse>(
        {this, [this](const PlatformCreateEventResponse& event) { OnCreate(event); }}));
    _eventTokens.push_back(_serverManager->AddEventListener<PlatformUpdateEventResponse>(
        {this, [this](const PlatformUpdateEventResponse& event) { OnUpdate(event); }}));
    _eventTokens.push_back(_serverManager->AddEventListener<PlatformRemoveEventResponse>(
        {this, [this](const PlatformRemoveEventResponse& event) { OnRemove(event); }}));
    ready();
}

void PlatformManager::OnShutdown() {
    _id2Draft.clear();
    _draftOrder.clear();
    _id2Platform.clear();
    _platformOrder.clear();
    _newPlatforms.clear();
    _selling.clear();
    _toSync.clear();
    _syncPlatforms.clear();
    _syncing = false;
    // An answer to a request still under way carries the older number, so OnSynced ignores it
    // after the shutdown.
    ++_syncGeneration;
    // A recycle routine may still be waiting for a frame, and it would otherwise go on to use this
    // manager.
    for (RoutineHandle& routine : _recycleRoutines)
        Global::Stop(routine);
    _recycleRoutines.clear();
    PlatformChangedEvent.Clear();
    NewChangedEvent.Clear();
    for (Token& token : _eventTokens)
        token.Dispose();
    _eventTokens.clear();
}

// Reading.

Ptr<IPlatformData> PlatformManager::GetPlatform(PlatformId platformId) const {
    if (!platformId.Valid())
        return nullptr;
    // The draft comes first, so a caller sees an edit before the server has confirmed it. An
    // invalid id gives null quietly, while a valid but unknown one is also logged.
    if (const auto draft = _id2Draft.find(platformId); draft != _id2Draft.end())
        return draft->second;
    if (const auto platform = _id2Platform.find(platformId); platform != _id2Platform.end())
        return platform->second;
    Log::Error("No platform {0}", platformId.ToString());
    return nullptr;
}

bool PlatformManager::HasPlatform(PlatformId platformId) const {
    return platformId.Valid() && (_id2Draft.contains(platformId) || _id2Platform.contains(platformId));
}

// Goes by _draftOrder because the map has no fixed order. The lookup with at() throws on a missing
// id, so _draftOrder and _id2Draft must hold the same ids; Store and OnRemove change them
// together.
std::vector<Ptr<IPlatformData>> PlatformManager::Platforms() const {
    std::vector<Ptr<IPlatformData>> drafts;
    drafts.reserve(_draftOrder.size());
    for (const PlatformId id : _draftOrder)
        drafts.push_back(_id2Draft.at(id));
    return drafts;
}

void PlatformManager::RemoveNewPlatform(PlatformId platformId) {
    _newPlatforms.erase(platformId);
    // Raised even when the id was not among the new ones, so listeners can't take it as proof of a
    // change.
    NewChangedEvent();
}

// 0 when there are no new platforms. Hit points here come from the stats config alone, so reading
// the server's copies instead of the drafts makes no difference.
float PlatformManager::GetNewMaxHitpoints() const {
    float best = 0;
    for (const PlatformId id : _newPlatforms)
        if (const auto platform = _id2Platform.find(id); platform != _id2Platform.end())
            best = std::max(best, platform->second->HitPoints());
    return best;
}

int32_t PlatformManager::GetSellPrice(Rank rank) const {
    const PlatformUpgradeInfo* upgrades = UpgradeInfo();
    if (const PlatformPriceItem* price = upgrades ? upgrades->FindPrice(rank) : nullptr)
        return price->SellPrice;
    Log::Error("Not found price for sell platform: rank {0}", rank);
    return NoPrice;
}

int32_t PlatformManager::GetUpgradeEnergyPrice(Rank rank, int32_t energyLevel) const {
    const PlatformUpgradeInfo* upgrades = UpgradeInfo();
    const PlatformPriceItem* price = upgrades ? upgrades->FindPrice(rank) : nullptr;
    // Has static life so that the reference below can bind to either list without a copy.
    static const std::vector<int32_t> none;
    const std::vector<int32_t>& prices = price && price->UpgradePrices ? *price->UpgradePrices : none;
    // The price list is indexed by the energy level itself, starting at 0. With prices 100 and
    // 250, level 1 costs 250, and level 2 is logged and gives NoPrice.
    if (energyLevel >= 0 && static_cast<size_t>(energyLevel) < prices.size())
        return prices[static_cast<size_t>(energyLevel)];
    Log::Error("Not found price for upgrade platform: rank {0} level {1}", rank, energyLevel);
    return NoPrice;
}

// Requests.

void PlatformManager::Sell(std::vector<PlatformId> platforms, Callback<void(bool)> callback) {
    // Drops repeats and platforms whose sale is still awaiting an answer: with 7 already being
    // sold, a call for 5, 5, 7 sends only 5. If nothing remains, no request goes out and the
    // callback gets false at once.
    std::vector<PlatformId> sold;
    for (const PlatformId id : platforms)
        if (!_selling.contains(id) && std::find(sold.begin(), sold.end(), id) == sold.end())
            sold.push_back(id);
    if (sold.empty())
        return callback ? callback(false) : void();
    // Marked before the request is sent, so a second tap can't sell the same platform twice.
    _selling.insert(sold.begin(), sold.end());
    _serverManager->SellPlatforms(sold, {this, [this, sold, callback](const Ptr<SellPlatformResponse>& answer) {
                                             // The marks go whatever the answer was, so a refused
                                             // sale can be tried again, and they go before the
                                             // callback, which may itself call Sell. The platforms
                                             // leave the lists only with the remove event.
                                             for (const PlatformId id : sold)
                                                 _selling.erase(id);
                                             if (callback)
                                                 callback(answer && answer->Status == StatusCode::Ok);
                                         }});
}

void PlatformManager::UpgradeEnergy(PlatformId platformId, Callback<void(bool)> callback) {
    // The new level comes with the update event.
    _serverManager->UpgradeEnergyPlatform(platformId, std::move(callback));
}

// Puts a turret into one slot of the draft, or empties the slot when `config` is null. Returns
// false without a change when the platform is unknown, the slot is outside the geometry or the
// energy does not suffice.
bool PlatformManager::PlatformUpdate(PlatformId platformId, Ptr<TurretConfig> config, int32_t index) {
    const Ptr<IPlatformData> draft = GetPlatform(platformId);
    if (!draft)
        return false;
    const int32_t count = draft->Geometry()->TurretsCount;
    if (index < 0 || index >= count) {
        Log::Error("Incorret turrets slot {0}", index);
        return false;
    }
    // The energy is counted as if the slot were empty, since the old turret makes room for the new
    // one. Emptying a slot skips the check, so a platform over its capacity can still be brought
    // down.
    if (config && draft->GetEnergyLeft(index) < config->EnergyCost)
        return false;
    // Always TurretsCount long: GetTurretConfig gives null past the end of a shorter stored array,
    // which fills the rest with empty slots.
    std::vector<Ptr<TurretConfig>> slots(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        slots[static_cast<size_t>(i)] = i == index ? config : draft->GetTurretConfig(i);
    // The downcast holds because both maps that GetPlatform reads store PlatformData objects.
    EditDraft(static_cast<const PlatformData&>(*draft), std::move(slots));
    return true;
}

void PlatformManager::PlatformUpdate(PlatformId platformId, std::vector<Ptr<TurretConfig>> turrets) {
    // Asked first so that an unknown id is passed over without the error GetPlatform would log.
    // The array is then taken as given, so its length and energy cost are for the caller to check.
    if (!HasPlatform(platformId))
        return;
    const Ptr<IPlatformData> draft = GetPlatform(platformId);
    EditDraft(static_cast<const PlatformData&>(*draft), std::move(turrets));
}

// `draft` must be kept alive by the caller's own Ptr: Store drops the map's reference to it, and
// its id is still read afterwards.
void PlatformManager::EditDraft(const PlatformData& draft, std::vector<Ptr<TurretConfig>> turrets) {
    Store(_draftOrder, _id2Draft,
          Make<PlatformData>(draft.Id(), draft.Geometry(), draft.Stats(), std::move(turrets), draft.Level(),
                             draft.EnergyLevel()));
    // Listed once however many edits are made, since Sync reads the turrets from the draft when it
    // sends. Three quick edits of one platform during a request become a single stage with the
    // last turrets.
    if (std::find(_toSync.begin(), _toSync.end(), draft.Id()) == _toSync.end())
        _toSync.push_back(draft.Id());
    Sync();
}

// Called after each edit and after each answer. During a request it returns and leaves the ids in
// _toSync, until the answer comes or LostSyncSeconds have passed.
void PlatformManager::Sync() {
    if (_toSync.empty())
        return;
    if (_syncing) {
        // The connection repeats a request after a lost link, so only a refused one stays unanswered: after a
        // while, its platforms go again with the new edits.
        if ((_timeManager->SystemTimeUTC() - _syncSent).TotalSeconds() <= LostSyncSeconds)
            return;
        // The unanswered ids join the waiting ones without repeats: 1 and 2 sent, 2 and 3 waiting,
        // gives 2, 3, 1.
        for (const PlatformId id : _syncPlatforms)
            if (std::find(_toSync.begin(), _toSync.end(), id) == _toSync.end())
                _toSync.push_back(id);
    }
    std::vector<CarrierStageData> stages;
    _syncPlatforms.clear();
    for (const PlatformId id : _toSync)
        // A platform removed meanwhile has nothing left to send.
        if (const auto draft = _id2Draft.find(id); draft != _id2Draft.end()) {
            stages.push_back({.platformId = id, .turrets = draft->second->Turrets()});
            _syncPlatforms.push_back(id);
        }
    // From here on a server copy may replace these drafts again, as CopyToDraft spares only the
    // ids in this list.
    _toSync.clear();
    if (stages.empty())
        return;
    _syncing = true;
    _syncSent = _timeManager->SystemTimeUTC();
    // Each request has its own number, so that its answer can be told from that of an earlier one
    // given up as lost.
    const uint64_t generation = ++_syncGeneration;
    _serverManager->PlatformUpdate(std::move(stages), {this, [this, generation] { OnSynced(generation); }});
}

// If request 4 was given up and 5 sent, a late answer to 4 must not clear _syncing while 5 is
// still under way.
void PlatformManager::OnSynced(uint64_t generation) {
    if (generation != _syncGeneration)
        return;
    _syncing = false;
    _syncPlatforms.clear();
    // Sends what was edited during the request; with nothing waiting it returns at once.
    Sync();
}

// The server's copies.

Ptr<PlatformData> PlatformManager::Build(PlatformId id, ResourceId geometryId, ResourceId statsId,
                                         const std::vector<ResourceId>& turrets, int32_t level, int32_t energyLevel) {
    // Both configs are needed, as the PlatformData constructor reads through them. Null tells the
    // caller to leave the platform out.
    Ptr<PlatformConfig> geometry = ConfigId<PlatformConfig>(geometryId).Load();
    if (!geometry) {
        Log::Error("Please, update client. Not exist config: {0}", geometryId.ToString());
        return nullptr;
    }
    Ptr<PlatformStatsConfig> stats = ConfigId<PlatformStatsConfig>(statsId).Load();
    if (!stats) {
        Log::Error("Please, update client. Not exist config: {0}", statsId.ToString());
        return nullptr;
    }
    return Make<PlatformData>(id, std::move(geometry), std::move(stats), TurretConfig::LoadTurrets(turrets), level,
                              energyLevel);
}

void PlatformManager::Store(std::vector<PlatformId>& order, std::unordered_map<PlatformId, Ptr<PlatformData>>& map,
                            const Ptr<PlatformData>& platform) {
    // `second` is true only for a new key, so a replaced platform keeps its place in the order and
    // no id is listed twice.
    if (map.insert_or_assign(platform->Id(), platform).second)
        order.push_back(platform->Id());
}

void PlatformManager::CopyToDraft(const PlatformData& platform) {
    // Edits not yet sent stay in the draft.
    if (std::find(_toSync.begin(), _toSync.end(), platform.Id()) != _toSync.end())
        return;
    // The draft gets an object of its own, but shares the configs with the server's copy.
    Store(_draftOrder, _id2Draft,
          Make<PlatformData>(platform.Id(), platform.Geometry(), platform.Stats(), platform.TurretConfigs(),
                             platform.Level(), platform.EnergyLevel()));
}

void PlatformManager::OnCreate(const PlatformCreateEventResponse& event) {
    if (!event.Data)
        return;
    const auto& data = *event.Data;
    const Ptr<PlatformData> platform =
        Build(data.PersistentId, data.GeometryId, data.StatsId, OrEmpty(data.Turrets), data.Level, data.EnergyLevel);
    if (!platform)
        return;
    // Both copies and the new mark are in place before the events are raised, so a listener that
    // reads the manager already finds the platform.
    Store(_platformOrder, _id2Platform, platform);
    _newPlatforms.insert(platform->Id());
    CopyToDraft(*platform);
    NewChangedEvent();
    PlatformChangedEvent();
    TryOpenRecycle();
}

void PlatformManager::OnUpdate(const PlatformUpdateEventResponse& event) {
    for (const PlatformUpdateData& data : OrEmpty(event.Platforms)) {
        const auto stored = _id2Platform.find(data.PersistentId);
        if (stored == _id2Platform.end()) {
            Log::Error("Unknown platform {0}", data.PersistentId.ToString());
            continue;
        }
        // Refers to the object held by the map. Store replaces that object, so `old` must not be
        // used after it.
        const PlatformData& old = *stored->second;
        // Only the turrets and the energy level come from the event; the configs and the level are
        // carried over from the stored copy.
        const auto platform =
            Make<PlatformData>(old.Id(), old.Geometry(), old.Stats(), TurretConfig::LoadTurrets(OrEmpty(data.Turrets)),
                               old.Level(), data.EnergyLevel);
        Store(_platformOrder, _id2Platform, platform);
        CopyToDraft(*platform);
    }
    // Raised once, after the whole batch, so listeners don't see it half applied.
    PlatformChangedEvent();
}

void PlatformManager::OnRemove(const PlatformRemoveEventResponse& event) {
    if (!event.Data)
        return;
    const PlatformId id = event.Data->PlatformID;
    // Each map is cleared together with its order list, and all of it before the events, so
    // listeners no longer find the platform. A request under way may still name the id; Sync
    // passes over ids without a draft if it has to send again.
    _id2Draft.erase(id);
    Erase(_draftOrder, id);
    _id2Platform.erase(id);
    Erase(_platformOrder, id);
    Erase(_toSync, id);
    RemoveNewPlatform(id);
    PlatformChangedEvent();
    ReleaseRecycleLock();
}

// The platform limit.

bool PlatformManager::TryLockRecyclePlatform() {
    // Exactly at the limit is still allowed: with a limit of 50, 50 platforms give false and 51
    // give true.
    if (PlatformCount() <= RecycleMaxCount())
        return false;
    // The locks are taken only once, so the single unlock in ReleaseRecycleLock is enough however
    // often this is called.
    if (_hasLockRecycle)
        return true;
    if (const Ref<CoopManager> coop = _coopManager.GetOptional())
        coop->Lock(this);
    if (const Ref<IBuyCurrencyManager> shop = _buyCurrencyManager.GetOptional())
        shop->LockShop(this);
    _hasLockRecycle = true;
    return true;
}

void PlatformManager::ReleaseRecycleLock() {
    // With _hasLockRecycle set, TryLockRecyclePlatform can't take the locks again and only tells
    // whether the count is still above the limit.
    if (!_hasLockRecycle || TryLockRecyclePlatform())
        return;
    if (const Ref<CoopManager> coop = _coopManager.GetOptional())
        coop->UnLock(this);
    if (const Ref<IBuyCurrencyManager> shop = _buyCurrencyManager.GetOptional())
        shop->UnLockShop(this);
    _hasLockRecycle = false;
}

void PlatformManager::TryOpenRecycle() {
    if (!TryLockRecyclePlatform())
        return;
    // Empty handles are dropped before a new one is added, so the list doesn't grow with each
    // platform received. The rest stay for OnShutdown to stop.
    std::erase_if(_recycleRoutines, [](const RoutineHandle& routine) { return !routine; });
    _recycleRoutines.push_back(Global::Launch(OpenRecycle()));
}

Routine PlatformManager::OpenRecycle() {
    // At least one frame passes first, so the event handler that launched this has returned before
    // any window is touched.
    co_yield NextFrame();
    for (;;) {
        // Looked up anew in each round, as the manager may come or go during the wait; an absent
        // one counts as not loading.
        const Ref<ILoadscreenManager> loading = _loadScreenManager.GetOptional();
        if (!_waitLock && !(loading && loading->Active()))
            break;
        co_yield NextFrame();
    }
    // A restart asked for meanwhile tears the windows down; the next lobby opens the screen itself.
    if (!Runner::Initialized())
        co_return;
    // The windows and the prefab config are each checked separately, so a missing window manager
    // does not keep the recycle screen from opening.
    if (const Ref<IWindowManager> windows = _windowManager.GetOptional())
        windows->CloseAllOrphanWindows(true);
    if (const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance())
        PresenterConfigExtensions::Open(prefabs->PlatformRecyclePresenter, true);
}

} // namespace corvane
