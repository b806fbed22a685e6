/*
 * These tests play tournament raids through the real screens against the local server, then
 * compare what the screens show with what the server has recorded. OpenEnemies walks from the
 * lobby to the enemies table and Attack goes on to a briefing; from there a test rolls ships,
 * starts the raid through the booster popup or breaks the flow on purpose. Faults planned on the
 * server refuse, hold or drop one kind of answer, and jumps of the clock close the raids. Keys are
 * a limit whose record counts uses, so keys left are the maximum minus the server's count. The
 * last test needs no client: it compiles damaged league configs and reads the errors.
 */
#include "base/numbers.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/battle/enemy_content.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/map/booster_buy_presenter.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/raid_briefing/pvp_stage.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"
#include "game/presentation/screens/tournament/tournament_briefing_window.h"
#include "game/presentation/screens/tournament/tournament_debriefing.h"
#include "game/presentation/screens/tournament/tournament_enemies.h"
#include "game/presentation/screens/tournament/tournament_event_popup.h"
#include "game/presentation/screens/tournament/tournament_rating.h"
#include "local_server/core/turn.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/pictures.h"
#include "support/client/screen_ways.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gmock/gmock.h>

#include <fstream>

namespace corvane {
namespace {

// Takes the name without its folder: "Kestrel" becomes the id of "ships/Kestrel".
ConfigId<ShipConfig> Ship(std::string_view name) {
    return ConfigId<ShipConfig>(ConfigUtils::IdOf(Args("ships/{0}", name)));
}

// Takes the name without its folder: "TournamentKeys" becomes the id of "limits/TournamentKeys".
ConfigId<LimitConfig> Limit(std::string_view name) {
    return ConfigId<LimitConfig>(ConfigUtils::IdOf(Args("limits/{0}", name)));
}

std::string TextOf(const Ref<Label>& label) {
    return label ? std::string(label->Text()) : "<none>";
}

std::string ButtonText(const Ref<SceneObject>& button) {
    const Ref<SceneObject> text = button ? button->Find("Content/Text") : nullptr;
    return text ? TextOf(Ref<Label>(text->GetComponent<Label>())) : "<none>";
}

// A new player in the sample's Bronze League on Wednesday, who holds a Kestrel only, raids from the enemies screen,
// which the lobby reaches by taps: Play, the story map's tournament button, the league popup when it greets, and the
// table's raid button.
class TournamentRaidScreens : public testing::Test {
protected:
    // The constructor runs before SetUp, so the flag is in place when the client boots.
    TournamentRaidScreens() { client.ServerSetup.AllowsCheats = true; }

    void SetUp() override { client.Boot(); }

    // The id and the manager are looked up at each call and not kept, because some tests restart
    // the app and must then ask the container as it is after the restart.
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }
    static Ref<TournamentManager> Tournament() { return AppContainerHolder::Container()->Get<TournamentManager>(); }
    // Gives null while the current screen is of another type. The waits rely on this: a non-null
    // result means that the screen has been reached.
    template <class T>
    static Ref<T> Screen() {
        return AppController::Window()->CurrentScreen().As<T>();
    }
    static Ref<TournamentEnemiesView> Enemies() { return Screen<TournamentEnemiesView>(); }
    static Ref<TournamentBriefingWindow> Briefing() { return Screen<TournamentBriefingWindow>(); }
    // Looks through the opened windows, popups and the loading indicator included, and returns the
    // first one of the type or null. Unlike Screen, it also finds a window that is not the current
    // screen.
    template <class T>
    static Ref<T> Opened() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const Ref<T> found = window.As<T>())
                return found;
        return nullptr;
    }
    // Null while no booster popup is in the world, so it serves both as a condition to wait for
    // and as a check that none has opened.
    Ref<BoosterBuyPopup> Booster() { return client.GetWorld().FindComponent<BoosterBuyPopup>(); }

    // The uses of a limit in its current period, as the server counts them.
    int32_t UsedOnServer(ConfigId<LimitConfig> limit) {
        // Stays 0 if the server has no record of the limit, which is the same as no use so far. A
        // missing list of limits is read as an empty one.
        int32_t used = 0;
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const ServerData::Limit& record : OrEmpty(turn.Me().Model().limits))
                if (record.config.Id == limit.Id)
                    used = record.count;
        });
        return used;
    }

    // Has to start where closing windows leads to the lobby's Play button, as after a boot or a
    // restart. On return the enemies table is the current screen with its three rivals loaded.
    void OpenEnemies() {
        CloseWindowsUntilItCanTap(client, "PLAY");
        client.Tap("PLAY");
        client.WaitUntil([] { return Screen<StoryMapWindow>() != nullptr; });
        client.Run(1);
        client.Tap("Tournament/Button");
        // The league popup greets on some visits only, so either window ends the wait. If it is
        // the popup, its Battle button leads on to the rating table.
        client.WaitUntil([] { return Opened<TournamentEventPopup>() || Screen<TournamentRatingWindow>(); });
        client.Run(0.5f);
        if (Opened<TournamentEventPopup>()) {
            client.Tap("Frame/Body/Buttons/Battle");
            client.WaitUntil([] { return Screen<TournamentRatingWindow>() != nullptr; });
            client.Run(0.5f);
        }
        client.Tap("Safe/Footer/Play");
        // The screen can be there before its enemies are, and the tests index into the rows right
        // after this, so the wait asks for the list as well.
        client.WaitUntil([] { return Enemies() && Enemies()->Enemies().size() == 3; });
        client.Run(0.5f);
    }

    // Takes the row's index from 0 and needs an enabled attack button, so at least one key must be
    // left. It returns once the briefing is the current screen.
    void Attack(size_t row) {
        client.Tap(Ref<SceneObject>(&Enemies()->Items()[row]->PlayButton()->Node()));
        client.WaitUntil([] { return Briefing() != nullptr; });
        client.Run(0.5f);
    }

    // Declared before the client and therefore destroyed after it, so a listener registered under
    // this owner does not outlive it while the client shuts down.
    Object owner;        // Of the test's listeners.
    ClientDriver client; // It begins on Wednesday the 6th at noon.
};

