#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/popup_content_view.h"
#include "game/ground/windows/popup_info_window_data.h"

#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class Label;
class ShopItemConfigPrice;
class UI3DController;

// The random platform popup as its presenters see it.
class IRandomPlatformView : public IWindowView {
public:
    Signal<> ActionBuy;

    virtual void SetContent(const UnislotData& slotData) = 0;
    virtual void ShowControls(bool show) = 0;
    virtual void SetControls(const Ptr<ShopItemConfigPrice>& price, bool currencyEnough, bool canBuy) = 0;
};

// The platform of one rank that the popup shows.
struct PlatformPrefabItem {
    SceneObjectLinkSafe PlatformPrefab;
    corvane::Rank Rank = corvane::Rank::C;

    static void Describe(Fields<PlatformPrefabItem>& f);
};

// What a random platform reward may give: its level range, its hit points, its words and a platform of its rank; from a
// shop slot, the slot's buy button too.
class RandomPlatformPopup final : public PopupContentView<IRandomPlatformView> {
public:
    static void Describe(Fields<RandomPlatformPopup>& f);

    void SetContent(const UnislotData& slotData) override;
    void ShowControls(bool show) override;
    void SetControls(const Ptr<ShopItemConfigPrice>& price, bool currencyEnough, bool canBuy) override;
    void ActionBuyClick() { ActionBuy(); }

private:
    Ref<Label> _levelLabel;
    Ref<Label> _descriptionLabel;
    Ref<Label> _hitpointsLabel;
    Ref<UI3DController> _holder;
    SceneObjectLink _defaultPlatformPrefab;
    std::vector<std::optional<PlatformPrefabItem>> _platformPrefabs;
    Ref<SceneObject> _controls;
    Ref<ButtonController> _buyButton;
    std::string _platformLevelFormat = "{0}";
    std::string _purchasedButton;
    std::string _purchasedButtonWarning;
};

// Shows a reward's slot; nothing to buy.
class RandomPlatformPresenter final : public Object, public IWindowPresenter<IRandomPlatformView> {
public:
    explicit RandomPlatformPresenter(const Ptr<UnislotData>& slot) : _slot(slot) {}

    void OnOpen(IRandomPlatformView& view) override;
    void OnClose(IRandomPlatformView&) override {}

private:
    // The slot holds this presenter in its popup's data, so the presenter only watches the slot.
    Ref<UnislotData> _slot;
};

// Shows a shop slot with its buy button, which runs the shop's purchase and closes the popup.
class StoreRandomPlatformPresenter final : public Object, public IWindowPresenter<IRandomPlatformView> {
public:
    StoreRandomPlatformPresenter(const Ptr<UnislotData>& slot, Ptr<PopupInfoBuyData> buyData)
        : _slot(slot), _buyData(std::move(buyData)) {}

    void OnOpen(IRandomPlatformView& view) override;
    void OnClose(IRandomPlatformView& view) override;

private:
    void OnBuy();

    // Watched, not held, as above.
    Ref<UnislotData> _slot;
    Ptr<PopupInfoBuyData> _buyData;
    Ref<IRandomPlatformView> _view;
};

} // namespace corvane
