#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/i_carrier_draft.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/carrier/slots/turret_slot.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/lobby/camera_controller.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/butler/butler_building.h"
#include "game/presentation/screens/defence_turret/defence_turret_window.h"
#include "game/presentation/screens/defence_turret/popup_turret_info.h"
#include "game/presentation/screens/defence_turret/stage_view.h"
#include "game/presentation/screens/platform_editor/platform_editor_window.h"
#include "game/presentation/screens/platform_editor/platform_item.h"
#include "game/presentation/screens/platform_editor/platform_selection.h"
#include "game/presentation/screens/platform_upgrade/platform_upgrade_popup.h"
#include "game/presentation/screens/shops/energy_buy_popup.h"
#include "game/presentation/screens/system/load_window.h"
#include "local_server/carrier/carrier.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"
#include "support/client/monkey.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace corvane {
namespace {

// A new account: a Bastion (id 1) on stage 0, 500 coins, and stages 1 and 2 still to buy.
class PlatformEditor : public testing::Test {
protected:
    PlatformEditor() {
        client.Boot();
        client.Run(2);
        // The base menu greets a new pilot first.
        if (client.CanTap("welcome_window.template/Frame/Body/Ok") || Hands::Sees("Ready for launch"))
            client.Tap("OK");
        client.Run(1);
    }

    static ResourceId IdOf(std::string_view path) { return ResourceId(ConfigUtils::IdOf(path)); }
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    template <class T>
    T ReadServer(std::function<T(Turn&)> read) {
        T value{};
        client.Server().Change(Uid(), [&](Turn& turn) { value = read(turn); });
        return value;
    }

    static Ref<PlatformEditorWindow> Editor() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        const auto editor = Ref<PlatformEditorWindow>(dynamic_cast<PlatformEditorWindow*>(screen.Get()));
        return editor && editor->State() == WindowState::Open ? editor : nullptr;
    }

    // The stage's plate in the lobby, as a player taps it from the base menu.
    Ref<PlatformEditorWindow> OpenFromLobby(std::string_view stage) {
        client.Tap(std::string(stage) + "/EditButton/Button");
        client.WaitUntil([] { return Editor() != nullptr; });
        client.Run(0.5f);
        return Editor();
    }

    static Ref<DefenceTurretWindow> Turrets() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        const auto window = Ref<DefenceTurretWindow>(dynamic_cast<DefenceTurretWindow*>(screen.Get()));
        return window && window->State() == WindowState::Open ? window : nullptr;
    }

    template <class T>
    static bool HasWindow() {
        for (const Ref<WindowBehaviour>& window : AppController::Window()->OpenedWindows()) {
            if (window.Is<T>())
                return true;
            if (const Ref<Popup> popup = window.As<Popup>(); popup && popup->Inner().Is<T>())
                return true;
        }
        return false;
    }

    static std::string Text(const Component& screen, std::string_view path) {
        return screen.Node().Find(path)->GetComponent<Label>()->Text();
    }

    ClientDriver client;
};

TEST_F(PlatformEditor, AStageTapOpensItsPlatformWithItsFiguresAndTheUpgradeReachesTheServer) {
    const Ref<PlatformEditorWindow> editor = OpenFromLobby("Stage0");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->ShownStage(), 0);
    EXPECT_EQ(Text(*editor, "Safe/Header/Title"), "Centre stage");
    EXPECT_EQ(PlatformSelection::Selected, PlatformId(1)) << "the stage's own platform";
    EXPECT_EQ(Text(*editor, "Safe/Panel/Figures/Hitpoints/Value"), "500");
    const Ref<Label> bonus = editor->Node().Find("Safe/Panel/Figures/Bonus/Value")->GetComponent<Label>();
    EXPECT_EQ(bonus->Text(), "10%");
    EXPECT_FLOAT_EQ(bonus->Color().a, 0.3f) << "no cannon is fitted yet, so the bonus is faded";
    EXPECT_EQ(Text(*editor, "Safe/Panel/Figures/Energy/Value"), "8");
    EXPECT_FALSE(editor->Node().Find("Safe/Panel/Actions/Equip")->IsActive()) << "it stands on the stage already";
    ASSERT_EQ(editor->Rows().size(), 1u);
    EXPECT_EQ(Text(*editor, "Safe/Panel/Count/Text"), "1/20");

    client.Tap("Safe/Panel/Actions/Upgrade");
    client.WaitUntil([] { return !World::Current().FindComponents<PlatformUpgradePopup>().empty(); });
    client.Run(0.5f);
    const Ref<PlatformUpgradePopup> popup = World::Current().FindComponents<PlatformUpgradePopup>()[0];
    EXPECT_EQ(Text(*popup, "Figures/Energy/Now/Text"), "8");
    EXPECT_EQ(Text(*popup, "Figures/Energy/Gain"), "+2");
    client.Tap(popup->Node().Find("Buy/Upgrade"));
    client.WaitUntil([] { return AppController::Platform()->GetPlatform(PlatformId(1))->EnergyLevel() == 1; });
    client.Run(1);
    EXPECT_EQ(ReadServer<int32_t>([](Turn& turn) { return Wallet::Count(turn, IdOf("currencies/Coins")); }), 400);
    EXPECT_EQ(Text(*popup, "Figures/Energy/Now/Text"), "10");
    EXPECT_EQ(Text(*popup, "Figures/Bonus/Now/Text"), "15%");
    EXPECT_TRUE(popup->Stars()[0]->Upgraded());
    EXPECT_FALSE(popup->Stars()[1]->Upgraded());
    EXPECT_EQ(Text(*editor, "Safe/Panel/Figures/Energy/Value"), "10") << "the editor was told";

    client.Back();
    client.Run(0.5f);
    client.Back();
    client.WaitUntil([] { return Editor() == nullptr; });
}

