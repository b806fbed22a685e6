#pragma once

#include "base/signal.h"
#include "game/ground/windows/window_views.h"

#include <string>

namespace corvane {

class CurrencyConfig;
class Label;

// The offer wall's popup as its presenter sees it.
class IOfferwallView : public IWindowView {
public:
    Signal<> CollectAction;

    // An amount of 0 leaves the text as it is.
    virtual void SetCurrencyCount(int32_t currencyId, int32_t count) = 0;
    // Flies the amount to its counter and closes once it has landed.
    virtual void Close(const Ptr<CurrencyConfig>& config, int32_t count) = 0;
};

// Shows what the offer wall has paid in and collects it once through the server.
class OfferwallPresenter final : public Object, public IWindowPresenter<IOfferwallView> {
public:
    void OnOpen(IOfferwallView& view) override;
    void OnClose(IOfferwallView& view) override;

private:
    void UpdateCurrencyCount();
    void OnCurrencyChange(const Ptr<CurrencyConfig>& currency);
    void OnCollect();

    Ref<IOfferwallView> _view;
};

// The window that the offer wall's rules open by themselves on the lobby.
class OfferwallPopup final : public WindowView<IOfferwallView> {
public:
    static void Describe(Fields<OfferwallPopup>& f);

    void SetCurrencyCount(int32_t currencyId, int32_t count) override;
    void Close(const Ptr<CurrencyConfig>& config, int32_t count) override;
    void ActionCollect() { CollectAction(); }

private:
    Ref<Label> _currencyText;
    Ref<SceneObject> _textSprite;
    std::string _currencyFormatKey;
};

} // namespace corvane
