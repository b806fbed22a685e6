/*
 * Drives the profile screen in a booted client with its local server and checks name, flag,
 * avatar, tabs and help. A change is compared in up to three places: what the screen shows, what
 * the client's player model holds and what the server has stored. The fixture's constructor leaves
 * each test on the open profile, from where the tests tap scene paths or call a handler directly.
 * Popups and tabs are looked up as components in the world, and a null lookup is read as closed.
 * Taps need a step, a run or a wait after them before their result is read.
 */
#include "base/math/color.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/economy/technologies/technology_data.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/panels/profile_stat_item.h"
#include "game/presentation/screens/inspection/info_ability_items.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/profile/profile_popups.h"
#include "game/presentation/screens/profile/profile_screen.h"
#include "local_server/core/account.h"
#include "local_server/core/turn.h"
#include "local_server/faults.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Searches the world afresh on each call and gives the first match, or null when there is none.
// The tests use null as proof that a tab or popup has gone, so a reference kept from before a
// switch can't replace the call.
template <class T>
Ref<T> OpenedProfilePart() {
    const std::vector<Ref<T>> found = World::Current().FindComponents<T>();
    return found.empty() ? nullptr : found.front();
}

class ProfileScreensTest : public testing::Test {
protected:
    // The order matters: windows that came up during the first second are closed before the tap,
    // since one lying over the lobby could take it. The wait then ends once the profile is the
    // current screen, and the last half second lets it settle.
    ProfileScreensTest() {
        Client.Boot();
        Client.Run(1);
        CloseOpenWindows(Client);
        Client.Tap("Safe/Middle/Side/Profile");
        Client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<Profile>(); });
        Client.Run(0.5f);
    }

    // Waits for the part, lets it settle and then looks it up a second time, so the caller gets
    // what stands there after the half second and not what the wait first saw.
    template <class T>
    Ref<T> WaitForPart() {
        Client.WaitUntil([] { return OpenedProfilePart<T>() != nullptr; });
        Client.Run(0.5f);
        return OpenedProfilePart<T>();
    }

    // Copies the player out of a turn made for the connected account. The copy is a snapshot: it
    // must be taken again after each action whose effect is to be checked. The lambda writes into
    // a local, so the turn has to run before Change returns.
    ServerData::Player OnServer() {
        ServerData::Player player;
        const int32_t uid = AppContainerHolder::Container()->Get<IServerManager>()->Uid().Id;
        Client.Server().Change(uid, [&](Turn& turn) { player = turn.Me().Player(); });
        return player;
    }

    // Through the name dialog, which starts from the current name.
    void Rename(std::string_view name) {
        Client.Tap("Name/Change");
        Client.Step();
        // Clears the old name character by character. Twenty presses empty a field of up to twenty
        // characters; the rest of a longer name would stay in front of the typed one. Presses on
        // an empty field are harmless here, as the shorter names show.
        for (size_t i = 0; i < 20; ++i)
            Client.PressKey(KeyCode::Backspace);
        Client.Type(std::string(name));
        Client.PressKey(KeyCode::Return);
        Client.Run(0.5f);
    }

    // What the label shows, as opposed to the model's nickname and the server's. The tests compare
    // them because a refused name must change none of them.
    std::string Nickname() { return Client.Get<Label>("Name/Nickname")->Text(); }

    ClientDriver Client;
};

