#include "game/presentation/screens/card_decks/card_decks_presenter.h"

#include "base/error.h"
#include "base/fields/fields.h"

namespace corvane {

void CardDecksPresenterConfig::Describe(Fields<CardDecksPresenterConfig>& f) {
    f.With(ConfigTypeId{3005});
    f("LackingCardGameEvent", &CardDecksPresenterConfig::LackingCardGameEvent);
    f("BuyCardsConfirmText", &CardDecksPresenterConfig::BuyCardsConfirmText);
    f("BuyCardsCurrencyColor", &CardDecksPresenterConfig::BuyCardsCurrencyColor);
    f("BuyCardsCurrencySize", &CardDecksPresenterConfig::BuyCardsCurrencySize);
    f("CurrentCollectionConfigs", &CardDecksPresenterConfig::CurrentCollectionConfigs);
    DescribePrefab(f);
}

const Registered<CardDecksPresenterConfig> registered;

Ptr<CardDecksPresenterParameters> CardDecksPresenterConfig::Parameters() const {
    const auto parameters = Make<CardDecksPresenterParameters>();
    parameters->LackingCardGameEvent = LackingCardGameEvent;
    parameters->BuyCardsConfirmText = BuyCardsConfirmText;
    parameters->BuyCardsCurrencyColor = BuyCardsCurrencyColor;
    parameters->BuyCardsCurrencySize = BuyCardsCurrencySize;
    parameters->CurrentCollectionConfigs = CurrentCollectionConfigs;
    return parameters;
}

bool CardDecksPresenterFactory::Open(PrefabId, const Ptr<CardDecksPresenterParameters>&, bool) {
    NotBuilt("the card decks screen");
    return false;
}

} // namespace corvane
