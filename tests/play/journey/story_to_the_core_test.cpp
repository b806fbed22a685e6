/*
 * Plays a saved account's story on to point 13 and visits the menus that open on the way, checking
 * on the server what each visit changed or left alone. FlyTheStoryTo does the flying and calls
 * AnswerWhatOpensOverTheMap between two points; the other stages start from the base menu and
 * return to it. The order in the test at the end carries the state: twelve points won let the core
 * evolve, and the evolved core opens point 13, which the radar borrows before it is flown.
 * PauseAndGoOn stands apart, as it works inside a running battle.
 */
#include "base/math/random.h"
#include "engine/input/key_code.h"
#include "game/ground/app/time/tempo.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/battle/pause_popup.h"
#include "game/presentation/screens/chests/chest_window.h"
#include "game/presentation/screens/coop/radar_window.h"
#include "game/presentation/screens/core/core_window.h"
#include "game/presentation/screens/debriefing/abilities_popup.h"
#include "game/presentation/screens/inspection/drone/inspection_drone_views.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/offers/unlock_ship_popup.h"
#include "game/presentation/screens/profile/profile_popups.h"
#include "game/presentation/screens/profile/profile_screen.h"
#include "game/presentation/screens/settings/local_time_popup.h"
#include "game/presentation/screens/settings/promo_code_popup.h"
#include "game/presentation/screens/settings/settings_account.h"
#include "game/presentation/screens/settings/settings_common.h"
#include "game/presentation/screens/settings/settings_main.h"
#include "play/journey/journey.h"
#include "support/client/currencies.h"
#include "support/client/story_progress.h"

#include <chrono>
#include <iostream>

