#pragma once

#include "game/ground/windows/presenter.h"
#include "game/ground/windows/window_data.h"

namespace corvane {

class IOfferStoreData;
class OfferStoreConfig;
class ShipConfig;
class ShipSkinConfig;

// The data with which an offer's window opens.
class OfferPopupData : public WindowData {
public:
    explicit OfferPopupData(Ref<IOfferStoreData> offer) : Offer(std::move(offer)) {}

    Ref<IOfferStoreData> Offer;
};

// The data of an offer window about the ace skin of the current ship.
class OfferAceWindowData final : public WindowData {
public:
    OfferAceWindowData(Ptr<ShipConfig> currentShipConfig, Ptr<ShipSkinConfig> aceSkinConfig)
        : CurrentShipConfig(std::move(currentShipConfig)), AceSkinConfig(std::move(aceSkinConfig)) {}

    Ptr<ShipConfig> CurrentShipConfig;
    Ptr<ShipSkinConfig> AceSkinConfig;
};

// The parameters of a presenter that sells one offer store.
class OfferPresenterParameters : public Object, public IPresenterParameters {
public:
    // None when the config's link did not resolve.
    Ptr<corvane::OfferStoreConfig> OfferConfig;
};

} // namespace corvane
