/*
 * Turns the balance config's margins into a usable screen rectangle, measured from the top or from
 * the bottom.
 */
#include "game/ground/app/constants.h"

#include "engine/graphics/screen.h"
#include "game/ground/content/configs/mechanic_config_base.h"

namespace corvane::Constants {

// Offsets are fractions of the height: on 2000 pixels, 0.1 and 0.05 give y 200 and height 1700.
Rect GetSafeArea() {
    const MechanicConfigBase& mechanics = MechanicConfigBase::Current();
    const Rect screen = Screen::Area();
    const float top = mechanics.TopScreenOffset * screen.height;
    return {0, top, screen.width, screen.height - (top + screen.height * mechanics.BottomScreenOffset)};
}

// With those numbers y becomes 2000 - (200 + 1700) = 100, the bottom margin.
Rect GetSafeCameraArea() {
    Rect area = GetSafeArea();
    area.y = Screen::Area().height - (area.y + area.height);
    return area;
}

} // namespace corvane::Constants