TEST_F(ProfileScreensTest, ARefusedNameShowsWhyAndChangesNothingWhileAGoodOneIsTaken) {
    // Taken from the client's model, so the next line also proves that the label starts in step
    // with it.
    const std::string before = AppController::Player()->Nickname();
    EXPECT_EQ(Nickname(), before);
    EXPECT_EQ(Client.Get<Label>("Rating/Value")->Text(), "0");
    // One name for each way to fail: three characters, seventeen characters, and ten characters
    // with two dots in a row. The trace names the one at fault.
    for (const std::string_view refused : {"Ace", "SeventeenLetters1", "Ace..Pilot"}) {
        SCOPED_TRACE(refused);
        Rename(refused);
        EXPECT_TRUE(Client.Sees(Localized("this_nickname_is_unavailable")));
        EXPECT_EQ(Nickname(), before);
        EXPECT_EQ(OnServer().Nickname, before);
        // The same warning is expected for each name, so one still showing from the name before
        // could satisfy the next check. Three seconds pass between them.
        Client.Run(3);
    }
    // A control character is refused by the client, and by the server from a client that sends it all the same.
    OpenedProfilePart<ProfileCharacter>()->OnNameEntered("Bad\x07Name");
    Client.Run(0.5f);
    EXPECT_EQ(OnServer().Nickname, before);
    // Stays empty until the reply comes, which keeps "no answer yet" apart from an answer of
    // false.
    std::optional<bool> answer;
    // Goes straight through the connection, past the name dialog and its check, so the refusal has
    // to come from the server. The reply writes into a local, and the wait below must end before
    // that local goes out of scope.
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(Make<SetNicknameRequest>(
        "Bad\x1b[2JName", SetNicknameRequest::Reply(Owner::None(), [&](const Ptr<SetNicknameResponse>& response) {
            answer = response->Response;
        })));
    Client.WaitUntil([&] { return answer.has_value(); });
    EXPECT_FALSE(*answer);
    EXPECT_EQ(OnServer().Nickname, before);

    // The same dialog path with a name that is accepted, which shows that the refusals before it
    // left the dialog usable.
    Rename("Maverick7");
    Client.Run(0.5f);
    EXPECT_EQ(Nickname(), "Maverick7");
    EXPECT_EQ(OnServer().Nickname, "Maverick7");
}

TEST_F(ProfileScreensTest, TheFlagListHeadsWithNoCountryThenSortsTheRestByNameAndChangeSendsTheOneMarked) {
    Client.Tap("Portrait/Flag/Change");
    // Not const, because the popup closes on Apply and the second opening needs a new reference.
    Ref<ProfileChangeFlag> popup = WaitForPart<ProfileChangeFlag>();
    std::vector<std::string> names;
    for (const Ref<ProfileChangeFlagItem>& item : popup->Items())
        names.push_back(item->Text());
    // Brazil sorts before the no-country entry in English, and is listed all the same.
    EXPECT_EQ(names, (std::vector<std::string>{"No country", "Brazil", "France", "Germany", "Japan", "United States"}));
    // Id 0 is the no-country entry and also a new player's country. That entry is therefore the
    // current choice, and Apply starts switched off.
    EXPECT_EQ(popup->Items().front()->FlagId, 0);
    EXPECT_FALSE(Client.Get<ButtonController>("Apply")->ClickEnabled);

    // Marking the current one again leaves change off.
    Client.Tap(Ref<SceneObject>(&popup->Items()[2]->Node()));
    EXPECT_TRUE(Client.Get<ButtonController>("Apply")->ClickEnabled);
    Client.Tap(Ref<SceneObject>(&popup->Items()[0]->Node()));
    EXPECT_FALSE(Client.Get<ButtonController>("Apply")->ClickEnabled);
    // The tap before moved the mark back to the current entry, so France at index 2 has to be
    // marked again before Apply has something to send.
    Client.Tap(Ref<SceneObject>(&popup->Items()[2]->Node()));
    Client.Tap("Apply");
    Client.Run(1);
    // France has id 3, though it stood at index 2: the id is sent, not the position in the list.
    // The server and the client's model must both hold it.
    EXPECT_EQ(OnServer().Country, 3);
    EXPECT_EQ(AppController::Player()->Country().Id, 3);

    // Opened again, the player's country follows the no-country entry and leaves the sorted part.
    Client.Tap("Portrait/Flag/Change");
    popup = WaitForPart<ProfileChangeFlag>();
    // Without this the six new names would be added after the six old ones and the comparison
    // would fail.
    names.clear();
    for (const Ref<ProfileChangeFlagItem>& item : popup->Items())
        names.push_back(item->Text());
    // France moves up to index 1, and the four others keep their order by name.
    EXPECT_EQ(names, (std::vector<std::string>{"No country", "France", "Brazil", "Germany", "Japan", "United States"}));
    EXPECT_EQ(popup->Items()[1]->FlagId, 3);
    // The top entry sends no country.
    Client.Tap(Ref<SceneObject>(&popup->Items()[0]->Node()));
    Client.Tap("Apply");
    Client.Run(1);
    EXPECT_EQ(OnServer().Country, 0);
}

