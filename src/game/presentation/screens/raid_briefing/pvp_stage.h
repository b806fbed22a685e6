#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "game/ground/connection/data/model/carrier_records.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/presenter.h"
#include "game/ground/windows/window_views.h"
#include "game/presentation/kit/widgets/scroll/round_page_item.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

class ButtonController;
class CanvasGroup;
class CoopData;
class CurrencyConfig;
class Image;
class Label;
class PlatformItem;
class PVPCountdownBehaviour;
class RoundPageScroll;
class WindowBase;
enum class CoopRejectType : int32_t;

// The stage briefing as its presenter sees it.
class IPVPStageView : public IWindowView {
public:
    Signal<> StartEvent;
    Signal<> FindNextEvent;
    Signal<> CloseEvent;

    virtual void SetPlatforms(const std::vector<PlatformDescriptor>& platforms) = 0;
    virtual void StartExpireTimer(DateTime expire) = 0;
    virtual void ShowDescription(bool show) = 0;
    virtual void SetCanPlay(bool value) = 0;
    virtual void SetPrice(ConfigId<CurrencyConfig> currencyId, int32_t price, bool available) = 0;
    virtual void SetFindNextButtonVisible(bool visible) = 0;
};

// Drives the stage briefing of a carrier to raid: its platforms, the time until it goes, and play, another carrier or
// back, each of which its opener decides. A co-op helper's briefing ends when the invitation is refused.
class PvpStageController final : public AbstractPresenter<IPVPStageView> {
public:
    PvpStageController(CarrierDescriptor carrier, Action start, Action findNext, bool revenge, bool helper,
                       Ptr<CurrencyConfig> currency, int32_t price, bool available, DateTime expireTime,
                       Ptr<CoopData> coopData, Action closeCallback);

    void OnStart();
    void OnFindNext();
    void Close();
    void OnCoopRejected(uint64_t coopId, CoopRejectType cause);

protected:
    void DoOpen(IPVPStageView& view) override;
    void DoClose(IPVPStageView& view) override;

private:
    CarrierDescriptor _carrier;
    Action _start;
    Action _findNext;
    bool _revenge = false;
    bool _helper = false;
    Ptr<CurrencyConfig> _currency;
    int32_t _price = 0;
    bool _available = true;
    DateTime _expireTime;
    Ptr<CoopData> _coopData;
    Action _closeCallback;
};

// The stage briefing: a slot for each stage of the carrier with its platform, the selected platform, the countdown
// and play, another carrier and back.
class PVPBriefingStageWindow final : public ScreenView<IPVPStageView> {
public:
    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<PVPBriefingStageWindow>& f);
    // Opens the stage briefing with its presenter, not pushing the current screen.
    static void Open(Ptr<PvpStageController> presenter);

    void SetPlatforms(const std::vector<PlatformDescriptor>& platforms) override;
    void StartExpireTimer(DateTime expire) override;
    void ShowDescription(bool show) override;
    void SetCanPlay(bool value) override;
    void SetPrice(ConfigId<CurrencyConfig> currencyId, int32_t price, bool available) override;
    void SetFindNextButtonVisible(bool visible) override;

    void ActionStart();
    void ActionNext();
    void ActionBack();
    void SelectPlatform(int32_t stage);
    void OnPlatformClicked(int32_t stage) { SelectPlatform(stage); }
    void OnPageChanged(int page);
    void SetButtonsEnabled(bool value);

    int32_t SelectedStage() const { return _selectedStage; }
    // The platform items with the slot index of each, in the order of the indexes.
    const std::vector<std::pair<int32_t, Ref<PlatformItem>>>& Items() const { return _items; }

protected:
    void OnPrepare() override;
    void BeforeOpen() override;
    void AfterOpen() override;
    void AfterClose() override;

private:
    void ClearPlatforms();
    Ref<PlatformItem> ItemOf(int32_t stage) const;

    int32_t _selectedStage = -1;
    std::vector<std::pair<int32_t, Ref<PlatformItem>>> _items;
    bool _backWaiting = false;

    Ref<RoundPageScroll> _roundPageScroll;
    std::vector<Ref<Image>> _platformContainers;
    Ref<ButtonController> _playButton;
    Ref<SceneObject> _findNextContainer;
    Ref<Label> _header;
    std::string _headerText;
    Ref<SceneObject> _descriptionContainer;
    Ref<PVPCountdownBehaviour> _countdown;
    std::vector<Ref<ButtonController>> _slideButtons;
    std::vector<Ref<CanvasGroup>> _slideButtonCanvases;
    float _slideButtonsDisabledAlpha = 0.4f;
    std::string _playButtonString;
};

// A page of the stage briefing: the platform in its slot, its name and level and how many turrets it carries. A
// platform that the game does not know shows its slot empty.
class PvpStagePage final : public RoundPageItem {
public:
    static void Describe(Fields<PvpStagePage>& f);

    void SetData(const Ptr<Object>& data) override;
    void ResetData() override;

private:
    Ref<Image> _icon;
    Ref<Label> _title;
    Ref<Label> _level;
    Ref<Label> _turrets;
    std::string _unknownTitle;
};

// Opens a screen on the data and, once that screen is open, hands it to `then`; for an opener that is reopened from
// a screen it handed an action to.
void OpenScreenThen(PrefabId prefab, const Ptr<WindowData>& data, std::function<void(WindowBase&)> then);

} // namespace corvane
