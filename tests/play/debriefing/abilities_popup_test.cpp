/*
 * Opens the abilities popup through the view manager in a booted client and checks the items it
 * builds from a given list, repeated or empty, and that they go when it closes.
 */
#include "game/presentation/screens/debriefing/abilities_popup.h"

#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ptr<AbilityConfig> Ability(std::string_view name) {
    return ResourceSystem::Load<AbilityConfig>(
        AssetResolver::MakeId(std::string("Assets/Editor/Configs/abilities/") + std::string(name) + ".asset"));
}

class AbilitiesPopupScreen : public testing::Test {
protected:
    AbilitiesPopupScreen() { client.Boot(); }

    Ref<AbilitiesPopup> Open(std::vector<Ptr<AbilityConfig>> abilities) {
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(AppController::View()->OpenPopup<IAbilitiesPopupView>(
            UIPrefabConfig::Instance()->AbilitiesPopup.Id(), Make<AbilitiesPopupPresenter>(std::move(abilities)),
            false));
        // The popup is found by its component in the world, and the wait is what makes front()
        // below valid.
        client.WaitUntil([] { return !World::Current().FindComponents<AbilitiesPopup>().empty(); });
        client.Run(0.5f);
        return World::Current().FindComponents<AbilitiesPopup>().front();
    }

    ClientDriver client;
};

TEST_F(AbilitiesPopupScreen, ListsTheAbilitiesInOrderAndLetsThemGoWhenItCloses) {
    const Ptr<AbilityConfig> burst = Ability("WaspBurst");
    ASSERT_TRUE(burst);
    // The same ability twice must give two items, so repeats are not merged.
    const Ref<AbilitiesPopup> popup = Open({burst, burst});
    ASSERT_EQ(popup->Items().size(), 2u);
    EXPECT_FALSE(popup->Items()[0]->Name()->Text().empty());
    EXPECT_EQ(popup->Items()[0]->Name()->Text(), popup->Items()[1]->Name()->Text());
    popup->ActionClose();
    // The popup may be destroyed or merely emptied; testing the reference first keeps a destroyed
    // one from being read.
    client.WaitUntil([&] { return !popup || popup->Items().empty(); });
}

TEST_F(AbilitiesPopupScreen, AnEmptyListShowsAnEmptyPopup) {
    EXPECT_TRUE(Open({})->Items().empty());
}

} // namespace
} // namespace corvane
