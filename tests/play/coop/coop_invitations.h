/*
 * Fixture for tests of co-op invitations between a real client and a partner who talks to the same
 * local server in raw messages. The constructor shapes the account, boots the client and
 * subscribes to the co-op events, which then gather in lists for the tests to compare. Helpers
 * start or finish a shared mission, push a hand-made invitation to the client, and wait for what
 * the partner is sent. What the client itself has sent is read from its log.
 */
#pragma once

#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/briefing_window_data.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/social/i_info_manager.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/briefing/briefing_seams.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/limits/limits.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/client/raw_player.h"
#include "support/client/story_core.h"
#include "support/client/story_progress.h"

#include <gmock/gmock.h>

namespace corvane {

using Json = RawPlayer::Json;

// A function and not a constant, because the id comes from a config instance that exists only at
// run time.
inline ResourceId TeamUpId() {
    return ResourceId(MechanicConfig::Instance()->TeamUpModeConfig.Id().Id);
}
// Server records hold the complexity as a plain number, so it is converted once here.
constexpr int32_t Gold = static_cast<int32_t>(MissionComplexity::TeamUpGold);

// The real client, and a partner on the same server who speaks the wire by hand.
class CoopInvitations : public testing::Test {
protected:
    CoopInvitations() {
        // Story point 13 cleared at Hard opens the team-up's gold point, which the two fly together.
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
            CompletedUpTo(model, 3, ClientDriver::Epoch);
            auto gold = Make<ServerData::MapModePoint>();
            gold->number = 13;
            gold->complexity = static_cast<int32_t>(MissionComplexity::Hard);
            gold->count = 1;
            ModeProgress::Record(model, StoryId(), ClientDriver::Epoch).points->push_back(gold);
        };
        // Without a relay the battle that an invitation starts goes on alone.
        client.AllowLog("No relay client is plugged in");
        // The account shape and the allowed log line must be in place before this, and the co-op
        // manager can be fetched only after it.
        client.Boot();
        coop = AppController::Coop();
        coop->InviteEvent.Add(&listening, [this](const Ptr<CoopData>& data) { invites.push_back(data); });
        // Confirmations and changes go into one list, which keeps the order in which they came.
        coop->ConfirmEvent.Add(&listening, [this](const Ptr<CoopData>&) { events.push_back("confirm"); });
        coop->ChangeEvent.Add(&listening, [this](const Ptr<CoopData>&) { events.push_back("change"); });
        coop->RejectEvent.Add(&listening, [this](uint64_t id, CoopRejectType type) { rejects.emplace_back(id, type); });
    }

    static PlayerId Me() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid(); }

    RawPlayer& Partner() {
        // The partner signs in on first use, so a test that never asks for one has no second
        // connection. Later calls return the same partner.
        if (!partner) {
            partner.emplace(client.Server().Port(), "secret-of-the-partner");
            partner->SignIn();
        }
        return *partner;
    }

    // Reads what the partner is sent until that event has come.
    Json PartnerAwaits(std::string_view name) {
        // Events that were already collected are searched first and are not removed, so waiting
        // again for the same name returns the same event.
        for (const Json& event : Partner().Events)
            if (event.at("event").as_string() == name)
                return event;
        for (;;) {
            Json message = Partner().ReadMessage();
            // The end of the messages gives a JSON null, which the caller has to tell from an
            // event. The loop has no time limit of its own.
            if (message.is_null())
                return nullptr;
            if (message.as_object().contains("event")) {
                // Done for each event read here, including those passed over on the way to the
                // awaited one.
                Partner().Cm = message.at("id").to_number<uint64_t>();
                if (message.at("event").as_string() == name)
                    return message;
            }
        }
    }

    // The client's own co-op start, as a briefing makes it.
    uint64_t StartTogether() {
        // Empty until the callback has come, which keeps "no answer yet" apart from a refusal.
        std::optional<std::pair<bool, uint64_t>> answer;
        AppController::Mode()->StartMission({.Mode = ConfigId<ModeConfig>(TeamUpId().Id),
                                             .Point = 1,
                                             .Complexity = MissionComplexity::TeamUpGold,
                                             .IsCoop = true},
                                            std::nullopt,
                                            {Owner::None(), [&](bool ok, uint64_t id) { answer.emplace(ok, id); }});
        client.WaitUntil([&] { return answer.has_value(); });
        client.Run(1);
        // An expectation and not an assertion, since gtest's ASSERT macros cannot be used in a
        // function that returns a value. After a refusal the test goes on with whatever id came
        // along.
        EXPECT_TRUE(answer->first);
        return answer->second;
    }

    // An invitation that the server pushes as it stands, whatever its content.
    void Push(ServerData::Coop record) {
        // The lambda moves the record into the event, so it serves for a single change.
        client.Server().Change(Me().Id, [&](Turn& turn) {
            CoopInviteEventResponse event;
            event.Data = std::move(record);
            turn.Me().Push(event);
        });
        client.Run(0.1f); // Well within the hold after a decline.
    }
    ServerData::Coop Record(uint64_t id, ResourceId mode, int32_t point, int32_t complexity) const {
        // The expiry is taken from the client's clock, not the machine's, and leaves a minute of
        // game time. Mode, point and complexity are the caller's, so a test can get just one of
        // them wrong.
        return {.id = id,
                .mode = mode,
                .point = point,
                .complexity = complexity,
                .starter = PlayerId(9999),
                .expire = client.Clock.UtcNow() + TimeSpan::FromMinutes(1)};
    }

    // Reports a victory straight to the server, without playing the battle out. The callback
    // carries no result, so returning from here means that the call has ended, not that the
    // victory was accepted.
    void Finish(uint64_t flight) {
        bool ended = false;
        auto complete = Make<GameplayCompleteHolder>(MissionResultData{.Flight = flight, .IsVictory = true});
        AppController::Server()->CompleteMission(complete, {Owner::None(), [&] { ended = true; }});
        client.WaitUntil([&] { return ended; });
        client.Run(1);
    }

    // Doubled braces stand for one in the format, so "Name" is looked up as "request (Name){". The
    // closing bracket keeps requests with longer names out of the count.
    int Sent(std::string_view request) const { return client.Lines.Count(Args("request ({0}){{", request)); }
    // Matches the logged request with its id and the number of its cause: id 7 with cause 2 needs
    // "coop=7, cause=2" in the line.
    bool Rejected(uint64_t id, CoopRejectCause cause) const {
        return client.Lines.Has(Args("(CoopRejectRequest){{ request=CoopRejectRequest, coop={0}, cause={1} }}", id,
                                     static_cast<int32_t>(cause)));
    }

    // Declared first and so destroyed last: the partner's connection and the reference to the
    // co-op manager go before the client and its server.
    ClientDriver client;
    Ref<CoopManager> coop;
    std::optional<RawPlayer> partner;
    std::vector<Ptr<CoopData>> invites;
    std::vector<std::string> events;
    std::vector<std::pair<uint64_t, CoopRejectType>> rejects;
    // Owns the fixture's listeners, and goes first, before what they fill.
    Object listening;
};

} // namespace corvane
