#pragma once

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/mode_manager_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/team_up_manager.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot_loot_box_view.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/battle/enemy_content.h"
#include "game/presentation/screens/challenges/challenge_briefing.h"
#include "game/presentation/screens/challenges/challenge_popups.h"
#include "game/presentation/screens/challenges/challenges_map.h"
#include "game/presentation/screens/challenges/challenges_presenter.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/map/booster_buy_presenter.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/patrol/patrol_briefing.h"
#include "game/presentation/screens/patrol/patrol_debriefing.h"
#include "game/presentation/screens/patrol/patrol_join.h"
#include "game/presentation/screens/patrol/patrol_map.h"
#include "game/presentation/screens/patrol/patrol_rating.h"
#include "game/presentation/screens/patrol/patrol_rules.h"
#include "game/presentation/screens/patrol/patrol_shop.h"
#include "game/presentation/screens/patrol/patrol_window.h"
#include "game/presentation/screens/settings/settings_notification.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/team_up/team_up_window.h"
#include "game/presentation/screens/tournament/tournament_briefing_window.h"
#include "game/presentation/screens/tournament/tournament_debriefing.h"
#include "game/presentation/screens/tournament/tournament_enemies.h"
#include "game/presentation/screens/tournament/tournament_event_popup.h"
#include "game/presentation/screens/tournament/tournament_rating.h"
#include "game/presentation/screens/tournament/tournament_rewards.h"
#include "local_server/core/turn.h"
#include "local_server/economy/stores/stores.h"
#include "local_server/mechanics/tournament_bucket.h"
#include "local_server/modes/challenges.h"
#include "local_server/modes/team_up.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/grey_boxes.h"
#include "support/client/pilot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// A pilot's walk from the lobby through the screens of the four modes by taps alone, with the pilot flying each
// battle, in steps that a scenario takes in order. They expect a day at noon, when the team-up's set of 10:00 to 14:00
// stands, within the tournament's days, while the patrol's shift runs, and a pilot who holds the Kestrel but neither
// the Halcyon nor the Vanta.
class ModesWalk {
public:
    explicit ModesWalk(ClientDriver& client) : client(client) {}

    // The server draws the day's challenges at random; this day the first slot holds the first sortie's ground for
    // the pilot's Kestrel, and the others ships that the pilot has not got. The client hears of it at its next start,
    // which this makes; ends on the base menu.
    void DrawTheDaysChallenges();
    // Team-up: the set of 10:00 to 14:00, then, when it ends with the screen open, the next set's tiers.
    void TeamUp();
    // The challenges: their window, the rules, a slot's briefing, the flight, and the first chest that its stars open.
    void Challenges();
    // The tournament: the story map's button, the league popup and its rewards, the table, the enemies, a raid's
    // briefing with its free reroll, and the raid flown with its key for the rating that it wins.
    void Tournament();
    // The patrol: its window, the leaderboard, the key shop, node 1's briefing, the flight with its key, the
    // debriefing, and after the shift the join screen with its rules and notice settings.
    void Patrol();

