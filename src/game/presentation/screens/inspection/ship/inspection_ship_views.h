#pragma once

#include "game/presentation/screens/inspection/inspection_views.h"

namespace corvane {

class AnimationPlayer;
class ButtonController;
class Image;
class InfoLevel;
class InfoTitle;
class Label;
class ParticleEmitter;
class UI3DController;

// A ship's page as its presenter sees it: the framework's page with the amulet buttons, the credit upgrade and the
// ace marker.
class IInspectionItemShipView : public IInspectionItemView {
public:
    virtual Signal<>& OpenAugChooseEvent() = 0;
    virtual void SetAugChooseButtonState(bool hasAug, bool unlocked, int32_t unlockLevel) = 0;
    virtual void SetHasNewAug(bool hasNew) = 0;
    virtual void SetCreditButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price,
                                      bool canBuy) = 0;
    virtual void SetAceState(bool active) = 0;
};

// The page of one ship: owned, its title, level, pilot, model, stats and upgrades; locked, its title, pilot, grey
// model and where it is got.
class InspectionItemShipView final : public Component, public IInspectionItemShipView {
public:
    static void Describe(Fields<InspectionItemShipView>& f);

    Signal<>& OpenSourceEvent() override { return _openSource; }
    Signal<>& OpenEvolutionEvent() override { return _openEvolution; }
    Signal<>& OpenStatsInfo() override { return _openStats; }
    Signal<>& CreditBuyEvent() override { return _creditBuy; }
    Signal<>& CrystalBuyEvent() override { return _crystalBuy; }
    Signal<>& OpenAugChooseEvent() override { return _openAugChoose; }

    void Clear() override {}
    void Destroy() override;
    void SetItemSourceState(bool buttonEnabled, bool isLimited, const std::string& buttonTitle) override;
    void SetItemSourceRemaining(TimeSpan remaining) override;
    void SetBuyDescription(const std::string& text) override;
    void SetCrystalButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price, bool canBuy) override;
    void SetCreditButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price, bool canBuy) override;
    void Lock() override;
    void SetButtonsState(bool active) override;
    void SetMaxLevelState(bool active) override;
    void SetMaxLevel(int32_t currentMaxLevel, int32_t nextMaxLevel, bool canEvolute) override;
    void SetFullUpgradeState(bool active) override;
    void SetOwnedState(const Ptr<Object>& data) override;
    void SetLockedState(const Ptr<Object>& data) override;
    void SetStats(const std::vector<InfoStatIconItem::Data>& stats) override;
    void PlayUpgradeFX() override;
    void SetAugChooseButtonState(bool hasAug, bool unlocked, int32_t unlockLevel) override;
    void SetHasNewAug(bool hasNew) override;
    void SetAceState(bool active) override;

    void OnSourceClick() { _openSource(); }
    void OnEvolutionClick() { _openEvolution(); }
    void OnStatsClick() { _openStats(); }
    void OnCreditClick() { _creditBuy(); }
    void OnCrystalClick() { _crystalBuy(); }
    void OnAugClick() { _openAugChoose(); }

    const Ref<ButtonController>& CreditButton() const { return _creditBuyButton; }
    const Ref<ButtonController>& CrystalButton() const { return _crystalBuyButton; }

private:
    void ShowShip(const Ptr<Object>& data, const Ref<InfoTitle>& title, const Ref<Image>& pilot,
                  const Ref<UI3DController>& holder, const Ref<Image>& art);
    void SetBuyButton(const Ref<ButtonController>& button, const Ptr<CurrencyConfig>& currency, int32_t count,
                      int32_t price, bool canBuy);

    Ref<SceneObject> _lockedGroup;
    Ref<InfoTitle> _titleLockedInfo;
    Ref<Image> _pilotLockedImage;
    Ref<UI3DController> _shipLockedHolder;
    Ref<SceneObject> _ownedGroup;
    Ref<InfoTitle> _titleOwnedInfo;
    Ref<InfoLevel> _levelInfo;
    Ref<Image> _pilotOwnedImage;
    Ref<UI3DController> _shipOwnedHolder;
    // The ship's picture, behind the model, for a ship without a menu model.
    Ref<Image> _shipOwnedArt;
    Ref<Image> _shipLockedArt;
    Ref<SceneObject> _aceBlock;
    std::vector<Ref<InfoStatIconItem>> _statsItems;
    Ref<ParticleEmitter> _upgradeFx;
    Ref<SceneObject> _buttonsBlock;
    Ref<ButtonController> _creditBuyButton;
    Ref<AnimationPlayer> _creditBuyAnimation;
    Ref<ButtonController> _crystalBuyButton;
    Ref<SceneObject> _fullUpgradeBlock;
    Ref<SceneObject> _maxLevelBlock;
    Ref<SceneObject> _evolutionBlock;
    Ref<SceneObject> _upgradeBlock;
    Ref<Label> _currentMaxLevelText;
    Ref<Label> _nextMaxLevelText;
    Ref<ButtonController> _offerButton;
    Ref<SceneObject> _offerTimerPanel;
    Ref<Label> _offerTimerText;
    Ref<Label> _buyDescriptionText;
    std::vector<Ref<ButtonController>> _augButtons;
    std::vector<Ref<SceneObject>> _newAug;
    std::string _augUnlockWarningString;
    std::string _augEmptyWarningString;
    // One variable: the levels bought.
    std::string _levelUpgradeFormat;
    Signal<> _openSource;
    Signal<> _openEvolution;
    Signal<> _openStats;
    Signal<> _creditBuy;
    Signal<> _crystalBuy;
    Signal<> _openAugChoose;
};

} // namespace corvane
