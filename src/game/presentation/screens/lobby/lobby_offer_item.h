#pragma once

#include "engine/scene/component.h"

namespace corvane {

class IOfferStoreData;

// A tile of one offer in a column of the play screen, with its own countdown. The tiles come with the offers' lobby
// templates; until then no offer of the game names one.
class LobbyOfferItem : public Component {
public:
    static void Describe(Fields<LobbyOfferItem>& f);

    virtual void SetData(const Ptr<IOfferStoreData>& offer);
    // Stops its countdown before it goes back to its pool.
    virtual void ResetData();
};

} // namespace corvane
