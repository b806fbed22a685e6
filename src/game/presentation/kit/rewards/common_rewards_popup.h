#pragma once

#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/window_behaviour.h"

namespace corvane {

class RewardPopupItem;

// The window that shows what the player has just received, one entry at a time in the order added. A tap goes to
// the current entry until it is finished; the next tap moves on, and after the last entry the popup closes and runs
// its caller's callback, once.
class CommonRewardsPopup final : public WindowBehaviour {
public:
    using Data = CommonRewardsPopupData;
    using ItemInfo = CommonRewardsContainer::ItemInfo;

    static void Describe(Fields<CommonRewardsPopup>& f);

    // Rewards popups up now; the platform and item managers hold back their own popups while there are any.
    static int OpenCount() { return _openCount; }

    void ActionBackClick();
    const Ref<RewardPopupItem>& CurrentItem() const { return _currentItem; }
    int32_t CurrentItemIndex() const { return _currentItemIndex; }

protected:
    void BeforeOpen() override;
    void AfterOpen() override;
    void AfterClose() override;
    // A popup that goes without closing, as at a restart, lets go of its hold too.
    void OnDestroy() override;

private:
    void SpawnItem();
    void BeginStep();
    void CloseCurrentItem();
    void ClosePopup();
    void OnCloseRequested() { ActionBackClick(); }
    static void Hold(bool value);
    void LetGo();

    static inline int _openCount = 0;

    Ref<SceneObject> _container;
    Ptr<Data> _data;
    int32_t _currentItemIndex = 0;
    Ref<RewardPopupItem> _currentItem;
    int32_t _startedIndex = -1; // The entry whose step has begun.
    bool _closing = false;      // The last entry is left; the popup closes once it can.
    bool _callbackDone = false;
    bool _holding = false;
};

} // namespace corvane
