/*
 * Decides when a queue's current chest deserves an announcement and runs the popup that makes it.
 * The config yields parameters, and from these the factory tests whether the chest is due; opening
 * records the chest's start in Settings and gives a new presenter to the view manager. The
 * presenter fills the view once, then checks the chest again on SecondEvent and closes the popup
 * when the chest has expired or been replaced. The view passes the values on to its widgets.
 */
#include "game/presentation/screens/chests/chest_offer_presenter.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/chests/i_chest_queue_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/kit/widgets/text/ui_rank.h"

#include <cmath>
#include <typeinfo>

namespace corvane {

void ChestOfferPresenterConfig::Describe(Fields<ChestOfferPresenterConfig>& f) {
    f.With(ConfigTypeId{416});
    f("Condition", &ChestOfferPresenterConfig::Condition);
    f("ChestQueue", &ChestOfferPresenterConfig::ChestQueue);
    DescribePrefab(f);
}

void ChestOfferView::Describe(Fields<ChestOfferView>& f) {
    f.Base<WindowBehaviour>();
    f("_description", &ChestOfferView::_description);
    f("_detailedDescription", &ChestOfferView::_detailedDescription);
    f("_droneItemController", &ChestOfferView::_droneItemController);
    f("_shipItemController", &ChestOfferView::_shipItemController);
    f("_leftItemController", &ChestOfferView::_leftItemController);
    f("_rightItemController", &ChestOfferView::_rightItemController);
    f("_droneChestController", &ChestOfferView::_droneChestController);
    f("_shipChestController", &ChestOfferView::_shipChestController);
    f("_podiumController", &ChestOfferView::_podiumController);
    f("_timer", &ChestOfferView::_timer);
    f("_timerFormat", &ChestOfferView::_timerFormat);
    f.Method("ActionOpen", &ChestOfferView::ActionOpen);
}

const Registered<ChestOfferPresenterConfig> registeredConfig;
const Registered<ChestOfferView> registeredView;

Ptr<ChestOfferPresenterParamaters> ChestOfferPresenterConfig::Parameters() const {
    const Ptr<ChestOfferPresenterParamaters> parameters = Make<ChestOfferPresenterParamaters>();
    // The config's own id becomes the Settings key that DueChest reads and Open writes, so two
    // configs announcing the same queue keep separate records.
    parameters->Config = ResourceId(ConfigId());
    parameters->Condition = Condition;
    parameters->ChestQueue = ResourceId(ChestQueue.Id().Id);
    return parameters;
}

void ChestOfferPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_chestQueueManager, "_chestQueueManager");
    needs.Inject(_itemManager, "_itemManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_viewManager, "_viewManager");
}

// Fills queue and start as it goes, so the caller may rely on them only when a chest is returned;
// a refusal can leave one or both already set.
Ptr<ChestConfig> ChestOfferPresenterFactory::DueChest(const ChestOfferPresenterParamaters& parameters,
                                                      Ptr<ChestQueueConfig>& queue, DateTime& start) const {
    if (parameters.Condition && !parameters.Condition->Check())
        return nullptr;
    queue = ResourceSystem::Load<ChestQueueConfig>(parameters.ChestQueue.Id);
    if (!queue || !_chestQueueManager || !_timeManager)
        return nullptr;
    const ConfigId<ChestQueueConfig> queueId(queue);
    const Ptr<ChestConfig> chest = _chestQueueManager->Chest(queueId);
    if (!chest)
        return nullptr;
    start = _chestQueueManager->GetStartTime(queueId, ConfigId<ChestConfig>(chest));
    const DateTime expire = _chestQueueManager->GetExpireTime(queueId, ConfigId<ChestConfig>(chest));
    const DateTime now = _timeManager->SystemTimeUTC();
    // The start belongs to the window and the expiry does not: with a start of 100 and an expiry
    // of 200, times 100 and 199 pass while 200 is refused.
    if (!(start <= now && now < expire))
        return nullptr;
    const DateTime last = Settings::Instance()->GetTimeByConfig(parameters.Config.Id);
    // Subtracts as 64-bit integers and only then converts, so float rounding touches the gap alone
    // and not two large tick counts.
    const float difference = static_cast<float>(start.Ticks() - last.Ticks());
    // The absolute value also covers a stored start that lies later than this one, and a gap equal
    // to the limit counts as announced. With a stored start of 0, a new start at 36'000'000'000
    // ticks is refused and one at 40'000'000'000 is due.
    if (std::abs(difference) <= static_cast<float>(AnnouncedTicks))
        return nullptr;
    return chest;
}

