#pragma once

#include "game/ground/windows/window_views.h"
#include "game/presentation/kit/widgets/panels/blocks.h"
#include "game/presentation/screens/battle/life_relay_popup_presenter.h"

#include <vector>

namespace corvane {

class ButtonController;
class UniSlot;
class LayoutElement;
class RectTransform;
class ScrollView;

// The player's other ships with their life relays left today; the chosen one is sent in with the back-up button.
class LifeRelayPopupView final : public WindowView<ILifeRelayPopupView> {
public:
    static void Describe(Fields<LifeRelayPopupView>& f);

    void SetLeaveButtonState(bool isCoop) override;
    void SetBackupButtonPrice(CurrencyConfigLink currency, int32_t price) override;
    void SetBackupButtonFreePrice() override;
    void SetBackupButtonState(bool priceEnough) override;
    void SetRemaining(TimeSpan remaining) override;
    void SetScroll(int32_t count) override;
    void AddShip(const Ptr<ShipData>& ship, int32_t count, int32_t maxCount) override;
    void ClearShips() override;
    void ShowNoEnoughPriceWarning() override;
    void Close() override { ActionClose(); }

    // A ship of this list with uses left becomes the selection.
    void ActionChooseShip(const Ptr<ShipData>& ship);
    void ActionBackUp();
    void ActionLeave();

    const Ptr<ShipData>& SelectedShip() const { return _selectedShip; }
    size_t ShipCount() const { return _ships.size(); }

protected:
    void AfterClose() override;

private:
    struct Entry {
        Ptr<ShipData> Ship;
        int32_t Count = 0;
        Ref<UniSlot> Slot;
    };

    TimerPanel _timerPanel;
    Ref<Label> _leaveButtonText;
    Ref<ButtonController> _backupButton;
    Ref<RectTransform> _container;
    Ref<ScrollView> _scrollRect;
    Ref<LayoutElement> _scrollLayout;
    float _layoutHeight = 0;
    float _scrollLayoutHeight = 0;
    int32_t _minScrollCount = 0;
    std::string _leaveString;
    std::string _leaveCoopString;
    std::string _backUpString;
    std::string _noEnoughAttemptsWarning;
    std::string _noEnoughPriceWarning;

    std::vector<Entry> _ships; // In the order of the list.
    Ptr<ShipData> _selectedShip;
};

} // namespace corvane
