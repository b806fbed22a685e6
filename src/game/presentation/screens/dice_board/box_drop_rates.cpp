// The drop rates popup of a dice board box: what the box holds and the chance of each of its rewards. The boxes
// screen that opens it is in boxes_presenter.cpp.

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/screens/dice_board/boxes_presenter.h"
#include "game/presentation/screens/shop/drop_rates_item.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace corvane {
namespace {

const Registered<DedurazudBoxDropRatePresenterConfig, DedurazudBoxDropRateView> registered;

} // namespace

void DedurazudBoxDropRatePresenterConfig::Describe(Fields<DedurazudBoxDropRatePresenterConfig>& f) {
    f.With(ConfigTypeId{4771});
    f.Base<AbstractRewardPresenterConfig>();
    f("Prefab", &DedurazudBoxDropRatePresenterConfig::Prefab);
}

void DedurazudBoxDropRatePresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
}

bool DedurazudBoxDropRatePresenterFactory::Open(AssetId<SceneObject> view,
                                                const Ptr<DedurazudBoxDropRatePresenterParameters>& parameters) {
    return _viewManager && parameters &&
           _viewManager->OpenPopup<IDedurazudBoxDropRateView>(view, Make<DedurazudBoxDropRatePresenter>(parameters),
                                                              false) != nullptr;
}

std::string DedurazudBoxDropRatePresenter::RateText(float weight, float total) {
    const double rate = total > 0 ? static_cast<double>(weight) * 100.0 / total : 0.0;
    return Args("{0:0.00}", rate);
}

void DedurazudBoxDropRatePresenter::OnOpen(IDedurazudBoxDropRateView& view) {
    const Ptr<IRewardObject> reward = ResourceSystem::Load<IRewardObject>(_parameters->Reward.Id);
    if (!reward)
        return;
    view.SetDescription(LocalizedOrKey(reward->Description));
    view.SetTitle(reward->TitleFormattedLocalized());
    const Ptr<UnislotData> data = reward->GetSlotData();
    if (data && _parameters->Count)
        data->Count = *_parameters->Count;
    if (IUniSlot* box = view.BoxView())
        box->SetData(Ptr<Object>(reward), data, {});
    const auto* container = dynamic_cast<const RewardContainer*>(reward.Get());
    if (!container || !container->Rewards || container->Rewards->size() < 2)
        return;
    const std::vector<IRewardObjectLink>& parts = *container->Rewards;
    if (const Ptr<RewardLoot> main = parts[0].Load().As<RewardLoot>()) {
        std::vector<Ptr<RewardCurrency>> currencies;
        for (const LootItem& item : main->Items)
            if (const Ptr<RewardCurrency> currency = item.RewardObject.Load().As<RewardCurrency>())
                currencies.push_back(currency);
        if (currencies.empty())
            return;
        int32_t least = std::numeric_limits<int32_t>::max();
        int32_t most = std::numeric_limits<int32_t>::min();
        for (const Ptr<RewardCurrency>& currency : currencies) {
            least = std::min(least, currency->Count);
            most = std::max(most, currency->Count);
        }
        const Ptr<UnislotData> slot = static_cast<const IRewardObject&>(*currencies.front()).GetSlotData();
        if (slot) {
            slot->Count = least;
            slot->SetMaxCount(most);
            slot->SetCountFormat("x{0}-x{1}");
        }
        if (IUniSlot* mainView = view.MainRewardView())
            mainView->SetData(Ptr<Object>(currencies.front()), slot, {});
    }
    const Ptr<RewardLoot> rates = parts[1].Load().As<RewardLoot>();
    if (!rates)
        return;
    float total = 0;
    for (const LootItem& item : rates->Items)
        total += item.ChanceOrWeight;
    view.CreateDropRateViews(static_cast<int32_t>(rates->Items.size()));
    for (size_t i = 0; i < rates->Items.size(); ++i) {
        DropRatesItem* row = view.GetDropRateView(static_cast<int32_t>(i));
        const Ptr<IRewardObject> inside = rates->Items[i].RewardObject.Load();
        if (row && inside)
            row->SetData(Ptr<Object>(inside), inside->GetSlotData(), RateText(rates->Items[i].ChanceOrWeight, total));
    }
}

void DedurazudBoxDropRateView::Describe(Fields<DedurazudBoxDropRateView>& f) {
    f.Base<PopupContentView<IDedurazudBoxDropRateView>>();
    f("_boxView", &DedurazudBoxDropRateView::_boxView);
    f("_mainRewardView", &DedurazudBoxDropRateView::_mainRewardView);
    f("_description", &DedurazudBoxDropRateView::_description);
    f("_content", &DedurazudBoxDropRateView::_content);
    f("_itemPrefab", &DedurazudBoxDropRateView::_itemPrefab);
}

IUniSlot* DedurazudBoxDropRateView::BoxView() {
    return _boxView.Get();
}

IUniSlot* DedurazudBoxDropRateView::MainRewardView() {
    return _mainRewardView.Get();
}

void DedurazudBoxDropRateView::SetTitle(const std::string& title) {
    if (SetPopupHeader)
        SetPopupHeader(title);
}

void DedurazudBoxDropRateView::SetDescription(const std::string& description) {
    if (_description)
        _description->SetText(description);
}

void DedurazudBoxDropRateView::CreateDropRateViews(int32_t count) {
    ClearItems();
    const Ref<SceneObject> original = _itemPrefab.Config();
    if (!original || !_content)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    for (int32_t i = 0; i < count; ++i) {
        const Ref<SceneObject> row = SpawnOrInstantiate(pools ? pools->UIPool() : nullptr, original, _content);
        const Ref<DropRatesItem> item = row ? row->GetComponent<DropRatesItem>() : nullptr;
        if (item)
            _items.push_back(item);
        else if (row)
            DestroyOrMoveToPool(row);
    }
}

DropRatesItem* DedurazudBoxDropRateView::GetDropRateView(int32_t index) {
    return index >= 0 && index < std::ssize(_items) ? _items[index].Get() : nullptr;
}

void DedurazudBoxDropRateView::AfterClose() {
    PopupContentView::AfterClose();
    ClearItems();
}

void DedurazudBoxDropRateView::ClearItems() {
    for (const Ref<DropRatesItem>& item : std::exchange(_items, {}))
        if (item)
            DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
}

} // namespace corvane