// The editors bring the camera close over the carrier: the plates of the base menu, the butler's among them, leave
// the way, and stay gone while the butler's building refreshes each second, until the base menu is back on top.
TEST_F(PlatformEditor, TheBaseMenusPlatesThePlateOfTheButlerAmongThemGiveWayToTheEditors) {
    const auto plate = [](std::string_view building) {
        const std::vector<Ref<ButlerBuilding>> found = World::Current().FindComponents<ButlerBuilding>();
        const Ref<SceneObject> button = found.empty() ? nullptr : found[0]->Node().Find("Button");
        if (building == "butler")
            return button && button->IsActiveInHierarchy();
        return Hands::CanTap("HangarButton/Button");
    };
    ASSERT_TRUE(plate("butler")) << "the base menu shows the butler's plate";
    ASSERT_TRUE(plate("hangar"));

    ASSERT_TRUE(OpenFromLobby("Stage0"));
    client.Run(1.5f);
    EXPECT_FALSE(plate("butler")) << "in the platform editor";
    EXPECT_FALSE(plate("hangar"));
    const Ref<PlatformSlot> slot = AppController::Lobby()->GetPlatformSlot(0);
    ASSERT_FALSE(slot->Turrets().empty());
    client.Tap(Ref<SceneObject>(&slot->Turrets()[0]->Node()));
    client.WaitUntil([] { return Turrets() != nullptr; });
    client.Run(1.5f);
    EXPECT_FALSE(plate("butler")) << "in the turret window";

    for (int presses = 0; presses < 3 && (Turrets() || Editor()); ++presses) {
        client.Back();
        client.Run(1);
    }
    client.WaitUntil([&] { return plate("hangar"); });
    EXPECT_TRUE(plate("butler")) << "back on the base menu";
}

// The editor brings the camera close over its stage; back on the base menu, the camera stands where it stood before,
// so that the base menu's plates are whole inside the screen again.
TEST_F(PlatformEditor, BackFromTheEditorTheCameraStandsWhereTheBaseMenuHadIt) {
    const auto camera = [] {
        const Ref<CameraController> controller = AppController::Scene()->Controller()->CameraController();
        return controller->GetCamera()->Node().Position();
    };
    client.Run(1);
    const Vector3 before = camera();
    ASSERT_TRUE(OpenFromLobby("Stage0"));
    client.Run(1.5f);
    ASSERT_GT(Vector3::Distance(camera(), before), 0.5f) << "the editor's own view";
    client.Back();
    client.WaitUntil([] { return Editor() == nullptr && Hands::CanTap("HangarButton/Button"); });
    client.Run(1.5f);
    const Vector3 after = camera();
    EXPECT_LT(Vector3::Distance(after, before), 0.05f)
        << "before (" << before.x << ", " << before.y << ", " << before.z << "), after (" << after.x << ", " << after.y
        << ", " << after.z << ")";
}

