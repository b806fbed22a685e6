#pragma once

#include "base/math/color.h"
#include "game/ground/windows/window_views.h"
#include "game/presentation/screens/platform_recycle/platforms_recycle_presenter.h"

#include <string>

namespace corvane {

class ButtonController;
class Label;
class SmartScrollSimple;

// The recycling screen: the owned platforms with a tick for each spare one, the count against the limit, and what the
// ticked ones sell for. Its logic is PlatformsRecyclePresenter.
class PlatformsRecycleView final : public ScreenView<IPlatformsRecycleView> {
public:
    static void Describe(Fields<PlatformsRecycleView>& f);

    void SetCount(int32_t count, int32_t maxCount) override;
    void SetPrice(const Ptr<CurrencyConfig>& currency, int32_t price) override;
    void SetSellAvailable(bool value) override;
    void SetAllSelected(bool value) override;
    void SetData(const std::vector<Ptr<Object>>& rows) override;

    void ActionSell() { SellEvent(); }
    void ActionToggleAll() { ToggleAllSelectedEvent(); }
    void ActionCountInfo() { CountInfoEvent(); }
    void ActionBack() { ActionClose(); }

private:
    Ref<SmartScrollSimple> _list;
    Ref<ButtonController> _sellButton;
    Ref<ButtonController> _backButton;
    Ref<SceneObject> _selectAllMark;
    Ref<Label> _countLabel;
    Color _countColor = Color::White;
    Color _countOverColor = Color::Red;
    Ref<Label> _priceLabel;
    std::string _priceFormat = "{0} <sprite={1}>";
    std::string _emptyPriceFormat;
    std::string _recycleWarningFormat;
};

} // namespace corvane