TEST_F(ProfileScreensTest, AnEarnedAvatarAppliesAtOnceAndALockedOneOnlyTellsWhatEarnsIt) {
    Client.Tap("Portrait/Avatar/Change");
    const Ref<ProfileChangeAvatar> popup = WaitForPart<ProfileChangeAvatar>();
    // Asserted and not just expected, because the steps below index into both lists and would read
    // past the end of a shorter one.
    ASSERT_EQ(popup->Available().size(), 4u);
    ASSERT_EQ(popup->Disabled().size(), 1u);
    EXPECT_TRUE(Client.Find("LockedCaption")->IsActiveInHierarchy());

    Client.Tap(Ref<SceneObject>(&popup->Disabled().front()->Node()));
    Client.Run(0.3f);
    EXPECT_TRUE(Client.Sees("Fly the Halcyon to level 5 to earn it"));
    // The locked avatar changes nothing on the server. The popup is still open after it, which the
    // next tap relies on.
    EXPECT_EQ(OnServer().Avatar, 0);

    // There is no Apply step here: one tap sends the avatar and closes the popup. The entry at
    // index 1 has id 2, as the checks below show.
    Client.Tap(Ref<SceneObject>(&popup->Available()[1]->Node()));
    Client.Run(0.5f);
    EXPECT_FALSE(OpenedProfilePart<ProfileChangeAvatar>());
    EXPECT_EQ(OnServer().Avatar, 2);
    EXPECT_EQ(AppController::Player()->Avatar().Id, 2);

    // The player's own avatar is refused with its warning.
    Client.Tap("Portrait/Avatar/Change");
    // The first popup is closed, so its items can't be tapped again. The chosen avatar keeps its
    // place at index 1, unlike a chosen flag, which moves up in its list.
    const Ref<ProfileChangeAvatar> again = WaitForPart<ProfileChangeAvatar>();
    Client.Tap(Ref<SceneObject>(&again->Available()[1]->Node()));
    Client.Run(0.3f);
    EXPECT_TRUE(Client.Sees(Localized("profile_avatar_already_selected_warning")));
    EXPECT_TRUE(OpenedProfilePart<ProfileChangeAvatar>());
}

