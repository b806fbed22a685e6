#include "game/presentation/screens/lobby/lobby_offer_item.h"

#include "base/error.h"
#include "base/fields/fields.h"

namespace corvane {

void LobbyOfferItem::Describe(Fields<LobbyOfferItem>&) {}

const Registered<LobbyOfferItem> registered;

void LobbyOfferItem::SetData(const Ptr<IOfferStoreData>&) {
    NotBuilt("the offer tiles of the lobby");
}

void LobbyOfferItem::ResetData() {
    NotBuilt("the offer tiles of the lobby");
}

} // namespace corvane