// Follows one raid from the quote to the history. The rating quoted for the enemy before the
// attack is the number that the briefing, the debriefing and the history are then measured
// against.
TEST_F(TournamentRaidScreens, AFreeRerollBringsTheBonusShipsAndAWonRaidPaysItsKeyAndTheQuotedBonus) {
    OpenEnemies();
    EXPECT_EQ(TextOf(Enemies()->KeysText()), "3/3");
    EXPECT_FALSE(Enemies()->KeyTimerText()->Node().IsActive()) << "no key is missing";
    for (const Ref<TournamentEnemyItem>& row : Enemies()->Items()) {
        EXPECT_TRUE(row->PlayButton()->ClickEnabled);
        EXPECT_EQ(ButtonText(Ref<SceneObject>(&row->PlayButton()->Node())), "Attack") << "a key is free of its day";
    }

    // Both values are taken before the attack leaves this screen. The quote has to be positive, or
    // the texts with "+" below could not be told apart from a raid that pays nothing.
    const PlayerId enemy = Enemies()->Items()[0]->UId;
    const int32_t quoted = Tournament()->GetRatingDelta(enemy);
    ASSERT_GT(quoted, 0);
    Attack(0);
    const Ref<TournamentBriefingWindow> briefing = Briefing();
    ASSERT_FALSE(briefing->HangarSlots().empty());
    for (const auto& [ship, slot] : briefing->HangarSlots())
        EXPECT_FALSE(slot->SlotButton()->ClickEnabled) << "before the first roll no ship may be chosen";
    EXPECT_FALSE(briefing->SelectedSlot());
    EXPECT_FALSE(briefing->PlayButton()->ClickEnabled);
    EXPECT_FALSE(briefing->FreeButton()->Node().IsActive()) << "the first reroll is free, with no video";
    // The button is disabled for a raid yet still answers a tap, with a warning in place of the
    // booster popup.
    client.Tap(Ref<SceneObject>(&briefing->PlayButton()->Node()));
    client.Run(1);
    const Ref<WarningWindow> toast = client.GetWorld().FindComponent<WarningWindow>();
    ASSERT_TRUE(toast && toast->WarningText) << "the disabled raid says what it waits for";
    EXPECT_EQ(toast->WarningText->Text(), Localized("tournament_briefing_choose_ship"));
    EXPECT_FALSE(Booster());

    // Read before the roll, to be compared with the balance after it.
    const int32_t crystals =
        AppController::Currency()->Count(ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Crystals")));
    client.Tap(Ref<SceneObject>(&briefing->RerollButton()->Node()));
    // The server's answer fills the rolled ships first and the slots go on spinning after that.
    // Checks made before the animation ends could meet a briefing with no ship selected.
    client.WaitUntil([] { return Tournament()->Rolled().size() == 2 && !Briefing()->Animating(); }, 30);
    // The roll brings the ship that the player owns and one that the player does not. Their order
    // is not part of the rule.
    EXPECT_THAT(Tournament()->Rolled(), testing::UnorderedElementsAre(Ship("Kestrel"), Ship("Vanta")));
    EXPECT_EQ(AppController::Currency()->Count(ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Crystals"))),
              crystals)
        << "the first reroll costs nothing";
    // No slot was tapped: the roll itself leaves the owned ship selected, and that is what enables
    // the raid button.
    ASSERT_TRUE(briefing->SelectedSlot());
    EXPECT_EQ(briefing->SelectedSlot()->Data().As<ShipData>()->Config->ConfigId(), Ship("Kestrel").Id);
    EXPECT_TRUE(briefing->IsHot(Ship("Kestrel")));
    EXPECT_TRUE(briefing->PlayButton()->ClickEnabled);
    // A rolled ship adds a fifth of the quote, rounded. For a quote of 33 that is 6.6, so 7: the
    // row has to hold both "+33" and "+7".
    const int32_t bonus = RoundToInt(0.2f * static_cast<float>(quoted));
    EXPECT_THAT(TextOf(Ref<Label>(briefing->Node().Find("Safe/Body/Win/Rating/Text")->GetComponent<Label>())),
                testing::AllOf(testing::HasSubstr(Args("+{0}", quoted)), testing::HasSubstr(Args("+{0}", bonus))));

    // The booster popup's play starts the raid, which takes one key.
    client.Tap(Ref<SceneObject>(&briefing->PlayButton()->Node()));
    client.WaitUntil([&] { return Booster() != nullptr; });
    client.Run(0.5f);
    client.Tap(Ref<SceneObject>(Booster()->Node().Find("Play")));
    // The battle's data may still be null while the raid loads, hence the check before its state
    // is read.
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; }, 30);
    EXPECT_EQ(UsedOnServer(Limit("TournamentKeys")), 1);
    // The selected ship is one of the rolled two, so the flight has to carry the bonus into its
    // result.
    EXPECT_TRUE(gameplay->Options()->IsBonusShip);

    // Ends the battle at once as a victory, so the test does not depend on how a pilot flies.
    gameplay->DebugStopGame(true);
    client.WaitUntil([] { return Screen<TournamentDebriefingWindow>() != nullptr; }, 30);
    client.Run(1.5f);
    const Ref<TournamentDebriefingWindow> debriefing = Screen<TournamentDebriefingWindow>();
    EXPECT_TRUE(debriefing->EnemyGroup()->IsActive());
    const Ref<SceneObject> score = debriefing->Enemy()->Node().Find("Score");
    ASSERT_TRUE(score && score->IsActive()) << "the rating changed";
    EXPECT_THAT(TextOf(Ref<Label>(score->Find("Text")->GetComponent<Label>())),
                testing::AllOf(testing::HasSubstr(Args("+{0}", quoted)), testing::HasSubstr(Args("+{0}", bonus))));
    bool fetched = false;
    // The history is asked for after the raid, so it includes it. The token is kept until the
    // callback has run, then disposed.
    Token history = Tournament()->CheckHistory({&owner, [&] { fetched = true; }});
    client.WaitUntil([&] { return fetched; });
    history.Dispose();
    ASSERT_FALSE(Tournament()->History().empty());
    // One number holds both parts here, unlike on the screens: a quote of 33 with a bonus of 7 has
    // to be stored as 40.
    EXPECT_EQ(Tournament()->History().front().Bonus, quoted + bonus) << "the history holds the rating with its bonus";
}