// Platforms on all three stages and two in store, each id given in the order of the adds: 2 Citadel on the left, 3
// Bastion on the right, then a spare Bastion (4) and a spare Citadel (5).
TEST_F(PlatformEditor, TheListLeadsWithTheStagesLeftCentreRightAndASpareIsEquippedByASecondTap) {
    client.Server().Change(Uid(), [](Turn& turn) {
        Carrier::Add(turn, IdOf("platforms/CitadelGeometry"), IdOf("platform_stats/CitadelStats"), 1, 1);
        Carrier::Add(turn, IdOf("platforms/BastionGeometry"), IdOf("platform_stats/BastionStats"), 1, 2);
        Carrier::Add(turn, IdOf("platforms/BastionGeometry"), IdOf("platform_stats/BastionStats"), 1, -1);
        Carrier::Add(turn, IdOf("platforms/CitadelGeometry"), IdOf("platform_stats/CitadelStats"), 1, -1);
    });
    client.WaitUntil(
        [] { return AppController::Platform()->PlatformCount() == 5 && !AppController::Carrier()->IsLocked(2); });
    const Ref<PlatformEditorWindow> editor = OpenFromLobby("Stage0");
    const auto order = [&] {
        std::vector<int32_t> ids;
        for (const Ptr<Object>& row : editor->Rows())
            ids.push_back(row.As<PlatformItemData>()->Data->Id().Id);
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<int32_t>{2, 1, 3, 5, 4})) << "left, centre, right, then the stronger spare first";
    const auto plate = [&](int32_t id) -> std::string {
        for (const Ptr<Object>& row : editor->Rows())
            if (const auto data = row.As<PlatformItemData>(); data->Data->Id().Id == id)
                return data->PlatformName;
        return "?";
    };
    EXPECT_EQ(plate(2), "Left stage");
    EXPECT_EQ(plate(5), "") << "a spare stands nowhere";

    // The stages go round: the next of the centre is the last stage, the previous of the last the centre.
    client.Tap("Safe/Stage/Next");
    client.Run(0.5f);
    EXPECT_EQ(editor->ShownStage(), 2);
    EXPECT_EQ(Text(*editor, "Safe/Header/Title"), "Right stage");
    EXPECT_EQ(PlatformSelection::Selected, PlatformId(3));
    client.Tap("Safe/Stage/Previous");
    client.Run(0.5f);
    EXPECT_EQ(editor->ShownStage(), 0);

    // The spare Citadel chosen, then tapped again, goes on the centre stage and the Bastion back to store.
    const auto rowOf = [&](int32_t id) {
        for (const Ref<PlatformItem>& item : editor->Node().GetComponentsInChildren<PlatformItem>())
            if (item->GetSlotPlatformId() == PlatformId(id))
                return Ref<SceneObject>(&item->Node());
        return Ref<SceneObject>();
    };
    client.Tap(rowOf(5));
    EXPECT_EQ(PlatformSelection::Selected, PlatformId(5));
    EXPECT_TRUE(editor->Node().Find("Safe/Panel/Actions/Equip")->IsActive());
    EXPECT_EQ(Text(*editor, "Safe/Panel/Figures/Hitpoints/Value"), "900");
    EXPECT_TRUE(editor->Node().Find("Safe/Panel/Figures/Hitpoints/Arrow")->IsActive()) << "stronger than the Bastion";
    client.Tap(rowOf(5));
    client.WaitUntil([&] {
        return ReadServer<int32_t>(
                   [](Turn& turn) { return Carrier::Owned(turn.Me().Model(), PlatformId(5)).position; }) == 0;
    });
    EXPECT_EQ(AppController::Carrier()->CarrierDraft().GetIndex(PlatformId(1)), -1);
    EXPECT_EQ(PlatformSelection::Selected, PlatformId(5)) << "the refill selects the stage's new platform";
    EXPECT_EQ(plate(1), "");
}

// The SS plate stands for every rank but A and S, so a Bastion (C) and a Citadel (B) share it: the letter on it tells
// them apart, and a plate never shows a rank the platform does not have.
TEST_F(PlatformEditor, EachRowsRankPlateSaysItsPlatformsOwnRank) {
    client.Server().Change(Uid(), [](Turn& turn) {
        Carrier::Add(turn, IdOf("platforms/CitadelGeometry"), IdOf("platform_stats/CitadelStats"), 1, -1);
    });
    client.WaitUntil([] { return AppController::Platform()->PlatformCount() == 2; });
    const Ref<PlatformEditorWindow> editor = OpenFromLobby("Stage0");
    ASSERT_TRUE(editor);
    std::map<int32_t, std::string> letters;
    for (const Ref<PlatformItem>& item : editor->Node().GetComponentsInChildren<PlatformItem>())
        if (item->Node().IsActiveInHierarchy()) {
            const Ref<SceneObject> letter = item->Node().Find("Rank/Letter");
            ASSERT_TRUE(letter) << "the plate carries its letter";
            EXPECT_TRUE(letter->IsActiveInHierarchy());
            letters[item->GetSlotPlatformId().Id] = letter->GetComponent<Label>()->Text();
        }
    EXPECT_EQ(letters, (std::map<int32_t, std::string>{{1, "C"}, {2, "B"}}));
}

