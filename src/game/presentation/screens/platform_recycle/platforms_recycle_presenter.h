#pragma once

#include "game/ground/connection/platform_id.h"
#include "game/ground/windows/popup_yes_no_texts.h"
#include "game/ground/windows/presenter.h"
#include "game/ground/windows/presenter_config.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace corvane {

class CarrierManager;
class CurrencyConfig;
class IPlatformData;
class IPlatformManager;
class IViewManager;
class IWindowManager;

// The recycling screen as its presenter sees it.
class IPlatformsRecycleView : public IWindowView {
public:
    Signal<> SellEvent;
    Signal<> ToggleAllSelectedEvent;
    Signal<> CountInfoEvent;

    virtual void SetCount(int32_t count, int32_t maxCount) = 0;
    virtual void SetPrice(const Ptr<CurrencyConfig>& currency, int32_t price) = 0;
    virtual void SetSellAvailable(bool value) = 0;
    virtual void SetAllSelected(bool value) = 0;
    // The rows are PlatformItemData.
    virtual void SetData(const std::vector<Ptr<Object>>& rows) = 0;
};

struct PlatformsRecyclePresenterParameters : Object, IPresenterParameters {
    std::string PlayerPlatformWarning;
    std::optional<PopupYesNoLocalizationData> CountInfoText;
    std::optional<PopupYesNoLocalizationData> MaxCountText;
    std::optional<PopupYesNoLocalizationData> RecycleConfirmText;
};

// Sells spare platforms for the sale currency. The player ticks the platforms that stand on no stage; those on a stage
// only warn. Past the platform limit it greets the player with the excess, and its back button stays disabled until
// the count is within the limit again. Nothing changes here until the server has taken the sale.
class PlatformsRecyclePresenter final : public AbstractPresenter<IPlatformsRecycleView> {
public:
    PlatformsRecyclePresenter(Ref<IPlatformManager> platforms, Ref<IWindowManager> windows, Ref<CarrierManager> carrier,
                              Ptr<PlatformsRecyclePresenterParameters> parameters);

    // The platforms in the order of the list.
    const std::vector<Ptr<IPlatformData>>& Platforms() const { return _platforms; }
    const std::set<PlatformId>& Selection() const { return _selected; }
    bool AllSelected() const;
    // What the selection sells for, at most the largest int.
    int32_t Price() const;

    void Toggle(PlatformId platform);
    void ToggleAllSelected();
    void Sell();
    void CountInfo();

protected:
    void DoOpen(IPlatformsRecycleView& view) override;
    void DoClose(IPlatformsRecycleView& view) override;

private:
    void UpdateView();
    void UpdatePlatforms();
    void UpdatePrice();
    void OnSold(bool success);
    bool OnStage(const IPlatformData& platform) const;

    Ref<IPlatformManager> _platformManager;
    Ref<IWindowManager> _windowManager;
    Ref<CarrierManager> _carrierManager;
    Ptr<PlatformsRecyclePresenterParameters> _parameters;
    std::set<PlatformId> _selected;
    std::vector<Ptr<IPlatformData>> _platforms;
    int32_t _recyclable = 0;
    int32_t _maxCount = 0;
};

class PlatformsRecyclePresenterFactory final : public Object,
                                               public IPresenterFactory<PlatformsRecyclePresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<PlatformsRecyclePresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<PlatformsRecyclePresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<IPlatformManager> _platformManager;
    Ref<IWindowManager> _windowManager;
    Ref<CarrierManager> _carrierManager;
};

class PlatformsRecyclePresenterConfig final
    : public PresenterConfig<PlatformsRecyclePresenterParameters, PlatformsRecyclePresenterFactory> {
public:
    std::string PlayerPlatformWarning;
    std::optional<PopupYesNoLocalizationData> CountInfoText;
    std::optional<PopupYesNoLocalizationData> MaxCountText;
    std::optional<PopupYesNoLocalizationData> RecycleConfirmText;

    static void Describe(Fields<PlatformsRecyclePresenterConfig>& f);

protected:
    Ptr<PlatformsRecyclePresenterParameters> Parameters() const override;
};

} // namespace corvane
