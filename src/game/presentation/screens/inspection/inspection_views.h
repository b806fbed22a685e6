#pragma once

#include "base/date_time.h"
#include "base/fields/enum_info.h"
#include "base/math/color.h"
#include "base/signal.h"
#include "game/ground/windows/presenter.h"
#include "game/ground/windows/unislot_data.h"
#include "game/presentation/kit/widgets/scroll/round_page_view.h"
#include "game/presentation/screens/inspection/info_stat_icon_item.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

class CurrencyConfig;

// The badge of the inspection screen: what the shown craft waits for.
enum class InspectionState : int32_t { Info = 0, Craft = 1, Evolution = 2, Upgrade = 3 };
CORVANE_ENUM(InspectionState, Info, Craft, Evolution, Upgrade)

// The inspection screen as its presenter sees it: the pages of the crafts, their inventory and the state of the shown
// one.
class IInspectionView : public IWindowView {
public:
    using SlotDataGetter = std::function<Ptr<UnislotData>(const Ptr<Object>&)>;
    using ScrollDataGetter = std::function<Ptr<Object>(const Ptr<Object>&)>;

    virtual Signal<>& EquipEvent() = 0;
    virtual Signal<>& CraftEvent() = 0;
    virtual Signal<>& EvolutionEvent() = 0;
    virtual Signal<const Ptr<Object>&>& ObjectChanged() = 0;

    virtual void SetSale(bool hasSale) = 0;
    virtual void SetShipState(InspectionState state) = 0;
    // Cards of its own, universal cards and the cards the next rank needs.
    virtual void SetProgress(float count, float universalCount, float requiredCount, bool hasNextRank) = 0;
    virtual void SetEquippedState(bool equipped, bool owned) = 0;
    virtual void SetCraftState(bool hasCraft, bool canCraft) = 0;
    virtual void SetAbilities(const Ptr<Object>& object) = 0;
    virtual void SetObjects(const std::vector<Ptr<Object>>& objects, SlotDataGetter getSlotData,
                            ScrollDataGetter getScrollData) = 0;
    virtual void SetObject(const Ptr<Object>& object) = 0;
    virtual void UpdateObject(const Ptr<Object>& object) = 0;
    virtual void Sort(const std::vector<Ptr<Object>>& objects) = 0;
};

// One page of the inspection screen: a craft's look, stats, upgrade buttons and where it is got.
class IInspectionItemView : public IRoundPageView {
public:
    virtual Signal<>& OpenSourceEvent() = 0;
    virtual Signal<>& OpenEvolutionEvent() = 0;
    virtual Signal<>& OpenStatsInfo() = 0;
    virtual Signal<>& CreditBuyEvent() = 0;
    virtual Signal<>& CrystalBuyEvent() = 0;

    virtual void SetItemSourceState(bool buttonEnabled, bool isLimited, const std::string& buttonTitle) = 0;
    virtual void SetItemSourceRemaining(TimeSpan remaining) = 0;
    virtual void SetBuyDescription(const std::string& text) = 0;
    // The crystal upgrade for `count` levels.
    virtual void SetCrystalButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price,
                                       bool canBuy) = 0;
    // Both upgrade buttons look disabled while an upgrade runs.
    virtual void Lock() = 0;
    virtual void SetButtonsState(bool active) = 0;
    virtual void SetMaxLevelState(bool active) = 0;
    virtual void SetMaxLevel(int32_t currentMaxLevel, int32_t nextMaxLevel, bool canEvolute) = 0;
    virtual void SetFullUpgradeState(bool active) = 0;
    virtual void SetOwnedState(const Ptr<Object>& data) = 0;
    virtual void SetLockedState(const Ptr<Object>& data) = 0;
    virtual void SetStats(const std::vector<InfoStatIconItem::Data>& stats) = 0;
    virtual void PlayUpgradeFX() = 0;
};

} // namespace corvane
