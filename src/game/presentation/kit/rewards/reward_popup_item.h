#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"
#include "game/ground/windows/common_rewards_container.h"

namespace corvane {

// The view of one entry of the rewards popup. The popup hands it the player's taps until it is finished. Views are
// pooled and reused for later entries of their template, so SetData resets everything that it draws, and Release
// undoes what SetData and StartStep set going.
class RewardPopupItem : public Component {
public:
    Signal<> CloseRequested;

    // Only the entry's own kind of data is taken; other data leaves the entry without any.
    virtual void SetData(const Ptr<IRewardPopupData>& data) = 0;
    virtual void Release() = 0;
    virtual void StartStep() {}
    virtual void NextStep() {}
    virtual bool Finished() const = 0;
    // Asks the popup to move on, as a tap would.
    virtual void ActionClose() { CloseRequested(); }
};

// An entry whose logic is a presenter's.
template <class TView>
class RewardPopupView : public RewardPopupItem {
public:
    virtual TView& View() = 0;

    void SetData(const Ptr<IRewardPopupData>& data) override {
        _data = data;
        if (const auto viewData = _data.template As<RewardPopupViewData<TView>>(); viewData && viewData->Presenter)
            viewData->Presenter->OnOpen(View());
    }
    void Release() override {
        if (const auto viewData = _data.template As<RewardPopupViewData<TView>>(); viewData && viewData->Presenter)
            viewData->Presenter->OnClose(View());
    }

protected:
    Ptr<IRewardPopupData> _data;
};

} // namespace corvane
