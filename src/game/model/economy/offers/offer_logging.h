#pragma once

namespace corvane {

class IOfferStoreData;

// Tells the log that the window of an offer has opened, with the offer's first item; an offer without items is not
// told of.
void LogOfferWindowOpened(const IOfferStoreData& offer);

} // namespace corvane
