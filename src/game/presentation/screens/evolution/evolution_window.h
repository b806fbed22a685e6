/*
 * Puts the evolution screen's data on display and reports the player's two actions back as events.
 * The overridden setters come from IEvolutionView and take values already worked out by the
 * caller, while ActionEvolution and ActionSale raise EvolutionEvent and SaleEvent. The public
 * references, scales and strings are settings of the window, and the private members are its
 * working state. The evolve event carries _baseValue, so that field links the cards on display
 * with the request that a press sends out.
 */
#pragma once

#include "base/math/vector.h"
#include "game/ground/windows/window_views.h"
#include "game/presentation/screens/evolution/evolution_presenter.h"

#include <string>
#include <vector>

namespace corvane {

// Forward declarations are enough here because the members below hold these types only through
// Ref; code that calls into them has to include their headers.
class ButtonController;
class CardsFavoriteView;
class Image;
class InfoStatIconItem;
class Label;
class ProgressBarForSlots;
class UI3DController;
class UIRank;
class UniSlot;

// The evolution screen: the item's model, the rank it reaches and what that brings, the cards it takes on a bar between
// its own cards and the universal ones, and the button that evolves or crafts it.
class EvolutionWindow final : public ScreenView<IEvolutionView> {
public:
    EvolutionWindow();

    Ref<UI3DController> ShipSpawned;
    Ref<SceneObject> EvolutionIcon;
    Ref<SceneObject> CraftIcon;
    Vector3 ShipScale{1, 1, 1};
    Vector3 DroneScale{1, 1, 1};
    Ref<Label> EvolutionTitle;
    Ref<Label> MaxLevelDescriptionText;
    Ref<Label> MaxLevelValue;
    Ref<Label> CraftRankText;
    Ref<Label> NeedResourcesText;
    float CraftRankTextSize = 22;
    std::string CraftRankFormat;
    Ref<SceneObject> MaxLevelDescription;
    Ref<SceneObject> NewAbilityBlock;
    Ref<Image> NewAbilitySlot;
    Ref<SceneObject> EvolutionImproveBlock;
    Ref<SceneObject> GetPlaneText;
    Ref<SceneObject> AbilitiesBlock;
    Ref<SceneObject> AbilitiesContainer;
    // This member has the same name as the Rank type and hides it inside the class, which is why
    // the methods below spell the type as corvane::Rank.
    Ref<UIRank> Rank;
    std::vector<Ref<InfoStatIconItem>> StatItems;
    Ref<CardsFavoriteView> CardsFavoriteBlock;
    Ref<ButtonController> EvolutionButton;
    Ref<ButtonController> SaleButton;
    Ref<ProgressBarForSlots> CardsProgressbar;

    std::string GetMorePowerString;
    std::string MaxEvolutionString;
    std::string NeedCardsToEvolutionString;
    std::string YouCanEvaluatePlane;
    std::string YouCanEvaluateBrobot;
    std::string EvolutionBtnString;
    std::string EvolutionNeedBtnWarning;
    std::string EvolutionBtnWarningPlane;
    std::string EvolutionBtnWarningBrobot;
    std::string MaxRankDescrPlaneString;
    std::string MaxRankDescrBrobotString;
    std::string CraftBtnString;
    std::string CraftDronTitle;
    std::string CraftShipTitle;
    std::string RankText;
    std::string NeedCardsToCraftString;
    std::string YouCanCraftPlane;
    std::string YouCanCraftBrobot;
    std::string CraftBtnWarningBrobot;
    std::string CraftBtnWarningShip;
    std::string MaxLevelValueString;

    static void Describe(Fields<EvolutionWindow>& f);

    // Takes the id of the model's prefab, not a loaded object.
    void SetMainUi(AssetId<SceneObject> uiPrefab, bool evolution, bool isShip) override;
    void SetRankInfo(const Ptr<ItemRankInfo>& current, const Ptr<ItemRankInfo>& next, bool evolution,
                     bool isShip) override;
    void SetEvolutionSection(const ItemConfig& item, corvane::Rank rank, bool hasItem, bool evolution) override;
    void SetStats(const EvolutionStats& stats) override;
    void SetCardsValue(const ItemConfig& item, corvane::Rank rank, int32_t baseValue, int32_t altValue,
                       bool visible) override;
    void DisableEvolutionButton() override;
    void ShowWarning() override;
    void SetSaleVisibility(bool visible) override;
    // Hands out a plain pointer, so the caller gets no ownership through it.
    ICardsFavoriteView* GetCardsFavoriteView() override;

    // The evolve or craft button.
    void ActionEvolution() { EvolutionEvent(_baseValue); }
    // Unlike the evolve event, the sale event carries no value.
    void ActionSale() { SaleEvent(); }

    int32_t BaseValue() const { return _baseValue; }
    // Both slot getters return references to members, which are valid only while the window
    // exists; copy the Ref to keep a slot longer.
    const Ref<UniSlot>& LeftSlot() const { return _leftSlot; }
    const Ref<UniSlot>& RightSlot() const { return _rightSlot; }
    size_t AbilityRows() const { return _abilities.size(); }

protected:
    void AfterClose() override;

private:
    void UpdateAbilities(const ItemConfig& item, corvane::Rank rank, bool evolution);
    void ClearAbilities();
    void SetCardsProgressBar(const ItemConfig& item, corvane::Rank rank, bool hasItem);
    // Static, so neither this helper nor SetText can reach the window's state; they work only on
    // what is passed in.
    static void SetActive(const Ref<SceneObject>& object, bool value);
    static void SetText(const Ref<Label>& label, const std::string& text);

    Ref<UniSlot> _leftSlot;
    Ref<UniSlot> _rightSlot;
    Ref<Image> _itemPicture; // The item's own picture under its model.
    Ref<Label> _newAbilityTitle;
    Ref<Label> _newAbilityDescription;
    std::string _itemsNotEnough;
    std::vector<Ref<SceneObject>> _abilities;
    // Starts at zero, and ActionEvolution sends whatever is here at the moment of the press.
    int32_t _baseValue = 0;
    int32_t _required = 0;
};

} // namespace corvane