// Before the first roll the pilot's own ships are shaded as not to be chosen; the shade keeps to the slot's cut
// corners, and the ground shows there as it does beside the slot.
TEST_F(TournamentRaidScreens, TheShadeOfAShipThatCannotBeChosenKeepsToTheSlotsCutCorners) {
    OpenEnemies();
    Attack(0);
    client.Run(1);
    ASSERT_FALSE(Briefing()->HangarSlots().empty());
    // Any slot will do, since before the first roll none of the ships may be chosen.
    const Ref<UniSlot> slot = Briefing()->HangarSlots().begin()->second;
    const Ref<UniSlotView> view = slot->Node().GetComponent<UniSlotView>();
    ASSERT_TRUE(view && view->InactiveMark && view->InactiveMark->IsActiveInHierarchy()) << "the ship is shaded";
    // Both pixels are read from this one picture, so a moving background cannot make them differ
    // by time.
    const Ptr<Texture> picture = TakePicture();
    const Rect frame = slot->Node().GetComponent<RectTransform>()->ScreenRect();
    // Screen y grows upwards, so the top edge is y plus height. For a frame at x 50, y 100 and 80
    // high, the corner pixel is (53, 177) and the one beside it (44, 177): one just inside the
    // frame, one just outside, in the same row.
    const int top = static_cast<int>(frame.y + frame.height) - 3;
    const Color32 corner = picture->GetPixel(static_cast<int>(frame.x) + 3, top);
    const Color32 beside = picture->GetPixel(static_cast<int>(frame.x) - 6, top);
    // The limit is the sum over three channels, about 8 steps each. Colours (40, 60, 90) and (44,
    // 66, 98) differ by 4 + 6 + 8 = 18 and pass as the same ground.
    EXPECT_LE(std::abs(corner.r - beside.r) + std::abs(corner.g - beside.g) + std::abs(corner.b - beside.b), 24)
        << "the top left corner, cut off the slot's face, is not shaded";
}