// The turret window from the editor: a tap on a turret position opens it, Bolt goes into slot 0 and reaches the
// server, and a second Bolt chosen for slot 1 reads "4/8" and lights the class bonus before it is installed.
TEST_F(PlatformEditor, ATurretPositionOpensTheTurretWindowWhoseChoiceShowsBeforeItIsInstalled) {
    OpenFromLobby("Stage0");
    client.Run(1.5f); // The camera settles over the stage.
    const Ref<PlatformSlot> slot = AppController::Lobby()->GetPlatformSlot(0);
    ASSERT_EQ(slot->Turrets().size(), 3u);
    client.Tap(Ref<SceneObject>(&slot->Turrets()[0]->Node()));
    client.WaitUntil([] { return Turrets() != nullptr; });
    client.Run(0.5f);
    Ref<DefenceTurretWindow> window = Turrets();
    EXPECT_EQ(window->CurrentTurretIndex(), -1) << "the window opens on no slot";
    EXPECT_TRUE(window->Node().Find("Safe/Panel/Idle/AutoArrange")->IsActive());

    client.Tap(Ref<SceneObject>(&slot->Turrets()[0]->Node()));
    EXPECT_EQ(window->CurrentTurretIndex(), 0);
    EXPECT_EQ(Text(*window, "Safe/Panel/ClassName"), "All turrets");
    const auto card = [&](std::string_view turret) {
        for (const Ref<UniSlot>& each : window->TurretSlots())
            if (each && each->Node().IsActive() && each->Data().As<TurretConfig>() &&
                each->Data().As<TurretConfig>()->Title == turret)
                return Ref<SceneObject>(&each->Node());
        throw KeyError(std::string(turret));
    };
    client.Tap(card("turret_bolt_title"));
    EXPECT_EQ(Text(*window, "Safe/Panel/Figures/Energy/Value"), "8")
        << "while no turret uses energy: the capacity alone";
    EXPECT_EQ(Text(*window, "Safe/Panel/Install/Content/Text"), "Install");
    client.Tap("Safe/Panel/Install");
    const ResourceId bolt = IdOf("turrets/Bolt");
    client.WaitUntil([&] {
        return ReadServer<std::vector<ResourceId>>([](Turn& turn) {
                   return OrEmpty(Carrier::Owned(turn.Me().Model(), PlatformId(1)).turrets);
               }) == std::vector<ResourceId>{bolt, ResourceId(), ResourceId()};
    });
    EXPECT_EQ(Text(*window, "Safe/Panel/Install/Content/Text"), "Remove") << "the same button takes the Bolt out";

    client.Tap(Ref<SceneObject>(&slot->Turrets()[1]->Node()));
    EXPECT_EQ(window->CurrentTurretIndex(), 1);
    client.Tap(card("turret_bolt_title"));
    EXPECT_EQ(Text(*window, "Safe/Panel/Figures/Energy/Value"), "<color=#4BE38A>4</color>/8");
    EXPECT_EQ(Text(*window, "Safe/Panel/Install/Content/Text"), "Install") << "a Bolt for a slot that has none";
    const Ref<Label> bonus = window->Node().Find("Safe/Panel/Figures/Bonus/Value")->GetComponent<Label>();
    EXPECT_FLOAT_EQ(bonus->Color().a, 1.0f) << "two cannons light the bonus";
    EXPECT_EQ(AppController::Platform()->GetPlatform(PlatformId(1))->TurretConfigs()[1], nullptr)
        << "a choice alone writes nothing";

    // A tap on the platform beside its turrets deselects and drops the choice: the next slot offers nothing, and one
    // tap on install there cannot put the Bolt where it was never picked.
    client.Tap(Ref<SceneObject>(&slot->Node()));
    EXPECT_EQ(window->CurrentTurretIndex(), -1);
    EXPECT_EQ(window->ChosenTurret(), nullptr);
    EXPECT_EQ(Text(*window, "Safe/Panel/Figures/Energy/Value"), "<color=#4BE38A>6</color>/8")
        << "the dropped choice charges no slot";
    client.Tap(Ref<SceneObject>(&slot->Turrets()[2]->Node()));
    EXPECT_EQ(window->CurrentTurretIndex(), 2);
    EXPECT_EQ(window->ChosenTurret(), nullptr);
    EXPECT_FALSE(window->Node().Find("Safe/Panel/Install")->IsActive()) << "nothing chosen, nothing to install";
}

// A position that already holds a turret, picked in a new turret window: its button offers to take the turret out from
// its first frame on, and keeps saying so after the frames that follow.
TEST_F(PlatformEditor, APositionWithATurretOffersItsRemovalInANewWindow) {
    const Ptr<TurretConfig> bolt = ConfigId<TurretConfig>(ConfigUtils::IdOf("turrets/Bolt")).Load();
    ASSERT_TRUE(bolt);
    ASSERT_TRUE(AppController::Platform()->PlatformUpdate(PlatformId(1), bolt, 0));
    client.WaitUntil([&] {
        return ReadServer<std::vector<ResourceId>>([](Turn& turn) {
                   return OrEmpty(Carrier::Owned(turn.Me().Model(), PlatformId(1)).turrets);
               }) == std::vector<ResourceId>{IdOf("turrets/Bolt"), ResourceId(), ResourceId()};
    });
    OpenFromLobby("Stage0");
    client.Run(1.5f);
    const Ref<PlatformSlot> slot = AppController::Lobby()->GetPlatformSlot(0);
    client.Tap(Ref<SceneObject>(&slot->Turrets()[0]->Node()));
    client.WaitUntil([] { return Turrets() != nullptr; });
    client.Run(0.5f);
    client.Tap(Ref<SceneObject>(&slot->Turrets()[0]->Node()));
    client.Run(0.5f);
    ASSERT_EQ(Turrets()->CurrentTurretIndex(), 0);
    ASSERT_TRUE(Turrets()->Node().Find("Safe/Panel/Install")->IsActiveInHierarchy());
    EXPECT_EQ(Text(*Turrets(), "Safe/Panel/Install/Content/Text"), "Remove");
}

