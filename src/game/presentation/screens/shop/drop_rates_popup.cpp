/*
 * Lists a chest's drop rates as rows taken from the UI pool. BeforeOpen reads the chest from the
 * popup's data and has AddDropRatesItem spawn a row for each rate; _dropRatesItemList remembers
 * the rows until AfterClose gives them back.
 */
#include "game/presentation/screens/shop/drop_rates_popup.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/presentation/kit/rewards/carousel/chest_rewards_carousel.h"
#include "game/presentation/screens/shop/drop_rates_item.h"

namespace corvane {

void DropRatesPopup::Describe(Fields<DropRatesPopup>& f) {
    f.Base<PopupContent>();
    f("_dropRatesContainer", &DropRatesPopup::_dropRatesContainer);
    f("_popupHeader", &DropRatesPopup::_popupHeader);
}

const Registered<DropRatesPopup> registered;

void DropRatesPopup::BeforeOpen() {
    PopupContentOf::BeforeOpen();
    if (SetPopupHeader)
        SetPopupHeader(_popupHeader);
    const Ptr<DropRatesPopupData> data = Data();
    // A chest without a rate list opens the popup with its header and no rows.
    if (data && data->Config && data->Config->View.DropRewardsRate)
        AddDropRatesItem(*data->Config->View.DropRewardsRate, _dropRatesContainer);
}

void DropRatesPopup::AddDropRatesItem(const std::vector<Ptr<DropRewardRate>>& rates, const Ref<SceneObject>& parent) {
    const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance();
    const Ref<IPoolManager> pools = AppController::Pool();
    if (!prefabs || !pools)
        return;
    for (const Ptr<DropRewardRate>& rate : rates) {
        if (!rate)
            continue;
        const Ref<SceneObject> row = pools->UIPool()->Spawn(prefabs->DropRatesItem.Config(), parent);
        const Ref<DropRatesItem> item = row ? row->GetComponent<DropRatesItem>() : nullptr;
        if (!item)
            continue;
        // Remembered as soon as it is known to be a row, so that AfterClose can give it back.
        _dropRatesItemList.push_back(item);
        // A rate without a reward still gets its row, with default slot data beside the rate.
        const RewardSlotData slot = rate->Reward ? ChestRewardsCarousel::SlotDataOf(*rate->Reward) : RewardSlotData{};
        item->SetData(slot.Data, slot.SlotData, rate->DropRate);
    }
}

void DropRatesPopup::AfterClose() {
    // The exchange empties the member before the first row goes back, so the next opening starts
    // from an empty list and holds no rows that the pool may have handed out again.
    for (const Ref<DropRatesItem>& item : std::exchange(_dropRatesItemList, {}))
        if (item)
            DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
    PopupContentOf::AfterClose();
}

} // namespace corvane