// The briefing quotes what a win brings: the points, with the points' star, and the rating, with a sign of its own.
TEST_F(TournamentRaidScreens, TheBriefingsPointsAndRatingEachShowTheirOwnSign) {
    OpenEnemies();
    Attack(0);
    client.Tap(Ref<SceneObject>(&Briefing()->RerollButton()->Node()));
    client.WaitUntil([] { return Tournament()->Rolled().size() == 2 && !Briefing()->Animating(); }, 30);
    client.Run(1);
    const Ptr<Texture> picture = TakePicture();
    // A missing icon gives an empty rectangle. The width checks below then end the test before a
    // pixel is compared.
    const auto signAt = [&](std::string_view row) {
        const Ref<SceneObject> icon = Briefing()->Node().Find(Args("Safe/Body/Win/{0}/Icon", row));
        EXPECT_TRUE(icon && icon->IsActiveInHierarchy()) << row;
        return icon ? icon->GetComponent<RectTransform>()->ScreenRect() : Rect();
    };
    const Rect points = signAt("Currency");
    const Rect rating = signAt("Rating");
    ASSERT_GT(points.width, 8);
    // One pair of offsets walks both signs, so they have to be equally wide for the pixels to
    // correspond.
    ASSERT_EQ(static_cast<int>(points.width), static_cast<int>(rating.width));
    // The two signs pixel by pixel. Two stars, placed on the canvas a fraction of a pixel apart, differ by about 60
    // steps a pixel over the three channels; a sign of another shape and colour by three times that.
    int64_t difference = 0;
    int64_t pixels = 0;
    for (int dy = 0; dy < static_cast<int>(points.height); ++dy)
        for (int dx = 0; dx < static_cast<int>(points.width); ++dx) {
            // The same offset from each sign's own corner, so equal pictures would cancel out
            // wherever they stand on the screen.
            const Color32 a = picture->GetPixel(static_cast<int>(points.x) + dx, static_cast<int>(points.y) + dy);
            const Color32 b = picture->GetPixel(static_cast<int>(rating.x) + dx, static_cast<int>(rating.y) + dy);
            difference += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            ++pixels;
        }
    // An average per pixel, in whole steps. The limit lies midway between the two cases described
    // above, about 60 for the same star and about 180 for a different sign.
    EXPECT_GT(difference / pixels, 120) << "the rating's sign is not the points' star";
}

// One key used: the timer counts the one key to come in the singular.
TEST_F(TournamentRaidScreens, TheKeyTimerCountsOneKeyInTheSingular) {
    const ConfigId<LimitConfig> keys = Limit("TournamentKeys");
    // Sets the count on the server directly, without playing a raid. It changes a record that is
    // already there and adds none.
    client.Server().Change(Uid(), [&](Turn& turn) {
        for (ServerData::Limit& record : *turn.Me().Model().limits)
            if (record.config.Id == keys.Id)
                record.count = 1;
    });
    // The client took its limits from the server before the change. The restart makes it load them
    // again, now with one key used.
    Runner::RestartApp("");
    client.WaitForRestart();
    OpenEnemies();
    EXPECT_EQ(TextOf(Enemies()->KeysText()), "2/3");
    // The clock begins at noon and the boot and the taps use up some of the time, so less than
    // twelve hours are left until midnight. Only the beginning is compared, because what follows
    // the hours goes on changing.
    EXPECT_THAT(TextOf(Enemies()->KeyTimerText()), testing::StartsWith("+1 key in 11h"));
}

