/*
 * Walks a list of reward entries one at a time: spawns each from its prefab, starts its step and
 * hands it taps until it is finished. A tap and an entry's own CloseRequested both go through
 * ActionBackClick, so either may move the popup on, even while an entry is being spawned. While at
 * least one such popup is up, a shared count keeps a hold on the platform and item managers.
 * BeforeOpen takes that hold and resets the state the rest relies on.
 */
#include "game/presentation/kit/rewards/common_rewards_popup.h"

#include "base/fields/fields.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/presentation/kit/rewards/reward_popup_item.h"

namespace corvane {
namespace {

const Registered<CommonRewardsPopup> registered;

} // namespace

void CommonRewardsPopup::Describe(Fields<CommonRewardsPopup>& f) {
    f.Base<WindowBehaviour>();
    f("_container", &CommonRewardsPopup::_container);
    f.Method("ActionBackClick", &CommonRewardsPopup::ActionBackClick);
}

void CommonRewardsPopup::Hold(bool value) {
    if (const Ref<IPlatformManager> platforms = AppController::Platform())
        platforms->WaitLockRecyclePlatform(value);
    if (const Ref<IItemManager> items = AppController::Item())
        items->WaitRegisterAutoCraftPopup(value);
}

void CommonRewardsPopup::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    // The flag makes each popup count once, and only the step from 0 to 1 sets the hold; a second
    // popup just raises the count to 2.
    if (!_holding) {
        _holding = true;
        if (_openCount++ == 0)
            Hold(true);
    }
    _data = GetData<Data>();
    _currentItemIndex = 0;
    _startedIndex = -1;
    _closing = false;
    _callbackDone = false;
    if (_data && !_data->ItemInfos.empty())
        SpawnItem();
    // If entry 0 ended inside SetData, the nested ActionBackClick has already moved to entry 1 and
    // started it, and the matching indexes stop a second start.
    BeginStep();
}

void CommonRewardsPopup::AfterOpen() {
    WindowBehaviour::AfterOpen();
    // The last entry ended while the popup was still opening.
    if (_closing)
        WindowBase::ActionClose();
}

void CommonRewardsPopup::AfterClose() {
    WindowBehaviour::AfterClose();
    // Also when the framework closed it: the entry goes back, but the callback does not run.
    CloseCurrentItem();
    LetGo();
}

void CommonRewardsPopup::OnDestroy() {
    LetGo();
    WindowBehaviour::OnDestroy();
}

void CommonRewardsPopup::LetGo() {
    if (!_holding)
        return;
    _holding = false;
    if (--_openCount == 0)
        Hold(false);
}

// Any failure leaves _currentItem empty, and the next tap then passes this entry by instead of
// waiting for it.
void CommonRewardsPopup::SpawnItem() {
    CloseCurrentItem();
    const ItemInfo& info = _data->ItemInfos[static_cast<size_t>(_currentItemIndex)];
    const Ref<SceneObject> prefab = corvane::Load(info.Prefab);
    if (!prefab)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> spawned =
        pool && WindowManager::PoolEnabled()
            ? pool->Spawn(prefab, prefab->LocalPosition(), Quaternion::Identity, _container)
            : Instantiate(prefab, _container);
    if (!spawned)
        return;
    const Ref<RewardPopupItem> item = spawned->GetComponent<RewardPopupItem>();
    if (!item) {
        DestroyOrMoveToPool(spawned);
        return;
    }
    _currentItem = item;
    // Before the data: an entry may end while its data is set, and the popup moves on at once.
    _currentItem->CloseRequested.Add(this, &CommonRewardsPopup::OnCloseRequested);
    _currentItem->SetData(info.PopupData);
}

void CommonRewardsPopup::BeginStep() {
    if (!_currentItem || _startedIndex == _currentItemIndex)
        return;
    _startedIndex = _currentItemIndex;
    _currentItem->StartStep();
}

void CommonRewardsPopup::ActionBackClick() {
    if (_closing || !_data)
        return;
    if (_currentItem && !_currentItem->Finished()) {
        _currentItem->NextStep();
        return;
    }
    // The cast comes before the subtraction, so an empty list gives -1 and not a huge unsigned
    // number; 0 >= -1 then closes the popup.
    if (_currentItemIndex >= static_cast<int32_t>(_data->ItemInfos.size()) - 1) {
        ClosePopup();
        return;
    }
    CloseCurrentItem();
    ++_currentItemIndex;
    SpawnItem();
    BeginStep();
}

void CommonRewardsPopup::CloseCurrentItem() {
    const Ref<RewardPopupItem> item = std::exchange(_currentItem, nullptr);
    if (!item)
        return;
    // Unsubscribed before Release, which may end the entry and raise CloseRequested again; that
    // would move the popup on twice.
    item->CloseRequested.Remove(this, &CommonRewardsPopup::OnCloseRequested);
    item->Release();
    DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
}

void CommonRewardsPopup::ClosePopup() {
    CloseCurrentItem();
    _closing = true;
    // While the window is still opening only _closing is set, and AfterOpen closes it; the
    // callback runs now either way.
    if (State() == WindowState::Open)
        WindowBase::ActionClose();
    if (_callbackDone || !_data)
        return;
    _callbackDone = true;
    _data->CloseCallback();
}

} // namespace corvane
