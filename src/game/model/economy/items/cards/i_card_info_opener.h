#pragma once

#include "base/object.h"

namespace corvane {

class CardItemConfig;

// Opens a card's info window, which lives with the card decks' screens; the boot code plugs it in. Null in code that
// runs without the screens, where a card's slot opens its plain info instead.
class ICardInfoOpener {
public:
    static inline Ptr<ICardInfoOpener> Current;

    virtual ~ICardInfoOpener() = default;

    // With showTransition the window leads on to the card's deck.
    virtual void OpenCard(const Ptr<CardItemConfig>& card, bool showTransition) = 0;
};

} // namespace corvane
