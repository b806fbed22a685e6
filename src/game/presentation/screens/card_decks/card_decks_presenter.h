#pragma once

#include "base/math/color.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/popup_yes_no_texts.h"
#include "game/ground/windows/presenter_config.h"

#include <optional>
#include <vector>

namespace corvane {

class CardItemConfig;

// What the card decks open with: the event during which missing cards are sold, the words of that sale, and the deck
// to show first.
struct CardDecksPresenterParameters : Object, IPresenterParameters {
    AbstractGameEventConfigLink LackingCardGameEvent;
    std::optional<PopupYesNoLocalizationData> BuyCardsConfirmText;
    Color BuyCardsCurrencyColor;
    int32_t BuyCardsCurrencySize = 0;
    // A card whose deck opens first; none by default.
    ConfigId<CardItemConfig> CurrentCardConfig;
    std::optional<std::vector<CardCollectionConfigLinkSafe>> CurrentCollectionConfigs;
};

// Opens the card decks of the active battle pass.
class CardDecksPresenterFactory final : public Object, public IPresenterFactory<CardDecksPresenterParameters> {
public:
    void Declare(Dependencies&) override {}

    bool CanOpen(PrefabId prefab, const Ptr<CardDecksPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<CardDecksPresenterParameters>& parameters, bool pushCurrentToStack) override;
};

class CardDecksPresenterConfig final : public PresenterConfig<CardDecksPresenterParameters, CardDecksPresenterFactory> {
public:
    AbstractGameEventConfigLink LackingCardGameEvent;
    std::optional<PopupYesNoLocalizationData> BuyCardsConfirmText;
    Color BuyCardsCurrencyColor;
    int32_t BuyCardsCurrencySize = 0;
    std::optional<std::vector<CardCollectionConfigLinkSafe>> CurrentCollectionConfigs;

    static void Describe(Fields<CardDecksPresenterConfig>& f);

protected:
    Ptr<CardDecksPresenterParameters> Parameters() const override;
};

} // namespace corvane
