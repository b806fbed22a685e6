#pragma once

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/component.h"

namespace corvane {

class ButtonController;
struct PriceItemData;

// Puts a purchase line on a button: the price with its currency's inline icon, or the purchased label of an item that
// is gone; the inviting look while it can be bought; presses only while the player can also pay, a press of the
// inactive button explaining why; and a plate, such as the purchases left, that dims with the button.
//
//     PriceButton: {ButtonController: ., PlateImage: Plate, PlateText: Plate/Text, PlateActiveSprite: plate_on}
class PriceButton final : public Component {
public:
    static void Describe(Fields<PriceButton>& f);

    const Ref<corvane::ButtonController>& ButtonController() const { return _buttonController; }

    void SetData(const PriceItemData& priceData);
    // An empty `warning` or `limitText` leaves the button's earlier text.
    void SetState(bool canBuy, bool currencyEnough, std::string_view limitText, std::string_view warning);
    void SetPlateText(std::string_view limitText);
    void SetPlateActive(bool active);

private:
    Ref<Image> _plateImage;
    Ptr<Sprite> _plateActiveSprite;
    Ptr<Sprite> _plateDisableSprite;
    Color _plateActiveColor = Color::White;
    Color _plateDisableColor = Color::White;
    Ref<Label> _plateText;
    // The plate's line as it was handed, and the text that the table gave for it.
    std::string _plateKey;
    std::string _plateShown;
    Ref<corvane::ButtonController> _buttonController;
    float _buttonTextFontSize = 25;
    float _buttonTextCurrencyIconSize = 17;
};

} // namespace corvane
