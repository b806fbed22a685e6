/*
 * Draws one drone's page from values pushed by its presenter, without asking any manager itself.
 * The owned and locked states both switch the visible group and then go through ShowDrone, each
 * with its own title and model holder. Experience and prices arrive separately, so they can be
 * refreshed without spawning the model again.
 */
#include "game/presentation/screens/inspection/drone/inspection_drone_views.h"

#include "game/model/economy/items/mates/mate_data.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/inspection/info_blocks.h"

namespace corvane {
namespace {

const Registered<InspectionItemDroneView> registered;

} // namespace

void InspectionItemDroneView::Describe(Fields<InspectionItemDroneView>& f) {
    // The two titles and the level info used below are inherited members, so they are not among
    // the fields listed here.
    f.Base<InspectionItemPageView<IInspectionItemDroneView>>();
    // The strings are the names that described data refers to, so they have to stay as they are
    // when a C++ member is renamed.
    f("_mateLockedHolder", &InspectionItemDroneView::_mateLockedHolder);
    f("_mateOwnedHolder", &InspectionItemDroneView::_mateOwnedHolder);
    f("_descriptionText", &InspectionItemDroneView::_descriptionText);
    f("_progressBarBlock", &InspectionItemDroneView::_progressBarBlock);
    f("_progressBar", &InspectionItemDroneView::_progressBar);
    f("_progressText", &InspectionItemDroneView::_progressText);
    f("_expSlot", &InspectionItemDroneView::_expSlot);
    f("_expFreeSlot", &InspectionItemDroneView::_expFreeSlot);
    f.Method("OnExpInfoClick", &InspectionItemDroneView::OnExpInfoClick);
}

void InspectionItemDroneView::ShowDrone(const Ptr<Object>& data, const Ref<InfoTitle>& title,
                                        const Ref<UI3DController>& holder) {
    const Ptr<MateData> mate = data.As<MateData>();
    // Data that is not MateData, or a drone without a config, leaves the previous title and model
    // in place.
    if (!mate || !mate->Config)
        return;
    if (title)
        title->SetData(mate);
    if (holder)
        holder->Spawn(mate->Config->GetUIPrefab().Id());
}

void InspectionItemDroneView::SetOwnedState(const Ptr<Object>& data) {
    ShowOwnedGroup(true);
    ShowDrone(data, _titleOwnedInfo, _mateOwnedHolder);
    // Gets the raw data even when ShowDrone has returned early.
    if (_levelInfo)
        _levelInfo->SetData(data);
}

void InspectionItemDroneView::SetLockedState(const Ptr<Object>& data) {
    ShowOwnedGroup(false);
    ShowDrone(data, _titleLockedInfo, _mateLockedHolder);
    // Has to follow ShowDrone, which spawns the model into this holder.
    if (_mateLockedHolder)
        _mateLockedHolder->DisableVisual(true);
}

void InspectionItemDroneView::SetDescription(const std::string& description) {
    if (_descriptionText)
        _descriptionText->SetText(description);
}

void InspectionItemDroneView::SetCreditButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price,
                                                   bool hasCredits, bool hasExp) {
    // The two conditions become one flag, so the button looks the same whether credits or
    // experience are short.
    SetCreditButton(currency, count, price, hasCredits && hasExp);
}

void InspectionItemDroneView::SetExperienceState(bool isActive) {
    Show(_progressBarBlock, isActive);
}

void InspectionItemDroneView::SetExperienceProgress(int32_t expCount, int32_t expFreeCount, int32_t expNeedCount,
                                                    const Ptr<Object>& expObject, const Ptr<UnislotData>& expData,
                                                    const Ptr<Object>& expFreeObject,
                                                    const Ptr<UnislotData>& expFreeData) {
    if (_progressBar)
        _progressBar->SetData(static_cast<float>(expCount), static_cast<float>(expFreeCount),
                              static_cast<float>(expNeedCount), false);
    // A nonzero free count replaces the own count in the text: 30 own, 45 free and 100 needed give
    // "45/100", while no free experience gives "30/100". The bar above gets both counts.
    if (_progressText)
        _progressText->SetText(std::to_string(expFreeCount != 0 ? expFreeCount : expCount) + "/" +
                               std::to_string(expNeedCount));
    if (_expSlot)
        _expSlot->SetData(expObject, expData, {});
    if (_expFreeSlot)
        _expFreeSlot->SetData(expFreeObject, expFreeData, {});
}

} // namespace corvane
