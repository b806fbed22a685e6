#pragma once

#include "game/presentation/screens/inspection/inspection_views.h"

namespace corvane {

class AnimationPlayer;
class ButtonController;
class InfoLevel;
class InfoTitle;
class Label;
class ParticleEmitter;
class ProgressBarForSlots;
class UI3DController;
class UniSlot;
class UnislotData;

// A drone's page as its presenter sees it: the framework's page with its description and the experience that a
// credit upgrade also needs.
class IInspectionItemDroneView : public IInspectionItemView {
public:
    virtual Signal<>& OpenExpInfo() = 0;
    virtual void SetCreditButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price,
                                      bool hasCredits, bool hasExp) = 0;
    virtual void SetDescription(const std::string& description) = 0;
    virtual void SetExperienceState(bool isActive) = 0;
    virtual void SetExperienceProgress(int32_t expCount, int32_t expFreeCount, int32_t expNeedCount,
                                       const Ptr<Object>& expObject, const Ptr<UnislotData>& expData,
                                       const Ptr<Object>& expFreeObject, const Ptr<UnislotData>& expFreeData) = 0;
};

// The page of one drone: owned, its title, level, model, stats, experience and upgrades; locked, its title, grey
// model and where its cards are got.
class InspectionItemDroneView final : public Component, public IInspectionItemDroneView {
public:
    static void Describe(Fields<InspectionItemDroneView>& f);

    Signal<>& OpenSourceEvent() override { return _openSource; }
    Signal<>& OpenEvolutionEvent() override { return _openEvolution; }
    Signal<>& OpenStatsInfo() override { return _openStats; }
    Signal<>& CreditBuyEvent() override { return _creditBuy; }
    Signal<>& CrystalBuyEvent() override { return _crystalBuy; }
    Signal<>& OpenExpInfo() override { return _openExpInfo; }

    void Clear() override {}
    void Destroy() override;
    void SetItemSourceState(bool buttonEnabled, bool isLimited, const std::string& buttonTitle) override;
    void SetItemSourceRemaining(TimeSpan remaining) override;
    void SetBuyDescription(const std::string& text) override;
    void SetCrystalButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price, bool canBuy) override;
    void SetCreditButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price, bool hasCredits,
                              bool hasExp) override;
    void Lock() override;
    void SetButtonsState(bool active) override;
    void SetMaxLevelState(bool active) override;
    void SetMaxLevel(int32_t currentMaxLevel, int32_t nextMaxLevel, bool canEvolute) override;
    void SetFullUpgradeState(bool active) override;
    void SetOwnedState(const Ptr<Object>& data) override;
    void SetLockedState(const Ptr<Object>& data) override;
    void SetStats(const std::vector<InfoStatIconItem::Data>& stats) override;
    void PlayUpgradeFX() override;
    void SetDescription(const std::string& description) override;
    void SetExperienceState(bool isActive) override;
    void SetExperienceProgress(int32_t expCount, int32_t expFreeCount, int32_t expNeedCount,
                               const Ptr<Object>& expObject, const Ptr<UnislotData>& expData,
                               const Ptr<Object>& expFreeObject, const Ptr<UnislotData>& expFreeData) override;

    void OnSourceClick() { _openSource(); }
    void OnEvolutionClick() { _openEvolution(); }
    void OnStatsClick() { _openStats(); }
    void OnCreditClick() { _creditBuy(); }
    void OnCrystalClick() { _crystalBuy(); }
    void OnExpInfoClick() { _openExpInfo(); }

    const Ref<ButtonController>& CreditButton() const { return _creditBuyButton; }
    const Ref<ButtonController>& CrystalButton() const { return _crystalBuyButton; }
    const Ref<Label>& ProgressText() const { return _progressText; }
    const Ref<ProgressBarForSlots>& ProgressBar() const { return _progressBar; }

private:
    void ShowDrone(const Ptr<Object>& data, const Ref<InfoTitle>& title, const Ref<UI3DController>& holder);
    void SetBuyButton(const Ref<ButtonController>& button, const Ptr<CurrencyConfig>& currency, int32_t count,
                      int32_t price, bool callToAction);

    Ref<SceneObject> _lockedGroup;
    Ref<SceneObject> _ownedGroup;
    Ref<InfoTitle> _titleLockedInfo;
    Ref<InfoTitle> _titleOwnedInfo;
    Ref<InfoLevel> _levelInfo;
    Ref<UI3DController> _mateLockedHolder;
    Ref<UI3DController> _mateOwnedHolder;
    Ref<Label> _descriptionText;
    std::vector<Ref<InfoStatIconItem>> _statsItems;
    Ref<ParticleEmitter> _upgradeFx;
    Ref<SceneObject> _progressBarBlock;
    Ref<ProgressBarForSlots> _progressBar;
    Ref<Label> _progressText;
    Ref<UniSlot> _expSlot;
    Ref<UniSlot> _expFreeSlot;
    Ref<SceneObject> _buttonsBlock;
    Ref<ButtonController> _creditBuyButton;
    Ref<ButtonController> _crystalBuyButton;
    Ref<AnimationPlayer> _creditBuyAnimation;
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
    // One variable: the levels bought.
    std::string _levelUpgradeFormat;
    Signal<> _openSource;
    Signal<> _openEvolution;
    Signal<> _openStats;
    Signal<> _creditBuy;
    Signal<> _crystalBuy;
    Signal<> _openExpInfo;
};

} // namespace corvane
