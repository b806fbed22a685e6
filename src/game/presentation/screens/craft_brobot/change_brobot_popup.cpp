/*
 * Shows which mate sits on each side and lets the player put the popup's own mate on one of them.
 * BeforeOpen fills both sides through Refresh; the two button methods meet in SetBrobot, which
 * passes the choice to the ship manager and closes the popup. The slots are not redrawn after a
 * change, since the next opening reads them afresh.
 */
#include "game/presentation/screens/craft_brobot/change_brobot_popup.h"

#include "base/fields/fields.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/canvas/controls/control.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/presentation/kit/slots/uni_slot.h"

namespace corvane {

void ChangeBrobotPopup::Describe(Fields<ChangeBrobotPopup>& f) {
    f.Base<PopupContent>();
    f("_leftSlot", &ChangeBrobotPopup::_leftSlot);
    f("_rightSlot", &ChangeBrobotPopup::_rightSlot);
    f("_leftEmptySlot", &ChangeBrobotPopup::_leftEmptySlot);
    f("_rightEmptySlot", &ChangeBrobotPopup::_rightEmptySlot);
    f("_openSound", &ChangeBrobotPopup::_openSound);
    f("_soundGroup", &ChangeBrobotPopup::_soundGroup);
    f("_popupHeader", &ChangeBrobotPopup::_popupHeader);
    // The string is registered separately from the C++ name, so renaming the method must leave it
    // alone for bindings by name to hold.
    f.Method("SetLeftBrobot", &ChangeBrobotPopup::SetLeftBrobot);
    f.Method("SetRightBrobot", &ChangeBrobotPopup::SetRightBrobot);
}

void ChangeBrobotPopup::BeforeOpen() {
    PopupContent::BeforeOpen();
    // The header callback may be unset, so it is tested before the call.
    if (SetPopupHeader)
        SetPopupHeader(_popupHeader);
    Refresh(SlotKind::Left, _leftSlot, _leftEmptySlot);
    Refresh(SlotKind::Right, _rightSlot, _rightEmptySlot);
    Control::PlayClip(_openSound, _soundGroup);
}

// Turns on exactly one of the pair: the slot when the side has a mate, the placeholder when it has
// none. Either reference may be null and is then skipped.
void ChangeBrobotPopup::Refresh(SlotKind kind, const Ref<UniSlot>& slot, const Ref<SceneObject>& empty) {
    const Ptr<MateData> mate = MateUtility::GetMateDataByKind(kind);
    if (slot) {
        // Only an inspection slot has a selection to clear; other kinds of slot fail the cast and
        // go on.
        if (const auto inspection = slot.As<InspectionUniSlot>())
            inspection->UpdateSelect(false);
        slot->Node().SetActive(mate != nullptr);
        // Without a mate the slot keeps its former data, which stays unseen because its node was
        // just switched off.
        if (mate)
            slot->SetData(mate, 0, {});
    }
    if (empty)
        empty->SetActive(mate == nullptr);
}

void ChangeBrobotPopup::SetLeftBrobot() {
    SetBrobot(SlotKind::Left);
}

void ChangeBrobotPopup::SetRightBrobot() {
    SetBrobot(SlotKind::Right);
}

void ChangeBrobotPopup::SetBrobot(SlotKind kind) {
    const Ptr<Data> data = GetData<Data>();
    // With no mate to place, the click does nothing and the popup stays open.
    if (!data || !data->MateData)
        return;
    if (const Ref<IShipManager> ships = AppController::Ship())
        ships->SetMate(kind, *data->MateData);
    ActionClose();
}

namespace {
const Registered<ChangeBrobotPopup> registered;
}

} // namespace corvane
