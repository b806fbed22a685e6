/*
 * Brings the client and a scripted second player into one co-op battle. The partner acts on two
 * channels: raw requests to the local server, which start the flight and lead to a room name, and
 * a network manager that plays in that room. Fly takes both sides forward in a fixed order,
 * waiting on the client's state or the partner's messages in between. ShapeAccount works on the
 * server's data alone and needs no instance.
 */
#include "support/client/partner_flight.h"

#include "base/error.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/coop/network/battle_state_messages.h"
#include "game/model/coop/network/network_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/mission_complexity_helper.h"
#include "game/presentation/screens/coop/friend_invite_window.h"
#include "local_server/modes/mode_progress.h"

namespace corvane {

void PartnerFlight::ShapeAccount(ServerData& model) {
    const ResourceId story(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
    ServerData::Mode& mode = ModeProgress::Record(model, story, ClientDriver::Epoch);
    // Points are appended with no look at what the record holds, so one that is already there
    // would be listed twice.
    for (const auto& [number, complexity] : {std::pair{1, MissionComplexity::Easy},
                                             {2, MissionComplexity::Easy},
                                             {3, MissionComplexity::Easy},
                                             {13, MissionComplexity::Hard}}) {
        auto point = Make<ServerData::MapModePoint>();
        point->number = number;
        point->complexity = static_cast<int32_t>(complexity);
        point->count = 1;
        mode.points->push_back(point);
    }
}

PartnerFlight::PartnerFlight(ClientDriver& client) : _client(client) {
    _relay.Install();
    _partner.emplace(client.Server().Port(), "secret-of-the-partner");
    _partner->SignIn();
}

// There is no mate when Fly was not called or gave up early. It shuts down while the relay and the
// emoji list, which its handler writes to, still exist.
PartnerFlight::~PartnerFlight() {
    if (_mate)
        _mate->OnShutdown();
}

// Events already stored are searched first, and a match stays stored, so asking again for the same
// name returns the same event until the list is cleared.
RawPlayer::Json PartnerFlight::Awaits(std::string_view name) {
    for (const RawPlayer::Json& event : _partner->Events)
        if (event.at("event").as_string() == name)
            return event;
    for (;;) {
        RawPlayer::Json message = _partner->ReadMessage();
        if (message.is_null())
            return nullptr;
        if (message.as_object().contains("event")) {
            // Taken from every event read here, also from those whose name does not match.
            _partner->Cm = message.at("id").to_number<uint64_t>();
            if (message.at("event").as_string() == name)
                return message;
        }
    }
}

// False when the client's readiness is refused or StartMission does not come; the mate is not made
// by then, so Mate() must not be used.
bool PartnerFlight::Fly() {
    const ResourceId teamUp(MechanicConfig::Instance()->TeamUpModeConfig.Id().Id);
    const RawPlayer::Json started =
        _partner->Ask("StartPveWorldRequest", {{"missionInfoReference",
                                                {{"config", teamUp.Id},
                                                 {"point", 1},
                                                 {"complexity", static_cast<int32_t>(MissionComplexity::TeamUpGold)},
                                                 {"ship", 0}}}});
    const uint64_t flight = started.at_pointer("/response/response/coop").to_number<uint64_t>();
    _client.WaitUntil([] { return FriendInviteWindow::IsOpen(); });
    _client.Run(0.5f); // The notice fades in.
    _client.Tap("Notice");
    _client.Run(1);
    _client.Tap("Fly together");
    const Ref<CoopManager> coop = AppController::Coop();
    // Ready dereferences the data below, so it has to exist first.
    _client.WaitUntil([&] { return coop->Data() && coop->Data()->Assistant.IsReal(); });
    _client.Run(1);
    // Empty means no answer yet, which keeps a refusal apart from a wait.
    std::optional<bool> ready;
    coop->Ready(*coop->Data(), {this, [&](bool ok) { ready = ok; }});
    _client.WaitUntil([&] { return ready.has_value(); });
    if (!*ready)
        return false;
    _partner->Ask("CoopReadyRequest", {{"coop", flight}, {"ship", 0}, {"shipMates", boost::json::array()}});
    const RawPlayer::Json start = Awaits("StartMission");
    if (start.is_null())
        return false;
    // A later Awaits then finds only what comes after the start; the start itself is a copy and
    // outlives this.
    _partner->Events.clear();
    const std::string room(start.at_pointer("/data/room").as_string());

    _mate = Make<NetworkManager>();
    _mate->Init(*AppContainerHolder::Container(), {});
    // Subscribed before the game starts, so that no early emoji is missed.
    _mate->ReceivedEvent.Add(this, [this](const MessageBase& message) {
        if (message.Type() == MessageType::EmojiMessage)
            _emojisHeard.push_back(static_cast<const EmojiMessage&>(message).EmojiId);
    });
    _mate->StartGame({.RoomName = room, .IsMaster = true, .MaxPower = 10, .CurrentPower = 10});
    _client.WaitUntil([&] { return _mate->IsRemotePlayerConnected(); });
    _mate->SetReady();
    // The condition is tried again and again, so Play is called only until it succeeds.
    _client.WaitUntil([&] {
        if (!_mate->IsPlaying())
            try {
                _mate->Play();
            } catch (const StateError&) {
                // Until the client is ready too.
            }
        const Ptr<GameplayData>& data = AppController::Gameplay()->Data();
        return data && data->State == GameplayState::Started && _mate->IsPlaying();
    });
    _client.Run(1);
    return true;
}

} // namespace corvane
