/*
 * Builds one ChestQueueData for each configured queue that loads, fills it from the login data,
 * then keeps it up to date from two server events. Queries go through Find to the queue's data and
 * are evaluated against the time manager's UTC clock at the moment of the call. The free-opening
 * queries continue from the current chest to its loot box config. Some queries demand an enabled
 * queue and others do not, which depends on whether they use CurrentOfEnabled or FindItem. When a
 * timetable runs out, the queue's callback only sends a request; the stored entries change when a
 * new timetable is applied.
 */
#include "game/model/economy/chests/chest_queue_manager.h"

#include "base/log.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/chests/chest_item_source.h"
#include "game/model/economy/chests/i_chest_screen_opener.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/shop/shop_item_config.h"

namespace corvane {
namespace {

// Null when no record matches, which Update and UpdateOffers accept as nothing to apply. The
// pointer leads into the given records.
template <class Record>
const Record* FirstOf(const WireArray<Record>& records, ResourceId config) {
    for (const Record& record : OrEmpty(records))
        if (record.Config == config)
            return &record;
    return nullptr;
}

// Folds a missing item, a missing chest and a box that does not load into one null, so callers
// need a single check.
Ptr<LootBoxConfig> BoxOf(const ChestQueueItemData* item) {
    return item && item->Chest ? item->Chest->LootBoxConfig.Load() : nullptr;
}

} // namespace

// The tutorial manager is not declared here because it is optional; Init looks it up itself.
void ChestQueueManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_timeManager, "_timeManager");
    // The free openings read the currencies, the limits, the prices and the rewarded videos.
    needs.Require<ICurrencyManager, ILimitManager, IShopManager, IIronSourceAdManager>();
}

void ChestQueueManager::Init(IContainer& container, Action ready) {
    // Starting from an empty list keeps a repeated Init from adding every queue twice.
    _queues.clear();
    _tutorialManager = container.GetOptional<ITutorialManager>();
    const ServerData& data = *_serverManager->Data();
    for (const ChestQueueConfigLinkSafe& link : ChestQueueManagerConfig::Instance()->ChestQueues) {
        const Ptr<ChestQueueConfig> config = link.Load();
        // One missing config costs only its own queue; the rest still load.
        if (!config) {
            Log::Error("[ChestManager] No chest queue config {0}", link.ToString());
            continue;
        }
        // Runs when the last entry of the timetable ends. The server manager is checked because
        // OnShutdown clears it.
        const auto queue = Make<ChestQueueData>(config, [this](const Ptr<ChestQueueConfig>& expired) {
            if (_serverManager)
                _serverManager->UpdateChestQueues(expired->ToResourceId());
        });
        // Without a login record the queue is still kept, with an empty timetable and no timer, so
        // that a later push can fill it.
        queue->Update(FirstOf(data.chestQueues, config->ToResourceId()), *_timeManager);
        queue->UpdateOffers(FirstOf(data.chestOffers, config->ToResourceId()));
        _queues.push_back(queue);
    }
    _chestEvents = _serverManager->AddEventListener<ChestChangedEventResponse>(
        {this, [this](const ChestChangedEventResponse& event) { OnServerChestChanged(event); }});
    _offerEvents = _serverManager->AddEventListener<ChestOffersChangedEventResponse>(
        {this, [this](const ChestOffersChangedEventResponse& event) { OnServerChestOffersChanged(event); }});
    // Called last, so that the queues are filled and both listeners are attached before anyone is
    // told the manager is ready.
    ready();
}

// Stops the event listeners first, then drops the server manager so that an expiry callback can no
// longer send a request, and finally cancels the timers. The queues themselves stay in the list.
void ChestQueueManager::OnShutdown() {
    _chestEvents.Dispose();
    _offerEvents.Dispose();
    _serverManager = nullptr;
    for (const Ptr<ChestQueueData>& queue : _queues)
        queue->Dispose();
}

DateTime ChestQueueManager::Now() const {
    return _timeManager->SystemTimeUTC();
}

Ptr<ChestQueueData> ChestQueueManager::Find(ConfigId<ChestQueueConfig> queue) const {
    for (const Ptr<ChestQueueData>& data : _queues)
        if (data->Config()->ConfigId() == queue.Id)
            return data;
    return nullptr;
}