// The server judges the avatar and the country again. What it refuses is told on the profile, which shows the
// player's values as they were.
TEST_F(ProfileScreensTest, ARefusedAvatarOrFlagIsToldAndTheProfileShowsTheOneBefore) {
    // Kept as a pointer and compared by identity later: the picture must be the same sprite again,
    // not just some avatar.
    const Ptr<Sprite> avatarBefore = Client.Get<Image>("Portrait/Avatar/Picture")->Sprite();
    // Planned by the request's name before the tap that sends it; set afterwards, it could miss
    // the request.
    Client.Server().Plan("SetAvatarRequest", Fault::Refuse);
    Client.Tap("Portrait/Avatar/Change");
    const Ref<ProfileChangeAvatar> popup = WaitForPart<ProfileChangeAvatar>();
    Client.Tap(Ref<SceneObject>(&popup->Available()[1]->Node()));
    Client.Run(1);
    EXPECT_TRUE(Client.Sees(Localized("profile_avatar_refused")));
    EXPECT_EQ(AppController::Player()->Avatar().Id, 0);
    EXPECT_EQ(OnServer().Avatar, 0);
    EXPECT_EQ(Client.Get<Image>("Portrait/Avatar/Picture")->Sprite(), avatarBefore);
    Client.Run(3);

    Client.Server().Plan("SetCountryRequest", Fault::Refuse);
    Client.Tap("Portrait/Flag/Change");
    const Ref<ProfileChangeFlag> flags = WaitForPart<ProfileChangeFlag>();
    // Index 2 is France for a player without a country. Had the server accepted it, the country
    // would be 3, so the zeros below prove the refusal.
    Client.Tap(Ref<SceneObject>(&flags->Items()[2]->Node()));
    Client.Tap("Apply");
    Client.Run(1);
    EXPECT_TRUE(Client.Sees(Localized("profile_flag_refused")));
    EXPECT_EQ(AppController::Player()->Country().Id, 0);
    EXPECT_EQ(OnServer().Country, 0);
}

TEST_F(ProfileScreensTest, TheRecordsTabRevealsItsSixLinesOneAfterAnother) {
    Client.Tap("Safe/Tabs/Statistic");
    // A single frame is enough for the tabs to swap, and all six lines exist by then, before their
    // values are read.
    Client.Step();
    const Ref<ProfileStatistic> records = OpenedProfilePart<ProfileStatistic>();
    ASSERT_TRUE(records);
    EXPECT_FALSE(OpenedProfilePart<ProfileCharacter>());
    ASSERT_EQ(records->Lines().size(), 6u);
    // Gives the lines time to appear one after another; their texts are read afterwards.
    Client.Run(1);
    std::vector<std::string> values;
    for (const Ref<UIProfileStatItem>& line : records->Lines())
        values.push_back(line->StatValueSimple->Text());
    // Just the part before the slash is fixed here, as the total after it depends on the content.
    EXPECT_TRUE(values[0].starts_with("1/")) << values[0];
    EXPECT_EQ(values[5], "0" + Localized("profile_stat_distance_unit"));

    // The power tab takes its place.
    Client.Tap("Safe/Tabs/Power");
    Client.Step();
    EXPECT_FALSE(OpenedProfilePart<ProfileStatistic>());
    EXPECT_TRUE(OpenedProfilePart<ProfilePower>());
}

// The chosen tab is the lit one and the others stay quiet: choosing a tab makes it untappable, and that must not give
// it the look of a button that is switched off.
TEST_F(ProfileScreensTest, TheChosenTabIsLitAndTheOthersQuiet) {
    // Gives the name of the tab's sprite, or an empty string when it has none, so a missing face
    // fails the comparison instead of crashing the test.
    const auto face = [&](std::string_view tab) {
        const Ptr<Sprite>& sprite = Client.Get<Image>("Safe/Tabs/" + std::string(tab) + "/Face")->Sprite();
        return sprite ? std::string(sprite->Name()) : "";
    };
    // Power goes first because the profile opens on Character, and a chosen tab can't be tapped.
    // In this order each tap lands on a tab that is not yet chosen.
    for (const std::string_view chosen : {"Power", "Statistic", "Character"}) {
        SCOPED_TRACE(chosen);
        Client.Tap("Safe/Tabs/" + std::string(chosen));
        Client.Run(0.5f);
        for (const std::string_view tab : {"Character", "Power", "Statistic"}) {
            EXPECT_EQ(face(tab), tab == chosen ? "button_main" : "button_quiet") << tab;
            // The tint is checked apart from the sprite: a button drawn as switched off could keep
            // the right sprite and still look dimmed.
            const Color tint = Client.Get<Image>("Safe/Tabs/" + std::string(tab) + "/Face")->StateTint;
            EXPECT_EQ(tint, Color::White) << tab << " is dimmed: " << tint.ToString();
        }
    }
}

