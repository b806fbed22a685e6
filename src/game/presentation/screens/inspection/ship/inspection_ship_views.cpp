#include "game/presentation/screens/inspection/ship/inspection_ship_views.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/button_state.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/screens/inspection/info_blocks.h"

namespace corvane {
namespace {

const Registered<InspectionItemShipView> registered;

constexpr float ButtonTextSize = 25;
constexpr float ButtonIconSize = 17;

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

} // namespace

void InspectionItemShipView::Describe(Fields<InspectionItemShipView>& f) {
    f("_lockedGroup", &InspectionItemShipView::_lockedGroup);
    f("_titleLockedInfo", &InspectionItemShipView::_titleLockedInfo);
    f("_pilotLockedImage", &InspectionItemShipView::_pilotLockedImage);
    f("_shipLockedHolder", &InspectionItemShipView::_shipLockedHolder);
    f("_ownedGroup", &InspectionItemShipView::_ownedGroup);
    f("_titleOwnedInfo", &InspectionItemShipView::_titleOwnedInfo);
    f("_levelInfo", &InspectionItemShipView::_levelInfo);
    f("_pilotOwnedImage", &InspectionItemShipView::_pilotOwnedImage);
    f("_shipOwnedHolder", &InspectionItemShipView::_shipOwnedHolder);
    f("_shipOwnedArt", &InspectionItemShipView::_shipOwnedArt);
    f("_shipLockedArt", &InspectionItemShipView::_shipLockedArt);
    f("_aceBlock", &InspectionItemShipView::_aceBlock);
    f("_statsItems", &InspectionItemShipView::_statsItems);
    f("_upgradeFx", &InspectionItemShipView::_upgradeFx);
    f("_buttonsBlock", &InspectionItemShipView::_buttonsBlock);
    f("_creditBuyButton", &InspectionItemShipView::_creditBuyButton);
    f("_creditBuyAnimation", &InspectionItemShipView::_creditBuyAnimation);
    f("_crystalBuyButton", &InspectionItemShipView::_crystalBuyButton);
    f("_fullUpgradeBlock", &InspectionItemShipView::_fullUpgradeBlock);
    f("_maxLevelBlock", &InspectionItemShipView::_maxLevelBlock);
    f("_evolutionBlock", &InspectionItemShipView::_evolutionBlock);
    f("_upgradeBlock", &InspectionItemShipView::_upgradeBlock);
    f("_currentMaxLevelText", &InspectionItemShipView::_currentMaxLevelText);
    f("_nextMaxLevelText", &InspectionItemShipView::_nextMaxLevelText);
    f("_offerButton", &InspectionItemShipView::_offerButton);
    f("_offerTimerPanel", &InspectionItemShipView::_offerTimerPanel);
    f("_offerTimerText", &InspectionItemShipView::_offerTimerText);
    f("_buyDescriptionText", &InspectionItemShipView::_buyDescriptionText);
    f("_augButtons", &InspectionItemShipView::_augButtons);
    f("_newAug", &InspectionItemShipView::_newAug);
    f("_augUnlockWarningString", &InspectionItemShipView::_augUnlockWarningString);
    f("_augEmptyWarningString", &InspectionItemShipView::_augEmptyWarningString);
    f("_levelUpgradeFormat", &InspectionItemShipView::_levelUpgradeFormat);
    f.Method("OnSourceClick", &InspectionItemShipView::OnSourceClick);
    f.Method("OnEvolutionClick", &InspectionItemShipView::OnEvolutionClick);
    f.Method("OnStatsClick", &InspectionItemShipView::OnStatsClick);
    f.Method("OnCreditClick", &InspectionItemShipView::OnCreditClick);
    f.Method("OnCrystalClick", &InspectionItemShipView::OnCrystalClick);
    f.Method("OnAugClick", &InspectionItemShipView::OnAugClick);
}

void InspectionItemShipView::Destroy() {
    DestroyOrMoveToPool(Ref<SceneObject>(&Node()));
}

void InspectionItemShipView::ShowShip(const Ptr<Object>& data, const Ref<InfoTitle>& title, const Ref<Image>& pilot,
                                      const Ref<UI3DController>& holder, const Ref<Image>& art) {
    const Ptr<ShipData> ship = data.As<ShipData>();
    if (!ship || !ship->Config)
        return;
    if (title)
        title->SetData(ship);
    if (pilot) {
        const SpriteLink sprite = ship->Config->GetShipPilotSmall(false, false);
        pilot->Node().SetActive(static_cast<bool>(sprite));
        if (sprite)
            pilot->SetSprite(sprite.Config());
    }
    const SceneObjectLink model = ship->Config->GetShipUIPrefab(false, false);
    if (holder)
        holder->Spawn(model.Id());
    if (art) {
        art->Node().SetActive(!model);
        if (const SpriteLink icon = ship->Config->GetIcon())
            art->SetSprite(icon.Config());
    }
}

void InspectionItemShipView::SetOwnedState(const Ptr<Object>& data) {
    Show(_ownedGroup, true);
    Show(_lockedGroup, false);
    ShowShip(data, _titleOwnedInfo, _pilotOwnedImage, _shipOwnedHolder, _shipOwnedArt);
    if (_levelInfo)
        _levelInfo->SetData(data);
    if (const Ptr<ShipData> ship = data.As<ShipData>())
        SetAceState(ship->IsAceSkin());
}

void InspectionItemShipView::SetLockedState(const Ptr<Object>& data) {
    Show(_lockedGroup, true);
    Show(_ownedGroup, false);
    ShowShip(data, _titleLockedInfo, _pilotLockedImage, _shipLockedHolder, _shipLockedArt);
    if (_shipLockedHolder)
        _shipLockedHolder->DisableVisual(true);
}

void InspectionItemShipView::SetItemSourceState(bool buttonEnabled, bool isLimited, const std::string& buttonTitle) {
    if (_offerButton) {
        _offerButton->SetEnabled(buttonEnabled);
        _offerButton->SetState(!buttonEnabled ? ButtonState::Disabled
                               : isLimited    ? ButtonState::CallToAction
                                              : ButtonState::Normal);
        _offerButton->SetText(buttonTitle, ButtonTextSize);
    }
    Show(_offerTimerPanel, buttonEnabled && isLimited);
}

void InspectionItemShipView::SetItemSourceRemaining(TimeSpan remaining) {
    if (_offerTimerText)
        _offerTimerText->SetText(CommonUtility::FormatTimeSpan(remaining, 2));
}

void InspectionItemShipView::SetBuyDescription(const std::string& text) {
    if (_buyDescriptionText)
        _buyDescriptionText->SetText(text);
}

void InspectionItemShipView::SetBuyButton(const Ref<ButtonController>& button, const Ptr<CurrencyConfig>& currency,
                                          int32_t count, int32_t price, bool canBuy) {
    if (!button)
        return;
    button->SetEnabled(true, false, false);
    button->SetState(canBuy ? ButtonState::CallToAction : ButtonState::Normal);
    button->SetText(Localized(_levelUpgradeFormat, count), currency, price, ButtonTextSize, ButtonIconSize);
}

void InspectionItemShipView::SetCreditButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price,
                                                  bool canBuy) {
    SetBuyButton(_creditBuyButton, currency, count, price, canBuy);
    if (!_creditBuyAnimation)
        return;
    if (canBuy && !_creditBuyAnimation->IsPlaying())
        _creditBuyAnimation->Play();
    else if (!canBuy)
        _creditBuyAnimation->Stop();
}

