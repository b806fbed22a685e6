/*
 * Opens a laboratory supply from the shop, taps the first ability on its current page and compares
 * the popup that follows with that ability's config. The shop and window helpers come from the
 * offer window fixture.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/popup.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/offer_windows/lab_offers.h"
#include "play/offer_windows/offer_window_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class AbilityInfoPopup : public OfferWindowTest {
protected:
    AbilityInfoPopup() : OfferWindowTest("SupplyDeal") {}
};

// A tap on an ability of a laboratory supply opens the ability's info popup over it, with the ability's own slot, title
// and description.
TEST_F(AbilityInfoPopup, AnAbilityOfALaboratorySupplyOpensItsInfo) {
    const Ref<CommonPopupContainerView> supplies = OpenFromShop<CommonPopupContainerView>("LabDeal");
    ASSERT_TRUE(supplies);
    const Ref<RoundPageItem> item = supplies->Scroll()->CurrentPageItem();
    const Ref<LabOfferView> page = item ? item->Node().GetComponentInChildren<LabOfferView>() : nullptr;
    ASSERT_TRUE(page);
    ASSERT_FALSE(page->Abilities().empty());
    // Each entry of the list holds its abilities in its second member, paired with the slot that
    // shows them, so the slot tapped and the config compared below belong together.
    const auto& [ability, slot] = page->Abilities()[0].second[0];
    client.Tap(slot);
    // The popup is a shell around its content, so the wait needs both: an open shell and the
    // ability info inside it.
    client.WaitUntil([] { return OpenWindowOf<Popup>() && OpenWindowOf<Popup>()->Inner().As<PopupSmallInfo>(); });
    client.Run(0.5f);
    const Ref<PopupSmallInfo> info = OpenWindowOf<Popup>()->Inner().As<PopupSmallInfo>();
    EXPECT_EQ(info->Description->Text(), LocalizedOrKey(ability->Description));
    // The title belongs to the shell's frame, while the description above is read from the
    // content.
    const Ref<SceneObject> header = OpenWindowOf<Popup>()->Node().Find("Frame/Top/Title");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->GetComponent<Label>()->Text(), LocalizedOrKey(ability->Title));
}

} // namespace
} // namespace corvane
