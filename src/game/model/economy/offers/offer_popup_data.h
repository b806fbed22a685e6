#pragma once

#include "game/ground/windows/window_data.h"

namespace corvane {

class IOfferStoreData;

// The data with which an offer's window opens.
class OfferPopupData : public WindowData {
public:
    explicit OfferPopupData(Ref<IOfferStoreData> offer) : Offer(std::move(offer)) {}

    Ref<IOfferStoreData> Offer;
};

} // namespace corvane