// A turret position takes no tap while a screen change holds the input: the turret window lays the positions' taps on
// as its stage comes in, before it has opened, and a tap then would pick a slot for a window that is not there yet.
TEST_F(PlatformEditor, ATurretPositionTappedWhileTheTurretWindowOpensPicksNoSlot) {
    OpenFromLobby("Stage0");
    client.Run(1.5f);
    const Ref<PlatformSlot> slot = AppController::Lobby()->GetPlatformSlot(0);
    const Vector2 at = Hands::PointOf(Ref<SceneObject>(&slot->Turrets()[0]->Node()));
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    client.TapAt(at);
    ASSERT_TRUE(windows->IsScreenChangeUnderway());
    int taps = 0;
    for (int frame = 0; windows->IsScreenChangeUnderway() && frame < 300; ++frame) {
        ASSERT_TRUE(windows->IsInputLocked());
        const Ref<ScreenBehaviour> screen = windows->CurrentScreen();
        if (taps == 0 && screen.Is<DefenceTurretWindow>() && screen->State() == WindowState::Opening &&
            Reachable(Ref<SceneObject>(&slot->Turrets()[0]->Node()))) {
            client.TapAt(at);
            ++taps;
        } else {
            client.Step();
        }
    }
    ASSERT_EQ(taps, 1) << "the turret window came with its positions within reach";
    client.Run(0.5f);
    ASSERT_TRUE(Turrets());
    EXPECT_EQ(Turrets()->CurrentTurretIndex(), -1);
}

