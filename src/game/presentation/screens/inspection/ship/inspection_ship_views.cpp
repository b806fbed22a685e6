/*
 * Draws the page of one ship in its owned or locked form. Both forms have their own title, pilot
 * picture, model holder and art, and one shared routine fills whichever set it is given. The
 * presenter pushes button, ace and amulet states in through setters, and a click on an amulet
 * button goes back to it as a signal.
 */
#include "game/presentation/screens/inspection/ship/inspection_ship_views.h"

#include "engine/canvas/graphics/image.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/screens/inspection/info_blocks.h"

namespace corvane {
namespace {

const Registered<InspectionItemShipView> registered;

} // namespace

// The base call brings in the fields of the general page, among them the titles and level block
// used below but not listed here. OnAugClick is registered by name as a method, so scene data can
// refer to it.
void InspectionItemShipView::Describe(Fields<InspectionItemShipView>& f) {
    f.Base<InspectionItemPageView<IInspectionItemShipView>>();
    f("_pilotLockedImage", &InspectionItemShipView::_pilotLockedImage);
    f("_shipLockedHolder", &InspectionItemShipView::_shipLockedHolder);
    f("_pilotOwnedImage", &InspectionItemShipView::_pilotOwnedImage);
    f("_shipOwnedHolder", &InspectionItemShipView::_shipOwnedHolder);
    f("_shipOwnedArt", &InspectionItemShipView::_shipOwnedArt);
    f("_shipLockedArt", &InspectionItemShipView::_shipLockedArt);
    f("_aceBlock", &InspectionItemShipView::_aceBlock);
    f("_augButtons", &InspectionItemShipView::_augButtons);
    f("_newAug", &InspectionItemShipView::_newAug);
    f("_augUnlockWarningString", &InspectionItemShipView::_augUnlockWarningString);
    f("_augEmptyWarningString", &InspectionItemShipView::_augEmptyWarningString);
    f.Method("OnAugClick", &InspectionItemShipView::OnAugClick);
}

// Fills one set of widgets, owned or locked. Any widget may be absent and is then skipped. Data
// that is not a ship with a config returns at once and leaves the widgets as they were.
void InspectionItemShipView::ShowShip(const Ptr<Object>& data, const Ref<InfoTitle>& title, const Ref<Image>& pilot,
                                      const Ref<UI3DController>& holder, const Ref<Image>& art) {
    const Ptr<ShipData> ship = data.As<ShipData>();
    if (!ship || !ship->Config)
        return;
    if (title)
        title->SetData(ship);
    if (pilot) {
        const SpriteLink sprite = ship->Config->GetShipPilotSmall(false, false);
        // The node is hidden when the ship has no pilot sprite, so a picture from the ship shown
        // before does not stay visible.
        pilot->Node().SetActive(static_cast<bool>(sprite));
        if (sprite)
            pilot->SetSprite(sprite.Config());
    }
    const SceneObjectLink model = ship->Config->GetShipUIPrefab(false, false);
    if (holder)
        holder->Spawn(model.Id());
    if (art) {
        // The flat picture stands in for the model: it is visible just when the ship has no model
        // link. Its sprite is set below even while hidden, and a missing icon leaves the earlier
        // sprite in place.
        art->Node().SetActive(!model);
        if (const SpriteLink icon = ship->Config->GetIcon())
            art->SetSprite(icon.Config());
    }
}

void InspectionItemShipView::SetOwnedState(const Ptr<Object>& data) {
    ShowOwnedGroup(true);
    ShowShip(data, _titleOwnedInfo, _pilotOwnedImage, _shipOwnedHolder, _shipOwnedArt);
    if (_levelInfo)
        _levelInfo->SetData(data);
    // The marker is set here from the data itself, so it is right as soon as the owned form
    // appears; the presenter's DoRefresh() sets it again.
    if (const Ptr<ShipData> ship = data.As<ShipData>())
        SetAceState(ship->IsAceSkin());
}

void InspectionItemShipView::SetLockedState(const Ptr<Object>& data) {
    ShowOwnedGroup(false);
    ShowShip(data, _titleLockedInfo, _pilotLockedImage, _shipLockedHolder, _shipLockedArt);
    // Has to follow ShowShip(), which spawns the model this call then changes to its locked look.
    if (_shipLockedHolder)
        _shipLockedHolder->DisableVisual(true);
}

void InspectionItemShipView::SetCreditButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price,
                                                  bool canBuy) {
    SetCreditButton(currency, count, price, canBuy);
}

void InspectionItemShipView::SetAceState(bool active) {
    Show(_aceBlock, active);
}

void InspectionItemShipView::SetAugChooseButtonState(bool hasAug, bool unlocked, int32_t unlockLevel) {
    // Picks the reason shown on a disabled button. When unlocked, the reason is that there are no
    // amulets; when locked, it is the unlock text with the level put in, for example 7.
    const std::string warning =
        unlocked ? LocalizedOrKey(_augEmptyWarningString) : Localized(_augUnlockWarningString, unlockLevel);
    for (const Ref<ButtonController>& button : _augButtons) {
        if (!button)
            continue;
        // Having an amulet is what enables the button, and the unlock state affects just the text.
        // Empty entries in the list are skipped above.
        button->SetEnabled(hasAug);
        button->SetState(hasAug ? ButtonState::Normal : ButtonState::Disabled);
        button->WarningDisabledText = warning;
    }
}

// Sets every mark in the list to the same state, so a false also clears marks left from an earlier
// call.
void InspectionItemShipView::SetHasNewAug(bool hasNew) {
    for (const Ref<SceneObject>& mark : _newAug)
        Show(mark, hasNew);
}

} // namespace corvane
