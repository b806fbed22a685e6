#pragma once

#include "game/ground/windows/popup.h"

namespace corvane {

class CurrencyConfig;
class Image;

// The content of the shared popup that offers more of a currency: its icon and a buy button that leads to the screen
// where the currency is sold.
class CurrencyBuyPopup final : public PopupContent {
public:
    class Data final : public PopupContentData {
    public:
        Ptr<CurrencyConfig> CurrencyCfg;
        Action Callback; // Handed on to the purchase window, which runs it when it closes.
    };

    static const SceneObjectLinkSafe& Prefab();

    static void Describe(Fields<CurrencyBuyPopup>& f);

    Ref<Image> CurrencyIcon;

    // Closes this popup and every orphan window first, so that the purchase window opens on a clear screen.
    void OnBuyClicked();

    void BeforeOpen() override;

private:
    std::string _popupHeader;
    Ptr<Data> _data;
};

} // namespace corvane