namespace corvane {
namespace {

// The Saturday after the nebula run's weekend.
const DateTime SecondSaturday(2030, 3, 16, 9, 0, 0, DateTimeKind::Utc);

// Reads the core's level from the server and not from the client, so a change seen on the screen
// alone does not pass. Change runs the lambda before it returns, which is what lets it write to
// the local.
int32_t CoreOnServer(ClientDriver& client) {
    int32_t level = 0;
    client.Server().Change(Uid(), [&](Turn& turn) { level = turn.Me().Player().CoreLevel; });
    return level;
}

} // namespace

// Clears whatever lies over the story map until the point numbered next can be tapped. It deals
// with one thing a round, since closing one window may bring up another, and the order of the
// branches decides which goes first when several are there.
void Journey::AnswerWhatOpensOverTheMap(int32_t next) {
    // For 13 this gives "Points/Point13".
    const std::string node = Args("Points/Point{0}", next);
    for (int round = 0; round < 20; ++round) {
        // Runs the game before each look, so that the last tap has taken effect before the next
        // choice is made.
        client->Run(1);
        if (const Ref<UnlockShipPopup> ship = Shown<UnlockShipPopup>(); ship && ship->State() == WindowState::Open) {
            // The ship that the point handed out, shown on its podium; the player stays on the map.
            ExpectNoGreyBoxes("the ship handed out");
            client->Tap(ship->Node().Find("Frame/Top/Close"));
        } else if (const Ref<CommonRewardsPopup> rewards = RewardsPopup()) {
            // This branch is reached also when the ship's popup exists but is not open yet, as the
            // first condition asks for both.
            client->Tap(rewards->Node().Find("Tap"));
        } else if (DialogText()) {
            client->Tap("Shade");
        } else if (Hands::CanTap(node)) {
            // The way out comes after the ship, the rewards and the dialog, so the map counts as
            // free just when none of these is left. The branches below are tried while the point
            // still cannot be tapped.
            return;
        } else if (Hands::CanTap("GOT IT")) {
            client->Tap("GOT IT");
        } else if (Hands::CanTap("Top/Close")) {
            client->Tap("Top/Close");
        } else if (NodeOf(next)) {
            // A new chapter's first point may stand under the map's footer: the player drags the map up to it.
            client->DragAt({360, 500}, {0, 250});
        }
    }
    // Reached when twenty rounds have passed without the return above. The text of what is on the
    // screen goes into the message, to tell which window stayed.
    ADD_FAILURE() << "the map stays covered: " << Seen();
}

// Flies a little, pauses, and resumes. It has to be called in a battle or shortly before one
// starts, as its first step waits for the started state.
void Journey::PauseAndGoOn() {
    const auto pause = [] { return IfOpen(Shown<PausePopup>()); };
    Await([] { return InBattle() && State() == GameplayState::Started; });
    // Flying ends with Lift before the pause button is tapped, so that steering and the tap do not
    // overlap.
    Pilot pilot(*client);
    pilot.Fly(5);
    pilot.Lift();
    client->Tap("Safe/Top/Pause");
    Await([&] { return pause() != nullptr; }, 5);
    ExpectNoGreyBoxes("the pause");
    EXPECT_TRUE(Tempo::Pause()) << "the battle stands";
    client->Tap(pause()->Node().Find("Frame/Body/Continue"));
    // Three things have to end: the pause popup, the timer popup that may follow it, and the
    // stopped tempo. The first alone would let the caller go on while the battle still stands.
    Await([] { return !Shown<PausePopup>() && !Shown<TimerAfterPausePopup>() && !Tempo::Pause(); }, 10);
}

// Flies each point after the current progress up to and including last, and pauses in the one
// numbered pausingAt. With a progress of 12 and last 13 it flies one point. It starts at the base
// menu and returns there, and for each point checks that energy was paid and that the server holds
// the win.
void Journey::FlyTheStoryTo(int32_t last, int32_t pausingAt) {
    const int32_t from = AppController::Mode()->Progress();
    // Without this a story already at last would skip the loop and the stage would pass with
    // nothing flown.
    ASSERT_LT(from, last);
    ASSERT_TRUE(Hands::CanTap("PLAY")) << Seen();
    client->Tap("PLAY");
    Await([] { return ScreenOf<StoryMapWindow>() && ShownSpace(); });
    // The second condition stops the loop when a helper has recorded a fatal failure, since such a
    // failure ends the helper and not this method.
    for (int32_t number = from + 1; number <= last && !HasFatalFailure(); ++number) {
        // A bar too short for the flight fills while the player is away from the game, an hour at a time.
        const Ptr<ModePointData> point =
            AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id())->GetPointData(number);
        ASSERT_TRUE(point) << "point " << number;
        const Ptr<ShopItemConfigPrice> price = AppController::Mode()->GetPrice(*point, MissionComplexity::Easy, false);
        ASSERT_TRUE(price);
        // Waits an hour per round until the price can be paid. The check allows rounds 0 to 3, so
        // four hours at most; a fifth round fails, as the bar should have been full by then.
        for (int hours = 0; !AppController::Shop()->CheckPrice(*AppController::Shop()->GetRealPrice(*price)); ++hours) {
            ASSERT_LT(hours, 4) << "a full bar refills in three hours";
            client->StayInBackground(TimeSpan::FromHours(1));
            client->Run(2);
        }
        // Read after the waiting, or the refilled energy would hide what the flight costs.
        const int32_t energy = CurrencyOnServer(*client, "Energy");
        // The battle draws from the game's one random stream, so how it goes hangs on all that the game drew before
        // it, down to the frames spent on another screen: point 13 was lost after a look at the core's abilities, and
        // won without it. Each point's flight starts the stream anew from its number, so that it goes the same way
        // wherever the journey places it.
        Random::Current().Seed(static_cast<uint64_t>(number));
        ASSERT_NO_FATAL_FAILURE(FlyFromTheMap(number, number == pausingAt));
        // Asks for a drop and not for the exact price.
        EXPECT_LT(CurrencyOnServer(*client, "Energy"), energy) << "point " << number << "'s flight is paid";
        ASSERT_NO_FATAL_FAILURE(LeaveTheDebriefing());
        // A count of 1 means that the point is recorded on the server and was won once.
        EXPECT_EQ(StoryPointOnServer(*client, number).Count, 1) << "the server holds point " << number << " won";
        EXPECT_EQ(AppController::Mode()->Progress(), number);
        // After the last point the method leaves for the base menu without waiting for the next
        // one. That matters at 12, when 13 is still locked by the core's level.
        if (number < last)
            ASSERT_NO_FATAL_FAILURE(AnswerWhatOpensOverTheMap(number + 1));
    }
    BackToTheBaseMenu();
}

