#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/popup_content_view.h"
#include "game/ground/windows/presenter_config.h"

#include <functional>
#include <map>

namespace corvane {

class ComplexityModifierBaseConfig;
class CurrencyConfig;
class ICurrencyManager;
class IShopManager;
class IViewManager;
class Image;
class Label;
class PowerUpConfig;
class ToggleButtonGroup;

// The totals of the chosen power-ups by currency, in the order in which each currency was first met.
using CurrencyTotals = std::vector<std::pair<ConfigId<CurrencyConfig>, int64_t>>;

// One row of the popup: a modifier and its options.
class IBoosterBuyItemView {
public:
    virtual ~IBoosterBuyItemView() = default;

    virtual void SetIcon(const SpriteLink& icon) = 0;
    virtual void SetDescription(std::string_view text) = 0;
    virtual ToggleButtonGroup& Toggles() = 0;
    virtual int32_t ToggleFontSize() const = 0;
    virtual int32_t ToggleIconSize() const = 0;
};

// What the booster presenter sees of its popup.
class IBoosterBuyPopup : public IWindowView {
public:
    Signal<> PlayEvent;

    virtual void SetCost(std::string_view primaryCost, const CurrencyTotals& totals) = 0;
    virtual void SetPowerUpCount(int32_t count) = 0;
    // None past the rows that could be made.
    virtual IBoosterBuyItemView* GetPowerUpView(int32_t index) = 0;
};

struct BoosterBuyPresenterParameters : Object, IPresenterParameters {
    ConfigId<CurrencyConfig> Currency; // Of the mission's own price.
    int32_t CurrencyValue = 0;
    // With the chosen power-ups, in row order. What it answers is the opener's concern.
    std::function<bool(const std::vector<ConfigId<PowerUpConfig>>&)> Play;
    std::vector<ConfigId<PowerUpConfig>> PowerUps;
};

// The power-ups of one modifier, crystals first, then by currency id; a missing currency goes last.
struct PowerUpGroup {
    Ptr<ComplexityModifierBaseConfig> Modifier;
    std::vector<Ptr<PowerUpConfig>> PowerUps;

    // Whether a sorts before b.
    static bool Before(const Ptr<CurrencyConfig>& a, const Ptr<CurrencyConfig>& b);
};

// Offers the power-ups of a mission, one row per modifier, and hands the chosen ones to the opener's play. It buys
// nothing and never closes itself.
class BoosterBuyPresenter final : public AbstractPresenter<IBoosterBuyPopup> {
public:
    BoosterBuyPresenter(Ptr<BoosterBuyPresenterParameters> parameters, Ref<IShopManager> shop,
                        Ref<ICurrencyManager> currencies)
        : _parameters(std::move(parameters)), _shop(std::move(shop)), _currencies(std::move(currencies)) {}

    const std::vector<ConfigId<PowerUpConfig>>& Chosen() const { return _chosen; }

protected:
    void DoOpen(IBoosterBuyPopup& view) override;
    void DoClose(IBoosterBuyPopup& view) override;

private:
    CurrencyTotals GetFullPrices() const;
    bool CanBuyPowerUp(const PowerUpConfig& powerUp, const CurrencyTotals& full) const;
    void OnRadioGroupChanged(int index);
    void UpdateCost();
    void OnPlay();
    static void Add(CurrencyTotals& totals, ConfigId<CurrencyConfig> currency, int64_t value);

    Ptr<BoosterBuyPresenterParameters> _parameters;
    Ref<IShopManager> _shop;
    Ref<ICurrencyManager> _currencies;
    std::vector<PowerUpGroup> _groups;
    std::vector<ConfigId<PowerUpConfig>> _chosen;
    CurrencyTotals _totals;
};

class BoosterBuyPresenterFactory final : public Object, public IPresenterFactory<BoosterBuyPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<BoosterBuyPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<BoosterBuyPresenterParameters>& parameters, bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _views;
    Ref<IShopManager> _shop;
    Ref<ICurrencyManager> _currencies;
};

// Names only the popup: its openers always pass parameters of their own.
class BoosterBuyPresenterConfig final
    : public PresenterConfig<BoosterBuyPresenterParameters, BoosterBuyPresenterFactory> {
public:
    static void Describe(Fields<BoosterBuyPresenterConfig>& f);

protected:
    Ptr<BoosterBuyPresenterParameters> Parameters() const override { return Make<BoosterBuyPresenterParameters>(); }
};

// One row of the popup.
class BoosterBuyPopupItem final : public Component, public IBoosterBuyItemView {
public:
    static void Describe(Fields<BoosterBuyPopupItem>& f);

    void SetIcon(const SpriteLink& icon) override;
    void SetDescription(std::string_view text) override;
    ToggleButtonGroup& Toggles() override { return *_toggleButtonGroup; }
    int32_t ToggleFontSize() const override { return _toggleFontSize; }
    int32_t ToggleIconSize() const override { return _toggleIconSize; }

private:
    Ref<corvane::Image> _icon;
    Ref<Label> _description;
    Ref<ToggleButtonGroup> _toggleButtonGroup;
    int32_t _toggleFontSize = 20;
    int32_t _toggleIconSize = 20;
};

class BoosterBuyPopup final : public PopupContentView<IBoosterBuyPopup> {
public:
    static void Describe(Fields<BoosterBuyPopup>& f);

    void ActionClickPlay() { PlayEvent(); }
    void SetCost(std::string_view primaryCost, const CurrencyTotals& totals) override;
    void SetPowerUpCount(int32_t count) override;
    IBoosterBuyItemView* GetPowerUpView(int32_t index) override;
    void AfterClose() override;

private:
    void ReturnRows();

    Ref<SceneObject> _content;
    SceneObjectLinkSafe _item;
    Ref<Label> _playText;
    Ref<SceneObject> _costBlock;
    Ref<Label> _costText;
    std::string _playString;
    std::vector<Ref<BoosterBuyPopupItem>> _rows;
    std::vector<Ref<SceneObject>> _spawned;
};

} // namespace corvane