// Walks the way back from no keys: watch a video, restart, have the collection refused, collect.
// At each stop exactly one of two things is true: the key is still owed and the collect button
// stays, or it has been paid and the button is gone.
TEST_F(TournamentRaidScreens, WithoutKeysAVideoLeavesACollectThatOutlivesARestartAndARefusalAndGivesOneKey) {
    const ConfigId<LimitConfig> keys = Limit("TournamentKeys");
    client.Server().Change(Uid(), [&](Turn& turn) {
        for (ServerData::Limit& record : *turn.Me().Model().limits)
            if (record.config.Id == keys.Id)
                record.count = 3;
    });
    Runner::RestartApp("");
    client.WaitForRestart();
    // A restarted client has to get a video ready again, and without one the tap on the video
    // button below would have nothing to show.
    client.WaitUntil([] { return AppController::Ad()->VideoAvailable(); });
    OpenEnemies();
    EXPECT_EQ(TextOf(Enemies()->KeysText()), "0/3");
    for (const Ref<TournamentEnemyItem>& row : Enemies()->Items())
        EXPECT_FALSE(row->PlayButton()->ClickEnabled) << "every attack waits for a key";
    ASSERT_TRUE(Enemies()->KeyTimerText()->Node().IsActive());
    EXPECT_THAT(TextOf(Enemies()->KeyTimerText()), testing::StartsWith("+3 keys in 11h"))
        << "the day ends at midnight, twelve hours on";

    // The tap plays the video and gives no key yet. The reward waits behind the collect button,
    // which takes the place of this one.
    client.Tap(Ref<SceneObject>(&Enemies()->AdvButton()->Node()));
    client.WaitUntil([] { return Enemies()->AdvCollectButton()->Node().IsActive(); });
    EXPECT_FALSE(Enemies()->AdvButton()->Node().IsActive());

    Runner::RestartApp("");
    client.WaitForRestart();
    OpenEnemies();
    ASSERT_TRUE(Enemies()->AdvCollectButton()->Node().IsActive()) << "the watched video is kept on the device";

    // A collection that the server refuses keeps the video for the next tap.
    client.Server().Plan("BuyRequest", Fault::Refuse);
    client.Tap(Ref<SceneObject>(&Enemies()->AdvCollectButton()->Node()));
    // A fixed second and no wait, because a refusal changes nothing on the screen that could be
    // waited for.
    client.Run(1);
    EXPECT_FALSE(Opened<LoadWindow>()) << "the refusal was answered";
    EXPECT_TRUE(Enemies()->AdvCollectButton()->Node().IsActive());
    EXPECT_EQ(TextOf(Enemies()->KeysText()), "0/3");

    client.Tap(Ref<SceneObject>(&Enemies()->AdvCollectButton()->Node()));
    // The key's event may come a frame before the purchase's answer, which closes the waiting window.
    client.WaitUntil([] { return TextOf(Enemies()->KeysText()) == "1/3" && !Opened<LoadWindow>(); });
    EXPECT_FALSE(Enemies()->AdvCollectButton()->Node().IsActive());
    // Collecting takes one use back: 3 used becomes 2, which the screen shows as 1 of 3 keys left.
    EXPECT_EQ(UsedOnServer(keys), 2);
    // The video is counted in a limit of its own, and the refused attempt before has not been
    // counted.
    EXPECT_EQ(UsedOnServer(Limit("TournamentKeyVideos")), 1);
    EXPECT_TRUE(Enemies()->Items()[0]->PlayButton()->ClickEnabled);

    // The purchase painted the rows again; a row's attack still opens one briefing.
    ASSERT_EQ(Enemies()->Enemies().size(), 3u);
    // If painting the rows again had hooked a row's button up twice, this one tap would run the
    // attack twice.
    Attack(0);
    client.Run(1);
    // Counts the openings in the client's log, since a second briefing could lie over the first
    // unseen. No briefing was opened earlier in this test, so the total has to be 1.
    EXPECT_EQ(client.Lines.Count("tournament_briefing_window.template)] State = Opening"), 1);
}

