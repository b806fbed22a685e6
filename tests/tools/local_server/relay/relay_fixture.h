#pragma once

#include "base/object.h"
#include "local_server/relay/relay_server.h"
#include "platform/relay/enet_relay_client.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <thread>

namespace corvane {

// One client of the relay and what it has heard, in order.
struct RelayMember final : Object {
    explicit RelayMember(const RelayClientSettings& settings) : Client(std::make_unique<EnetRelayClient>(settings)) {
        Client->StateChanged.Add(this, [this](RelayState state) { States.push_back(state); });
        Client->EventReceived.Add(this, [this](const RelayEvent& event) {
            Events.push_back(event);
            const RelayRoom* room = Client->CurrentRoom();
            Counts.push_back(room ? room->PlayerCount : -1);
        });
        Client->OperationResponse.Add(
            this, [this](const RelayOperationResponse& response) { Answers.push_back(response.ReturnCode); });
    }

    // "255:1 254:2 5:1": each event's code and actor.
    std::string Heard() const {
        std::string text;
        for (const RelayEvent& event : Events)
            text += (text.empty() ? "" : " ") + std::to_string(event.Code) + ":" + std::to_string(event.ActorNumber);
        return text;
    }
    int32_t Actor() const { return Client->LocalPlayer() ? Client->LocalPlayer()->ActorNumber : 0; }
    bool IsMaster() const { return Client->LocalPlayer() && Client->LocalPlayer()->IsMasterClient; }

    std::unique_ptr<EnetRelayClient> Client;
    std::vector<RelayState> States;
    std::vector<RelayEvent> Events;
    std::vector<int32_t> Counts; // The room's player count as each event was delivered.
    std::vector<int16_t> Answers;
    bool Frozen = false; // Not serviced, as a client that hangs.
};

// A relay on the loopback address with one flight, players 11 and 12, and a stranger, 13, who is signed in too. The
// test's thread services the relay and every client in turn, so nothing runs behind its back.
class RelayFixture : public testing::Test {
protected:
    static constexpr const char* Room = "coop-7-room";
    static constexpr int32_t Starter = 11;
    static constexpr int32_t Assistant = 12;
    static constexpr int32_t Stranger = 13;
    // As the co-op manager asks: a leaver's place and an empty room are kept alike.
    static constexpr RelayRoomOptions KeptLong{.PlayerTtl = 30'000, .EmptyRoomTtl = 30'000};

    RelayServer& Server() {
        if (!_server)
            _server = std::make_unique<RelayServer>(
                Settings,
                [this](const std::string& room) -> std::optional<RelayFlight> {
                    const auto found = Flights.find(room);
                    return found == Flights.end() ? std::nullopt : std::optional(found->second);
                },
                [this](int32_t uid) -> std::optional<std::string> {
                    const auto found = Sessions.find(uid);
                    return found == Sessions.end() ? std::nullopt : std::optional(found->second);
                });
        return *_server;
    }

    RelayClientSettings SettingsFor(int32_t player, uint16_t port = 0) {
        return {.MasterAddress = "127.0.0.1:" + std::to_string(port != 0 ? port : Server().Port()),
                .PlayerId = player,
                .SessionId = Sessions.contains(player) ? Sessions.at(player) : "no session",
                .ConnectTimeout = 1'000,
                .SilenceTimeout = static_cast<int32_t>(Settings.Silence.count())};
    }

    // In the lobby.
    RelayMember& Connect(const RelayClientSettings& settings) {
        Members.push_back(std::make_unique<RelayMember>(settings));
        RelayMember& member = *Members.back();
        EXPECT_TRUE(member.Client->ConnectToMaster());
        EXPECT_TRUE(Until([&] { return member.Client->State() == RelayState::JoinedLobby; }));
        return member;
    }

    // Joins, or joins or creates, and waits for the answer, and on success for the room and its own join.
    RelayMember& Enter(int32_t player, bool create = true, const RelayRoomOptions& options = KeptLong) {
        RelayMember& member = Connect(SettingsFor(player));
        EnterAgain(member, create, options);
        return member;
    }
    void EnterAgain(RelayMember& member, bool create = true, const RelayRoomOptions& options = KeptLong) {
        const size_t answers = member.Answers.size();
        const size_t events = member.Events.size();
        EXPECT_TRUE(create ? member.Client->JoinOrCreateRoom(Room, options) : member.Client->JoinRoom(Room));
        EXPECT_TRUE(Until([&] { return member.Answers.size() > answers; }));
        if (member.Answers.back() == 0)
            EXPECT_TRUE(Until([&] { return member.Events.size() > events; }));
    }

    void Step() {
        Server().Service(std::chrono::milliseconds(1));
        for (const auto& member : Members)
            if (!member->Frozen)
                member->Client->Service();
    }

    template <class Done>
    bool Until(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(5'000)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            Step();
            if (done())
                return true;
        }
        return false;
    }
    // Services everything for that long.
    void Run(std::chrono::milliseconds span) {
        Until([] { return false; }, span);
    }

    RelaySettings Settings{.Silence = std::chrono::milliseconds(600)};
    std::map<std::string, RelayFlight> Flights{{Room, {.Flight = 7, .Starter = Starter, .Assistant = Assistant}}};
    std::map<int32_t, std::string> Sessions{
        {Starter, "session-of-11"}, {Assistant, "session-of-12"}, {Stranger, "session-of-13"}};
    // The clients go before the relay.
    std::unique_ptr<RelayServer> _server;
    std::vector<std::unique_ptr<RelayMember>> Members;
};

} // namespace corvane