// The markers over the edited platform: each follows its turret position, an empty one bounces, the chosen turret's
// marker unfolds its figures to the side away from the edge, and its tap opens the turret's popup. None of them takes
// a tap meant for a turret position, before or after the install, wherever it lies.
TEST_F(PlatformEditor, TheTurretMarkersFollowTheSlotsAndLeaveThePositionsTheirTaps) {
    OpenFromLobby("Stage0");
    client.Run(1.5f);
    const Ref<PlatformSlot> slot = AppController::Lobby()->GetPlatformSlot(0);
    const auto position = [&](size_t i) { return Ref<SceneObject>(&slot->Turrets()[i]->Node()); };
    client.Tap(position(0));
    client.WaitUntil([] { return Turrets() != nullptr; });
    client.Run(0.5f);
    const Ref<DefenceTurretWindow> window = Turrets();
    const Ref<StageView> view = window->Node().GetComponentInChildren<StageView>();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->Markers().size(), 3u);
    // Every marker is drawn at its template's full size, a tap's height, an empty position's bouncing from it: its
    // button's press puts it back at that size whenever it shows.
    const auto expectFullSize = [&](const char* when) {
        for (size_t i = 0; i < view->Markers().size(); ++i) {
            const Ref<TurretMarker>& marker = view->Markers()[i];
            const float scale = marker->Node().LocalScale().y;
            if (marker->Bouncing()) {
                EXPECT_GE(scale, 1 - 1e-3f) << "marker " << i << " " << when;
                EXPECT_LE(scale, 1.1f + 1e-3f) << "marker " << i << " " << when;
            } else {
                EXPECT_FLOAT_EQ(scale, 1) << "marker " << i << " " << when;
            }
        }
    };
    for (const Ref<TurretMarker>& marker : view->Markers()) {
        EXPECT_TRUE(marker->Node().IsActive());
        EXPECT_TRUE(marker->Bouncing()) << "every slot of a new platform is empty";
    }
    expectFullSize("on opening");
    for (size_t i = 0; i < 3; ++i) {
        const Vector2 marker = Hands::PointOf(Ref<SceneObject>(&view->Markers()[i]->Node()));
        EXPECT_GT(marker.y, Hands::PointOf(position(i)).y) << "marker " << i << " stands above its own position";
    }

    // Each position is tapped through the markers, selecting and deselecting it.
    for (size_t i = 0; i < 3; ++i) {
        client.Tap(position(i));
        EXPECT_EQ(window->CurrentTurretIndex(), static_cast<int32_t>(i));
        client.Tap(position(i));
        EXPECT_EQ(window->CurrentTurretIndex(), -1);
    }

    // An empty slot's marker opens nothing.
    const auto popups = [] { return World::Current().FindComponents<PopupTurretInfo>().size(); };
    if (view->Markers()[1]->TakesTaps()) {
        client.Tap(Ref<SceneObject>(&view->Markers()[1]->Node()));
        client.Run(0.5f);
        EXPECT_EQ(popups(), 0u);
    }

    client.Tap(position(0));
    const Ref<SceneObject> bolt = [&] {
        for (const Ref<UniSlot>& each : window->TurretSlots())
            if (each && each->Node().IsActive() && each->Data().As<TurretConfig>() &&
                each->Data().As<TurretConfig>()->Title == "turret_bolt_title")
                return Ref<SceneObject>(&each->Node());
        return Ref<SceneObject>();
    }();
    ASSERT_TRUE(bolt);
    client.Tap(bolt);
    client.Run(0.2f);
    const Ref<TurretMarker> chosen = view->Markers()[0];
    EXPECT_FALSE(chosen->Bouncing()) << "the chosen Bolt shows on its slot before the install";
    ASSERT_TRUE(chosen->CurrentTurret());
    EXPECT_EQ(chosen->CurrentTurret()->Title, "turret_bolt_title");
    EXPECT_TRUE(view->Markers()[1]->Bouncing());
    expectFullSize("with a turret chosen");
    const Ref<SceneObject> left = chosen->Node().Find("LeftSide/Panel");
    const Ref<SceneObject> right = chosen->Node().Find("RightSide/Panel");
    EXPECT_NE(left->IsActive(), right->IsActive()) << "one panel unfolds";
    EXPECT_EQ(left->IsActive(), chosen->Node().LocalPosition().x > 0) << "away from the nearer edge";
    const Ref<SceneObject> shown = left->IsActive() ? left : right;
    // However near the edge its position lies, the panel stays on the screen, clear of the stage's arrows.
    const Rect panel = RectTransform::On(*shown)->ScreenRect();
    const Rect stage = RectTransform::On(view->Node())->ScreenRect();
    EXPECT_GE(panel.XMin(), stage.XMin());
    EXPECT_LE(panel.XMax(), stage.XMax());
    for (const char* arrow : {"Safe/Stage/Previous", "Safe/Stage/Next"})
        EXPECT_FALSE(panel.Overlaps(RectTransform::On(*window->Node().Find(arrow))->ScreenRect())) << arrow;
    EXPECT_EQ(shown->Find("Hitpoints/Text")->GetComponent<Label>()->Text(),
              std::to_string(static_cast<int>(
                  std::nearbyint(AppController::Platform()
                                     ->GetPlatform(PlatformId(1))
                                     ->CurrentHitPoints(chosen->CurrentTurret(), 0, chosen->CurrentTurret())))));

    client.Tap("Safe/Panel/Install");
    client.WaitUntil(
        [] { return AppController::Platform()->GetPlatform(PlatformId(1))->TurretConfigs()[0] != nullptr; });
    client.Run(0.5f);
    EXPECT_FALSE(view->Markers()[0]->Bouncing()) << "the installed turret stops the bounce";
    client.Run(0.3f);
    expectFullSize("after the install");
    for (size_t i = 1; i < 3; ++i) {
        client.Tap(position(i));
        EXPECT_EQ(window->CurrentTurretIndex(), static_cast<int32_t>(i)) << "the unfolded panel leaves position " << i;
    }
    client.Tap(position(2));
    EXPECT_EQ(window->CurrentTurretIndex(), -1);

    // A marker that covers no position opens the popup of its turret.
    client.Run(0.2f);
    ASSERT_TRUE(view->Markers()[0]->TakesTaps()) << "the marker stands clear of the positions";
    client.Tap(Ref<SceneObject>(&view->Markers()[0]->Node()));
    client.WaitUntil([&] { return popups() == 1; });
}