// A refused raid only takes the loading indicator away: the booster popup stays over a usable briefing and no key is
// spent. A raid whose answer is lost on the way is started and paid once.
TEST_F(TournamentRaidScreens, ARefusedRaidLeavesTheBriefingUsableAndALostAnswerSpendsOneKey) {
    OpenEnemies();
    Attack(0);
    client.Tap(Ref<SceneObject>(&Briefing()->RerollButton()->Node()));
    client.WaitUntil([] { return !Tournament()->Rolled().empty() && !Briefing()->Animating(); }, 30);

    // A paid reroll whose answer is lost on the way is paid once. The buttons wait for the last ship to roll in.
    client.WaitUntil([] { return Briefing()->RerollButton()->ButtonController()->ClickEnabled; }, 30);
    // Asked of the server and not of the client, whose own balance may lag behind when an answer
    // is lost.
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    // The server carries the reroll out and its answer is dropped on the way. The client cannot
    // tell this from a request that never arrived.
    client.Server().Plan("RerollTournamentShipsRequest", Fault::DropAnswer);
    client.Tap(Ref<SceneObject>(&Briefing()->RerollButton()->Node()));
    // Gives the client time to recover from the lost answer. A repeated request that was charged
    // again would show as 10 crystals instead of 5.
    client.Run(5);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals - 5) << "one reroll, though its answer was lost";
    ASSERT_TRUE(Briefing()) << "the briefing stays";
    client.WaitUntil([] { return !Briefing()->Animating(); }, 30);

    // Goes the whole way from the briefing. It fits only while the booster popup is closed, so the
    // second start below taps the popup's own button instead.
    const auto play = [&] {
        client.Tap(Ref<SceneObject>(&Briefing()->PlayButton()->Node()));
        client.WaitUntil([&] { return Booster() != nullptr; });
        client.Run(0.5f);
        client.Tap(Ref<SceneObject>(Booster()->Node().Find("Play")));
    };
    // Refused means that the server does not start the raid, so the key count below has to stay at
    // 0.
    client.Server().Plan("StartTournamentBattleRequest", Fault::Refuse);
    play();
    client.Run(1.5f);
    EXPECT_FALSE(Opened<LoadWindow>()) << "no lock is held";
    EXPECT_TRUE(Booster()) << "the booster popup stays";
    EXPECT_TRUE(Briefing());
    EXPECT_EQ(UsedOnServer(Limit("TournamentKeys")), 0);
    // Without a battle the data may be null, which is as good here as a state other than Started.
    EXPECT_FALSE(AppController::Gameplay()->Data() &&
                 AppController::Gameplay()->Data()->State == GameplayState::Started);

    client.Server().Plan("StartTournamentBattleRequest", Fault::DropAnswer);
    // The popup is still open after the refusal, and playing from it again is the proof that it
    // stayed usable.
    client.Tap(Ref<SceneObject>(Booster()->Node().Find("Play")));
    client.Run(5);
    // The refused start took nothing and the start with the lost answer took one key, so the total
    // of both is 1.
    EXPECT_EQ(UsedOnServer(Limit("TournamentKeys")), 1) << "one raid, though its answer was lost";
    EXPECT_FALSE(Opened<LoadWindow>());
}

// The briefing's view button shows the enemy's carrier with the raid's play. Back returns to the same briefing with
// the ship chosen before, and the stage's play, run while no briefing is open, goes through the booster popup to the
// raid.
TEST_F(TournamentRaidScreens, TheStageScreensPlayStartsTheRaidWithNoBriefingOpenAndBackKeepsTheShip) {
    OpenEnemies();
    Attack(0);
    client.Tap(Ref<SceneObject>(&Briefing()->RerollButton()->Node()));
    client.WaitUntil([] { return !Tournament()->Rolled().empty() && !Briefing()->Animating(); }, 30);
    ASSERT_TRUE(Briefing()->SelectedSlot());
    // The ship's id is kept as a number and not the slot, since the briefing that Back brings up
    // may have built its slots anew.
    const int32_t chosen = Briefing()->SelectedSlot()->Data().As<ShipData>()->Config->ConfigId();

    // Leaves the briefing for the stage screen. While that screen is the current one, Briefing()
    // gives null.
    const auto view = [&] {
        client.Tap(Ref<SceneObject>(Briefing()->Node().Find("Safe/Body/Enemy/Top/View")));
        client.WaitUntil([] { return Screen<PVPBriefingStageWindow>() != nullptr; });
        client.Run(1);
    };
    view();
    client.Back();
    client.WaitUntil([] { return Briefing() != nullptr; });
    client.Run(1);
    // Checked before the id is read: a briefing that came back with no selection would have no
    // slot to ask.
    ASSERT_TRUE(Briefing()->SelectedSlot());
    EXPECT_EQ(Briefing()->SelectedSlot()->Data().As<ShipData>()->Config->ConfigId(), chosen);

    view();
    // This button is on the stage screen, yet it has to start the same raid with the ship chosen
    // in the briefing.
    client.Tap(Ref<SceneObject>(Screen<PVPBriefingStageWindow>()->Node().Find("Safe/Footer/Row/Play")));
    client.WaitUntil([&] { return Booster() != nullptr; });
    client.Run(0.5f);
    client.Tap(Ref<SceneObject>(Booster()->Node().Find("Play")));
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; }, 30);
    EXPECT_EQ(UsedOnServer(Limit("TournamentKeys")), 1);
    // The expected flag is computed from the ship that was chosen, so the check holds whether or
    // not the roll included it.
    EXPECT_EQ(gameplay->Options()->IsBonusShip, Tournament()->IsRolled(ConfigId<ShipConfig>(chosen)));
    EXPECT_FALSE(Opened<LoadWindow>());
}