    static ResourceId IdNamed(std::string_view path) { return ResourceId(ConfigUtils::IdOf(path)); }
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    template <class T>
    static Ref<T> Screen() {
        return AppController::Window()->CurrentScreen().As<T>();
    }
    template <class T>
    Ref<T> Shown() {
        for (const Ref<T>& found : client.GetWorld().FindComponents<T>())
            if (found->Node().IsActiveInHierarchy())
                return found;
        return nullptr;
    }
    static Ref<CommonRewardsPopup> RewardsPopup() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const Ref<CommonRewardsPopup> popup = window.As<CommonRewardsPopup>())
                return popup;
        return nullptr;
    }

    std::string Seen() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        const ScreenBehaviour* shown = screen.Get();
        std::string seen = "screen: " + (shown ? TypeName(typeid(*shown)) : std::string("none")) + "\ntexts:";
        for (const std::string& text : client.Texts())
            seen += " [" + text + "]";
        return seen;
    }
    // Waits as a player would, and says what is on the screen if the wait is in vain.
    void Await(const std::function<bool()>& condition, float patience = 60) {
        try {
            client.WaitUntil(condition, patience);
        } catch (const std::exception&) {
            ADD_FAILURE() << Seen();
            throw;
        }
    }
    void TapObject(SceneObject* object) {
        ASSERT_TRUE(object) << Seen();
        client.Tap(Ref<SceneObject>(object));
    }

    void ExpectNoGreyBoxes(std::string_view where) {
        client.Run(0.5f);
        EXPECT_THAT(GreyBoxes(), testing::IsEmpty()) << where;
    }

    // Answers what opens by itself over the base menu as a player would, until the play button can be pressed.
    // The day's supplies are collected once: their calendar stays open on the next day, and a second press only warns.
    void AnswerWhatOpens() {
        bool collected = false;
        for (int round = 0; round < 40; ++round) {
            client.Run(1);
            if (const Ref<CommonRewardsPopup> popup = RewardsPopup())
                client.Tap(popup->Node().Find("Tap"));
            else if (!collected && client.CanTap("Collect"))
                client.Tap("Collect"), collected = true;
            else if (client.CanTap("Later"))
                client.Tap("Later");
            else if (client.CanTap("OK"))
                client.Tap("OK");
            else if (AppController::Window().As<WindowManager>()->OpenedWindows().empty() && client.CanTap("PLAY"))
                return;
            else if (client.CanTap("Top/Close"))
                client.Tap("Top/Close");
            else
                client.Back();
        }
        ADD_FAILURE() << "the base menu stays covered: " << Seen();
    }
    void BackToTheLobby() {
        for (int taps = 0; taps < 6 && !Screen<PlayWindow>(); ++taps) {
            client.Back();
            client.Run(1.5f);
        }
        Await([] { return Screen<PlayWindow>() && !AppController::Loading()->Active(); });
        AnswerWhatOpens();
    }

    static GameplayState State() {
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        return gameplay && gameplay->Data() ? gameplay->Data()->State : GameplayState::None;
    }
    // Flies the battle that has begun to its end with the pilot, and expects a win.
    void FlyToTheEnd(float patience = 300) {
        Await([] { return State() == GameplayState::Started; });
        Pilot pilot(client);
        const bool over = pilot.FlyUntil(
            [] { return State() == GameplayState::Completed || State() == GameplayState::Failed; }, patience);
        pilot.Lift();
        ASSERT_TRUE(over) << "the battle ends within its length";
        ASSERT_EQ(State(), GameplayState::Completed) << "the pilot wins";
    }
    // Flies the battle that has begun to its end with the pilot, and says whether it was won.
    bool FlyToTheEndOrLose(float patience = 300) {
        Await([] { return State() == GameplayState::Started; });
        Pilot pilot(client);
        const bool over = pilot.FlyUntil(
            [] { return State() == GameplayState::Completed || State() == GameplayState::Failed; }, patience);
        pilot.Lift();
        EXPECT_TRUE(over) << "the battle ends within its length";
        return State() == GameplayState::Completed;
    }
    // Play in the booster popup, once it stands.
    void PlayFromTheBoosterPopup() {
        Await([&] { return Shown<BoosterBuyPopup>() != nullptr; });
        client.Run(0.5f);
        ExpectNoGreyBoxes("the booster popup");
        TapObject(Shown<BoosterBuyPopup>()->Node().Find("Play").Get());
    }
    // Taps through the rewards popups that stand over the screen.
    void TapThroughRewards() {
        for (int taps = 0; taps < 12; ++taps) {
            client.Run(0.7f);
            const Ref<CommonRewardsPopup> popup = RewardsPopup();
            if (!popup)
                return;
            ExpectNoGreyBoxes("the rewards popup");
            if (const Ref<CommonRewardsPopup> still = RewardsPopup())
                client.Tap(still->Node().Find("Tap"));
        }
    }

    // What the server holds for the player.
    int32_t LimitUsedOnServer(std::string_view limit) {
        int32_t used = 0;
        const ResourceId id = IdNamed(Args("limits/{0}", limit));
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const ServerData::Limit& record : OrEmpty(turn.Me().Model().limits))
                if (record.config == id)
                    used = record.count;
        });
        return used;
    }
    int32_t RatingOnServer() {
        int32_t rating = -1;
        client.Server().Change(Uid(), [&](Turn& turn) {
            TournamentBucket bucket = Tournaments::Joined(turn);
            if (const TournamentMember* self = bucket.Member(PlayerId(turn.Me().Uid())))
                rating = self->Rating;
        });
        return rating;
    }
    // How often each product of the challenges' chests was bought since the row was renewed.
    std::vector<int32_t> ChestsBoughtOnServer() {
        std::vector<int32_t> bought;
        client.Server().Change(Uid(), [&](Turn& turn) {
            const std::string text = turn.Store().Stores(turn.Me().Uid());
            if (text.empty())
                return;
            for (const PlayerStore& store : FromPlainJson<PlayerStores>(text).Stores)
                if (store.Store.Id == ModeManagerConfig::Instance()->ChallengesAutoResetShop.Id().Id)
                    for (const StoreChangedEventResponse::StoreItem& item : store.Items)
                        bought.push_back(item.UsageCount);
        });
        return bought;
    }
    std::map<std::string, int32_t> PurseOnServer() {
        std::map<std::string, int32_t> purse;
        for (const std::string_view name : {"Coins", "Crystals", "Energy", "ChallengeStars", "PatrolKeys"})
            purse[std::string(name)] = CurrencyOnServer(client, name);
        return purse;
    }

    // The team-up tiers shown, with the titles of the story points that they are flown on.
    static std::map<MissionComplexity, std::string> TierTitles() {
        std::map<MissionComplexity, std::string> titles;
        for (const Ref<TeamUpPointComponent>& point :
             Screen<TeamUpWindow>()->Node().GetComponentsInChildren<TeamUpPointComponent>())
            titles[point->Complexity()] = std::string(point->TitleText()->Text());
        return titles;
    }
    // The titles that the server's timetable names for the set that ends at `end`.
    std::map<MissionComplexity, std::string> ServerTierTitles(DateTime now, DateTime end) {
        std::map<MissionComplexity, std::string> titles;
        const GetTeamUpModePointsResponse::Timetable timetable = TeamUp::Timetable(now);
        const auto* found = timetable.Find(end);
        EXPECT_TRUE(found) << "the server's timetable holds the set";
        if (!found)
            return titles;
        for (const GetTeamUpModePointsResponse::TeamUpComplexityPoint& entry : OrEmpty(*found)) {
            if (!entry.point)
                continue;
            const Ref<IModeData> mode = AppController::Mode()->Mode(ConfigId<ModeConfig>(entry.point->modeId.Id));
            const Ptr<ModePointData> point = mode ? mode->GetPointData(entry.point->number) : nullptr;
            titles[static_cast<MissionComplexity>(entry.complexity)] = point ? point->Title() : "<no point>";
        }
        return titles;
    }

    ClientDriver& client;
};

} // namespace corvane
