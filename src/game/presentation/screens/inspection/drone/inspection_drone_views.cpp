#include "game/presentation/screens/inspection/drone/inspection_drone_views.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/button_state.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/inspection/info_blocks.h"

namespace corvane {
namespace {

const Registered<InspectionItemDroneView> registered;

constexpr float ButtonTextSize = 25;
constexpr float ButtonIconSize = 17;

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

} // namespace

void InspectionItemDroneView::Describe(Fields<InspectionItemDroneView>& f) {
    f("_lockedGroup", &InspectionItemDroneView::_lockedGroup);
    f("_ownedGroup", &InspectionItemDroneView::_ownedGroup);
    f("_titleLockedInfo", &InspectionItemDroneView::_titleLockedInfo);
    f("_titleOwnedInfo", &InspectionItemDroneView::_titleOwnedInfo);
    f("_levelInfo", &InspectionItemDroneView::_levelInfo);
    f("_mateLockedHolder", &InspectionItemDroneView::_mateLockedHolder);
    f("_mateOwnedHolder", &InspectionItemDroneView::_mateOwnedHolder);
    f("_descriptionText", &InspectionItemDroneView::_descriptionText);
    f("_statsItems", &InspectionItemDroneView::_statsItems);
    f("_upgradeFx", &InspectionItemDroneView::_upgradeFx);
    f("_progressBarBlock", &InspectionItemDroneView::_progressBarBlock);
    f("_progressBar", &InspectionItemDroneView::_progressBar);
    f("_progressText", &InspectionItemDroneView::_progressText);
    f("_expSlot", &InspectionItemDroneView::_expSlot);
    f("_expFreeSlot", &InspectionItemDroneView::_expFreeSlot);
    f("_buttonsBlock", &InspectionItemDroneView::_buttonsBlock);
    f("_creditBuyButton", &InspectionItemDroneView::_creditBuyButton);
    f("_crystalBuyButton", &InspectionItemDroneView::_crystalBuyButton);
    f("_creditBuyAnimation", &InspectionItemDroneView::_creditBuyAnimation);
    f("_fullUpgradeBlock", &InspectionItemDroneView::_fullUpgradeBlock);
    f("_maxLevelBlock", &InspectionItemDroneView::_maxLevelBlock);
    f("_evolutionBlock", &InspectionItemDroneView::_evolutionBlock);
    f("_upgradeBlock", &InspectionItemDroneView::_upgradeBlock);
    f("_currentMaxLevelText", &InspectionItemDroneView::_currentMaxLevelText);
    f("_nextMaxLevelText", &InspectionItemDroneView::_nextMaxLevelText);
    f("_offerButton", &InspectionItemDroneView::_offerButton);
    f("_offerTimerPanel", &InspectionItemDroneView::_offerTimerPanel);
    f("_offerTimerText", &InspectionItemDroneView::_offerTimerText);
    f("_buyDescriptionText", &InspectionItemDroneView::_buyDescriptionText);
    f("_levelUpgradeFormat", &InspectionItemDroneView::_levelUpgradeFormat);
    f.Method("OnSourceClick", &InspectionItemDroneView::OnSourceClick);
    f.Method("OnEvolutionClick", &InspectionItemDroneView::OnEvolutionClick);
    f.Method("OnStatsClick", &InspectionItemDroneView::OnStatsClick);
    f.Method("OnCreditClick", &InspectionItemDroneView::OnCreditClick);
    f.Method("OnCrystalClick", &InspectionItemDroneView::OnCrystalClick);
    f.Method("OnExpInfoClick", &InspectionItemDroneView::OnExpInfoClick);
}

void InspectionItemDroneView::Destroy() {
    DestroyOrMoveToPool(Ref<SceneObject>(&Node()));
}

void InspectionItemDroneView::ShowDrone(const Ptr<Object>& data, const Ref<InfoTitle>& title,
                                        const Ref<UI3DController>& holder) {
    const Ptr<MateData> mate = data.As<MateData>();
    if (!mate || !mate->Config)
        return;
    if (title)
        title->SetData(mate);
    if (holder)
        holder->Spawn(mate->Config->GetUIPrefab().Id());
}

void InspectionItemDroneView::SetOwnedState(const Ptr<Object>& data) {
    Show(_ownedGroup, true);
    Show(_lockedGroup, false);
    ShowDrone(data, _titleOwnedInfo, _mateOwnedHolder);
    if (_levelInfo)
        _levelInfo->SetData(data);
}

void InspectionItemDroneView::SetLockedState(const Ptr<Object>& data) {
    Show(_lockedGroup, true);
    Show(_ownedGroup, false);
    ShowDrone(data, _titleLockedInfo, _mateLockedHolder);
    if (_mateLockedHolder)
        _mateLockedHolder->DisableVisual(true);
}

void InspectionItemDroneView::SetItemSourceState(bool buttonEnabled, bool isLimited, const std::string& buttonTitle) {
    if (_offerButton) {
        _offerButton->SetEnabled(buttonEnabled);
        _offerButton->SetState(!buttonEnabled ? ButtonState::Disabled
                               : isLimited    ? ButtonState::CallToAction
                                              : ButtonState::Normal);
        _offerButton->SetText(buttonTitle, ButtonTextSize);
    }
    Show(_offerTimerPanel, buttonEnabled && isLimited);
}

void InspectionItemDroneView::SetItemSourceRemaining(TimeSpan remaining) {
    if (_offerTimerText)
        _offerTimerText->SetText(CommonUtility::FormatTimeSpan(remaining, 2));
}

void InspectionItemDroneView::SetBuyDescription(const std::string& text) {
    if (_buyDescriptionText)
        _buyDescriptionText->SetText(text);
}

void InspectionItemDroneView::SetDescription(const std::string& description) {
    if (_descriptionText)
        _descriptionText->SetText(description);
}

void InspectionItemDroneView::SetBuyButton(const Ref<ButtonController>& button, const Ptr<CurrencyConfig>& currency,
                                           int32_t count, int32_t price, bool callToAction) {
    if (!button)
        return;
    button->SetEnabled(true, false, false);
    button->SetState(callToAction ? ButtonState::CallToAction : ButtonState::Normal);
    button->SetText(Localized(_levelUpgradeFormat, count), currency, price, ButtonTextSize, ButtonIconSize);
}

void InspectionItemDroneView::SetCreditButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price,
                                                   bool hasCredits, bool hasExp) {
    const bool callToAction = hasCredits && hasExp;
    SetBuyButton(_creditBuyButton, currency, count, price, callToAction);
    if (!_creditBuyAnimation)
        return;
    if (callToAction && !_creditBuyAnimation->IsPlaying())
        _creditBuyAnimation->Play();
    else if (!callToAction)
        _creditBuyAnimation->Stop();
}

