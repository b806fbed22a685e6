/*
 * Opens the life-relay popup with a real presenter over a stubbed resurrect system and checks
 * which answers reach the caller. The fixture boots a client, builds the presenter and waits until
 * the window is open; its result callback then records each answer and keeps the close action it
 * is given. A test drives the view's actions, compares the recorded answers, and calls the kept
 * action itself when the popup should go.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/fitters.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/battle/controller/gameplay_resurrect.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/presentation/screens/battle/life_relay_popup_view.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The life-relay popup over the player's fleet, each ship with `perShip` free life relays.
class LifeRelayPopupWindow : public testing::Test, public Object {
protected:
    LifeRelayPopupWindow() { client.Boot(); }

    // Returns an empty reference when the window in place is not a LifeRelayPopupView, so a test
    // asserts the result before using it.
    Ref<LifeRelayPopupView> Open(int32_t perShip, bool coop = false) {
        const Ptr<ComplexityModifierConfig> relays =
            ResourceSystem::Create<ComplexityModifierConfig>("Modifiers/TestRelays", 8020);
        relays->FreeLifeRelay = FreeLifeRelay{.Available = true, .Count = 3, .ShipCount = perShip};
        // The stub and the presenter are kept in members, so both last beyond this method, for as
        // long as the test works with the popup.
        system = Make<GameplayResurrectStub>();
        system->Setup(nullptr, nullptr, {relays});
        LifeRelayPopupPresenterParameters parameters;
        // Nothing is closed here. The close action is only stored, which lets a test look at the
        // popup between the answer and its closing.
        parameters.ResultCallback = [this](bool resurrect, std::function<void()> done) {
            answers.push_back(resurrect);
            close = std::move(done);
        };
        const Ref<IShipManager> ships = AppController::Ship();
        presenter = Make<LifeRelayPopupPresenter>(parameters, AppContainerHolder::GetOptional<ITimeManager>(),
                                                  Ref<IGameplayResurrectSystem>(system.Get()), nullptr, coop, true,
                                                  [ships] { return ships->AllPlayerShipDatas(); });
        const PrefabId prefab = Prefab();
        EXPECT_TRUE(AppController::View()->OpenWindow<ILifeRelayPopupView>(prefab, presenter, false));
        // A successful OpenWindow does not yet mean an open window, so the client runs on until
        // the state says Open.
        client.WaitUntil([&] {
            const Ref<WindowBehaviour> window = AppController::Window()->GetOrphanWindow(prefab);
            return window && window->State() == WindowState::Open;
        });
        return Ref<LifeRelayPopupView>(
            dynamic_cast<LifeRelayPopupView*>(AppController::Window()->GetOrphanWindow(prefab).Get()));
    }

    static PrefabId Prefab() {
        return PresenterConfigExtensions::GetPrefab(MechanicConfig::Instance()->LifeRelayPresenter.Id());
    }

    std::string Leave(const Ref<LifeRelayPopupView>& view) const {
        return client.Find(view->Node().Path() + "/Frame/Body/Buttons/Leave/Content/Text")
            ->GetComponent<Label>()
            ->Text();
    }

    ClientDriver client;
    Ptr<GameplayResurrectStub> system;
    Ptr<LifeRelayPopupPresenter> presenter;
    std::vector<bool> answers;
    std::function<void()> close;
};

TEST_F(LifeRelayPopupWindow, TheFirstShipWithUsesIsSentOnceAndTheCloseActionClosesThePopup) {
    const Ref<LifeRelayPopupView> view = Open(1);
    ASSERT_TRUE(view);
    const std::vector<Ptr<ShipData>>& fleet = AppController::Ship()->AllPlayerShipDatas();
    ASSERT_FALSE(fleet.empty());
    EXPECT_EQ(view->ShipCount(), fleet.size());
    EXPECT_EQ(view->SelectedShip(), fleet.front());
    EXPECT_EQ(Leave(view), "Give up");

    // Three actions follow each other with no frame between them. If each were sent, the answers
    // would be true, true and false; only the first may count.
    view->ActionBackUp();
    view->ActionBackUp();
    view->ActionLeave();
    EXPECT_EQ(answers, std::vector<bool>{true}) << "one answer only";
    client.Run(1);
    EXPECT_EQ(view->State(), WindowState::Open) << "the receiver closes it when it has finished";
    close();
    client.WaitUntil([&] { return !AppController::Window()->GetOrphanWindow(Prefab()); });
    // The window may be destroyed by now, so the reference is tested before the selection is read.
    EXPECT_FALSE(view && view->SelectedShip()) << "the selection is forgotten with its slots";
}

TEST_F(LifeRelayPopupWindow, WithoutUsesLeftNothingIsPreselectedAndBackUpSendsNothing) {
    const Ref<LifeRelayPopupView> view = Open(0, true);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->SelectedShip());
    // With no ship selected this sends nothing and does not use up the one answer, so the leave
    // action below can still send its false.
    view->ActionBackUp();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Leave(view), "Watch your partner");
    view->ActionLeave();
    EXPECT_EQ(answers, std::vector<bool>{false});
    close();
    client.WaitUntil([&] { return !AppController::Window()->GetOrphanWindow(Prefab()); });
}

} // namespace
} // namespace corvane
