#pragma once

#include "game/presentation/screens/inspection/inspection_item_page_view.h"

namespace corvane {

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
class InspectionItemDroneView final : public InspectionItemPageView<IInspectionItemDroneView> {
public:
    static void Describe(Fields<InspectionItemDroneView>& f);

    Signal<>& OpenExpInfo() override { return _openExpInfo; }

    void SetCreditButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price, bool hasCredits,
                              bool hasExp) override;
    void SetOwnedState(const Ptr<Object>& data) override;
    void SetLockedState(const Ptr<Object>& data) override;
    void SetDescription(const std::string& description) override;
    void SetExperienceState(bool isActive) override;
    void SetExperienceProgress(int32_t expCount, int32_t expFreeCount, int32_t expNeedCount,
                               const Ptr<Object>& expObject, const Ptr<UnislotData>& expData,
                               const Ptr<Object>& expFreeObject, const Ptr<UnislotData>& expFreeData) override;

    void OnExpInfoClick() { _openExpInfo(); }

    const Ref<Label>& ProgressText() const { return _progressText; }
    const Ref<ProgressBarForSlots>& ProgressBar() const { return _progressBar; }

private:
    void ShowDrone(const Ptr<Object>& data, const Ref<InfoTitle>& title, const Ref<UI3DController>& holder);

    Ref<UI3DController> _mateLockedHolder;
    Ref<UI3DController> _mateOwnedHolder;
    Ref<Label> _descriptionText;
    Ref<SceneObject> _progressBarBlock;
    Ref<ProgressBarForSlots> _progressBar;
    Ref<Label> _progressText;
    Ref<UniSlot> _expSlot;
    Ref<UniSlot> _expFreeSlot;
    Signal<> _openExpInfo;
};

} // namespace corvane