void InspectionItemDroneView::SetCrystalButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price,
                                                    bool canBuy) {
    SetBuyButton(_crystalBuyButton, currency, count, price, canBuy);
}

void InspectionItemDroneView::Lock() {
    for (const Ref<ButtonController>& button : {_creditBuyButton, _crystalBuyButton})
        if (button)
            button->SetState(ButtonState::Disabled);
    if (_creditBuyAnimation)
        _creditBuyAnimation->Stop();
}

void InspectionItemDroneView::SetButtonsState(bool active) {
    Show(_buttonsBlock, active);
}

void InspectionItemDroneView::SetMaxLevelState(bool active) {
    Show(_maxLevelBlock, active);
}

void InspectionItemDroneView::SetFullUpgradeState(bool active) {
    Show(_fullUpgradeBlock, active);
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
    if (_progressText)
        _progressText->SetText(std::to_string(expFreeCount != 0 ? expFreeCount : expCount) + "/" +
                               std::to_string(expNeedCount));
    if (_expSlot)
        _expSlot->SetData(expObject, expData, {});
    if (_expFreeSlot)
        _expFreeSlot->SetData(expFreeObject, expFreeData, {});
}

void InspectionItemDroneView::SetMaxLevel(int32_t currentMaxLevel, int32_t nextMaxLevel, bool canEvolute) {
    if (_currentMaxLevelText)
        _currentMaxLevelText->SetText(std::to_string(currentMaxLevel));
    if (_nextMaxLevelText)
        _nextMaxLevelText->SetText(std::to_string(nextMaxLevel));
    Show(_upgradeBlock, canEvolute);
    Show(_evolutionBlock, !canEvolute);
}

void InspectionItemDroneView::SetStats(const std::vector<InfoStatIconItem::Data>& stats) {
    InfoStatIconItem::ApplyStats(_statsItems, stats);
}

void InspectionItemDroneView::PlayUpgradeFX() {
    if (!_upgradeFx)
        return;
    if (_upgradeFx->IsPlaying())
        _upgradeFx->StopAndClear();
    _upgradeFx->Play();
}

} // namespace corvane
