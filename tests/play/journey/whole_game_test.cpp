/*
 * Plays a new account through the game by taps, key presses and a piloted ship, and checks the
 * results both on the client's screens and in the local server's model. The test at the bottom
 * runs the steps as named segments in a fixed order, and later steps count on what earlier ones
 * left: a ship's rank, tech points, a raid in a log, a date. Steps hand over to one another on the
 * base menu, so a step that ends elsewhere breaks the next one. Game time goes forward only, by
 * relaunching at a date or by moving the client's clock. The account is copied to disk before the
 * last segment, which plays on with a newly launched client.
 */
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/screen.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/data/account_records.h"
#include "game/ground/connection/data/entry_point.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/engine_utils/camera/visibility_checker.h"
#include "game/ground/windows/popup.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/carrier/slots/turret_slot.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/bonuses/battle_pass_data.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/economy/technologies/technology_config.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/social/friends/i_friends_manager.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/screens/battle_logs/battle_logs_window.h"
#include "game/presentation/screens/battle_logs/pvp_logs.h"
#include "game/presentation/screens/battle_pass/battle_pass_node_views.h"
#include "game/presentation/screens/battle_pass/battle_pass_screen.h"
#include "game/presentation/screens/butler/butler_popups.h"
#include "game/presentation/screens/butler/butler_screen.h"
#include "game/presentation/screens/card_decks/card_deck_views.h"
#include "game/presentation/screens/card_decks/card_info_presenters.h"
#include "game/presentation/screens/core/core_window.h"
#include "game/presentation/screens/craft_brobot/change_brobot_popup.h"
#include "game/presentation/screens/craft_brobot/craft_brobot_popup.h"
#include "game/presentation/screens/daily/daily_reward_popup.h"
#include "game/presentation/screens/defence_turret/defence_turret_window.h"
#include "game/presentation/screens/dice_board/game_board_screen.h"
#include "game/presentation/screens/dice_board/game_board_sub_scene.h"
#include "game/presentation/screens/evolution/evolution_window.h"
#include "game/presentation/screens/friends/friend_popups.h"
#include "game/presentation/screens/friends/friends_window.h"
#include "game/presentation/screens/game_events/events_window.h"
#include "game/presentation/screens/game_events/game_event_views.h"
#include "game/presentation/screens/inspection/drone/inspection_drone_views.h"
#include "game/presentation/screens/inspection/inspection_view.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/inspection/ship/inspection_ship_views.h"
#include "game/presentation/screens/laboratory/laboratory_popups.h"
#include "game/presentation/screens/laboratory/laboratory_window.h"
#include "game/presentation/screens/mail/mail_inbox.h"
#include "game/presentation/screens/offers/double_offer_popup.h"
#include "game/presentation/screens/offers/starter_offer_popups.h"
#include "game/presentation/screens/offers/unlock_ship_popup.h"
#include "game/presentation/screens/platform_editor/platform_editor_window.h"
#include "game/presentation/screens/platform_upgrade/platform_upgrade_popup.h"
#include "game/presentation/screens/profile/profile_screen.h"
#include "game/presentation/screens/raid_briefing/pvp_briefing_window.h"
#include "game/presentation/screens/raid_briefing/pvp_stage.h"
#include "game/presentation/screens/settings/settings_account.h"
#include "game/presentation/screens/settings/settings_common.h"
#include "game/presentation/screens/settings/settings_main.h"
#include "game/presentation/screens/settings/settings_notification.h"
#include "game/presentation/screens/shops/daily_rewards_tab.h"
#include "game/presentation/screens/shops/offers_panel.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/shops/store_tab.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "game/presentation/screens/system/warning_window.h"
#include "game/presentation/screens/tournament/tournament_enemies.h"
#include "game/presentation/screens/tournament/tournament_rating.h"
#include "game/presentation/screens/universal_event/universal_event_shop.h"
#include "game/presentation/screens/unlock_platform/unlock_platform_offer.h"
#include "local_server/carrier/carrier.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/turn.h"
#include "local_server/economy/items/inventory.h"
#include "local_server/store/account_store.h"
#include "play/journey/journey.h"
#include "play/modes/modes_walk.h"
#include "support/client/currencies.h"

#include <chrono>
#include <iostream>
#include <set>
#include <typeinfo>

namespace corvane {
namespace {

// The Turn is handed only to the callback, so the answer is carried out through a captured local;
// the same pattern serves the other server reads here. They all count on Change having run its
// callback by the time it returns. The callback alters nothing. A slot id that the model does not
// hold gives 0.
uint32_t SlotOnServer(ClientDriver& client, int32_t slot) {
    uint32_t held = 0;
    client.Server().Change(Uid(), [&](Turn& turn) {
        for (const ServerData::Slot& entry : OrEmpty(turn.Me().Model().slots))
            if (entry.id == slot)
                held = entry.item.Id;
    });
    return held;
}

// Null while there is no screen, and also while another kind of screen is shown, since the pointer
// form of dynamic_cast yields null instead of throwing. That lets it serve as a condition to wait
// on. The Ref behind the result ends with the function, so callers ask again each time and keep no
// pointer.
ShopsWindow* Shops() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? dynamic_cast<ShopsWindow*>(screen.Get()) : nullptr;
}
// Each link is tested before the next is used, so this is null when another screen is shown or the
// shop has no content yet. TheShops waits for a non-null result before it touches the store's
// tiles, and again when it comes back from the evolution screen.
Ref<StoreTab> Store() {
    ShopsWindow* shops = Shops();
    return shops && shops->Content() ? shops->Content()->GetComponent<StoreTab>() : nullptr;
}

// A day and an hour after the first, when the supplies open by themselves again.
const DateTime ThursdayAfternoon(2030, 3, 7, 13, 0, 0, DateTimeKind::Utc);
// This is 21 hours after ThursdayAfternoon. TheEvents sets it on the running client, so the
// weekend's events must open without a relaunch.
const DateTime FridayMorning(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc);
// The hour matters as much as the day: TheLeaguesAndModes needs a time between 10:00 and 14:00.
const DateTime NextWednesdayNoon(2030, 3, 13, 12, 0, 0, DateTimeKind::Utc);
const DateTime NextThursdayMorning(2030, 3, 14, 9, 0, 0, DateTimeKind::Utc);
// A week of the survey in July, between two spring seasons: the survey's pass is the active one.
const DateTime Summer(2030, 7, 10, 10, 0, 0, DateTimeKind::Utc);

} // namespace

// Installs a hook on the client that adds the name of every open window to the test's list, which
// the test prints at its end. The hook hangs on the client object while the list belongs to the
// test, so names gathered before a relaunch are kept.
void Journey::FollowWhatOpens() {
    client->AfterFrame = [this] {
        if (!Runner::Initialized())
            return;
        // OpenedWindows is asked of the concrete WindowManager, so the interface is cast first,
        // and a frame without one is passed over. The Runner is asked before that, so that the
        // AppController is not consulted while the game is not initialized.
        const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
        if (!windows)
            return;
        // A window that is still opening or already closing is skipped here. It is not lost by
        // that, because the hook looks again in later frames and records the window once its state
        // is Open.
        const auto note = [&](const WindowBase* window) {
            if (!window || window->State() != WindowState::Open)
                return;
            // Applied to a dereferenced polymorphic pointer, typeid gives the class of the object
            // itself and not WindowBase, so each derived window is recorded under its own name.
            std::string name = TypeName(typeid(*window));
            if (name == "WindowBehaviour") // A window of no class of its own: by its template.
                name += " " + std::string(window->Node().Name());
            // The type of a popup's inner component is added to its name, so that popups sharing
            // one outer class are told apart. A plain Popup around a component of type X is
            // recorded as "Popup X", and one around Y is a second entry.
            if (const auto* popup = dynamic_cast<const Popup*>(window))
                if (const Component* inner = popup->Inner().Get())
                    name += " " + TypeName(typeid(*inner));
            // A linear search in a vector, and not a set, keeps the names in the order in which
            // they were first seen while still holding each of them once.
            if (std::ranges::find(reached, name) == reached.end())
                reached.push_back(name);
        };
        // The current screen is noted apart from the opened windows. Should one object turn up in
        // both, the search above drops the repeat.
        note(windows->CurrentScreen().Get());
        for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
            note(opened.Get());
    };
}

// The path hangs on the working directory, so a test that resumes a saved account has to run from
// the same directory as the test that saved it.
std::filesystem::path Journey::SavedAccount(std::string_view stage) {
    return std::filesystem::current_path() / stage;
}

// The client is destroyed before anything is copied, so that it no longer runs on the device's
// folder during the copy. Afterwards the client pointer is empty, and the caller must launch again
// before it uses the client.
void Journey::SaveTheAccount(std::string_view stage) {
    client.reset();
    // An older save is deleted first, which does nothing when there is none. With only the
    // recursive option, std::filesystem::copy reports an error on a file that already exists, and
    // files dropped since the older save would otherwise linger in the new one.
    std::filesystem::remove_all(SavedAccount(stage));
    std::filesystem::copy(device.Path(), SavedAccount(stage), std::filesystem::copy_options::recursive);
}

