/*
 * Walks the slots of the world and lists the active ones whose icon is missing, hidden or without
 * a sprite.
 */
#include "support/client/grey_boxes.h"

#include "engine/canvas/graphics/image.h"
#include "engine/scene/world.h"
#include "game/presentation/kit/slots/uni_slot_loot_box_view.h"
#include "game/presentation/kit/slots/uni_slot_view.h"

namespace corvane {

std::vector<std::string> GreyBoxes() {
    std::vector<std::string> grey;
    for (const Ref<UniSlotView>& slot : World::Current().FindComponents<UniSlotView>()) {
        if (!slot->Node().IsActiveInHierarchy())
            continue;
        // Once the box is hidden or absent, the slot's own icon has to be there, so the check goes
        // on.
        if (slot->LootBox && slot->LootBox->Node().IsActiveInHierarchy())
            continue;
        const Ref<Image>& icon = slot->IconImage();
        if (!icon || !icon->Node().IsActiveInHierarchy() || !icon->Sprite())
            grey.push_back(slot->Node().Path());
    }
    return grey;
}

} // namespace corvane