// Raises the core from level 1 to 2, which takes twelve points won and is what opens point 13. It
// must run between the two flights: the checks ask for level 1 before and for a lock that is gone
// after.
void Journey::EvolveTheCore() {
    // Gives the window just while it is open and the input is unlocked, so that a wait on it ends
    // when a tap will be taken. The other stages use the same form for their own windows.
    const auto window = [] {
        const Ref<CoreWindow> shown = ScreenOf<CoreWindow>();
        return shown && shown->State() == WindowState::Open && !AppController::Window()->IsInputLocked() ? shown
                                                                                                         : nullptr;
    };
    // Held over the evolution on purpose: the same object is asked about its lock again at the
    // end, so the client's own data must have followed the server's.
    const Ptr<ModePointData> thirteen =
        AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id())->GetPointData(13);
    ASSERT_TRUE(thirteen && thirteen->IsLockedByCoreLevel()) << "point 13 waits for the core";
    const int32_t level = CoreOnServer(*client);
    ASSERT_EQ(level, 1);
    const int32_t coins = CurrencyOnServer(*client, "Coins");

    client->Tap("Safe/Middle/Side/Core");
    Await([&] { return window() != nullptr; });
    client->Run(1);
    // The window opens on the level to be reached, one above the core's present level of 1.
    EXPECT_EQ(window()->SelectedCoreLevel(), 2);
    // Twelve points won: evolve raises the core at once, free, and its reward opens over the window.
    client->Tap("Safe/Main/Controls/Buttons/Evolve");
    // Waits for the server first and for the popup after it, so a reward shown without the level
    // being raised would not do.
    Await([&] { return CoreOnServer(*client) == level + 1; });
    Await([] { return RewardsPopup() != nullptr; });
    client->Run(1.5f);
    ExpectNoGreyBoxes("the core's evolution");
    TapAwayRewards();
    // The reward of level 2 is 100 coins and evolving costs none, so 400 coins become 500.
    EXPECT_EQ(CurrencyOnServer(*client, "Coins"), coins + 100) << "the server pays the level's coin pouch";
    EXPECT_FALSE(thirteen->IsLockedByCoreLevel()) << "point 13 is open";
    BackToTheBaseMenu();
}