bool ChestOfferPresenterFactory::CanOpen(PrefabId prefab, const Ptr<ChestOfferPresenterParamaters>& parameters) {
    Ptr<ChestQueueConfig> queue;
    DateTime start;
    return prefab.Valid() && parameters && DueChest(*parameters, queue, start);
}

bool ChestOfferPresenterFactory::Open(PrefabId prefab, const Ptr<ChestOfferPresenterParamaters>& parameters, bool) {
    Ptr<ChestQueueConfig> queue;
    DateTime start;
    const Ptr<ChestConfig> chest = prefab.Valid() && parameters ? DueChest(*parameters, queue, start) : nullptr;
    if (!chest || !_viewManager)
        return false;
    // Stores the chest's start rather than the current time: the next DueChest for the same start
    // finds a difference of 0 and refuses, however late in the chest's stay the popup was shown.
    Settings::Instance()->SetTimeByConfig(parameters->Config.Id, start);
    return _viewManager->OpenWindow<IChestOfferView>(prefab,
                                                     Ptr<IWindowPresenter<IChestOfferView>>(Make<ChestOfferPresenter>(
                                                         _itemManager, _chestQueueManager, _timeManager, queue, chest)),
                                                     true);
}

// The chest must not be null, since OnOpen reads its View untested; Open passes only a chest that
// DueChest returned. The presenter does not follow the queue to a later chest.
ChestOfferPresenter::ChestOfferPresenter(Ref<IItemManager> itemManager, Ref<IChestQueueManager> chestQueueManager,
                                         Ref<ITimeManager> timeManager, Ptr<ChestQueueConfig> chestQueue,
                                         Ptr<ChestConfig> chest)
    : _itemManager(std::move(itemManager)),
      _chestQueueManager(std::move(chestQueueManager)),
      _timeManager(std::move(timeManager)),
      _chestQueue(std::move(chestQueue)),
      _chest(std::move(chest)) {}

// Repeats the removal done in OnClose, for a presenter that is destroyed without being closed.
ChestOfferPresenter::~ChestOfferPresenter() {
    if (_timeManager)
        _timeManager->SecondEvent.RemoveAll(this);
}

std::string ChestOfferPresenter::DetailedText() const {
    const Ptr<ItemConfig> main = _chest->View.MainItem.Load();
    if (!main)
        return {};
    const Ptr<ItemData> data = _itemManager ? _itemManager->Item(ConfigId<ItemConfig>(main)) : nullptr;
    // An item without data counts as none owned at its lowest rank, and so does any item when
    // there is no item manager.
    const Rank rank = data ? data->Rank : main->MinRank();
    const int32_t count = data ? data->Count() : 0;
    const Ptr<ItemRankInfo> next = main->GetNextRankInfo(rank);
    if (count > 0 && !next)
        return LocalizedOrKey(_chest->View.AltDetailedDescription);
    // The start text names the rank itself, the progress text below the rank after it. An item
    // that is neither owned nor craftable falls through to the progress text, or to an empty
    // string if it has no next rank.
    if (count <= 0 && ItemManagerConfig::Instance()->GetCraftItem(ConfigId<ItemConfig>(main)))
        return Localized(_chest->View.DetailedDescriptionStartFormat, UIRank::GetRankWithFormat(rank, 27));
    if (next)
        return Localized(_chest->View.DetailedDescriptionProgressFormat, UIRank::GetRankWithFormat(next->Rank, 27));
    return {};
}