// The returned pointer leads into the queue's own list, so use it at once and do not keep it
// across a timetable update or another Init.
const ChestQueueItemData* ChestQueueManager::CurrentOfEnabled(ConfigId<ChestQueueConfig> queue) const {
    const Ptr<ChestQueueData> data = Find(queue);
    return data && data->Config()->Enabled ? data->Current(Now()) : nullptr;
}

// Does not look at Enabled, so the start, expiry and availability queries also answer for a
// disabled queue. The result may be an entry that is not current; callers that care must check.
const ChestQueueItemData* ChestQueueManager::FindItem(ConfigId<ChestQueueConfig> queue,
                                                      ConfigId<ChestConfig> chest) const {
    const Ptr<ChestQueueData> data = Find(queue);
    return data ? data->Find(chest.Id, Now()) : nullptr;
}

Ptr<ChestConfig> ChestQueueManager::Chest(ConfigId<ChestQueueConfig> queue) const {
    const ChestQueueItemData* current = CurrentOfEnabled(queue);
    return current ? current->Chest : nullptr;
}

// VideoWatched separates this from CanFreeOpen. With no keys, an available limit and a video on
// offer, this is true before the video is marked as watched and false afterwards, when CanFreeOpen
// becomes true. With a key in hand, both can be true at once.
bool ChestQueueManager::FreeReady(const ChestQueueConfig& queue) const {
    const Ptr<LootBoxConfig> box = BoxOf(CurrentOfEnabled(ConfigId<ChestQueueConfig>(queue.ConfigId())));
    return box && box->FreeReady() && !box->VideoWatched();
}

bool ChestQueueManager::CanFreeOpen(const ChestQueueConfig& queue) const {
    const Ptr<LootBoxConfig> box = BoxOf(CurrentOfEnabled(ConfigId<ChestQueueConfig>(queue.ConfigId())));
    return box && (box->FreeCount() > 0 || (box->FreeReady() && box->VideoWatched()));
}

void ChestQueueManager::OpenScreen(const ChestQueueConfig& queue) {
    const Ptr<ChestConfig> chest = Chest(ConfigId<ChestQueueConfig>(queue.ConfigId()));
    if (!chest)
        return;
    if (!chest->View.Window) {
        Log::Error("Window Required");
        return;
    }
    // The clock is read again here, so there may be no current entry even though a chest was found
    // above; the screen then gets no offer collection.
    const ChestQueueItemData* current = CurrentOfEnabled(ConfigId<ChestQueueConfig>(queue.ConfigId()));
    const Ptr<ChestQueueData> data = Find(ConfigId<ChestQueueConfig>(queue.ConfigId()));
    if (!data)
        return;
    // The game plugs its screens in before any chest can be asked for; a client without them has nothing to open.
    if (!IChestScreenOpener::Current) {
        Log::Error("[ChestManager] No chest screen is plugged in to open {0}", chest->ShortName());
        return;
    }
    IChestScreenOpener::Current->OpenScreen(data->Config(), chest, current ? current->Collection : nullptr);
}

// Searches queues in config order and entries in timetable order, and returns the first match. The
// const_cast is needed because the source calls the non-const OpenScreen when it is opened.
Ptr<IItemSource> ChestQueueManager::GetItemSource(const Ptr<ItemConfig>& config) const {
    const ConfigId<ItemConfig> id(config);
    const DateTime now = Now();
    for (const Ptr<ChestQueueData>& queue : _queues)
        for (const ChestQueueItemData& item : queue->Items())
            if (item.Chest && item.Chest->View.MainItem == id && item.IsCurrent(now)) {
                const auto source = Make<ChestItemSource>(
                    config, queue->Config(), item.Chest, Ref<IChestQueueManager>(const_cast<ChestQueueManager*>(this)));
                // Asks again through IsAvailable, which looks the chest up by id and reads the
                // clock anew.
                if (source->Available())
                    return source;
            }
    return nullptr;
}