// Opens the list of what the core's levels have brought. It needs the evolved core, since the
// button in the header shows from the first level that brings an ability. It changes nothing, and
// the level and the purse are compared to show that.
void Journey::TheCoresAbilities() {
    const auto window = [] {
        const Ref<CoreWindow> shown = ScreenOf<CoreWindow>();
        return shown && shown->State() == WindowState::Open && !AppController::Window()->IsInputLocked() ? shown
                                                                                                         : nullptr;
    };
    const auto abilities = [] {
        const Ref<AbilitiesPopup> popup = PopupOf<AbilitiesPopup>();
        return popup && !AppController::Window()->IsInputLocked() ? popup : nullptr;
    };
    const int32_t level = CoreOnServer(*client);
    ASSERT_EQ(level, 2) << "the core has evolved";
    const std::map<std::string, int32_t> purse = PurseOnServer();
    client->Tap("Safe/Middle/Side/Core");
    Await([&] { return window() != nullptr; });
    client->Run(1);
    // The first level that brings an ability shows the header's abilities button.
    Await([] { return Hands::CanTap("Safe/Header/Abilities"); }, 5);
    client->Tap("Safe/Header/Abilities");
    Await([&] { return abilities() != nullptr; }, 5);
    client->Run(1);
    ExpectNoGreyBoxes("the core's abilities");
    // One row for the turrets' ability that the second level brings, by its name and what it does.
    std::vector<std::string> names;
    // The search may return rows that are switched off, so just the active ones give their names.
    for (const Ref<AbilitiesPopupItem>& row : abilities()->Node().GetComponentsInChildren<AbilitiesPopupItem>())
        if (row->Node().IsActiveInHierarchy())
            names.push_back(row->Name()->Text());
    // ElementsAre asks for exactly this list: no row at all fails, and so does a second one beside
    // the right one.
    EXPECT_THAT(names, testing::ElementsAre(Localized("ability_core_mounts_title")));
    EXPECT_TRUE(Hands::Sees(Localized("ability_core_mounts_desc")));
    EXPECT_TRUE(Hands::Sees(Localized("abilities_popup_title"))) << "its header";
    client->Back();
    // Both conditions are needed, because the core's window has to take input again before the way
    // back to the menu.
    Await([&] { return PopupOf<AbilitiesPopup>() == nullptr && window() != nullptr; }, 5);
    BackToTheBaseMenu();
    EXPECT_EQ(CoreOnServer(*client), level);
    EXPECT_EQ(PurseOnServer(), purse) << "a look costs nothing";
}

