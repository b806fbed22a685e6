/*
 * Shows the chances of the rewards in a loot, in two popups. In each, a presenter reads the loot,
 * turns weights into shares of their sum and hands the results to its view, which spawns the rows
 * from the UI pool and keeps them in a list until it closes. The box popup orders entries by rank
 * and prints two decimals. The plane pack popup keeps only entries whose condition holds, prints
 * whole percents and turns to a default reward when none is left.
 */
#include "game/presentation/screens/offers/drop_rate_popups.h"

#include "base/error.h"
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
#include "game/model/economy/rewards/loot_rates_view.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/screens/shop/drop_rates_item.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<BoxDropRatesPresenterConfig, BoxDropRatesView, PlanePackRatesPopup> registered;

// What a detailed loot's slot opens: its own drop-rate popup.
class PlanePackRatesSource final : public ILootRatesView {
public:
    // Registering happens in the constructor, so creating the object is enough to make it
    // available as a source of loot rates.
    PlanePackRatesSource() { Register(this); }
    Ptr<PopupContentData> RatesData(const Ptr<RewardLoot>& loot) override {
        return Make<PopupContentViewData<IPlanePackRatesView>>(Make<PlanePackRatesPresenter>(loot));
    }
};

// Nothing here refers to this object by name, but its construction does the registering; without
// it the source would not be registered.
const PlanePackRatesSource source;

// An entry without a condition counts as holding.
bool EntryHolds(const LootItem& entry) {
    return !entry.Condition || entry.Condition->Check();
}

// The reward that an entry gives: its alternative when the reward yields to one.
Ptr<IRewardObject> ActualOf(const Ptr<IRewardObject>& reward) {
    // A reward that failed to load stays null, and the presenters then leave its entry out of the
    // rows.
    if (!reward)
        return nullptr;
    const Ptr<const IRewardObject> actual = reward->GetActualReward();
    return actual ? Ptr<IRewardObject>(const_cast<IRewardObject*>(actual.Get())) : reward;
}

Ref<DropRatesItem> SpawnRow(const SceneObjectLink& prefab, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> original = prefab.Config();
    const Ref<IPoolManager> pools = AppController::Pool();
    if (!original || !parent)
        return nullptr;
    const Ref<SceneObject> row = SpawnOrInstantiate(pools ? pools->UIPool() : nullptr, original, parent);
    const Ref<DropRatesItem> item = row ? row->GetComponent<DropRatesItem>() : nullptr;
    // A template without the row component yields null, and its copy is given back here because no
    // list would hold it for Release.
    if (row && !item)
        DestroyOrMoveToPool(row);
    return item;
}

void Release(std::vector<Ref<DropRatesItem>>& items) {
    // The list is emptied before the first row goes back, so the owner no longer holds rows that
    // the pool may hand out again, and a repeated call finds nothing to release.
    for (const Ref<DropRatesItem>& item : std::exchange(items, {}))
        if (item)
            DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
}

} // namespace

void BoxDropRatesPresenterConfig::Describe(Fields<BoxDropRatesPresenterConfig>& f) {
    f.With(ConfigTypeId{2422});
    f.Base<AbstractRewardPresenterConfig>();
    f("Prefab", &BoxDropRatesPresenterConfig::Prefab);
}

void BoxDropRatesPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
}

bool BoxDropRatesPresenterFactory::Open(AssetId<SceneObject> view,
                                        const Ptr<BoxDropRatesPresenterParameters>& parameters) {
    // The presenter is made only when both the manager and the parameters exist. DoOpen
    // dereferences the parameters unchecked, so this test has to stay ahead of it.
    return _viewManager && parameters &&
           _viewManager->OpenWindow<IBoxDropRatesView>(view, Make<BoxDropRatesPresenter>(parameters), false);
}

void BoxDropRatesPresenter::DoOpen(IBoxDropRatesView& view) {
    const Ptr<IRewardObject> reward = ResourceSystem::Load<IRewardObject>(_parameters->Reward.Id);
    if (!reward)
        throw KeyError(Args("There is no reward {0} to show the drop rates of", _parameters->Reward.Id));
    view.SetDescription(LocalizedOrKey(reward->Description));
    // A reward that is not a loot has no entries to list, so the popup then shows its description
    // alone.
    const auto* loot = dynamic_cast<const RewardLoot*>(reward.Get());
    if (!loot)
        return;
    std::vector<RewardWeightItem> entries;
    for (const LootItem& entry : loot->Items)
        if (const Ptr<IRewardObject> inside = ActualOf(entry.RewardObject.Load()))
            entries.push_back({inside, entry.ChanceOrWeight});
    // Highest rank value first; entries of equal rank keep the order they have in the loot.
    std::ranges::stable_sort(entries, std::greater{}, [](const RewardWeightItem& item) { return item.Reward->Rank; });
    float total = 0;
    for (const RewardWeightItem& entry : entries)
        total += entry.Weight;
    // Weights that sum to nothing give no share; the rows still show what the box holds.
    const double divisor = total > 0 ? total : 1;
    // Weights of 30 and 10 sum to 40 and print as 75.00 and 25.00.
    for (const RewardWeightItem& entry : entries)
        view.AddDropRatesItem({Ptr<Object>(entry.Reward), entry.Reward->GetSlotData()},
                              Args("{0:F2}", static_cast<double>(entry.Weight) * 100.0 / divisor));
}

void BoxDropRatesView::Describe(Fields<BoxDropRatesView>& f) {
    f.Base<WindowBehaviour>();
    f("_description", &BoxDropRatesView::_description);
    f("_content", &BoxDropRatesView::_content);
    f("_itemPrefab", &BoxDropRatesView::_itemPrefab);
}