// The popup of a marker acts for the selected slot: with none selected its answer writes nothing and logs no error,
// and the installed turret stays.
TEST_F(PlatformEditor, AMarkersPopupAnsweredWithNoSlotSelectedChangesNothing) {
    OpenFromLobby("Stage0");
    client.Run(1.5f);
    const Ref<PlatformSlot> slot = AppController::Lobby()->GetPlatformSlot(0);
    const auto first = [&] { return Ref<SceneObject>(&slot->Turrets()[0]->Node()); };
    client.Tap(first());
    client.WaitUntil([] { return Turrets() != nullptr; });
    client.Run(0.5f);
    const Ref<DefenceTurretWindow> window = Turrets();
    client.Tap(first());
    for (const Ref<UniSlot>& each : window->TurretSlots())
        if (each && each->Node().IsActive() && each->Data().As<TurretConfig>() &&
            each->Data().As<TurretConfig>()->Title == "turret_bolt_title") {
            client.Tap(Ref<SceneObject>(&each->Node()));
            break;
        }
    client.Tap("Safe/Panel/Install");
    const auto installed = [] { return AppController::Platform()->GetPlatform(PlatformId(1))->TurretConfigs()[0]; };
    client.WaitUntil([&] { return installed() != nullptr; });
    const Ptr<TurretConfig> bolt = installed();
    client.Tap(first());
    ASSERT_EQ(window->CurrentTurretIndex(), -1);

    client.Run(0.5f);
    const Ref<StageView> view = window->Node().GetComponentInChildren<StageView>();
    ASSERT_TRUE(view->Markers()[0]->TakesTaps());
    client.Tap(Ref<SceneObject>(&view->Markers()[0]->Node()));
    client.WaitUntil([] { return Hands::CanTap("popup_turret_info/Controls/Ok"); });
    client.Tap("popup_turret_info/Controls/Ok");
    client.Run(1);
    EXPECT_TRUE(World::Current().FindComponents<PopupTurretInfo>().empty() ||
                !World::Current().FindComponents<PopupTurretInfo>().front()->Node().IsActiveInHierarchy());
    EXPECT_EQ(installed(), bolt);
    EXPECT_EQ(window->CurrentTurretIndex(), -1);
}

// A practice flight costs energy, which the server takes at its start and refuses it without: with none left, the test
// buttons of the editor and of the turret window open the energy purchase popup in its not-enough form and ask for no
// flight, which the server would refuse with an error that sends the game back to its start. With energy again, the
// editor's test flies.
TEST_F(PlatformEditor, WithoutEnergyThePracticeButtonsOfferEnergyAndAskForNoFlight) {
    const auto energy = [] { return AppController::Currency()->Count(ConfigId<CurrencyConfig>{Energy().Id}); };
    const auto sent = [&] { return client.Server().FaultTally().Seen["SelfAttackRequest"]; };
    const auto offered = [&] { return HasWindow<EnergyBuyPopup>() && !HasWindow<LoadWindow>(); };
    client.Server().Change(Uid(), [](Turn& turn) { Wallet::Change(turn, Energy(), -Wallet::Count(turn, Energy())); });
    client.WaitUntil([&] { return energy() == 0; });
    OpenFromLobby("Stage0");
    client.Tap("Safe/Panel/Actions/Test");
    client.Run(1);
    EXPECT_TRUE(offered());
    EXPECT_TRUE(client.Sees("Out of energy"));
    EXPECT_EQ(sent(), 0);
    EXPECT_TRUE(Editor()) << "the editor stays";
    client.Back();
    client.WaitUntil([&] { return !HasWindow<EnergyBuyPopup>(); });

    client.Run(1);
    const Ref<PlatformSlot> slot = AppController::Lobby()->GetPlatformSlot(0);
    client.Tap(Ref<SceneObject>(&slot->Turrets()[0]->Node()));
    client.WaitUntil([] { return Turrets() != nullptr; });
    client.Run(0.5f);
    client.Tap("Safe/Panel/Idle/Test");
    client.Run(1);
    EXPECT_TRUE(offered());
    EXPECT_EQ(sent(), 0);
    EXPECT_TRUE(Turrets()) << "the turret window stays";
    client.Back();
    client.WaitUntil([&] { return !HasWindow<EnergyBuyPopup>(); });
    client.Back();
    client.WaitUntil([] { return Editor() != nullptr; });

    client.Server().Change(Uid(), [](Turn& turn) { Wallet::Change(turn, Energy(), 5); });
    client.WaitUntil([&] { return energy() == 5; });
    client.Tap("Safe/Panel/Actions/Test");
    client.WaitUntil([&] { return sent() == 1; });
    EXPECT_FALSE(HasWindow<EnergyBuyPopup>());
    client.WaitUntil([&] { return energy() == 4; }, 10);
}