// The far-future default makes a chest that is not found read as not yet started, just as the
// default of GetExpireTime makes it read as long over.
DateTime ChestQueueManager::GetStartTime(ConfigId<ChestQueueConfig> queue, ConfigId<ChestConfig> chest) const {
    const ChestQueueItemData* item = FindItem(queue, chest);
    return item ? item->StartTime : DateTime::MaxValue;
}

DateTime ChestQueueManager::GetExpireTime(ConfigId<ChestQueueConfig> queue, ConfigId<ChestConfig> chest) const {
    const ChestQueueItemData* item = FindItem(queue, chest);
    return item ? item->ExpireTime : DateTime::MinValue;
}

// A chest expiring at 12:00 gives 15 minutes at 11:45 and minus 10 minutes at 12:10.
TimeSpan ChestQueueManager::GetRemaining(ConfigId<ChestQueueConfig> queue, ConfigId<ChestConfig> chest) const {
    return GetExpireTime(queue, chest) - Now();
}

bool ChestQueueManager::IsAvailable(ConfigId<ChestQueueConfig> queue, ConfigId<ChestConfig> chest) const {
    const ChestQueueItemData* item = FindItem(queue, chest);
    // The check is needed because the lookup falls back to the chest's first entry when none is
    // current.
    return item && item->IsCurrent(Now());
}

bool ChestQueueManager::CanBuy(const ChestQueueConfig& queue, const ShopItemConfig& shopItem) const {
    const Ptr<ChestQueueData> data = Find(ConfigId<ChestQueueConfig>(queue.ConfigId()));
    const ChestQueueItemData* current = data ? data->Current(Now()) : nullptr;
    // The comparison is strict: for a chest that started at 10:00, a purchase at 09:59 belongs to
    // an earlier period and allows another, while one at 10:00 or later blocks it. An offer never
    // bought has the minimum date-time and passes.
    return current && current->StartTime > data->LastBuy(shopItem.ToResourceId());
}

void ChestQueueManager::CheckOffers() {
    // Without a tutorial manager nothing holds the offers back.
    if (_tutorialManager && (_tutorialManager->HardStarted() || _tutorialManager->CanStartHardTutorial() ||
                             _tutorialManager->NeedAnimationAfterPrologue()))
        return;
    for (const Ptr<ChestQueueData>& queue : _queues) {
        const Ptr<AbstractPresenterConfig> presenter = queue->Config()->OfferPresenter.Load();
        // Stops at the first window that opens, so one call opens at most one; a presenter that
        // declines passes the turn to the next queue.
        if (presenter && presenter->Open(false))
            return;
    }
}

void ChestQueueManager::OnServerChestChanged(const ChestChangedEventResponse& event) {
    const ResourceId id = event.Data ? event.Data->Config : ResourceId();
    bool found = false;
    // Iterates over a copy because listeners run inside the loop: if one caused _queues to change,
    // iterating the member itself would break. The copy also keeps each queue alive until the loop
    // ends.
    for (const Ptr<ChestQueueData>& queue : std::vector(_queues)) {
        if (queue->Config()->ToResourceId() != id)
            continue;
        found = true;
        queue->Update(&*event.Data, *_timeManager);
        // Raised after the update, so listeners that query the manager already see the new
        // timetable.
        ChestChangeEvent(queue->Config());
    }
    if (!found)
        Log::Error("[ChestManager](OnServerChestChanged) ChestQueue {0} not found.", id.Id);
}

void ChestQueueManager::OnServerChestOffersChanged(const ChestOffersChangedEventResponse& event) {
    const ResourceId id = event.ChestOffers ? event.ChestOffers->Config : ResourceId();
    bool found = false;
    // Copied for the same reason as in OnServerChestChanged. Here the record is merged, so
    // purchase times of offers it does not mention are kept.
    for (const Ptr<ChestQueueData>& queue : std::vector(_queues)) {
        if (queue->Config()->ToResourceId() != id)
            continue;
        found = true;
        queue->UpdateOffers(&*event.ChestOffers);
        OfferChangeEvent(queue->Config());
    }
    if (!found)
        Log::Error("[ChestManager](OnServerChestOffersChanged) ChestQueue {0} not found.", id.Id);
}

} // namespace corvane