void BoxDropRatesView::SetDescription(const std::string& description) {
    if (_description)
        _description->SetText(description);
}

// Rows are only ever added here, in the order of the calls, and stay until AfterClose releases
// them. That leaves the list empty for the next opening.
void BoxDropRatesView::AddDropRatesItem(const RewardSlotData& slotData, const std::string& rate) {
    if (const Ref<DropRatesItem> item = SpawnRow(_itemPrefab, _content)) {
        item->SetData(slotData.Data, slotData.SlotData, rate);
        _items.push_back(item);
    }
}

void BoxDropRatesView::AfterClose() {
    WindowView<IBoxDropRatesView>::AfterClose();
    Release(_items);
}

void PlanePackRatesPresenter::OnOpen(IPlanePackRatesView& view) {
    if (!_rewardLoot)
        return;
    const RewardLoot& loot = *_rewardLoot;
    view.SetData(Ptr<Object>(_rewardLoot), loot.GetSlotData());
    view.SetDescription(loot.Description);
    view.SetTitle(loot.TitleFormattedLocalized());
    // These pointers lead into the loot's own list, which _rewardLoot keeps alive while the method
    // runs.
    std::vector<const LootItem*> kept;
    for (const LootItem& entry : loot.Items)
        if (EntryHolds(entry))
            kept.push_back(&entry);
    float total = 0;
    for (const LootItem* entry : kept)
        total += entry->ChanceOrWeight;
    // Avoids dividing by zero: when all the kept weights are 0, each row gets a share of 0.
    if (total <= 0)
        total = 1;
    std::vector<PlanePackRatesData> rows;
    // The default reward depends on the conditions alone. If some entry holds but its reward does
    // not load, the rows may be empty and the default is still not used.
    if (!kept.empty()) {
        for (const LootItem* entry : kept)
            if (const Ptr<IRewardObject> actual = ActualOf(entry->RewardObject.Load()))
                rows.push_back({Ptr<Object>(actual), actual->GetSlotData(), entry->ChanceOrWeight / total});
        view.SetRewards(rows);
        view.SetDescription(loot.Description);
        return;
    }
    // As the only outcome left, the default reward gets a share of 1, which the popup prints as
    // 100. Its description gives way to the loot's own when it is empty.
    if (const Ptr<IRewardObject> fallback = loot.DefaultReward.Load())
        rows.push_back({Ptr<Object>(fallback), fallback->GetSlotData(), 1});
    view.SetRewards(rows);
    view.SetDescription(!loot.DefaultDescription.empty() ? loot.DefaultDescription : loot.Description);
}

void PlanePackRatesPopup::Describe(Fields<PlanePackRatesPopup>& f) {
    f.Base<PopupContentView<IPlanePackRatesView>>();
    f("_container", &PlanePackRatesPopup::_container);
    f("_uniSlot", &PlanePackRatesPopup::_uniSlot);
    f("_packItem", &PlanePackRatesPopup::_packItem);
    f("_descriptionText", &PlanePackRatesPopup::_descriptionText);
    f("_rewardsColCount", &PlanePackRatesPopup::_rewardsColCount);
}

void PlanePackRatesPopup::SetData(const Ptr<Object>& currentObject, const Ptr<UnislotData>& data) {
    if (_uniSlot)
        _uniSlot->SetData(currentObject, data, {});
}

void PlanePackRatesPopup::SetTitle(const std::string& title) {
    if (SetPopupHeader)
        SetPopupHeader(title);
}

void PlanePackRatesPopup::SetDescription(const std::string& description) {
    if (_descriptionText)
        _descriptionText->SetText(LocalizedOrKey(description));
}

// The last row of the grid is filled up with empty cells.
void PlanePackRatesPopup::SetRewards(const std::vector<PlanePackRatesData>& rewards) {
    // Rows from an earlier call go back first, so a repeated call replaces the grid instead of
    // adding to it.
    Clear();
    for (const PlanePackRatesData& record : rewards)
        if (const Ref<DropRatesItem> item = SpawnRow(_packItem, _container)) {
            _dropRatesItemList.push_back(item);
            // The share is cut down to a whole percent, so the rows need not add up to 100:
            // weights of 1, 1 and 1 print as 33 each, and 1 out of 200 prints as 0.
            const auto percent = static_cast<int64_t>(std::floor(static_cast<double>(record.DropRate) * 100.0));
            item->SetData(record.CurrentObject, record.Data, ToText(percent));
        }
    const auto count = static_cast<int32_t>(rewards.size());
    // The first test also guards the remainder against a column count of zero. Seven rewards in 3
    // columns leave a remainder of 1, so 3 - 1 = 2 empty cells follow; six rewards, or none, need
    // no filling.
    if (_rewardsColCount <= 0 || count % _rewardsColCount == 0)
        return;
    for (int32_t i = 0; i < _rewardsColCount - count % _rewardsColCount; ++i)
        if (const Ref<DropRatesItem> item = SpawnRow(_packItem, _container)) {
            // Empty cells join the same list as the real rows, so Clear gives them back too.
            _dropRatesItemList.push_back(item);
            item->SetEmpty(true);
        }
}

void PlanePackRatesPopup::Clear() {
    Release(_dropRatesItemList);
}

void PlanePackRatesPopup::AfterClose() {
    PopupContentView<IPlanePackRatesView>::AfterClose();
    Clear();
}

} // namespace corvane