// Once raids close, the stage screen's play, which runs the briefing's with no briefing open, warns and closes nothing.
TEST_F(TournamentRaidScreens, AfterRaidsCloseTheStagesPlayWarnsAndLeavesTheStageOpen) {
    OpenEnemies();
    Attack(0);
    client.Tap(Ref<SceneObject>(&Briefing()->RerollButton()->Node()));
    client.WaitUntil([] { return !Tournament()->Rolled().empty() && !Briefing()->Animating(); }, 30);
    client.Tap(Ref<SceneObject>(Briefing()->Node().Find("Safe/Body/Enemy/Top/View")));
    client.WaitUntil([] { return Screen<PVPBriefingStageWindow>() != nullptr; });
    client.Run(1);

    // Half an hour past ten in the evening of the second day. The next test still finds its
    // enemies screen open at 21:59, so raids close between the two times.
    client.Clock.Set(DateTime(2030, 3, 7, 22, 30, 0, DateTimeKind::Utc));
    client.Run(1);
    // Makes sure that the jump did close the raids; otherwise the warning below would be tested
    // for the wrong reason.
    ASSERT_FALSE(Tournament()->CanAttack());
    client.Tap(Ref<SceneObject>(Screen<PVPBriefingStageWindow>()->Node().Find("Safe/Footer/Row/Play")));
    client.Run(1);
    const Ref<WarningWindow> toast = client.GetWorld().FindComponent<WarningWindow>();
    ASSERT_TRUE(toast && toast->WarningText);
    EXPECT_EQ(toast->WarningText->Text(), Localized("tournament_briefing_cant_attack"));
    // The current screen has to be the same type as before the tap. A handler that closed its
    // window on the way to the warning would fail here.
    EXPECT_TRUE(Screen<PVPBriefingStageWindow>()) << "the stage stays";
    EXPECT_FALSE(Booster());
    EXPECT_EQ(UsedOnServer(Limit("TournamentKeys")), 0);
}

// An attack waits for the enemies' fresh ratings behind the loading indicator. When raids close meanwhile, the screen
// closes, and the indicator goes with it.
TEST_F(TournamentRaidScreens, AScreenThatClosesWhileAnAttackWaitsForRatingsTakesTheIndicatorAway) {
    OpenEnemies();
    // One minute before ten the raids are still open, so the attack can begin. The jump below then
    // closes them while it waits.
    client.Clock.Set(DateTime(2030, 3, 7, 21, 59, 0, DateTimeKind::Utc));
    client.Run(1);
    ASSERT_TRUE(Enemies());
    // The server keeps the answer back until ReleaseHeld, which holds the attack in its waiting
    // state for as long as the test needs.
    client.Server().Plan("GetTournamentEnemiesAttackRatingRequest", Fault::Hold);
    client.Tap(Ref<SceneObject>(&Enemies()->Items()[0]->PlayButton()->Node()));
    client.Run(0.5f);
    ASSERT_TRUE(Opened<LoadWindow>()) << "the attack waits for the ratings";

    client.Clock.Set(DateTime(2030, 3, 7, 22, 30, 0, DateTimeKind::Utc));
    client.Run(1.5f);
    EXPECT_FALSE(Enemies()) << "raids are closed";
    // The answer arrives after its screen has gone. It must neither bring the indicator back nor
    // open a briefing for an attack that nobody waits for.
    client.Server().ReleaseHeld();
    client.Run(2);
    EXPECT_FALSE(Opened<LoadWindow>()) << "no lock is held";
    EXPECT_FALSE(Briefing());
}