// Changes the avatar and the flag and reads both back from the server. The two lists work
// differently: a tap on an avatar applies it and closes the list, while a tap on a flag marks it
// and Apply sends it.
void Journey::TheProfilesAvatarAndFlag() {
    // Copies the whole player out of the turn, so that the callers can read a field after Change
    // has returned. Each call reads the server anew, which lets a wait poll it.
    const auto onServer = [&] {
        ServerData::Player player;
        client->Server().Change(Uid(), [&](Turn& turn) { player = turn.Me().Player(); });
        return player;
    };
    const auto profile = [] {
        const Ref<Profile> shown = ScreenOf<Profile>();
        return shown && shown->State() == WindowState::Open && !AppController::Window()->IsInputLocked() ? shown
                                                                                                         : nullptr;
    };
    client->Tap("Safe/Middle/Side/Profile");
    Await([&] { return profile() != nullptr; });
    client->Run(1);

    // An avatar that the account has earned, from the portrait: it applies at once.
    const int32_t avatar = onServer().Avatar;
    client->Tap("Portrait/Avatar/Change");
    Await([] { return PopupOf<ProfileChangeAvatar>() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the avatars");
    const Ref<ProfileChangeAvatar> avatars = PopupOf<ProfileChangeAvatar>();
    // Two are needed because the next tap goes to index 1. That this is not the avatar being worn
    // is shown by the comparison with the server below.
    ASSERT_GE(avatars->Available().size(), 2u) << "the account has earned more than the one it wears";
    client->Tap(Ref<SceneObject>(&avatars->Available()[1]->Node()));
    Await([] { return PopupOf<ProfileChangeAvatar>() == nullptr; }, 5);
    client->Run(1);
    EXPECT_NE(onServer().Avatar, avatar) << "the server holds the new avatar";

    // A country's flag, marked in the list and changed to.
    client->Tap("Portrait/Flag/Change");
    Await([] { return PopupOf<ProfileChangeFlag>() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the flags");
    const Ref<ProfileChangeFlag> flags = PopupOf<ProfileChangeFlag>();
    // The flag at index 2 is used, so the list must hold three.
    ASSERT_GE(flags->Items().size(), 3u);
    // Copied before the tap, so the check afterwards does not depend on the list still being open.
    const int32_t country = flags->Items()[2]->FlagId;
    // If the server held this country already, the wait after Apply would be met at once and would
    // prove nothing.
    ASSERT_NE(country, onServer().Country);
    client->Tap(Ref<SceneObject>(&flags->Items()[2]->Node()));
    client->Run(0.5f);
    client->Tap(flags->Node().Find("Apply"));
    // Polls the server itself, so the wait ends when the change has arrived there and not when the
    // popup closes.
    Await([&] { return onServer().Country == country; }, 5);
    BackToTheBaseMenu();
}

// Opens the chest from the lobby, looks at its rates and goes back. Nothing is opened or paid, so
// the purse must be the same in every currency.
void Journey::TheChestBesideTheCarrier() {
    const auto chests = [] {
        const Ref<ChestWindow> shown = ScreenOf<ChestWindow>();
        return shown && shown->State() == WindowState::Open && !AppController::Window()->IsInputLocked() ? shown
                                                                                                         : nullptr;
    };
    const std::map<std::string, int32_t> purse = PurseOnServer();
    // The lobby's chest beside the carrier, with the time that it has left, opens its screen.
    Await([] { return Hands::CanTap("Shown/Look"); });
    client->Tap("Shown/Look");
    Await([&] { return chests() != nullptr; });
    client->Run(1.5f);
    ExpectNoGreyBoxes("the chest beside the carrier");
    LookAt("Stage/Rates", "what the chest may hold");
    BackToTheBaseMenu();
    EXPECT_EQ(PurseOnServer(), purse) << "a look costs nothing";
}

// Starts a flight with a wingman, watches the server open it, and cancels. It uses point 13, so it
// must come after the core's evolution has unlocked that point and before the story flies it.
void Journey::TheCoopRadar() {
    // Counts the flights on the server that this account started; flights of others add 0. Uid()
    // is read at each call, so the count is for the account in play.
    const auto coops = [&] {
        size_t mine = 0;
        client->Server().Change(Uid(), [&](Turn& turn) {
            for (const auto& [id, coop] : turn.Coops())
                mine += coop.Starter == Uid() ? 1 : 0;
        });
        return mine;
    };
    const auto radar = [] {
        const Ref<RadarWindow> shown = ScreenOf<RadarWindow>();
        return shown && shown->State() == WindowState::Open && !AppController::Window()->IsInputLocked() ? shown
                                                                                                         : nullptr;
    };
    // With none at the start, the 1 found later must be the flight opened here.
    ASSERT_EQ(coops(), 0u);
    // The last point's briefing, flown with a wingman: the radar looks for one, and the server holds the flight open.
    client->Tap("PLAY");
    Await([] { return ScreenOf<StoryMapWindow>() && NodeOf(13) != nullptr; });
    client->Run(1.5f);
    client->Tap(Ref<SceneObject>(&NodeOf(13)->Node()));
    // The screen can be there before its button is set, and the button is used directly below.
    Await([] { return ScreenOf<BriefingWindow>() && ScreenOf<BriefingWindow>()->PlayButton; });
    client->Run(1);
    // This choice comes before the play button, since it decides that the flight goes to the radar
    // and not straight into the battle.
    client->Tap("With a wingman");
    client->Run(0.5f);
    client->Tap(Ref<SceneObject>(&ScreenOf<BriefingWindow>()->PlayButton->Node()));
    Await([&] { return radar() != nullptr; }, 20);
    client->Run(1.5f);
    ExpectNoGreyBoxes("the co-op radar");
    EXPECT_EQ(coops(), 1u) << "the server holds the flight that waits for a wingman";
    // Given up, the flight goes from the server.
    client->Tap("Footer/Cancel");
    // Asks for the screen itself and not for radar(), which is null also while the input is locked
    // and could end the wait too early.
    Await([&] { return !ScreenOf<RadarWindow>(); }, 20);
    client->Run(1);
    EXPECT_EQ(coops(), 0u) << "the server lets the flight go";
    BackToTheBaseMenu();
}

// Goes through the settings and the small help popups. Questions are opened and backed out of, and
// the server is asked whether anything was changed by it. The one thing that pays is the right
// promo code, so a single copy of the purse from the start serves for all checks, with 50 crystals
// added after the code.
void Journey::TheAccountsAndTheSystemsWindows() {
    // Compares the exact dynamic type, so a screen derived from the wanted one does not count. The
    // null check comes before typeid, which throws on a dereferenced null pointer.
    const auto screen = [](const std::type_info& kind) {
        const Ref<ScreenBehaviour> shown = AppController::Window()->CurrentScreen();
        const ScreenBehaviour* open = shown.Get();
        return open && typeid(*open) == kind && shown->State() == WindowState::Open &&
               !AppController::Window()->IsInputLocked();
    };
    // Asks how many accounts of the network are linked. The answer arrives through a callback, so
    // the optional tells "no answer yet" from an answer of zero, and the wait ends on either
    // count. The owner and the optional are locals, which is why the wait comes before the return.
    const auto linked = [&] {
        const Object owner;
        std::optional<size_t> points;
        AppContainerHolder::Get<IConnectionManager>()->ShowEntryPoints(
            SocialNetwork::Halden, {&owner, [&](std::vector<EntryPoint> held) { points = held.size(); }});
        Await([&] { return points.has_value(); }, 10);
        return *points;
    };
    // Gives 0 when the server holds no deletion, so a comparison with 0 before and after shows
    // that none was asked for.
    const auto deletionTicket = [&] {
        int32_t ticket = 0;
        client->Server().Change(Uid(), [&](Turn& turn) {
            if (const auto& deletion = turn.Me().Model().accountDeletion)
                ticket = deletion->TicketId;
        });
        return ticket;
    };
    // Turns a lookup into a condition for Await. The inner lambda holds its own copy of the
    // lookup, since it is used after popupGone has returned.
    const auto popupGone = [](auto which) { return [which] { return which() == nullptr; }; };
    const std::map<std::string, int32_t> purse = PurseOnServer();

    client->Tap("Safe/Header/Settings");
    Await([&] { return screen(typeid(SettingsMain)); });
    client->Run(1);
    client->Tap("Safe/List/Viewport/Content/Account");
    Await([&] { return screen(typeid(SettingsAccount)); });
    client->Run(1);

    // The network's sign-out asks first; its back keeps the link, which the server still holds.
    ASSERT_EQ(linked(), 1u) << "the settings linked the account to the network";
    const auto logout = [] { return IfOpen(Shown<LogoutWindow>()); };
    client->Tap("Safe/List/Viewport/Content/Halden/SignOut");
    Await([&] { return logout() != nullptr; }, 10);
    client->Run(1);
    ExpectNoGreyBoxes("the sign-out's question");
    client->Tap(logout()->Node().Find("Frame/Body/Back"));
    Await(popupGone(logout), 5);
    client->Run(0.5f);
    // Checked on the screen as well as on the server: the button still offers to sign out, so the
    // client did not drop the link by itself.
    EXPECT_TRUE(Hands::CanTap("Safe/List/Viewport/Content/Halden/SignOut")) << "the account stays signed in";
    EXPECT_EQ(linked(), 1u) << "the server keeps the link";

    // The account's deletion asks too; backed out of, nothing is sent.
    ASSERT_EQ(deletionTicket(), 0);
    client->Tap("Safe/List/Viewport/Content/Delete");
    Await([] { return PopupOf<AccountDeletionWindow>() != nullptr; }, 10);
    client->Run(1);
    ExpectNoGreyBoxes("the account's deletion");
    client->Back();
    Await([] { return PopupOf<AccountDeletionWindow>() == nullptr; }, 5);
    client->Run(1);
    EXPECT_TRUE(screen(typeid(SettingsAccount))) << "the game goes on where it was";
    EXPECT_EQ(deletionTicket(), 0) << "the server holds no deletion";
    // One step back to the main settings, where the promo code and the general settings are
    // listed.
    client->Back();
    Await([&] { return screen(typeid(SettingsMain)); });
    client->Run(1);

    // A code typed in: a wrong one is refused with its reason and pays nothing, a right one pays its crystals.
    const auto enter = [&](std::string_view code) {
        // The tap gives the field the focus and the step lets it take effect before the typing.
        // Return ends the entry; the callers still press the submit button.
        client->Tap("Field");
        client->Step();
        client->Type(std::string(code));
        client->PressKey(KeyCode::Return);
        client->Run(0.3f);
    };
    // Gives an empty text when the popup has no hint, so a wait simply goes on. It uses the popup
    // without a check, so it may be called just while the popup is open.
    const auto hint = [] {
        const Ref<SceneObject> label = PopupOf<PromoCodePopup>()->Node().Find("Hint");
        return label ? label->GetComponent<Label>()->Text() : std::string();
    };
    client->Tap("Safe/List/Viewport/Content/PromoCode");
    Await([] { return PopupOf<PromoCodePopup>() != nullptr; }, 10);
    client->Run(1);
    ExpectNoGreyBoxes("the promo code");
    enter("NOSUCHCODE00");
    client->Tap("Choices/Submit");
    // Waits for this one reason and not for some text, so a refusal on other grounds, such as a
    // lost connection, would not be accepted.
    Await([&] { return hint() == Localized("promo_error_not_exists"); }, 10);
    client->Run(0.5f);
    ExpectNoGreyBoxes("a promo code refused");
    EXPECT_EQ(PurseOnServer(), purse) << "a refused code pays nothing";
    const int32_t crystals = CurrencyOnServer(*client, "Crystals");
    // Empties the field first, so that the second code is not typed after the refused one.
    client->Tap("Field/Clear");
    client->Run(0.3f);
    enter("PILOTWELCOME");
    client->Tap("Choices/Submit");
    // A right code both closes the popup and opens the rewards; the refused one left the popup
    // open.
    Await([] { return PopupOf<PromoCodePopup>() == nullptr && RewardsPopup() != nullptr; }, 10);
    client->Run(1.5f);
    ExpectNoGreyBoxes("the promo code's rewards");
    TapAwayRewards();
    // With 120 crystals before the code, the server must now hold 170.
    EXPECT_EQ(CurrencyOnServer(*client, "Crystals"), crystals + 50) << "the server pays the code's crystals";

    // The local time: the device's zone is the server's already, so the popup only tells it and closes.
    client->Tap("Safe/List/Viewport/Content/General");
    Await([&] { return screen(typeid(SettingsCommon)); });
    client->Run(1);
    const auto localTime = [] {
        const Ref<LocalTimeSettingsPopup> shown = PopupOf<LocalTimeSettingsPopup>();
        return shown;
    };
    client->Tap("Safe/List/Viewport/Content/LocalTime");
    Await([&] { return localTime() != nullptr; }, 10);
    client->Run(1);
    ExpectNoGreyBoxes("the local time");
    client->Tap(localTime()->Node().Find("Choices/Cancel"));
    Await(popupGone(localTime), 5);
    BackToTheBaseMenu();
    // Builds the expected purse from the one at the start. A purse without an entry for crystals
    // gets one at 0 and then holds 50. Comparing the whole map also shows that no other currency
    // moved.
    std::map<std::string, int32_t> paid = purse;
    paid["Crystals"] = paid["Crystals"] + 50;
    EXPECT_EQ(PurseOnServer(), paid) << "only the right code changed the purse";

    // The base menu's coin counter tells what coins are and how many the player holds.
    Await([] { return Hands::CanTap("Safe/Header/Coins"); });
    client->Tap("Safe/Header/Coins");
    Await([] { return PopupOf<PopupSmallInfo>() != nullptr; }, 5);
    client->Run(1);
    ExpectNoGreyBoxes("the coins' info");
    client->Back();
    Await([] { return PopupOf<PopupSmallInfo>() == nullptr; }, 5);
    client->Run(0.5f);

    // The drone's page tells what its experience is, from its info button and from the slot of what it holds.
    const auto inspection = [] {
        const Ref<InspectionView> view = ScreenOf<InspectionView>();
        return view && view->State() == WindowState::Open && !AppController::Window()->IsInputLocked() ? view : nullptr;
    };
    client->Tap("LeftBrobotButton/Button");
    // The window may be open before the drone's page is in it, so both are asked for. The order
    // keeps a null window from being dereferenced.
    Await([&] { return inspection() != nullptr && Page<InspectionItemDroneView>(*inspection()) != nullptr; });
    client->Run(1);
    // One reference serves for both taps below, as the popups open over the page and the page
    // stays.
    const Ref<InspectionItemDroneView> drone = Page<InspectionItemDroneView>(*inspection());
    client->Tap(drone->Node().Find("Owned/Experience/Info"));
    Await([] { return PopupOf<PopupExpInfo>() != nullptr; }, 5);
    client->Run(1);
    ExpectNoGreyBoxes("the drone's experience help");
    client->Back();
    Await([] { return PopupOf<PopupExpInfo>() == nullptr; }, 5);
    client->Run(0.5f);
    client->Tap(drone->Node().Find("Owned/Experience/Own"));
    Await([] { return PopupOf<PopupSmallInfo>() != nullptr; }, 5);
    client->Run(1);
    ExpectNoGreyBoxes("the drone's experience");
    client->Back();
    Await([] { return PopupOf<PopupSmallInfo>() == nullptr; }, 5);
    BackToTheBaseMenu();
    EXPECT_EQ(PurseOnServer(), paid) << "a look costs nothing";
}

// The order carries the story. Point 12 must be won before the core can evolve, the radar needs
// point 13 open but not flown, and the abilities need the core at level 2. A segment that fails
// ends the test, since the later ones would start from the wrong state.
TEST_F(Journey, TheStoryFliesOnToPointThirteenPastTheCoresEvolutionAndItsReward) {
    const auto began = std::chrono::steady_clock::now();
    serverSeed = 41;
    ASSERT_TRUE(Segment("the Saturday after the nebula run", [&] {
        // On a fatal failure this leaves the lambda at once, so the windows are not answered on a
        // game that did not start.
        ASSERT_NO_FATAL_FAILURE(ResumeTheSavedAccount(SecondSaturday, "journey-account-weekend"));
        AnswerWhatOpens();
    }));
    ASSERT_TRUE(Segment("the story to point 12", [&] { FlyTheStoryTo(12); }));
    ASSERT_TRUE(Segment("the core evolved", [&] { EvolveTheCore(); }));
    ASSERT_TRUE(Segment("the profile's avatar and flag", [&] { TheProfilesAvatarAndFlag(); }));
    ASSERT_TRUE(Segment("the chest beside the carrier", [&] { TheChestBesideTheCarrier(); }));
    ASSERT_TRUE(Segment("the co-op radar", [&] { TheCoopRadar(); }));
    // The progress is 12 here, so this flies point 13 alone and pauses in it.
    ASSERT_TRUE(Segment("point 13, with a pause", [&] { FlyTheStoryTo(13, 13); }));
    ASSERT_TRUE(Segment("the core's abilities", [&] { TheCoresAbilities(); }));
    ASSERT_TRUE(Segment("the account's and the system's windows", [&] { TheAccountsAndTheSystemsWindows(); }));

    // Printed after the last segment, so a test that stops early shows neither the time nor the
    // list.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    std::cout << "[journey] in all: " << took.count() << " s\nIt reached:\n";
    for (const std::string& name : reached)
        std::cout << "  " << name << "\n";
}

} // namespace corvane