// Edits cut off on the wire: a placement whose answer is lost and an upgrade whose request is lost are each applied
// once, and the editor shows the server's carrier; after both it still equips and upgrades.
TEST_F(PlatformEditor, APlacementOrUpgradeCutOnTheWireIsAppliedOnceAndTheEditorShowsTheServersCarrier) {
    client.Server().Change(Uid(), [](Turn& turn) {
        Carrier::Add(turn, IdOf("platforms/CitadelGeometry"), IdOf("platform_stats/CitadelStats"), 1, -1);
    });
    client.WaitUntil([] { return AppController::Platform()->PlatformCount() == 2; });
    const Ref<PlatformEditorWindow> editor = OpenFromLobby("Stage0");
    const auto rowOf = [&](int32_t id) {
        for (const Ref<PlatformItem>& item : editor->Node().GetComponentsInChildren<PlatformItem>())
            if (item->GetSlotPlatformId() == PlatformId(id))
                return Ref<SceneObject>(&item->Node());
        return Ref<SceneObject>();
    };
    const auto positionOnServer = [&](int32_t id) {
        return ReadServer<int32_t>(
            [id](Turn& turn) { return Carrier::Owned(turn.Me().Model(), PlatformId(id)).position; });
    };

    client.Server().Plan("CarrierUpdateRequest", Fault::DropAnswer);
    client.Tap(rowOf(2));
    client.Tap(rowOf(2));
    client.WaitUntil([&] { return positionOnServer(2) == 0; });
    client.Run(3);
    EXPECT_EQ(client.Server().FaultTally().Struck["CarrierUpdateRequest"], 1);
    EXPECT_EQ(positionOnServer(1), -1) << "the Bastion went to store";
    EXPECT_EQ(AppController::Carrier()->CarrierDraft().GetIndex(PlatformId(2)), 0);
    EXPECT_EQ(editor->Rows()[0].As<PlatformItemData>()->Data->Id(), PlatformId(2)) << "the list follows the server";

    const auto coins = [&] {
        return ReadServer<int32_t>([](Turn& turn) { return Wallet::Count(turn, IdOf("currencies/Coins")); });
    };
    const int32_t before = coins();
    client.Server().Plan("UpgradePlatformEnergyRequest", Fault::DropRequest);
    client.Tap("Safe/Panel/Actions/Upgrade");
    client.WaitUntil([] { return !World::Current().FindComponents<PlatformUpgradePopup>().empty(); });
    client.Run(0.5f);
    const Ref<PlatformUpgradePopup> popup = World::Current().FindComponents<PlatformUpgradePopup>()[0];
    client.Tap(popup->Node().Find("Buy/Upgrade"));
    client.WaitUntil([] { return AppController::Platform()->GetPlatform(PlatformId(2))->EnergyLevel() == 1; });
    client.Run(3);
    EXPECT_EQ(client.Server().FaultTally().Struck["UpgradePlatformEnergyRequest"], 1);
    EXPECT_EQ(coins(), before - 250) << "one rank B level, paid once";
    EXPECT_EQ(
        ReadServer<int32_t>([](Turn& turn) { return Carrier::Owned(turn.Me().Model(), PlatformId(2)).energyLevel; }),
        1);
    EXPECT_TRUE(popup->Node().Find("Buy/Upgrade")->IsActive()) << "the popup goes on to the next level";
}

// The largest carrier: every stage filled and the store at the platform limit. The list follows a drag in the frame
// that moves the finger, and the editor is open by the frame after the tap.
TEST_F(PlatformEditor, TheLargestCarrierOpensItsEditorAndItsListFollowsADragInTheSameFrame) {
    client.Server().Change(Uid(), [](Turn& turn) {
        Carrier::Add(turn, IdOf("platforms/CitadelGeometry"), IdOf("platform_stats/CitadelStats"), 1, 1);
        Carrier::Add(turn, IdOf("platforms/RampartGeometry"), IdOf("platform_stats/CitadelStats"), 1, 2);
        for (int i = 0; i < 17; ++i)
            Carrier::Add(turn, IdOf("platforms/BastionGeometry"), IdOf("platform_stats/BastionStats"), 1, -1);
    });
    client.WaitUntil([] { return AppController::Platform()->PlatformCount() == 20; });
    const Ref<SceneObject> plate = Hands::FindControl("Stage0/EditButton/Button");
    client.Tap(plate);
    int frames = 0;
    while (!Editor() && frames < 600) {
        client.Step();
        ++frames;
    }
    ASSERT_TRUE(Editor());
    RecordProperty("FramesToOpen", frames);
    fprintf(stderr, "[measure] frames from the tap to the open editor: %d\n", frames);
    EXPECT_LE(frames, 1) << "the editor opens in the frame after the tap, with no fade before it";
    const Ref<PlatformEditorWindow> editor = Editor();
    EXPECT_EQ(editor->Rows().size(), 20u);
    client.Run(1);

    const Ref<SceneObject> content = editor->Node().Find("Safe/Panel/List/Viewport/Content");
    const float before = RectTransform::On(*content)->AnchoredPosition().x;
    const Vector2 from = Hands::PointOf(editor->Node().Find("Safe/Panel/List"));
    client.PressAt(from);
    client.MoveTo(from + Vector2{-40, 0});
    client.MoveTo(from + Vector2{-120, 0});
    const float moved = RectTransform::On(*content)->AnchoredPosition().x;
    client.ReleaseAt(from + Vector2{-120, 0});
    fprintf(stderr, "[measure] list content moved %f in the frame of the finger's move\n", before - moved);
    EXPECT_LT(moved, before) << "the list moves in the frame of the drag";
}

} // namespace
} // namespace corvane