void InspectionItemShipView::SetCrystalButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price,
                                                   bool canBuy) {
    SetBuyButton(_crystalBuyButton, currency, count, price, canBuy);
}

void InspectionItemShipView::Lock() {
    for (const Ref<ButtonController>& button : {_creditBuyButton, _crystalBuyButton})
        if (button)
            button->SetState(ButtonState::Disabled);
    if (_creditBuyAnimation)
        _creditBuyAnimation->Stop();
}

void InspectionItemShipView::SetButtonsState(bool active) {
    Show(_buttonsBlock, active);
}

void InspectionItemShipView::SetMaxLevelState(bool active) {
    Show(_maxLevelBlock, active);
}

void InspectionItemShipView::SetFullUpgradeState(bool active) {
    Show(_fullUpgradeBlock, active);
}

void InspectionItemShipView::SetAceState(bool active) {
    Show(_aceBlock, active);
}

void InspectionItemShipView::SetMaxLevel(int32_t currentMaxLevel, int32_t nextMaxLevel, bool canEvolute) {
    if (_currentMaxLevelText)
        _currentMaxLevelText->SetText(std::to_string(currentMaxLevel));
    if (_nextMaxLevelText)
        _nextMaxLevelText->SetText(std::to_string(nextMaxLevel));
    Show(_upgradeBlock, canEvolute);
    Show(_evolutionBlock, !canEvolute);
}

void InspectionItemShipView::SetStats(const std::vector<InfoStatIconItem::Data>& stats) {
    InfoStatIconItem::ApplyStats(_statsItems, stats);
}

void InspectionItemShipView::PlayUpgradeFX() {
    if (!_upgradeFx)
        return;
    if (_upgradeFx->IsPlaying())
        _upgradeFx->StopAndClear();
    _upgradeFx->Play();
}

void InspectionItemShipView::SetAugChooseButtonState(bool hasAug, bool unlocked, int32_t unlockLevel) {
    const std::string warning =
        unlocked ? LocalizedOrKey(_augEmptyWarningString) : Localized(_augUnlockWarningString, unlockLevel);
    for (const Ref<ButtonController>& button : _augButtons) {
        if (!button)
            continue;
        button->SetEnabled(hasAug);
        button->SetState(hasAug ? ButtonState::Normal : ButtonState::Disabled);
        button->WarningDisabledText = warning;
    }
}

void InspectionItemShipView::SetHasNewAug(bool hasNew) {
    for (const Ref<SceneObject>& mark : _newAug)
        Show(mark, hasNew);
}

} // namespace corvane