// A resume from a pause refreshes the enemies and gives up an attack that waited for their ratings, indicator and all;
// the rows answer again.
TEST_F(TournamentRaidScreens, AResumeWhileAnAttackWaitsForRatingsRefreshesTheRowsAndTakesTheIndicatorAway) {
    OpenEnemies();
    // Two minutes pass first, and the attack then asks the server for the ratings again, which the
    // held request and the indicator below depend on.
    client.Clock.Advance(TimeSpan::FromMinutes(2));
    client.Run(1);
    client.Server().Plan("GetTournamentEnemiesAttackRatingRequest", Fault::Hold);
    client.Tap(Ref<SceneObject>(&Enemies()->Items()[0]->PlayButton()->Node()));
    client.Run(0.5f);
    ASSERT_TRUE(Opened<LoadWindow>()) << "the attack waits for the ratings";

    // The pause and the resume happen while the answer is still held, so the resume meets an
    // attack in progress.
    client.StayInBackground(TimeSpan::FromSeconds(5));
    // Released after the resume, so the late answer belongs to an attack that has been given up
    // and has to be ignored.
    client.Server().ReleaseHeld();
    client.WaitUntil([] { return Enemies() && Enemies()->Enemies().size() == 3; });
    client.Run(1);
    EXPECT_FALSE(Opened<LoadWindow>()) << "no lock is held";
    EXPECT_FALSE(Briefing()) << "the given-up attack opens nothing";
    // The same row again, this time with no fault planned: the attack that was given up must not
    // leave the row blocked.
    Attack(0);
    EXPECT_TRUE(Briefing());
}

// A league whose first turret row scores nothing, or that has no time scores, would quote and pay a raid nothing.
// The keys' info button explains the day's keys by their currency, which nobody holds, and counts the keys left.
TEST_F(TournamentRaidScreens, TheKeysInfoCountsTheKeysLeftUnderTheirCurrencysTitle) {
    OpenEnemies();
    const Ptr<CurrencyConfig> key = ResourceSystem::Load<CurrencyConfig>(ConfigUtils::IdOf("currencies/TournamentKey"));
    // The lambda is called on the spot, so the popup can be a constant that is set once the window
    // exists and has had half a second to settle.
    const Ref<PopupSmallInfo> popup = [&] {
        client.Tap("Safe/Header/Info");
        client.WaitUntil([] { return !World::Current().FindComponents<PopupSmallInfo>().empty(); });
        client.Run(0.5f);
        return World::Current().FindComponents<PopupSmallInfo>().front();
    }();
    EXPECT_EQ(popup->Header(), key->Title);
    ASSERT_TRUE(popup->Count && popup->Count->Node().IsActiveInHierarchy());
    // The number is looked for inside the text, which may have other words around it. It comes
    // from the client's own limit, so the test does not rest on how many keys a day has.
    EXPECT_NE(popup->Count->Text().find(
                  std::to_string(AppController::Limit()
                                     ->Limit(ConfigId<LimitConfig>(ConfigUtils::IdOf("limits/TournamentKeys")))
                                     ->ValueLeft())),
              std::string::npos)
        << popup->Count->Text();
}

// Checks the content rules without a client. Two kinds of damage are made to the shipped league
// config, and the compiler has to name the league and the field at fault.
TEST(TournamentContent, RefusesALeagueWithoutFirstTurretScoresOrTimeScores) {
    // Replaces the first match of `from` in the league config and returns the errors of the
    // compilation. If the text is not found the config stays whole, and the expectation of one
    // error fails, which tells that the snippet no longer matches the file.
    const auto errors = [](std::string_view from, std::string_view to) {
        TestContent content;
        // A new copy of the assets for each call, so the first damage is not still there when the
        // second is tried.
        content.Copy(SourceRoot() / "assets");
        std::ifstream in(SourceRoot() / "assets/configs/tournament_leagues.yaml");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (const size_t at = text.find(from); at != std::string::npos)
            text.replace(at, from.size(), to);
        content.Write("configs/tournament_leagues.yaml", text);
        return content.Compile().Errors;
    };
    // The row stays and its list of scores is emptied. ElementsAre with one matcher asks for
    // exactly one error, so the damage may not set off others.
    EXPECT_THAT(errors("      - {Scores: [40]}\n", "      - {Scores: []}\n"),
                testing::ElementsAre(testing::HasSubstr(
                    "tournament_leagues/BronzeLeague has no scores in its first DestroyTurretScoresInfo row")));
    // Here the whole list goes, three rows at once. The snippet has to match the file to the
    // space, since it is replaced as plain text before the YAML is read.
    EXPECT_THAT(errors("    DestroyPlatformTimeScoresInfo:\n      - {TimeMilliSeconds: 1000, Scores: 1}\n      - "
                       "{TimeMilliSeconds: 1000, Scores: 1}\n      - {TimeMilliSeconds: 1000, Scores: 2}\n",
                       "    DestroyPlatformTimeScoresInfo: []\n"),
                testing::ElementsAre(
                    testing::HasSubstr("tournament_leagues/BronzeLeague has no DestroyPlatformTimeScoresInfo row")));
}

} // namespace
} // namespace corvane