void ChestOfferPresenter::OnOpen(IChestOfferView& view) {
    if (_timeManager)
        _timeManager->SecondEvent.Add(this, &ChestOfferPresenter::OnSecond);
    _view = &view;
    view.OpenEvent.Add(this, &ChestOfferPresenter::OnOpenClick);
    const Ptr<ItemConfig> main = _chest->View.MainItem.Load();
    const ItemConfig* mainItem = main.Get();
    // typeid matches the exact class, so a class derived from ShipConfig would not count as a
    // ship. The null test comes first because typeid on a dereferenced null pointer to a
    // polymorphic type throws.
    const bool isShip = mainItem && typeid(*mainItem) == typeid(ShipConfig);
    view.SetDescription(LocalizedOrKey(_chest->View.Description));
    view.SetMainItem(main ? main->GetUIPrefab().Id() : AssetId<SceneObject>(), isShip);
    view.SetLeftItem(_chest->View.LeftItem.Id());
    view.SetRightItem(_chest->View.RightItem.Id());
    view.SetChest(_chest->View.Chest.Id(), isShip);
    view.SetPodium(_chest->View.Podium.Id());
    view.SetDetailedDescription(DetailedText());
    // Fills the timer at once instead of waiting for the next SecondEvent. It needs _view to be
    // set already, and it comes last because it may close the popup straight away.
    OnSecond();
}

void ChestOfferPresenter::OnClose(IChestOfferView& view) {
    if (_timeManager)
        _timeManager->SecondEvent.RemoveAll(this);
    view.OpenEvent.RemoveAll(this);
    _view = nullptr;
}

void ChestOfferPresenter::OnSecond() {
    if (!_view || !_chestQueueManager || !_timeManager)
        return;
    const ConfigId<ChestQueueConfig> queueId(_chestQueue);
    if (_chestQueueManager->Chest(queueId) != _chest) {
        _view->ActionClose();
        return;
    }
    const TimeSpan remaining =
        _chestQueueManager->GetExpireTime(queueId, ConfigId<ChestConfig>(_chest)) - _timeManager->SystemTimeUTC();
    // A remainder equal to TimeSpan() is still shown, and the popup closes only below that.
    // DueChest is stricter and refuses a chest at the very moment of expiry.
    if (remaining >= TimeSpan())
        _view->SetRemaining(remaining);
    else
        _view->ActionClose();
}

void ChestOfferPresenter::OnOpenClick() {
    IChestOfferView* view = _view;
    if (view)
        view->ActionClose();
    // Compares the chest again because the queue may have changed since the last OnSecond; in that
    // case the press only closes the popup.
    if (_chestQueueManager && _chestQueue &&
        _chestQueueManager->Chest(ConfigId<ChestQueueConfig>(_chestQueue)) == _chest)
        _chestQueueManager->OpenScreen(*_chestQueue);
}

namespace {

void SpawnInto(const Ref<UI3DController>& controller, AssetId<SceneObject> item) {
    if (controller)
        controller->Spawn(item);
}

} // namespace

void ChestOfferView::SetDescription(const std::string& text) {
    if (_description)
        _description->SetText(text);
}

void ChestOfferView::SetDetailedDescription(const std::string& text) {
    if (_detailedDescription)
        _detailedDescription->SetText(text);
}

void ChestOfferView::SetMainItem(AssetId<SceneObject> item, bool isShip) {
    // A ship falls back on the drone controller when no ship controller is assigned. Only the
    // chosen controller is touched; the other one is not cleared.
    if (isShip && _shipItemController)
        _shipItemController->Spawn(item);
    else if (_droneItemController)
        _droneItemController->Spawn(item);
}

void ChestOfferView::SetLeftItem(AssetId<SceneObject> item) {
    SpawnInto(_leftItemController, item);
}

void ChestOfferView::SetRightItem(AssetId<SceneObject> item) {
    SpawnInto(_rightItemController, item);
}

void ChestOfferView::SetChest(AssetId<SceneObject> item, bool isShip) {
    if (isShip && _shipChestController)
        _shipChestController->Spawn(item);
    else if (_droneChestController)
        _droneChestController->Spawn(item);
}

void ChestOfferView::SetPodium(AssetId<SceneObject> item) {
    SpawnInto(_podiumController, item);
}

void ChestOfferView::SetRemaining(TimeSpan remaining) {
    if (_timer)
        _timer->SetText(Localized(_timerFormat, CommonUtility::FormatTimeSpan(remaining, 2, true, " ")));
}

} // namespace corvane