// Puts a saved account back on the device and starts the client on it at the given time, ending on
// the base menu. The assertion returns from this method alone, so a caller that must not go on
// without the account has to check for a fatal failure itself.
void Journey::ResumeTheSavedAccount(DateTime at, std::string_view stage) {
    ASSERT_TRUE(std::filesystem::is_directory(SavedAccount(stage)))
        << "the test of the journey before this one saves the account in " << SavedAccount(stage) << " at its end";
    // Files that the device already has are replaced, which the overwrite option allows. The
    // folder is not emptied first, so a file without a counterpart in the save stays. The copy has
    // to come before Launch, for the client to start with the saved account.
    std::filesystem::copy(SavedAccount(stage), device.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    Launch(at);
    // Both halves are needed: the screen can already be the current one while the loading is still
    // active. The same pair of conditions is used wherever the test comes back to the base menu
    // from something that loads.
    Await([] { return ScreenOf<PlayWindow>() && !AppController::Loading()->Active(); });
}

// Runs one step, prints how long it took and tells whether the test may go on. The result covers
// the whole test so far, since googletest's two queries look at every failure of the current test.
// So a mere EXPECT that failed inside a step lets that step finish but stops the journey after it.
bool Journey::Segment(std::string_view name, const std::function<void()>& step) {
    SCOPED_TRACE(testing::Message() << "the journey's step: " << name);
    const auto began = std::chrono::steady_clock::now();
    // A standard exception from a step, such as one from std::filesystem or a failed at(), becomes
    // an ordinary failure here. The time is then still printed, and the failure makes the result
    // false.
    try {
        step();
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    std::cout << "[journey] " << name << ": " << took.count() << " s\n";
    return !HasFatalFailure() && !HasNonfatalFailure();
}

// Buys one level for the Kestrel and one for the Wasp, then puts the Wasp into the left drone
// slot. Levels and coins are compared with values read just before each purchase, so the step
// depends on no exact sums from the story, only on the account owning both and being able to pay.
void Journey::TheHangar() {
    // This is the client's own data, kept through the whole step: its Level is polled after the
    // purchase, and the screen's selected object is compared with it.
    const Ptr<ShipData> kestrel =
        AppController::Ship()->ShipData(*ResourceSystem::Load<ShipConfig>(ConfigUtils::IdOf("ships/Kestrel")));
    ASSERT_TRUE(kestrel);
    // The screen counts only once its state is Open, so a wait on this also waits for the opening
    // to end. It is asked anew at every use, because the screen is left and opened again for the
    // drones.
    const auto inspection = [] {
        const Ref<InspectionView> view = ScreenOf<InspectionView>();
        return view && view->State() == WindowState::Open ? view : nullptr;
    };
    // The question is optional. After half a second its Yes is tapped if it is there, and
    // otherwise nothing happens. The waits on the level that follow show whether the purchase went
    // through.
    const auto confirm = [&] {
        client->Run(0.5f);
        if (const Ref<PopupYesNo> question = PopupOf<PopupYesNo>())
            client->Tap(question->Node().Find("Choices/Yes"));
    };

    // The deck ship leads to the hangar, on the Kestrel; its credit button buys a level in coins.
    client->Tap("HangarButton/Button");
    Await([&] { return inspection() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the hangar");
    EXPECT_EQ(inspection()->SelectedObject(), Ptr<Object>(kestrel));
    // Both figures have to be read before the tap, because the checks below are about the change.
    // The coins come from the server and the level from the client's data.
    const int32_t coins = CurrencyOnServer(*client, "Coins");
    const int32_t level = kestrel->Level();
    client->Tap(Ref<SceneObject>(&Page<InspectionItemShipView>(*inspection())->CreditButton()->Node()));
    confirm();
    // The client's level is waited for, and then the server's record is checked on its own, so a
    // level that existed only on the client would fail. The coins need only have fallen, as the
    // price of a level is not fixed here.
    Await([&] { return kestrel->Level() == level + 1; });
    EXPECT_EQ(ItemOnServer(*client, "ships/Kestrel").Level, level + 1);
    EXPECT_LT(CurrencyOnServer(*client, "Coins"), coins);
    // The help of the stats, from the page's info button.
    client->Tap(Page<InspectionItemShipView>(*inspection())->Node().Find("Owned/Stage/Help"));
    Await([] { return PopupOf<InspectionStatsHelpPopup>() != nullptr; });
    client->Back();
    Await([] { return PopupOf<InspectionStatsHelpPopup>() == nullptr; });
    // The left drone leads to the Wasp: a level for coins, then the left slot through the change-drone popup.
    for (int presses = 0; presses < 4 && !Hands::CanTap("LeftBrobotButton/Button"); ++presses) {
        // The condition is tested before each press, so no Back is pressed once the drone's button
        // can be tapped. The four presses are a bound against endless backing; if they run out,
        // the wait below decides.
        client->Back();
        client->Run(1);
    }
    Await([] { return Hands::CanTap("LeftBrobotButton/Button"); });
    client->Tap("LeftBrobotButton/Button");
    Await([&] { return inspection() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the drones");
    const Ptr<MateData> wasp = AppController::Mate()->Mate(ConfigId<MateConfig>(ConfigUtils::IdOf("drones/Wasp")));
    // The item is required along with the data, because its id is compared with the server's slot
    // further down.
    ASSERT_TRUE(wasp && wasp->Item);
    EXPECT_EQ(inspection()->SelectedObject(), Ptr<Object>(wasp));
    const int32_t droneLevel = wasp->Level();
    client->Tap(Ref<SceneObject>(&Page<InspectionItemDroneView>(*inspection())->CreditButton()->Node()));
    confirm();
    Await([&] { return wasp->Level() == droneLevel + 1; });
    EXPECT_EQ(ItemOnServer(*client, "drones/Wasp").Level, droneLevel + 1);
    client->Tap(inspection()->Node().Find("Safe/Actions/Equip"));
    Await([] { return PopupOf<ChangeBrobotPopup>() != nullptr; });
    client->Run(0.5f);
    ExpectNoGreyBoxes("the change of drone");
    client->Tap(PopupOf<ChangeBrobotPopup>()->Node().Find("Sides/Left/Button"));
    // The popup's left side is slot 1 on the server. The wait looks at the server's record and not
    // at the popup, so it ends only when the change has arrived there. What is compared is the id
    // of the Wasp's item, not of its config.
    Await([&] { return SlotOnServer(*client, 1) == wasp->Item->Id.Id; });
    for (int presses = 0; presses < 4 && !ScreenOf<PlayWindow>(); ++presses) {
        client->Back();
        client->Run(1);
    }
    Await([] { return ScreenOf<PlayWindow>() != nullptr; });
    AnswerWhatOpens();
}

// Makes five purchases in a row and measures the purse around each of them on the server. One
// outlasts the step: the rank B that the Kestrel gets here is what opens the second complexity in
// TheChallenges. The sums are exact, so anything else that paid or cost currency in between would
// fail the checks.
void Journey::TheShops() {
    // Taps through the rewards of a purchase, however many popups follow one another, up to 30
    // taps half a second apart. An assertion in a lambda returns from the lambda only, which is
    // why the calls are wrapped in ASSERT_NO_FATAL_FAILURE.
    const auto seeRewards = [&] {
        Await([] { return RewardsPopup() != nullptr; });
        for (int taps = 0; taps < 30 && RewardsPopup(); ++taps) {
            ExpectNoGreyBoxes("the rewards of a purchase");
            if (const Ref<CommonRewardsPopup> popup = RewardsPopup())
                client->Tap(popup->Node().Find("Tap"));
            client->Run(0.5f);
        }
        ASSERT_FALSE(RewardsPopup());
    };
    // Turns the store's offers by the pager's arrow to the offer's tile, and taps it.
    const auto tapOffer = [&](std::string_view store) {
        const ConfigId<OfferStoreConfig> wanted(ConfigUtils::IdOf(std::string("stores/") + std::string(store)));
        // Ten turns bound the search, so a store that is not on offer ends in the failure below
        // and not in an endless loop.
        for (int turns = 0; turns < 10; ++turns) {
            const Ref<OffersPanel> panel = Store()->OffersPanel();
            const auto* page = dynamic_cast<OfferScrollItem*>(panel->Scroll()->CurrentPageItem().Get());
            // The tests guard one another from left to right: the page must be an offer's, hold a
            // view, and the view an offer, before its config is compared. The scroll must also be
            // at rest, so that the tile is not tapped while it slides.
            if (page && page->View() && page->View()->Offer() &&
                page->View()->Offer()->Config()->ConfigId() == wanted.Id && !panel->Scroll()->Moving()) {
                client->Tap(Ref<SceneObject>(&page->View()->Node()));
                return;
            }
            // The pause of 0.6 seconds after the arrow gives the page time to arrive before the
            // next round looks at it.
            client->Tap(panel->Scroll()->Node().Find("Next"));
            client->Run(0.6f);
        }
        FAIL() << "no tile for " << store;
    };
    const auto coins = [&] { return CurrencyOnServer(*client, "Coins"); };
    const auto crystals = [&] { return CurrencyOnServer(*client, "Crystals"); };

    // What the purse holds, from the base menu's header, before it is spent.
    LookAt("Safe/Header/Currencies", "the wallet");
    client->Tap("Side/Shop");
    Await([] { return Store() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the shop");

    // The hangar store's crystal tin, for 200 coins.
    int32_t coinsBefore = coins(), crystalsBefore = crystals();
    // The stack and its tile are found by config id and not by position, so the order of the
    // shop's goods does not matter.
    const Ref<StoreStack> hangar =
        Store()->Stack(ConfigId<AbstractStoreConfig>(ConfigUtils::IdOf("stores/HangarStore")));
    ASSERT_TRUE(hangar);
    const Ref<StoreStackItem> tin = hangar->Tile(ConfigUtils::IdOf("shop_items/StoreCrystalTin"));
    ASSERT_TRUE(tin);
    client->Tap(Ref<SceneObject>(&tin->PriceButton()->Node()));
    // No popup is waited for after this purchase: three seconds pass and then the purse is
    // checked. With 1000 coins and 5 crystals before, the checks want 800 and 15.
    client->Run(3);
    EXPECT_EQ(coins(), coinsBefore - 200);
    EXPECT_EQ(crystals(), crystalsBefore + 10);

    // The scout's double pack, for 150 coins, which pays 100 back and a handful of crystals.
    coinsBefore = coins();
    crystalsBefore = crystals();
    // A failed search must stop the step here. Otherwise the test would go on to wait for a popup
    // that nothing has opened.
    ASSERT_NO_FATAL_FAILURE(tapOffer("DoubleDeal"));
    Await([] { return Shown<DoubleOfferPopup>() != nullptr; });
    client->Run(0.5f);
    ExpectNoGreyBoxes("the double offer");
    client->Tap("Frame/Body/Buy");
    Await([] { return Shown<DoubleOfferPopup>() == nullptr; });
    ASSERT_NO_FATAL_FAILURE(seeRewards());
    // The price and the coins that the pack pays back are kept apart in the sum: 800 coins before
    // become 750 after.
    EXPECT_EQ(coins(), coinsBefore - 150 + 100);
    EXPECT_EQ(crystals(), crystalsBefore + 10);

    // The ace wing, for 400 coins: the Kestrel's ace skin and the Moth.
    coinsBefore = coins();
    ASSERT_NO_FATAL_FAILURE(tapOffer("StarterWingDeal"));
    Await([] { return Shown<StarterOfferPopup>() != nullptr; });
    client->Run(0.5f);
    ExpectNoGreyBoxes("the starter offer");
    client->Tap("Frame/Body/Buy");
    Await([] { return Shown<StarterOfferPopup>() == nullptr; });
    ASSERT_NO_FATAL_FAILURE(seeRewards());
    // The pack pays 100 coins back here too, so 750 coins before become 450 after.
    EXPECT_EQ(coins(), coinsBefore - 400 + 100);
    // The counts are asked to be exactly 1, so the account must have held neither the skin nor the
    // Moth before this purchase.
    EXPECT_EQ(ItemOnServer(*client, "ship_skins/KestrelAce").Count, 1);
    EXPECT_EQ(ItemOnServer(*client, "drones/Moth").Count, 1);

    // The Kestrel's rank-up, for 45 crystals; its evolution screen follows the rewards, and back leads to the shop.
    crystalsBefore = crystals();
    ASSERT_NO_FATAL_FAILURE(tapOffer("KestrelRankDeal"));
    Await([] { return Shown<UnlockShipPopup>() != nullptr; });
    client->Run(0.5f);
    ExpectNoGreyBoxes("the rank-up offer");
    client->Tap("Frame/Body/Evolution/Sale");
    Await([] { return Shown<UnlockShipPopup>() == nullptr; });
    ASSERT_NO_FATAL_FAILURE(seeRewards());
    // The evolution screen is waited for only after the rewards are tapped away, since it follows
    // them. Back from it must end in the shop, because the energy block is bought there next.
    Await([] { return ScreenOf<EvolutionWindow>() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the evolution after the rank-up");
    client->Back();
    Await([] { return Store() != nullptr; });
    client->Run(0.5f);
    // TheChallenges depends on this rank: its slot opens the second complexity to a Kestrel of
    // rank B.
    EXPECT_EQ(ItemOnServer(*client, "ships/Kestrel").Rank, Rank::B);
    EXPECT_EQ(crystals(), crystalsBefore - 45);

    // The energy block's pack, for 10 crystals.
    crystalsBefore = crystals();
    const int32_t energy = CurrencyOnServer(*client, "Energy");
    // The button is looked up inside the energy stack, so that another tile's button cannot be
    // taken for it.
    client->Tap(Store()->EnergyStack()->Node().Find("Buy"));
    client->Run(3);
    EXPECT_EQ(crystals(), crystalsBefore - 10);
    EXPECT_GT(CurrencyOnServer(*client, "Energy"), energy);

    // The daily tab, whose reward of the day the base menu's supplies have paid.
    client->Tap("Safe/Tabs/Daily");
    // The shop, its content and the daily view are asked for in this order, because the content
    // may be absent while the tabs change.
    Await([] { return Shops() && Shops()->Content() && Shops()->Content()->GetComponent<DailyRewardsView>(); });
    client->Run(0.5f);
    ExpectNoGreyBoxes("the daily tab");
    // The reward must be gone today for TheNextDay to mean anything, since that step expects a new
    // one to wait.
    EXPECT_FALSE(AppController::DailyBonus()->HasReward()) << "today's is collected";

    client->Tap("Safe/Header/Back");
    Await([] { return ScreenOf<PlayWindow>() != nullptr; });
    AnswerWhatOpens();
}

// Ends the client, starts it again at the given time and collects the new day's supplies, whose
// rewards lead straight to the offer to build a drone. The calendar's index is read before the
// client goes, so that it can be compared with the one after the collection.
void Journey::TheNextDay(DateTime morning) {
    const int32_t day = AppController::DailyBonus()->CurrentIndex();
    client.reset();
    Launch(morning);
    Await([] { return ScreenOf<PlayWindow>() && !AppController::Loading()->Active(); });
    EXPECT_TRUE(AppController::DailyBonus()->HasReward()) << "a new day's supplies wait";
    // They open by themselves over the base menu, behind whatever else greets the day, which is put off.
    const auto supplies = [] {
        // The popup counts only when its state is Open, so the loop below does not take one that
        // is still opening or already closing for the one to tap.
        const Ref<DailyRewardPopup> popup = Shown<DailyRewardPopup>();
        return popup && popup->State() == WindowState::Open ? popup : nullptr;
    };
    // Each of up to 30 rounds lets a second pass and looks for the supplies again before it taps
    // anything, so that a button of a popup that has just opened is not pressed by mistake. Later
    // is preferred to OK wherever both could be tapped.
    for (int round = 0; round < 30 && !supplies(); ++round) {
        client->Run(1);
        if (supplies())
            break;
        if (Hands::CanTap("Later"))
            client->Tap("Later");
        else if (Hands::CanTap("OK"))
            client->Tap("OK");
    }
    ASSERT_TRUE(supplies()) << Seen();
    client->Run(1);
    ExpectNoGreyBoxes("the next day's supplies");
    client->Tap(Ref<SceneObject>(&Shown<DailyRewardPopup>()->CollectButton->Node()));
    Await([] { return !AppController::DailyBonus()->HasReward(); });
    // The index is only asked to differ, not to be one higher, so a calendar that starts over
    // would pass as well.
    EXPECT_NE(AppController::DailyBonus()->CurrentIndex(), day);
    // This has to follow the collection at once: it expects the cards to have arrived and the
    // calendar, with its rewards, still to be on the screen.
    ASSERT_NO_FATAL_FAILURE(BuildTheDragonfly());
    AnswerWhatOpens();
}

// Expects a drone not yet owned, exactly ten of its cards on the server, and the windows of the
// daily supplies still open. It closes those, takes the offer to build, and checks that the cards
// are used up while coins and crystals stay as they were.
void Journey::BuildTheDragonfly() {
    const ConfigId<ItemConfig> dragonfly(ConfigUtils::IdOf("drones/Dragonfly"));
    // The client's count is asked each time it is called, so the same lambda proves the drone
    // absent before the build and present after it.
    const auto owned = [&] { return AppController::Item()->Count(dragonfly) > 0; };
    EXPECT_FALSE(owned()) << "nothing has handed out a Dragonfly yet";
    EXPECT_EQ(ItemOnServer(*client, "evolution_cards/DragonflyCard").Count, 10);
    const auto offer = [] {
        const Ref<CraftBrobotPopup> popup = Shown<CraftBrobotPopup>();
        return popup && popup->State() == WindowState::Open ? popup : nullptr;
    };
    // The blueprints' rewards are tapped away and the calendar closed; the offer to build waits for them, then opens
    // over the base menu.
    for (int round = 0; round < 20 && !offer(); ++round) {
        // The order in a round matters: the offer is looked for first, then rewards are tapped,
        // and the calendar is closed only when no rewards are shown.
        client->Run(1);
        if (offer())
            break;
        if (const Ref<CommonRewardsPopup> rewards = RewardsPopup())
            client->Tap(rewards->Node().Find("Tap"));
        else if (Shown<DailyRewardPopup>() && Hands::CanTap("Top/Close"))
            client->Tap("Top/Close");
    }
    ASSERT_TRUE(offer()) << Seen();
    client->Run(1);
    ExpectNoGreyBoxes("the craft popup");
    const int32_t coins = CurrencyOnServer(*client, "Coins");
    const int32_t crystals = CurrencyOnServer(*client, "Crystals");
    client->Tap("Build");
    // The new drone's rewards, then its evolution screen, over nothing that was open before.
    for (int round = 0; round < 20 && !ScreenOf<EvolutionWindow>(); ++round) {
        client->Run(1);
        if (const Ref<CommonRewardsPopup> rewards = RewardsPopup())
            client->Tap(rewards->Node().Find("Tap"));
    }
    ASSERT_TRUE(ScreenOf<EvolutionWindow>()) << Seen();
    // The offer must have closed by itself, since nothing in the loop above pressed it away.
    EXPECT_FALSE(offer());
    client->Run(1);
    ExpectNoGreyBoxes("the new drone's evolution");
    EXPECT_EQ(ItemOnServer(*client, "drones/Dragonfly").Count, 1);
    EXPECT_EQ(ItemOnServer(*client, "evolution_cards/DragonflyCard").Count, 0);
    EXPECT_EQ(CurrencyOnServer(*client, "Coins"), coins) << "the build is paid in blueprints alone";
    EXPECT_EQ(CurrencyOnServer(*client, "Crystals"), crystals);
    EXPECT_TRUE(owned());
    for (int presses = 0; presses < 4 && !ScreenOf<PlayWindow>(); ++presses) {
        client->Back();
        client->Run(1);
    }
    Await([] { return ScreenOf<PlayWindow>() != nullptr; });
    // Built, it is offered no more.
    client->Run(2);
    // The two seconds on the base menu give a repeated offer the time to open, so that its absence
    // means something.
    EXPECT_FALSE(offer());
}

// Upgrades the first platform, fits a turret, buys a second platform, then flies a raid and a
// revenge. The base menu is reached again between the parts. What each part buys is checked on the
// server, and coins and energy are read just before they are spent.
void Journey::TheCarrierAndItsRaids() {
    const auto editor = [] {
        const Ref<PlatformEditorWindow> window = ScreenOf<PlatformEditorWindow>();
        return window && window->State() == WindowState::Open ? window : nullptr;
    };
    const auto turrets = [] {
        const Ref<DefenceTurretWindow> window = ScreenOf<DefenceTurretWindow>();
        return window && window->State() == WindowState::Open ? window : nullptr;
    };
    // Returns a copy of platform 1 as the server holds it, so the fields can be read after the
    // callback has ended. Each call makes a new copy, which is what the wait for the turret relies
    // on.
    const auto platformOnServer = [&] {
        server_data::PlatformItem held;
        client->Server().Change(Uid(), [&](Turn& turn) { held = Carrier::Owned(turn.Me().Model(), PlatformId(1)); });
        return held;
    };

    // The centre stage's plate leads to its platform, whose energy is upgraded for coins.
    client->Tap("Stage0/EditButton/Button");
    Await([&] { return editor() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the platform editor");
    const int32_t coins = CurrencyOnServer(*client, "Coins");
    // The client's level is waited on and the server's is checked after it, both against this one
    // reading. A platform at level 3 must be at 4 in both places.
    const int16_t energy = AppController::Platform()->GetPlatform(PlatformId(1))->EnergyLevel();
    client->Tap("Safe/Panel/Actions/Upgrade");
    Await([] { return Shown<PlatformUpgradePopup>() != nullptr; });
    client->Run(0.5f);
    client->Tap(Shown<PlatformUpgradePopup>()->Node().Find("Buy/Upgrade"));
    Await([&] { return AppController::Platform()->GetPlatform(PlatformId(1))->EnergyLevel() == energy + 1; });
    client->Run(1);
    EXPECT_EQ(platformOnServer().energyLevel, energy + 1);
    EXPECT_LT(CurrencyOnServer(*client, "Coins"), coins) << "the upgrade is paid";
    client->Back();
    // Back closes the popup only. The editor stays open behind it, and the figure looked at next
    // belongs to the editor.
    Await([] { return Shown<PlatformUpgradePopup>() == nullptr; });
    // What the platform's energy is, from its figure beside the list.
    LookAt("Safe/Panel/Figures/Energy", "what the platform's energy is");

    // A turret position opens the turret window, where the Bolt goes into the first slot.
    client->Run(1.5f); // The camera settles over the stage.
    // Stages and platforms are numbered differently. The centre stage is slot 0 and carries
    // PlatformId(1), while the stage on the left, bought below, is number 1.
    const Ref<PlatformSlot> slot = AppController::Lobby()->GetPlatformSlot(0);
    ASSERT_TRUE(slot && !slot->Turrets().empty());
    client->Tap(Ref<SceneObject>(&slot->Turrets()[0]->Node()));
    Await([&] { return turrets() != nullptr; });
    client->Run(0.5f);
    // The same position is tapped a second time, now with the turret window open, before a turret
    // is chosen. The server is then asked about the first of the platform's turrets.
    client->Tap(Ref<SceneObject>(&slot->Turrets()[0]->Node()));
    client->Run(0.5f);
    ExpectNoGreyBoxes("the turret window");
    Ref<SceneObject> bolt;
    // Slots that are empty, inactive or hold something other than a turret are passed over. The
    // turret is recognised by its config's title key and not by the words on the screen, so the
    // search does not hang on the language.
    for (const Ref<UniSlot>& each : turrets()->TurretSlots())
        if (each && each->Node().IsActive() && each->Data().As<TurretConfig>() &&
            each->Data().As<TurretConfig>()->Title == "turret_bolt_title")
            bolt = Ref<SceneObject>(&each->Node());
    ASSERT_TRUE(bolt) << "the Bolt is on offer";
    client->Tap(bolt);
    client->Tap("Safe/Panel/Install");
    Await([&] {
        // The copy is kept in a named local because the list read from it may refer into it. The
        // test for an empty list guards the access to the first turret.
        const server_data::PlatformItem held = platformOnServer();
        const std::vector<ResourceId>& fitted = OrEmpty(held.turrets);
        return !fitted.empty() && fitted[0] == ResourceId(ConfigUtils::IdOf("turrets/Bolt"));
    });
    for (int presses = 0; presses < 4 && !ScreenOf<PlayWindow>(); ++presses) {
        client->Back();
        client->Run(1);
    }
    Await([] { return ScreenOf<PlayWindow>() != nullptr; });
    AnswerWhatOpens();

    // The left stage's plate sells the carrier's second platform; the server places it there.
    const auto offer = [] {
        const Ref<UnlockPlatformOffer> window = Shown<UnlockPlatformOffer>();
        return window && window->State() == WindowState::Open ? window : nullptr;
    };
    // Looks through all of the carrier's platforms on the server for one whose position is the
    // given stage. Asked before and after the purchase, it shows that the platform was placed
    // there and not merely added to the inventory.
    const auto stageHolds = [&](int32_t stage) {
        bool holds = false;
        client->Server().Change(Uid(), [&](Turn& turn) {
            for (const server_data::PlatformItem& platform : OrEmpty(turn.Me().Model().carrier->inventory))
                holds = holds || platform.position == stage;
        });
        return holds;
    };
    // Both preconditions are fatal: with the stage already unlocked there would be no offer to
    // open, and the checks after the purchase would prove nothing.
    ASSERT_TRUE(AppController::Carrier()->IsLocked(1));
    ASSERT_FALSE(stageHolds(1));
    const int32_t platforms = AppController::Platform()->PlatformCount();
    Await([] { return Hands::CanTap("Stage1/UnlockButton/Button"); });
    client->Tap("Stage1/UnlockButton/Button");
    Await([&] { return offer() != nullptr; });
    client->Run(0.5f);
    ExpectNoGreyBoxes("the stage's offer");
    const int32_t coinsForTheStage = CurrencyOnServer(*client, "Coins");
    client->Tap(offer()->Node().Find("Frame/Body/Default/Buy"));
    Await([] { return RewardsPopup() != nullptr; });
    // The number of rewards is not fixed, so they are tapped until none is shown, within twelve
    // taps. The popup is asked for again right before each tap.
    for (int taps = 0; taps < 12 && RewardsPopup(); ++taps) {
        ExpectNoGreyBoxes("the stage's rewards");
        if (const Ref<CommonRewardsPopup> popup = RewardsPopup())
            client->Tap(popup->Node().Find("Tap"));
        client->Run(1);
    }
    EXPECT_TRUE(stageHolds(1)) << "the server holds the platform on the left stage";
    EXPECT_EQ(CurrencyOnServer(*client, "Coins"), coinsForTheStage - 200);
    // The server is checked first, and the client's own count is then waited for, as the client
    // may learn of the new platform later. Only after that is the stage's lock asked about.
    Await([&] { return AppController::Platform()->PlatformCount() == platforms + 1; });
    EXPECT_FALSE(AppController::Carrier()->IsLocked(1));
    // The screen alone is not enough here, since the base menu can be the current screen while
    // something lies over it. The loop therefore goes on until PLAY can be tapped as well.
    for (int presses = 0; presses < 4 && !(ScreenOf<PlayWindow>() && Hands::CanTap("PLAY")); ++presses) {
        client->Back();
        client->Run(1);
    }
    Await([] { return ScreenOf<PlayWindow>() != nullptr; });
    AnswerWhatOpens();

    // The story map's raid button finds a carrier; its briefing shows the stages, and play flies the raid.
    const auto raidStarted = [] { return InBattle() && State() == GameplayState::Started; };
    // A raid may be won or lost, as the pilot's luck decides; the test asks only that it ends
    // within the limit of 300. Lift is called before the assertion, so that it happens on either
    // outcome.
    const auto flyTheRaid = [&](std::string_view what) {
        Pilot pilot(*client);
        const bool over =
            pilot.FlyUntil([] { return State() == GameplayState::Completed || State() == GameplayState::Failed; }, 300);
        pilot.Lift();
        ASSERT_TRUE(over) << what << " ends within its time";
        std::cout << "[journey] " << what << (State() == GameplayState::Completed ? " won" : " lost") << "\n";
        // The order of the branches settles which of several open things is answered first:
        // rewards, then the button that ends the result screen, then the one to the map. Back is
        // the last resort and is pressed only outside a battle, so a flight that is still closing
        // is not interrupted.
        for (int round = 0; round < 60 && !ScreenOf<PlayWindow>(); ++round) {
            client->Run(1);
            if (const Ref<CommonRewardsPopup> popup = RewardsPopup())
                client->Tap(popup->Node().Find("Tap"));
            else if (Hands::CanTap("Safe/Buttons/Done"))
                client->Tap("Safe/Buttons/Done");
            else if (Hands::CanTap("To the map"))
                client->Tap("To the map");
            else if (!InBattle())
                client->Back();
        }
        Await([] { return ScreenOf<PlayWindow>() && !AppController::Loading()->Active(); });
        AnswerWhatOpens();
    };
    client->Tap("PLAY");
    Await([] { return ScreenOf<StoryMapWindow>() && ShownSpace(); });
    client->Run(1);
    LookAt("Safe/Footer/Chapters", "the chapters");
    // The map is waited for a second time, because looking at the chapters has left it and come
    // back to it.
    Await([] { return ScreenOf<StoryMapWindow>() && ShownSpace(); });
    client->Run(1);
    client->Tap("Safe/Footer/PVP");
    Await([] { return ScreenOf<PVPBriefingWindow>() && ScreenOf<PVPBriefingWindow>()->State() == WindowState::Open; },
          20);
    client->Run(1);
    ExpectNoGreyBoxes("the raid's briefing");
    // The same briefing window serves ordinary raids and revenges, so this flag tells which of
    // them was opened. The revenge below expects the opposite.
    EXPECT_FALSE(ScreenOf<PVPBriefingWindow>()->Revenge());
    client->Tap("Safe/Footer/Buttons/Watch");
    Await([] { return ScreenOf<PVPBriefingStageWindow>() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the raid's stages");
    // The energy and the number of logged attacks are read before the tap on play. The energy is
    // checked as soon as the raid has started, the log only after it has ended.
    const int32_t before = CurrencyOnServer(*client, "Energy");
    const size_t attacks = AppController::BattleLogs()->Attacks().size();
    client->Tap("Safe/Footer/Row/Play");
    Await(raidStarted, 30);
    EXPECT_EQ(CurrencyOnServer(*client, "Energy"), before - 5) << "the raid's energy is paid";
    ASSERT_NO_FATAL_FAILURE(flyTheRaid("the raid"));
    EXPECT_EQ(AppController::BattleLogs()->Attacks().size(), attacks + 1) << "the log holds the raid";

    // A rival raids the pilot's carrier, which the base menu tells; the history's revenge flies against the raider.
    client->Server().Change(Uid(), [](Turn& turn) { Raids::Raid(turn, 1); });
    client->Run(2);
    // The raid was written straight into the server's model and answers no request of the client.
    // The server's periodic check is therefore waited for before the base menu is expected to tell
    // of it.
    client->Server().WaitForPeriodCheck();
    Await([] { return Hands::CanTap("Frame/Body/Buttons/Revenge"); });
    ExpectNoGreyBoxes("the history of the raid on the carrier");
    client->Tap("Frame/Body/Buttons/Revenge");
    Await([] { return ScreenOf<BattleLogsWindow>() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the battle logs");
    // The first defence in the client's log and the first row on the screen are meant to be the
    // same raid. The comparison with the briefing's log data below proves that they are.
    const Ptr<PVPDefenceLogMission> raid = AppController::BattleLogs()->Defences().front();
    client->Tap(Ref<SceneObject>(ScreenOf<BattleLogsWindow>()->Items().at(0)->Node().Find("Side/Revenge")));
    Await([] { return ScreenOf<PVPBriefingWindow>() && ScreenOf<PVPBriefingWindow>()->State() == WindowState::Open; },
          20);
    client->Run(1);
    ASSERT_TRUE(ScreenOf<PVPBriefingWindow>()->Revenge());
    EXPECT_EQ(ScreenOf<PVPBriefingWindow>()->WindowData()->LogData, raid);
    ExpectNoGreyBoxes("the revenge's briefing");
    const int32_t beforeRevenge = CurrencyOnServer(*client, "Energy");
    client->Tap("Safe/Footer/Row/Play");
    Await(raidStarted, 30);
    EXPECT_EQ(CurrencyOnServer(*client, "Energy"), beforeRevenge - 5);
    ASSERT_NO_FATAL_FAILURE(flyTheRaid("the revenge"));
}

// Compares the events list before and after the weekend opens, plays one roll on the dice board,
// and claims points of the season's pass. It has to start on a Thursday with nothing of the pass
// claimed yet, because the first list and the sums of the claim depend on that.
void Journey::TheEvents(DateTime friday) {
    const auto list = [] {
        const Ref<EventsWindow> window = ScreenOf<EventsWindow>();
        return window && window->State() == WindowState::Open ? window : nullptr;
    };
    // Only active children that carry an event's view are counted, so a hidden row or one of
    // another kind adds no title.
    const auto titles = [] {
        std::vector<std::string> found;
        for (const Ptr<SceneObject>& entry : Hands::FindControl("Safe/List/Viewport/Content")->Children())
            if (entry->IsActive() && entry->GetComponent<GameEventItemView>())
                found.emplace_back(entry->Find("Content/Words/Title")->GetComponent<Label>()->Text());
        return found;
    };
    // The return leaves the lambda after the first match, so the failure below is reached only
    // when no active entry has the title. That failure prints what was on the screen.
    const auto openEntry = [&](std::string_view title) {
        for (const Ptr<SceneObject>& entry : Hands::FindControl("Safe/List/Viewport/Content")->Children())
            if (entry->IsActive() && entry->Find("Content/Words/Title")->GetComponent<Label>()->Text() == title)
                return client->Tap(entry->Find("Content/Open"));
        FAIL() << "the events list has no " << title << ": " << Seen();
    };
    const auto toTheList = [&] {
        Await([] { return Hands::CanTap("Safe/Middle/Side/Events"); });
        client->Tap("Safe/Middle/Side/Events");
        Await([&] { return list() != nullptr; });
        client->Run(1);
    };
    const auto backToTheBaseMenu = [&] {
        for (int presses = 0; presses < 5 && !ScreenOf<PlayWindow>(); ++presses) {
            client->Back();
            client->Run(1.5f);
        }
        Await([] { return ScreenOf<PlayWindow>() && !AppController::Loading()->Active(); });
        AnswerWhatOpens();
    };
    const auto event = [](std::string_view name) {
        return AppController::GameEvent()->GameEvent(
            ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf(std::string("game_events/") + std::string(name))));
    };

    // On a Thursday the list holds the season's events; the weekend's wait for Friday.
    toTheList();
    ExpectNoGreyBoxes("the events list");
    // The list may hold more events than those named, so it is compared as a superset. The absence
    // of the weekend's event needs a check of its own.
    EXPECT_THAT(titles(), testing::IsSupersetOf({"Spring Season", "Nebula Hunt"}));
    EXPECT_THAT(titles(), testing::Not(testing::Contains("Weekend Convoy")));
    backToTheBaseMenu();

    // On Friday morning they have opened.
    client->Clock.Set(friday);
    // The game is not relaunched after the clock has moved. The events have to open in the running
    // client, and popups that greet the new day are answered before the list is opened.
    client->Run(2);
    AnswerWhatOpens();
    toTheList();
    EXPECT_THAT(titles(), testing::IsSupersetOf({"Nebula run", "Spring Season", "Nebula Hunt", "Weekend Convoy"}));

    // The nebula run's entry switches its board on and opens it; a roll walks the pawn and is paid in coins.
    ASSERT_NO_FATAL_FAILURE(openEntry("Nebula run"));
    const auto board = [] {
        const Ref<DedurazudGameBoardScreen> screen = ScreenOf<DedurazudGameBoardScreen>();
        return screen && screen->State() == WindowState::Open ? screen : nullptr;
    };
    const auto map = [] { return Shown<DedurazudGameBoardSubScene>(); };
    // The map is asked about its movement only after it is known to be there, and the roll waits
    // until the pawn rests.
    Await([&] { return board() && map() && !map()->Moving(); });
    client->Run(1);
    EXPECT_EQ(event("NebulaRunEvent")->Status(), GameEventStatus::Active);
    ExpectNoGreyBoxes("the dice board");
    // The board's list and the track in it are both optional on the server. Before a first roll
    // either may be absent, which counts as no cells walked, so a track that then holds one cell
    // is already longer.
    const auto track = [&] {
        std::vector<int32_t> cells;
        client->Server().Change(Uid(), [&](Turn& turn) {
            if (turn.Me().Model().gameBoards && !turn.Me().Model().gameBoards->empty())
                cells = turn.Me().Model().gameBoards->front().Track.value_or(std::vector<int32_t>());
        });
        return cells;
    };
    const size_t walked = track().size();
    const int32_t coins = CurrencyOnServer(*client, "Coins");
    client->Tap("Safe/Footer/Roll/Button");
    // Two waits are needed. Right after the tap the pawn may not have set off yet, and waiting for
    // rest alone could end at once, before the roll.
    Await([&] { return map()->Moving(); });
    Await([&] { return !map()->Moving(); });
    client->Run(1);
    EXPECT_GT(track().size(), walked) << "the server holds the roll";
    // The exact price is checked only when no rewards are shown, because rewards may include coins
    // and would change the difference. A purse of 500 must then hold 480.
    if (!RewardsPopup())
        EXPECT_EQ(CurrencyOnServer(*client, "Coins"), coins - 20) << "the roll is paid";
    for (int taps = 0; taps < 10 && RewardsPopup(); ++taps) {
        ExpectNoGreyBoxes("the dice board's rewards");
        client->Tap(RewardsPopup()->Node().Find("Tap"));
        client->Run(1);
    }
    // Its rules.
    Await([&] { return board() && map() && !map()->Moving() && !AppController::Window()->IsInputLocked(); });
    LookAt("Safe/Top/Rules", "the dice board's rules");
    backToTheBaseMenu();

    // The spring season's pass, from its entry: the stars that its day has gathered are collected, and the first
    // point that the season's flights and stars reach is claimed.
    toTheList();
    ASSERT_NO_FATAL_FAILURE(openEntry("Spring Season"));
    const auto pass = [] {
        const Ref<BattlePassScreen> screen = ScreenOf<BattlePassScreen>();
        return screen && screen->State() == WindowState::Open && screen->SubScene() ? screen : nullptr;
    };
    Await([&] { return pass() != nullptr; });
    client->Run(3); // The camera's move and the fills.
    ExpectNoGreyBoxes("the spring pass");
    // The pass is found as the active one and not by its name, so what this yields depends on the
    // date. In March it is the spring pass, and TheSurvey gets another one from the same call in
    // July.
    const Ref<IBattlePassManager> passes = AppContainerHolder::Container()->Get<IBattlePassManager>();
    const Ptr<BattlePassData> spring = passes->Get(passes->ActiveBattlePassConfig());
    ASSERT_TRUE(spring);
    // A pass without a record on the server gives a default record, so callers see its initial
    // values and not a failure.
    const auto passOnServer = [&] {
        ServerData::BattlePass held;
        client->Server().Change(Uid(), [&](Turn& turn) {
            for (const ServerData::BattlePass& record : OrEmpty(turn.Me().Model().battlePasses))
                if (record.config == ResourceId(passes->ActiveBattlePassConfig()))
                    held = record;
        });
        return held;
    };
    // The daily stars are collected only if their button can be tapped, so a day without them does
    // not fail the step. The server's score is then compared with the client's new one.
    if (Hands::CanTap("Safe/Extras/Daily")) {
        const int32_t score = spring->Score();
        client->Tap("Safe/Extras/Daily");
        Await([&] { return spring->Score() > score; });
        client->Run(2);
        EXPECT_EQ(passOnServer().battleScores, spring->Score()) << "the server holds the stars collected";
    }
    // The season's flights and stars reach past the free track's three points, and the camera stands at the last
    // of them; a tap on a reached point claims every point reached.
    ASSERT_GE(spring->Score(), 300) << "the free track's points are reached";
    // The claim takes every reached point at once, so the point 3 and the 200 coins expected below
    // are right only if nothing has been claimed before.
    ASSERT_EQ(passOnServer().normalPoint, 0);
    // Within this method the name hides the test's list of windows reached. The loop keeps the
    // last node numbered up to 3 whose point lies inside the screen, since a node out of view
    // cannot be tapped.
    Ref<BattlePassNode> reached;
    for (const Ref<BattlePassNode>& node : pass()->SubScene()->Nodes())
        if (node->Number() <= 3 && Screen::Area().Contains(Hands::PointOf(Ref<SceneObject>(&node->Node()))))
            reached = node;
    ASSERT_TRUE(reached) << "a reached point is in view";
    const int32_t unclaimed = CurrencyOnServer(*client, "Coins");
    client->Tap(Ref<SceneObject>(&reached->Node()));
    Await([] { return RewardsPopup() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the pass's claimed points");
    // One tap on a node claimed several points, so several popups may follow. They are tapped away
    // before the purse and the pass's record are read.
    for (int taps = 0; taps < 10 && RewardsPopup(); ++taps) {
        client->Tap(RewardsPopup()->Node().Find("Tap"));
        client->Run(1);
    }
    EXPECT_EQ(passOnServer().normalPoint, 3) << "the server holds the points claimed";
    EXPECT_EQ(CurrencyOnServer(*client, "Coins"), unclaimed + 200) << "the first and the third points' pouches";
    // The node's own look is waited for, as its clip may change some time after the server has
    // taken the claim.
    Await([&] { return reached->StateClip() == "pass_node_collected"; });
    // Its rules and its card decks.
    LookAt("Safe/Header/Rules", "the spring pass's rules");
    LookAt("Safe/Footer/Decks", "the spring pass's card decks");
    // The decks again, and what the first of them holds, from its info.
    const auto decks = [] {
        // The tabs must be filled before the first of them is used, and the input free, so that
        // the next tap is not lost in a transition.
        const Ref<CardDeckScreen> screen = Shown<CardDeckScreen>();
        return screen && !screen->Tabs().empty() && !AppController::Window()->IsInputLocked() ? screen : nullptr;
    };
    const auto deckInfo = [] { return Shown<CardsDeckInfoView>(); };
    client->Tap("Safe/Footer/Decks");
    Await([&] { return decks() != nullptr; });
    client->Run(1);
    client->Tap(decks()->Tabs()[0].DeckView->Node().Find("Header/Info"));
    Await([&] { return deckInfo() != nullptr && !AppController::Window()->IsInputLocked(); }, 5);
    client->Run(1);
    ExpectNoGreyBoxes("what a deck holds");
    client->Back();
    // Closing the info must lead back to the decks and not past them, so both conditions are
    // asked. Only then does a second Back close the decks.
    Await([&] { return deckInfo() == nullptr && decks() != nullptr; }, 5);
    client->Back();
    Await([&] { return pass() != nullptr && !AppController::Window()->IsInputLocked(); });
    client->Run(1);
    backToTheBaseMenu();

    backToTheBaseMenu();
}

// Runs the game modes one after another on one ModesWalk. The day's challenges are drawn first,
// because TheChallenges waits for all three slots. The tournament's raid has to be flown before
// its history is opened, which expects to find exactly that raid.
void Journey::TheLeaguesAndModes(DateTime noon) {
    // A week on, at noon: the team-up's set of 10:00 to 14:00 stands, the tournament's days run, and so does the
    // patrol's shift.
    client->Clock.Set(noon);
    client->Run(2);
    ModesWalk walk(*client);
    walk.AnswerWhatOpens();
    ASSERT_NO_FATAL_FAILURE(walk.DrawTheDaysChallenges());
    {
        // The braces end each trace with its mode, so a failure message names only the mode that
        // it belongs to. The patrol's trace has no block and lasts until the method returns.
        SCOPED_TRACE("team-up");
        ASSERT_NO_FATAL_FAILURE(walk.TeamUp());
    }
    {
        SCOPED_TRACE("challenges");
        ASSERT_NO_FATAL_FAILURE(TheChallenges(walk));
    }
    {
        SCOPED_TRACE("tournament");
        ASSERT_NO_FATAL_FAILURE(walk.Tournament());
        ASSERT_NO_FATAL_FAILURE(TheTournamentsHistory());
    }
    SCOPED_TRACE("patrol");
    ASSERT_NO_FATAL_FAILURE(walk.Patrol());
    walk.BackToTheLobby();
}

// Loses one flight at Normal on purpose, then wins one at Easy, whose stars open the first chest.
// The order is part of the checks: the flights left go from 3 to 2, and the stars must be
// unchanged by the loss before the win adds ten.
void Journey::TheChallenges(ModesWalk& walk) {
    const Ref<ChallengesModeData> challenges =
        AppController::Mode()->ModeAs<ChallengesModeData>(ModeGameplayType::Challenge);
    ASSERT_TRUE(challenges);
    Await([&] { return challenges->SlotCount() == 3; });
    // The map counts as ready only with all three nodes in place, so the search for a slot below
    // finds its node at the first look.
    const auto map = [] {
        const Ref<ChallengesWindow> window = ScreenOf<ChallengesWindow>();
        return window && window->State() == WindowState::Open && window->Space() && window->Space()->Nodes().size() == 3
                   ? window
                   : nullptr;
    };
    const auto briefing = [] {
        const Ref<ChallengeBriefingScreen> screen = ScreenOf<ChallengeBriefingScreen>();
        return screen && screen->State() == WindowState::Open ? screen : nullptr;
    };
    // This one is judged by the loading and not by the window's state, since the debriefing is
    // reached out of a battle.
    const auto debriefing = [] {
        const Ref<ChallengesDebriefingWindow> screen = ScreenOf<ChallengesDebriefingWindow>();
        return screen && !AppController::Loading()->Active() ? screen : nullptr;
    };
    const auto toTheMap = [&] {
        client->Tap("Safe/Buttons/ToMap");
        Await([&] { return map() != nullptr; });
        client->Run(1.5f);
    };
    // The Kestrel's slot, the first: the Halcyon's and the Vanta's are locked, for the pilot holds neither.
    const auto brief = [&] {
        // The nodes are searched by slot index and not by their place in the list, and a node of
        // another type is passed over by the cast. The slot must also be unlocked, or the tap
        // would open no briefing.
        Ref<ChallengesNode> kestrel;
        for (const Ref<MapNode>& node : map()->Space()->Nodes())
            if (const Ref<ChallengesNode> slot = node.As<ChallengesNode>(); slot && slot->SlotIndex() == 0)
                kestrel = slot;
        ASSERT_TRUE(kestrel && !kestrel->IsLocked());
        client->Tap(Ref<SceneObject>(&kestrel->Node()));
        Await([&] { return briefing() != nullptr; });
        client->Run(1);
    };
    // Taps play, lets the walk deal with the booster popup, and returns only when the battle has
    // started. The callers check the flight count and the energy right after it, so both must have
    // been settled by the start.
    const auto play = [&] {
        client->Tap(Ref<SceneObject>(&briefing()->PlayButtonController()->Node()));
        walk.PlayFromTheBoosterPopup();
        Await([] { return InBattle() && State() == GameplayState::Started; }, 30);
    };

    client->Tap("Challenges");
    Await([&] { return map() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the challenges");
    client->Tap("Safe/Header/Rules");
    Await([&] { return walk.Shown<ChallengeRulePopup>() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the challenges' rules");
    client->Back();
    Await([&] { return walk.Shown<ChallengeRulePopup>() == nullptr; });

    // The slot spans ranks C and B, Easy and Normal, and the shop's evolution made the Kestrel a B: both are open,
    // and the higher is chosen. Normal flies with options of its own, so forty enemies that escape lose it, and the
    // pilot lets them.
    ASSERT_NO_FATAL_FAILURE(brief());
    ExpectNoGreyBoxes("the challenge's briefing");
    // The number of toggles is asserted before they are read by index, here and when Easy is
    // chosen later.
    ASSERT_GE(briefing()->ComplexityToggles().size(), 2u);
    EXPECT_FALSE(briefing()->ComplexityToggles()[0]->IsOn());
    EXPECT_TRUE(briefing()->ComplexityToggles()[1]->IsOn()) << "the highest open complexity";
    EXPECT_FALSE(briefing()->ComplexityLocks()[1]->IsActive());
    EXPECT_EQ(briefing()->AttemptText()->Text(), "Flights left today: 3");
    // The energy is read again before the second flight, so each payment of 6 is measured from its
    // own start.
    int32_t energy = CurrencyOnServer(*client, "Energy");
    const int32_t stars = CurrencyOnServer(*client, "ChallengeStars");
    ASSERT_NO_FATAL_FAILURE(play());
    EXPECT_EQ(challenges->GetPointBySlot(0)->ChallengeCount(), 1) << "the server counts the flight";
    EXPECT_EQ(CurrencyOnServer(*client, "Energy"), energy - 6) << "the flight's energy is paid";
    // The data of this flight is kept in a local, because its events and its time are used until
    // the flight has ended. The second flight asks for its own.
    const Ptr<GameplayData> normal = AppController::Gameplay()->Data();
    constexpr int32_t Limit = 40;
    EXPECT_EQ(normal->OffScreenShipsLimit, Limit) << "Normal's own limit, not Hard's six";
    // Each enemy that leaves the screen alive, as the battle counts it: whether it had been on the screen, the count
    // that it made, and the battle's time then.
    struct Escape {
        ShipType Control = ShipType::Enemy;
        VisibilityPassReason Seen = VisibilityPassReason::Unknown;
        int32_t Count = 0;
        float At = 0;
        GameplayState State = GameplayState::None;
    };
    std::vector<Escape> escapes;
    int32_t escaped = 0;
    // Both handlers are registered under this object and write into the locals above it. The
    // checks of Count need the change of the number to arrive before the event of the ship: only
    // then does the first ship carry 1 and not 0.
    const Object listener;
    normal->OffscreenShipsChangeEvent.Add({&listener, [&](int32_t count) { escaped = count; }});
    AppController::Gameplay()->ShipBecameOffscreenEvent.Add(
        {&listener, [&](const Ship& ship) {
             escapes.push_back(
                 {ship.Config()->ControlType, ship.LastCheckReason(), escaped, normal->GameplayTime, normal->State});
         }});
    {
        // Told to let the enemies pass, the pilot loses it by them, however well it could fly.
        Pilot pilot(*client);
        // This has to be set before the flight begins. The loss must come from escaping enemies,
        // and the checks below want exactly forty of them.
        pilot.LetEnemiesPass = true;
        const bool over =
            pilot.FlyUntil([] { return State() == GameplayState::Completed || State() == GameplayState::Failed; }, 300);
        pilot.Lift();
        ASSERT_TRUE(over) << "the flight ends within its length";
        EXPECT_EQ(State(), GameplayState::Failed) << "the flight at Normal is lost";
    }
    EXPECT_EQ(escaped, Limit) << "by the enemies that escaped";
    // The loss comes with the enemy whose flight across the screen and out of it reaches the limit, once the
    // opening's scouts have had the time to cross it, and not at once.
    ASSERT_EQ(escapes.size(), static_cast<size_t>(Limit));
    // The number of escapes was asserted just before, so the loop and the first and last entries
    // are not taken from an empty list. Traced: entry 0 must carry count 1 with the battle
    // Started, entry 38 count 39 and still Started, and entry 39 count 40 with the battle Failed.
    for (size_t i = 0; i < escapes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "escape " << i + 1 << " at " << escapes[i].At << " s");
        EXPECT_EQ(escapes[i].Control, ShipType::Enemy);
        EXPECT_NE(escapes[i].Seen, VisibilityPassReason::WasNotOnScreen) << "it had been on the screen";
        EXPECT_EQ(escapes[i].Count, static_cast<int32_t>(i) + 1);
        EXPECT_EQ(escapes[i].State, i + 1 < escapes.size() ? GameplayState::Started : GameplayState::Failed);
    }
    // A loss that came from ships placed outside the screen would show up here as escapes in the
    // first seconds.
    EXPECT_GT(escapes.front().At, 5.0f) << "the first wave crosses the screen before it escapes";
    std::cout << "[journey] the challenge at Normal lost by escape " << Limit << ", " << escapes.back().At
              << " s into the flight\n";
    Await([&] { return debriefing() != nullptr; });
    walk.TapThroughRewards();
    ExpectNoGreyBoxes("the lost challenge's debriefing");
    EXPECT_EQ(debriefing()->Head()._title->Text(), "Challenge lost");
    // The stars are compared with the number read before the flight, after the debriefing's
    // rewards have been tapped through.
    EXPECT_EQ(CurrencyOnServer(*client, "ChallengeStars"), stars) << "a lost flight pays no stars";
    ASSERT_NO_FATAL_FAILURE(toTheMap());

    // Flown again at Easy, the flight is won, and its stars open the first chest.
    ASSERT_NO_FATAL_FAILURE(brief());
    EXPECT_EQ(briefing()->AttemptText()->Text(), "Flights left today: 2");
    client->Tap(Ref<SceneObject>(&briefing()->ComplexityToggles()[0]->Node()));
    client->Run(0.5f);
    // Both toggles are checked, because choosing one complexity has to release the other.
    EXPECT_TRUE(briefing()->ComplexityToggles()[0]->IsOn());
    EXPECT_FALSE(briefing()->ComplexityToggles()[1]->IsOn());
    energy = CurrencyOnServer(*client, "Energy");
    const int32_t coins = CurrencyOnServer(*client, "Coins");
    ASSERT_NO_FATAL_FAILURE(play());
    EXPECT_EQ(challenges->GetPointBySlot(0)->ChallengeCount(), 2);
    EXPECT_EQ(CurrencyOnServer(*client, "Energy"), energy - 6);
    EXPECT_EQ(AppController::Gameplay()->Data()->OffScreenShipsLimit, 0) << "Easy lets enemies go";
    ASSERT_NO_FATAL_FAILURE(walk.FlyToTheEnd());
    Await([&] { return debriefing() != nullptr; });
    walk.TapThroughRewards();
    ExpectNoGreyBoxes("the won challenge's debriefing");
    EXPECT_EQ(debriefing()->Head()._title->Text(), "Challenge won");
    // The wait accepts ten stars or more, and the line after it wants exactly ten. A payment that
    // is too large therefore ends the wait and fails the check, while one that is too small fails
    // the wait.
    Await([&] { return CurrencyOnServer(*client, "ChallengeStars") >= stars + 10; });
    EXPECT_EQ(CurrencyOnServer(*client, "ChallengeStars"), stars + 10) << "Easy's stars";
    // The coins are a lower bound, unlike the stars, so the flight may bring more of them.
    EXPECT_GE(CurrencyOnServer(*client, "Coins"), coins + 80) << "Easy's coins";
    ASSERT_NO_FATAL_FAILURE(toTheMap());
    EXPECT_TRUE(map()->Chests()[0].FxObject()->IsActive()) << "the first chest can be opened";
    // The whole purse is kept, since the chest's contents are not fixed here. Any change in it
    // shows that the rewards were paid.
    const std::map<std::string, int32_t> unopened = walk.PurseOnServer();
    client->Tap(map()->Node().Find("Safe/Chests/Row/First"));
    Await([] { return RewardsPopup() != nullptr; }, 30);
    ExpectNoGreyBoxes("the first chest's rewards");
    walk.TapThroughRewards();
    Await([] { return RewardsPopup() == nullptr; }, 30);
    // The three numbers are the chests in their order: the first was opened once and the others
    // not at all.
    EXPECT_THAT(walk.ChestsBoughtOnServer(), testing::ElementsAre(1, 0, 0)) << "the server holds the first opened";
    EXPECT_NE(walk.PurseOnServer(), unopened) << "and its rewards paid";
    // The second, which the stars do not reach yet, shows what it holds.
    client->Tap(map()->Node().Find("Safe/Chests/Row/Second"));
    Await([&] { return walk.Shown<ChallengeChestPopup>() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the second chest's contents");
    client->Back();
    Await([&] { return walk.Shown<ChallengeChestPopup>() == nullptr; });
    walk.BackToTheLobby();
}

// Invites a friend, collects a letter's crystals and changes the player's name. Each of the three
// is done through the screen and then read back from the server.
void Journey::TheSocialScreens(DateTime morning) {
    client->Clock.Set(morning);
    client->Run(2);
    AnswerWhatOpens();
    const auto backToTheBaseMenu = [&] {
        for (int presses = 0; presses < 5 && !ScreenOf<PlayWindow>(); ++presses) {
            client->Back();
            client->Run(1.5f);
        }
        Await([] { return ScreenOf<PlayWindow>() && !AppController::Loading()->Active(); });
        AnswerWhatOpens();
    };

    // The friends' screen, its add-friend screen, and a wingmate invited by name, whom the server befriends.
    Await([] { return Hands::CanTap("Side/Friends"); });
    client->Tap("Side/Friends");
    Await([] { return ScreenOf<FriendsWindow>() && !AppController::Window()->IsInputLocked(); });
    client->Run(1);
    ExpectNoGreyBoxes("the friends");
    client->Tap("Safe/Bar/Invite");
    Await([] { return ScreenOf<FriendsAddWindow>() && !AppController::Window()->IsInputLocked(); });
    client->Run(1);
    // The responses are counted before the invitation, and one more is waited for, so an answer
    // from earlier in the run cannot stand for this one.
    const int invited = client->Lines.Count("(InviteFriendResponse)");
    client->Tap("Safe/Body/Invite");
    // A step runs between the tap and the typing, so that the tap has taken effect before the keys
    // arrive.
    client->Step();
    client->Type("Orion");
    client->PressKey(KeyCode::Return);
    Await([&] { return client->Lines.Count("(InviteFriendResponse)") == invited + 1; });
    client->Run(1);
    client->Back();
    Await([] { return ScreenOf<FriendsWindow>() && !AppController::Window()->IsInputLocked(); });
    client->Run(1);
    std::vector<std::string> rows;
    PlayerId wingmate;
    // The list can hold rows of other kinds, or without a user, and these are skipped. The
    // wingmate's id is taken from the row, since the test knows only the nickname and the server
    // is asked by id.
    for (const Ptr<Object>& data : ScreenOf<FriendsWindow>()->List()->Data())
        if (const Ptr<FriendsItemData> row = data.As<FriendsItemData>(); row && row->User) {
            rows.push_back(row->User->Nickname());
            if (rows.back() == "Orion")
                wingmate = row->User->Uid();
        }
    EXPECT_THAT(rows, testing::Contains("Orion")) << "the list shows the new wingmate";
    int32_t status = -1;
    // The friendship is read from the server's store with both players' ids, and not from the
    // player's own model. The starting value of -1 is replaced by the callback.
    client->Server().Change(Uid(), [&](Turn& turn) { status = turn.Store().FriendStatus(Uid(), wingmate.Id); });
    EXPECT_EQ(static_cast<UserFriendStatus>(status), UserFriendStatus::Friends)
        << "the server holds the friendship: " << testing::PrintToString(rows);
    ExpectNoGreyBoxes("the friends with a wingmate");
    LookAt("Safe/Bar/Count", "how many friends the list may hold");
    backToTheBaseMenu();

    // The mail: the welcome letter, whose crystals are collected once, beside the word of the Cup that ended.
    client->Tap("Safe/Middle/Side/Mail");
    Await([] { return ScreenOf<MailInbox>() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the mail");
    std::vector<std::string> titles;
    Ref<SceneObject> welcome;
    // The rows are gathered from the whole world and not by a path, and their titles are kept for
    // the failure messages. The welcome letter is matched by the beginning of its title only.
    for (const auto& row : World::Current().FindComponents<MailInboxItem>()) {
        const std::string title = row->Node().Find("Words/Title")->GetComponent<Label>()->Text();
        titles.push_back(title);
        if (title.starts_with("Welcome aboard"))
            welcome = Ref<SceneObject>(&row->Node());
    }
    EXPECT_TRUE(std::ranges::find(titles, "Your Cup result") != titles.end())
        << "a Cup flown without a raid says why it paid nothing: " << testing::PrintToString(titles);
    ASSERT_TRUE(welcome) << "the welcome letter waits: " << testing::PrintToString(titles);
    client->Tap(welcome);
    Await([] { return ScreenOf<MailInboxInfoView>() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the letter");
    const int32_t crystals = CurrencyOnServer(*client, "Crystals");
    // The purse is read after the letter is open and before the tap, so the ten crystals can only
    // come from collecting. The button must then be out of reach, which shows that the letter pays
    // once.
    client->Tap("Safe/Footer/Collect");
    client->Run(1);
    EXPECT_EQ(CurrencyOnServer(*client, "Crystals"), crystals + 10);
    EXPECT_FALSE(Hands::CanTap("Safe/Footer/Collect")) << "once";
    for (int taps = 0; taps < 10 && RewardsPopup(); ++taps) {
        client->Tap(RewardsPopup()->Node().Find("Tap"));
        client->Run(1);
    }
    backToTheBaseMenu();

    // The profile, and a new name that the server takes.
    client->Tap("Safe/Middle/Side/Profile");
    Await([] { return ScreenOf<Profile>() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the profile");
    client->Tap("Name/Change");
    client->Step();
    // Twenty presses remove an old name of up to twenty characters. If some of it were left, the
    // new name would be typed behind it and the exact comparison with the server's nickname would
    // fail.
    for (size_t i = 0; i < 20; ++i)
        client->PressKey(KeyCode::Backspace);
    client->Type("Maverick7");
    client->PressKey(KeyCode::Return);
    client->Run(1);
    ServerData::Player player;
    client->Server().Change(Uid(), [&](Turn& turn) { player = turn.Me().Player(); });
    EXPECT_EQ(player.Nickname, "Maverick7");
    backToTheBaseMenu();
}

// Opens something by a tap, checks how it looks, and presses Back until the starting screen stands
// again. It works for a new screen as well as for a window over the current one, so callers need
// not say which it is. A missing start screen ends only this method.
void Journey::LookAt(std::string_view way, std::string_view what) {
    SCOPED_TRACE(what);
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    const Ref<ScreenBehaviour> from = windows->CurrentScreen();
    ASSERT_TRUE(from);
    // The screen that it came from may come back as a new one of its kind.
    const ScreenBehaviour& came = *from;
    // The reference from typeid stays valid for the whole program, so the kind can be compared
    // even after the starting screen is gone.
    const std::type_info& kind = typeid(came);
    // The windows already open are remembered by address, for comparison alone, and the pointers
    // are not followed. What is not in this set later on counts as opened by the tap.
    std::set<const WindowBase*> before{from.Get()};
    for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
        before.insert(opened.Get());
    // A new current screen is looked for first, then a new window over it. Either counts only once
    // its state is Open, so that its look is not judged halfway through the opening.
    const auto opened = [&]() -> const WindowBase* {
        if (const Ref<ScreenBehaviour> screen = windows->CurrentScreen();
            screen && !before.contains(screen.Get()) && screen->State() == WindowState::Open)
            return screen.Get();
        for (const Ref<WindowBehaviour>& window : windows->OpenedWindows())
            if (!before.contains(window.Get()) && window->State() == WindowState::Open)
                return window.Get();
        return nullptr;
    };
    Await([&] { return Hands::CanTap(way); });
    client->Tap(way);
    // The input must be free too, so that the Back below reaches the window and is not pressed
    // during its transition.
    Await([&] { return opened() != nullptr && !windows->IsInputLocked(); });
    client->Run(1.5f);
    ExpectNoGreyBoxes(what);
    client->Back();
    // The return is judged by the screen's class and not by its address, since it may have been
    // built anew. It must also be open, with the input free and no window left that was not there
    // before the tap.
    Await([&] {
        const Ref<ScreenBehaviour> screen = windows->CurrentScreen();
        const ScreenBehaviour* shown = screen.Get();
        if (!shown || typeid(*shown) != kind || screen->State() != WindowState::Open || windows->IsInputLocked())
            return false;
        for (const Ref<WindowBehaviour>& window : windows->OpenedWindows())
            if (!before.contains(window.Get()) && window->State() == WindowState::Open)
                return false;
        return true;
    });
    client->Run(1);
}

// Reads the tournament's history and opens the first enemy's defence. It relies on ModesWalk
// having met the tournament and flown one raid in it before: the map's button must lead straight
// to the table, and the history must hold exactly one row.
void Journey::TheTournamentsHistory() {
    const auto table = [] {
        const Ref<TournamentRatingWindow> shown = ScreenOf<TournamentRatingWindow>();
        return shown && shown->State() == WindowState::Open && !AppController::Loading()->Active() ? shown : nullptr;
    };
    Await([] { return ScreenOf<PlayWindow>() && Hands::CanTap("PLAY"); });
    client->Tap("PLAY");
    Await([] { return ScreenOf<StoryMapWindow>() && ShownSpace(); });
    client->Run(1.5f);
    // The league's popup greeted once; the button now leads straight to the table, whose history holds the raid.
    client->Tap("Tournament/Button");
    Await([&] { return table() != nullptr; });
    client->Run(1);
    client->Tap("Safe/Tabs/History");
    client->Run(1.5f);
    ExpectNoGreyBoxes("the tournament's history");
    const Ref<SceneObject> attacks = Hands::FindControl("Safe/Pages/History/List/Viewport/Content/Attacks");
    ASSERT_TRUE(attacks && attacks->IsActiveInHierarchy()) << "the history's raids";
    // Only active rows with a history item are counted, so a hidden row or a heading among the
    // children does not disturb the number.
    const auto rows = std::ranges::count_if(attacks->Children(), [](const Ptr<SceneObject>& row) {
        return row->IsActive() && row->GetComponent<TournamentHistoryItem>();
    });
    EXPECT_EQ(rows, 1) << "the raid that the pilot flew";

    // The enemies of the day, and the defence of the first of them.
    client->Tap("Safe/Footer/Play");
    // Three enemies must have arrived before the first row is taken by index.
    Await([] {
        const Ref<TournamentEnemiesView> enemies = ScreenOf<TournamentEnemiesView>();
        return enemies && enemies->Enemies().size() == 3 && !AppController::Window()->IsInputLocked();
    });
    client->Run(1);
    Ref<SceneObject> defence;
    // The search stays within the first row, so the button found belongs to the first enemy. It is
    // recognised by its node's name.
    for (const Ref<ButtonController>& button :
         ScreenOf<TournamentEnemiesView>()->Items()[0]->Node().GetComponentsInChildren<ButtonController>())
        if (button->Node().Name() == "Defence")
            defence = Ref<SceneObject>(&button->Node());
    ASSERT_TRUE(defence) << "the enemy's defence button";
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    const size_t open = windows->OpenedWindows().size();
    client->Tap(defence);
    // The defence may replace the enemies' screen or open as a window over it, and either counts.
    // The number of windows was taken before the tap for this comparison.
    Await([&] {
        return (!ScreenOf<TournamentEnemiesView>() || windows->OpenedWindows().size() > open) &&
               !windows->IsInputLocked() && !AppController::Loading()->Active();
    });
    client->Run(1.5f);
    ExpectNoGreyBoxes("the enemy's defence");
    BackToTheBaseMenu();
}

// Presses Back at most six times, and not at all when the base menu is already the current screen.
// Popups that greet the player there are answered at the end, so that the next step finds the
// menu's buttons free.
void Journey::BackToTheBaseMenu() {
    for (int presses = 0; presses < 6 && !ScreenOf<PlayWindow>(); ++presses) {
        client->Back();
        client->Run(1.5f);
    }
    Await([] { return ScreenOf<PlayWindow>() && !AppController::Loading()->Active(); });
    AnswerWhatOpens();
}

// Hires the butler, lets game time pass and collects what he has gathered. TheLaboratory has to
// come after this, because it pays for its research with the tech points handed over here.
void Journey::TheButler() {
    const auto butler = [] { return AppContainerHolder::Container()->Get<ButlerManager>(); };
    const auto screen = [] {
        const Ref<ButlerScreen> shown = ScreenOf<ButlerScreen>();
        return shown && shown->State() == WindowState::Open && !AppController::Window()->IsInputLocked() ? shown
                                                                                                         : nullptr;
    };
    // This is fatal because the building shows the offer to hire only while nobody works there,
    // and the rest of the step begins with that offer.
    ASSERT_FALSE(butler()->Active()) << "nobody has hired him yet";

    // The building offers the hiring, for ten crystals; the hire opens his screen with him at work.
    client->Tap("Carrier/Butler/Button");
    Await([] { return Shown<ButlerPopup>() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the butler's hiring");
    const int32_t crystals = CurrencyOnServer(*client, "Crystals");
    client->Tap(Shown<ButlerPopup>()->Node().Find("Frame/Body/Start/Hire"));
    Await([&] { return screen() != nullptr; });
    client->Run(1.5f);
    ExpectNoGreyBoxes("the butler at work");
    EXPECT_TRUE(butler()->Active());
    EXPECT_EQ(CurrencyOnServer(*client, "Crystals"), crystals - 10) << "the hiring is paid";

    // Hours later his hold is full of crates and tech points, and collect hands them over once.
    client->Clock.Advance(TimeSpan::FromHours(2.5));
    client->Run(2);
    // The button's node is kept and asked again after the rewards, to show that it can no longer
    // be clicked. Both looks are therefore at the same object.
    const Ref<SceneObject> collect = screen()->Node().Find("Safe/Actions/Collect");
    Await([&] { return collect->GetComponent<ButtonController>()->ClickEnabled; });
    const int32_t points = CurrencyOnServer(*client, "TechPoints");
    client->Tap(collect);
    // The client's count reaches zero first, and the server's two currencies are checked a second
    // later. The hold must be empty and the tech points higher, so a hold that was emptied without
    // paying would fail.
    Await([&] { return butler()->RewardCount() == 0; });
    client->Run(1);
    EXPECT_EQ(CurrencyOnServer(*client, "ButlerPoints"), 0) << "the server empties his hold";
    EXPECT_GT(CurrencyOnServer(*client, "TechPoints"), points) << "and pays its tech points";
    // Rewards are tapped and any other window is backed out of, until no window is open over the
    // butler's screen. The limit of twelve rounds keeps a window that will not close from holding
    // the test.
    for (int taps = 0; taps < 12 && !AppController::Window().As<WindowManager>()->OpenedWindows().empty(); ++taps) {
        if (const Ref<CommonRewardsPopup> rewards = RewardsPopup()) {
            ExpectNoGreyBoxes("the butler's rewards");
            client->Tap(rewards->Node().Find("Tap"));
        } else {
            client->Back();
        }
        client->Run(1);
    }
    Await([&] { return screen() != nullptr; });
    EXPECT_FALSE(collect->GetComponent<ButtonController>()->ClickEnabled) << "once";
    LookAt("Safe/More/Archive", "the butler's archive");
    LookAt("Safe/Actions/Refuel", "the butler's fuel");
    LookAt("Safe/Status/Gathered/Capacity", "what the butler's hold takes");
    BackToTheBaseMenu();
}

// Researches one technology for tech points, then looks at the laboratory's side windows. It needs
// the points that TheButler collected, as it gathers none itself.
void Journey::TheLaboratory() {
    const ConfigId<TechnologyConfig> plating(ConfigUtils::IdOf("technologies/Plating"));
    // A technology without a record on the server counts as level 0, so a first research must
    // raise the answer from 0 to 1.
    const auto levelOnServer = [&] {
        int32_t value = 0;
        client->Server().Change(Uid(), [&](Turn& turn) {
            for (const ServerData::Technology& record : OrEmpty(turn.Me().Model().technologies))
                if (record.config == ResourceId(plating.Id))
                    value = record.value;
        });
        return value;
    };
    const auto window = [] { return IfOpen(ScreenOf<LaboratoryWindow>()); };
    client->Tap("Safe/Middle/Side/Laboratory");
    Await([&] { return window() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the laboratory");

    // The plating's first level, researched at once with the tech points that the butler brought.
    const auto row = window()->Items().find(plating.Id);
    // The lookup is asserted, because the row is dereferenced right below and the end iterator
    // must not be.
    ASSERT_NE(row, window()->Items().end());
    const int32_t level = levelOnServer();
    const int32_t points = CurrencyOnServer(*client, "TechPoints");
    client->Tap(row->second->Node().Find("Content/Buttons/Points"));
    // The wait is on the server's level, so it ends only when the research has been recorded
    // there. Rewards may follow and are tapped away before the side windows are opened.
    Await([&] { return levelOnServer() == level + 1; });
    client->Run(1.5f);
    EXPECT_LT(CurrencyOnServer(*client, "TechPoints"), points) << "the research is paid in tech points";
    for (int taps = 0; taps < 10 && RewardsPopup(); ++taps) {
        client->Tap(RewardsPopup()->Node().Find("Tap"));
        client->Run(1);
    }
    Await([&] { return window() && !AppController::Window()->IsInputLocked(); });
    // What the laboratory's next level asks, and the abilities that its levels unlock.
    LookAt("Safe/Lab/Actions/Upgrade", "the laboratory's upgrade");
    LookAt("Safe/Lab/Actions/Map", "the laboratory's map");
    // What the laboratory stores of the tech points, and its safe.
    LookAt("Safe/Lab/Actions/Store", "the laboratory's store");
    LookAt("Safe/Lab/Level/Safe", "the laboratory's safe");
    BackToTheBaseMenu();
}

// Checks a refusal: the button must warn, send no request and leave the server's level alone. It
// therefore measures what does not change, against values taken before the tap.
void Journey::TheCore() {
    const auto coreOnServer = [&] {
        int32_t level = 0;
        client->Server().Change(Uid(), [&](Turn& turn) { level = turn.Me().Player().CoreLevel; });
        return level;
    };
    const auto window = [] { return IfOpen(ScreenOf<CoreWindow>()); };
    client->Tap("Safe/Middle/Side/Core");
    Await([&] { return window() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the carrier's core");
    EXPECT_EQ(window()->SelectedCoreLevel(), 2) << "the core shows the level that it evolves to";

    // The chapter's stars suffice, but its level waits for the twelfth point: evolve says so and asks nothing.
    const int32_t level = coreOnServer();
    // Requests are counted in the client's lines before the tap, so that earlier ones do not
    // matter and only a new one would raise the number.
    const int upgrades = client->Lines.Count("(CoreLevelUpgradeRequest)");
    client->Tap("Safe/Main/Controls/Buttons/Evolve");
    std::string warned;
    Await(
        [&] {
            // The warning's text is copied while the window is visible and open, because it may be
            // gone by the time it is compared. An empty string means that nothing has been seen
            // yet, so the wait goes on.
            for (const Ref<WarningWindow>& warning : World::Current().FindComponents<WarningWindow>())
                if (warning->WarningText && warning->Node().IsActiveInHierarchy() &&
                    warning->State() == WindowState::Open)
                    warned = warning->WarningText->Text();
            return !warned.empty();
        },
        5);
    // The comparison is with the English words, so this step belongs to a time when the game runs
    // in English.
    EXPECT_EQ(warned, "Reach sector point 12 first");
    // Three more seconds pass before the count is compared, so that a request sent late would
    // still be noticed.
    client->Run(3);
    EXPECT_EQ(client->Lines.Count("(CoreLevelUpgradeRequest)"), upgrades) << "nothing is sent";
    EXPECT_EQ(coreOnServer(), level) << "the server keeps the core's level";
    BackToTheBaseMenu();
}

// Changes the language and back, switches one kind of notice off and links a network to the
// account. Choosing a language restarts the game, so the screens are looked up again afterwards
// and no reference to them is kept.
void Journey::TheSettings() {
    // The screen's exact class is compared, so a derived screen does not pass for its base. The
    // null test comes before typeid, which would throw on a dereferenced null pointer.
    const auto screen = [](const std::type_info& kind) {
        const Ref<ScreenBehaviour> shown = AppController::Window()->CurrentScreen();
        const ScreenBehaviour* open = shown.Get();
        return open && typeid(*open) == kind && shown->State() == WindowState::Open &&
               !AppController::Window()->IsInputLocked();
    };
    // The entry's name fills the placeholder of the path: "General" gives
    // "Safe/List/Viewport/Content/General". The method returns once the page of the expected class
    // is open.
    const auto enter = [&](std::string_view entry, const std::type_info& kind) {
        client->Tap(Args("Safe/List/Viewport/Content/{0}", entry));
        Await([&] { return screen(kind); });
        client->Run(1);
    };
    const auto back = [&] {
        client->Back();
        Await([&] { return screen(typeid(SettingsMain)); });
        client->Run(1);
    };
    client->Tap("Safe/Header/Settings");
    Await([&] { return screen(typeid(SettingsMain)); });
    client->Run(1);
    ExpectNoGreyBoxes("the settings");

    // The general settings and their list of languages: another language restarts the game in it, and the device's
    // brings it back.
    enter("General", typeid(SettingsCommon));
    ExpectNoGreyBoxes("the general settings");
    // Picks a language by its row and sees the restart through: it begins, the client is booted,
    // and the general settings stand open again. Row 2 is Russian and row 0 is the device's own
    // language, as the checks after the two calls show.
    const auto choose = [&](size_t row) {
        client->Tap("Safe/List/Viewport/Content/ChangeLanguage");
        Await([] { return Shown<SettingsCommonLanguage>() != nullptr; });
        client->Run(1);
        ExpectNoGreyBoxes("the languages");
        client->Tap(Ref<SceneObject>(&Shown<SettingsCommonLanguage>()->Items().at(row)->Node()));
        client->Run(0.5f);
        client->Tap("Select");
        client->WaitForRestart();
        Await([] { return ClientDriver::IsBooted(); });
        Await([&] { return screen(typeid(SettingsCommon)); });
        client->Run(1);
    };
    ASSERT_NO_FATAL_FAILURE(choose(2));
    EXPECT_EQ(StringSystem::Strings->CurrentLanguage(), DeviceLanguage::Russian);
    EXPECT_TRUE(Hands::Sees("Общие")) << "the general settings in Russian";
    ASSERT_NO_FATAL_FAILURE(choose(0));
    // The stored choice is Unknown and not a language, which is how following the device is
    // recorded.
    EXPECT_EQ(Settings::Instance()->SelectedLanguage(), DeviceLanguage::Unknown) << "the device's language again";
    EXPECT_TRUE(Hands::Sees("General"));
    back();

    // The notices: the events' switched off, which the server keeps once the page is left.
    enter("Notifications", typeid(SettingsNotification));
    ExpectNoGreyBoxes("the notices");
    client->Tap("Safe/List/Viewport/Content/Events");
    client->Run(0.5f);
    LookAt("Safe/List/Viewport/Content/ChangeTime", "the notices' hours");
    back();
    // This is read only after the page has been left, since the change is sent to the server then.
    // A player without stored settings gives the default ones.
    NotificationSettings notices;
    client->Server().Change(
        Uid(), [&](Turn& turn) { notices = turn.Me().Player().NotificationSettings.value_or(NotificationSettings{}); });
    // The events' notices are bit 4 of the mask, which has the value 16, and bit 0 stands for the
    // rest. If a mask of 31 loses the events it becomes 15: 15 & 16 is 0 and 15 & 1 is 1, so both
    // checks pass.
    EXPECT_EQ(static_cast<uint32_t>(notices.Mask) & (1u << 4), 0u) << "the events' notices are off on the server";
    EXPECT_NE(static_cast<uint32_t>(notices.Mask) & 1u, 0u) << "and the others on";

    // The account, linked to a network by its sign-in, which the server records.
    enter("Account", typeid(SettingsAccount));
    ExpectNoGreyBoxes("the account");
    client->Tap("Safe/List/Viewport/Content/Halden/SignIn");
    Await([] { return Hands::CanTap("Safe/List/Viewport/Content/Halden/SignOut"); });
    const Object owner;
    // The answer comes through a callback, so the empty optional means that none has arrived,
    // while 0 would mean that no link is held. Both locals live until the wait has ended, as the
    // callback refers to them.
    std::optional<size_t> linked;
    AppContainerHolder::Get<IConnectionManager>()->ShowEntryPoints(
        SocialNetwork::Halden, {&owner, [&](std::vector<EntryPoint> points) { linked = points.size(); }});
    Await([&] { return linked.has_value(); });
    EXPECT_EQ(*linked, 1u) << "the server holds the link";
    back();

    LookAt("Safe/List/Viewport/Content/About", "the settings' about page");
    BackToTheBaseMenu();
}

// Opens the survey's pass from the story map, tries a point that is not reached yet, and takes a
// crate from the survey's shop. It needs a date without another active season, since it works on
// whichever pass is active.
void Journey::TheSurvey(DateTime summer) {
    client->Clock.Set(summer);
    client->Run(2);
    AnswerWhatOpens();
    const auto event = [](std::string_view name) {
        return AppController::GameEvent()->GameEvent(
            ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf(std::string("game_events/") + std::string(name))));
    };
    // Once the spring pass is over, the story map's survey button switches the survey on and opens its pass, which
    // links to its shop.
    client->Tap("PLAY");
    Await([] { return ScreenOf<StoryMapWindow>() && ShownSpace(); });
    client->Run(1);
    client->Tap("Survey/Button");
    // The survey has to be switched on before its pass is the active one, so the event's status is
    // waited for before the pass is looked up.
    Await([&] { return event("DeepSurvey")->Status() == GameEventStatus::Active; });
    Await([] { return ScreenOf<BattlePassScreen>() != nullptr; });
    client->Run(1.5f);
    ExpectNoGreyBoxes("the survey's pass");
    // Nothing of the survey is flown yet: its first point tells what it takes to reach, and claims nothing.
    const Ref<IBattlePassManager> passes = AppContainerHolder::Container()->Get<IBattlePassManager>();
    const Ptr<BattlePassData> survey = passes->Get(passes->ActiveBattlePassConfig());
    ASSERT_TRUE(survey);
    const auto nodeInfo = [] {
        const Ref<BattlePassNodeInfo> popup = PopupOf<BattlePassNodeInfo>();
        return popup && !AppController::Window()->IsInputLocked() ? popup : nullptr;
    };
    Ref<BattlePassNode> first;
    // The node is searched anew until it lies inside the screen, because the scene may not be
    // there yet and its camera may still move. The wait hands the node found to the local outside.
    Await([&] {
        if (const Ref<BattlePassScreen> pass = ScreenOf<BattlePassScreen>(); pass && pass->SubScene())
            for (const Ref<BattlePassNode>& node : pass->SubScene()->Nodes())
                if (node->Number() == 1 && Screen::Area().Contains(Hands::PointOf(Ref<SceneObject>(&node->Node()))))
                    first = node;
        return first != nullptr;
    });
    const int claims = client->Lines.Count("(GetBattlePassRewardRequest)");
    client->Tap(Ref<SceneObject>(&first->Node()));
    Await([&] { return nodeInfo() != nullptr; }, 5);
    client->Run(1);
    ExpectNoGreyBoxes("a point of the pass not yet reached");
    EXPECT_TRUE(Hands::Sees("Level 1")) << Seen();
    const std::string told = nodeInfo()->Node().Find("Text")->GetComponent<Label>()->Text();
    EXPECT_THAT(told, testing::StartsWith("Gather "));
    // The sentence is built from the client's own score, so no number is fixed here. A score of 0
    // makes the popup's text contain "You have 0 of ".
    EXPECT_THAT(told, testing::HasSubstr(Args("You have {0} of ", survey->Score())));
    client->Back();
    Await([] { return PopupOf<BattlePassNodeInfo>() == nullptr && !AppController::Window()->IsInputLocked(); }, 5);
    client->Run(0.5f);
    EXPECT_EQ(client->Lines.Count("(GetBattlePassRewardRequest)"), claims) << "nothing is claimed";
    // The -1 stands for a pass of which the server has no record. Both that and a record at point
    // 0 mean that nothing is claimed, which is why the check is for 0 or less.
    int32_t claimed = -1;
    client->Server().Change(Uid(), [&](Turn& turn) {
        for (const ServerData::BattlePass& record : OrEmpty(turn.Me().Model().battlePasses))
            if (record.config == ResourceId(passes->ActiveBattlePassConfig()))
                claimed = record.normalPoint;
    });
    EXPECT_LE(claimed, 0) << "the server holds no point of the survey's pass claimed";
    LookAt("Safe/Footer/Missions", "the survey's missions");
    client->Tap("Safe/Footer/Shop");
    const ConfigId<ShopItemConfig> crate(ConfigUtils::IdOf("shop_items/SurveyVideoCrate"));
    // Returns one of the crate's ways to be had, and only while it is visible. The step follows
    // the crate through them: Video first, Gift once the video has played, and Time after the gift
    // is taken.
    const auto way = [&](std::string_view name) {
        const Ref<UniversalEventShopView> shop = ScreenOf<UniversalEventShopView>();
        const Ref<UniversalEventShopItemView> item = shop ? shop->ItemView(crate) : nullptr;
        const Ref<SceneObject> part = item ? item->Node().Find(Args("Ways/{0}", name)) : nullptr;
        return part && part->IsActiveInHierarchy() ? part : nullptr;
    };
    Await([&] { return way("Video") != nullptr; });
    client->Run(1.5f);
    ExpectNoGreyBoxes("the survey's shop");
    // Its crate, free once a video has played, pays its coins once.
    client->Tap(way("Video"));
    Await([&] { return way("Gift") != nullptr; });
    // The coins are read after the video and before the gift, so the hundred can only come from
    // the crate.
    const int32_t coins = CurrencyOnServer(*client, "Coins");
    client->Tap(way("Gift"));
    Await([&] { return way("Time") != nullptr; });
    client->Run(1);
    EXPECT_EQ(CurrencyOnServer(*client, "Coins"), coins + 100) << "the crate's coins";
    for (int taps = 0; taps < 10 && RewardsPopup(); ++taps) {
        client->Tap(RewardsPopup()->Node().Find("Tap"));
        client->Run(1);
    }
    for (int presses = 0; presses < 5 && !ScreenOf<PlayWindow>(); ++presses) {
        client->Back();
        client->Run(1.5f);
    }
    Await([] { return ScreenOf<PlayWindow>() && !AppController::Loading()->Active(); });
    AnswerWhatOpens();
}

// Each segment is asserted, so the journey stops at the first one that fails; the later ones start
// from an account that the earlier ones have built. Their order can be changed only with care: the
// shop's rank serves the challenges, the butler's points the laboratory, and the dates must keep
// rising.
TEST_F(Journey, ANewAccountReachesEveryScreenOfTheGameByTapsAndThePilotAsTheDaysPass) {
    const auto began = std::chrono::steady_clock::now();
    // What an earlier run left is no start for the tests that go on from this one.
    std::filesystem::remove_all(SavedAccount());
    std::filesystem::remove_all(SavedAccount("journey-account-weekend"));
    // The server's dice and boxes, so that the tests that go on from the saved account find the same one on every run.
    serverSeed = 41;
    // The server's seed is set before this launch, so that the server can start with it.
    Launch();
    // A fatal failure leaves only the method that it happens in, so each part of the story is
    // wrapped to end the lambda too. The last needs no wrapping, as nothing follows it and the
    // segment looks at the failures itself.
    ASSERT_TRUE(Segment("the story", [&] {
        ASSERT_NO_FATAL_FAILURE(FlyThePrologue());
        ASSERT_NO_FATAL_FAILURE(MeetTheCarrier());
        ASSERT_NO_FATAL_FAILURE(FlyPointFourAndCollectTheQuests());
        FlyPointFive();
    }));
    ASSERT_TRUE(Segment("the hangar", [&] { TheHangar(); }));
    ASSERT_TRUE(Segment("the shops", [&] { TheShops(); }));
    ASSERT_TRUE(Segment("the next day", [&] { TheNextDay(ThursdayAfternoon); }));
    ASSERT_TRUE(Segment("the carrier and its raids", [&] { TheCarrierAndItsRaids(); }));
    ASSERT_TRUE(Segment("the events", [&] { TheEvents(FridayMorning); }));
    ASSERT_TRUE(Segment("the leagues and modes", [&] { TheLeaguesAndModes(NextWednesdayNoon); }));
    ASSERT_TRUE(Segment("the social screens", [&] { TheSocialScreens(NextThursdayMorning); }));
    ASSERT_TRUE(Segment("the butler", [&] { TheButler(); }));
    ASSERT_TRUE(Segment("the laboratory", [&] { TheLaboratory(); }));
    ASSERT_TRUE(Segment("the core", [&] { TheCore(); }));
    ASSERT_TRUE(Segment("the settings", [&] { TheSettings(); }));
    // The account as a player leaves it on the second Thursday, for the tests that go on from there; the game starts
    // again in summer.
    SaveTheAccount();
    // Saving has ended the client, so this segment must launch one itself before it does anything.
    // What happens in summer is not in the saved copy, and a failure here leaves that copy in
    // place for the tests that resume it.
    ASSERT_TRUE(Segment("the survey in summer", [&] {
        Launch(Summer);
        Await([] { return ScreenOf<PlayWindow>() && !AppController::Loading()->Active(); });
        TheSurvey(Summer);
    }));

    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    // This is printed only when every segment has passed, because a failed assertion returns from
    // the test before it. The names come from the hook that FollowWhatOpens sets.
    std::cout << "[journey] in all: " << took.count() << " s\nIt reached:\n";
    for (const std::string& name : reached)
        std::cout << "  " << name << "\n";
}

} // namespace corvane