// The power tab shows the current ship as it flies: its hull and damage with everything it carries, and the abilities
// of its rank, each once per source.
TEST_F(ProfileScreensTest, ThePowerTabShowsTheCurrentShipsStatsAndAbilities) {
    Client.Tap("Safe/Tabs/Power");
    const Ref<ProfilePower> power = WaitForPart<ProfilePower>();
    ASSERT_TRUE(power);
    const auto whole = [&](std::string_view path) { return Client.Get<Label>(path)->Text(); };
    const Ptr<ShipData> ship = AppController::Ship()->PlayerShip();
    ASSERT_TRUE(ship);
    // The hull is at least the ship's own, shown on the player's scale, and written with its thousands apart.
    const int64_t ownHull = static_cast<int64_t>(CommonUtility::WrapParamValues(ship->BaseValues(), false).Hitpoints);
    EXPECT_GT(ownHull, 0);
    const std::string hull = whole("Stats/Hull/Value");
    // Keeps the digits and drops whatever separates the thousands, so "12 345" and "12,345" both
    // give 12345. A label without digits makes stoll throw, which fails the test.
    std::string digits;
    std::ranges::copy_if(hull, std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    EXPECT_GE(std::stoll(digits), ownHull) << hull;
    EXPECT_NE(whole("Stats/Damage/Value"), "0");

    // Adds up the three sources the tab draws on: the ship's rank, the mates in its slots and the
    // technologies. Nothing is merged, so an ability from two sources counts twice. Empty slots
    // and missing rank data add nothing.
    size_t expected = 0;
    if (const Ptr<ItemRankInfo> info = ship->Config->GetRankInfo(ship->Rank()))
        expected += info->AvailableAbilities().size();
    for (const Ptr<SlotData>& slot : AppController::Ship()->Slots())
        if (slot && slot->Item && slot->Config.Type == ItemSlotType::Mate)
            if (const Ptr<ItemRankInfo> info = slot->Item->Config->GetRankInfo(slot->Item->Rank))
                expected += info->AvailableAbilities().size();
    for (const Ptr<TechnologyData>& technology : AppController::Technology()->Technologies())
        expected += technology->GetAvailableAbilities().size();
    EXPECT_GT(expected, 0u) << "the sample's first ship brings an ability";
    EXPECT_EQ(World::Current().FindComponents<InfoAbilityItem>().size(), expected);

    // Leaving the tab takes its lines back.
    Client.Tap("Safe/Tabs/Character");
    Client.Step();
    EXPECT_FALSE(OpenedProfilePart<ProfilePower>());
    // Both ways of clearing the tab are accepted: the lines may be gone from the world, or kept
    // for later use but inactive.
    EXPECT_TRUE(
        World::Current().FindComponents<InfoAbilityItem>().empty() ||
        std::ranges::none_of(World::Current().FindComponents<InfoAbilityItem>(),
                             [](const Ref<InfoAbilityItem>& item) { return item->Node().IsActiveInHierarchy(); }));
}

// The pilot's stats button explains the stats with the hangar's help text.
TEST_F(ProfileScreensTest, TheStatsHelpOpensTheHangarsStatsHelpPopup) {
    const Ref<ProfileCharacter> character = OpenedProfilePart<ProfileCharacter>();
    ASSERT_TRUE(character);
    // Calls the button's handler directly, so the test depends neither on the button's place nor
    // on its being tappable.
    character->OnStatHelpClicked();
    Client.WaitUntil([] { return OpenedProfilePart<Popup>() != nullptr; });
    Client.Run(0.5f);
    const Ref<Popup> shell = OpenedProfilePart<Popup>();
    // The shell is the same class whatever it holds, so its content decides which popup this is.
    // The cast gives null for any other content.
    EXPECT_TRUE(dynamic_cast<InspectionStatsHelpPopup*>(shell->Inner().Get())) << "the stats help in the shell";
}

} // namespace
} // namespace corvane
