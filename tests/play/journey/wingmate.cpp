/*
 * Plays the partner's half of a shared battle, with requests and events going through the raw
 * player and the battle's room through a network manager of its own. The constructor signs in and
 * looks up the ship that FliesWith later names. A flight's number comes from Calls, or from
 * IsAsked and then Joins, and FliesWith takes it into the battle. The waiting methods share the
 * pilot's event list: Awaits searches it before it reads on, and its callers clear it so that an
 * old event cannot answer a later wait.
 */
#include "play/journey/wingmate.h"

#include "base/error.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/coop/network/network_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"

namespace corvane {

Wingmate::Wingmate(ClientDriver& client) : _client(client), _pilot(client.Server().Port(), "secret-of-the-wingmate") {
    _relay.Install();
    // The ship in its first slot, which it flies and names as it gets ready.
    const RawPlayer::Json signedIn = _pilot.SignIn();
    // With an error code to fill, a missing path gives null instead of an exception, and the ship
    // then stays 0.
    const boost::json::value* model = signedIn.find_pointer("/response/model", _missing);
    if (!model)
        return;
    // Stays -1 if no slot has the id 0.
    int64_t item = -1;
    for (const boost::json::value& slot : model->at("slots").as_array())
        if (slot.at("id").to_number<int64_t>() == 0)
            item = slot.at("item").to_number<int64_t>();
    // The slot names an item and the item names the ship: slot 0 with item 7, and item 7 with
    // config 1001, give ship 1001.
    for (const boost::json::value& held : model->at("items").as_array())
        if (held.at("id").to_number<int64_t>() == item)
            _ship = held.at("config").to_number<int64_t>();
}

Wingmate::~Wingmate() {
    // There is a manager only once FliesWith had its start. The members still exist here, so it
    // shuts down while the relay is there.
    if (_mate)
        _mate->OnShutdown();
}

uint64_t Wingmate::Calls() {
    const RawPlayer::Json started =
        _pilot.Ask("StartPveWorldRequest", {{"missionInfoReference",
                                             {{"config", MechanicConfig::Instance()->StoryModeConfig.Id().Id},
                                              {"point", 1},
                                              {"complexity", static_cast<int32_t>(MissionComplexity::Easy)},
                                              {"ship", 0}}}});
    return started.at_pointer("/response/response/coop").to_number<uint64_t>();
}

uint64_t Wingmate::IsAsked() {
    const RawPlayer::Json invited = Awaits("CoopInvite");
    // What was found is a copy, so it outlives the clearing.
    _pilot.Events.clear();
    return invited.is_null() ? 0 : invited.at_pointer("/data/data/coop").to_number<uint64_t>();
}

bool Wingmate::Joins(uint64_t flight) {
    return _pilot.Ask("CoopAcceptRequest", {{"coop", flight}}).at_pointer("/response/response/status") == true;
}

bool Wingmate::FliesWith(uint64_t flight) {
    _pilot.Ask("CoopReadyRequest", {{"coop", flight}, {"shipId", _ship}, {"shipMates", boost::json::array()}});
    const RawPlayer::Json start = Awaits("StartMission");
    if (start.is_null())
        return false;
    _pilot.Events.clear();
    const std::string room(start.at_pointer("/data/room").as_string());
    const bool master = start.at_pointer("/data/starter").to_number<int32_t>() == Uid();
    // A partner joins the room that the starter's client opens as its battle loads.
    if (!master)
        _client.WaitUntil([&] { return _relay.HasRoom(room); });
    _mate = Make<NetworkManager>();
    _mate->Init(*AppContainerHolder::Container(), {});
    _mate->StartGame({.RoomName = room, .IsMaster = master, .MaxPower = 10, .CurrentPower = 10});
    _client.WaitUntil([&] { return _mate->IsRemotePlayerConnected(); });
    _mate->SetReady();
    // The polling itself drives the start: each pass tries Play again, and the wait ends only when
    // both the client's battle and this manager run.
    _client.WaitUntil([&] {
        if (!_mate->IsPlaying())
            try {
                _mate->Play();
            } catch (const StateError&) {
                // Until the player is ready too.
            }
        const Ptr<GameplayData>& data = AppController::Gameplay()->Data();
        return data && data->State == GameplayState::Started && _mate->IsPlaying();
    });
    return true;
}

void Wingmate::Sends(ResurrectState state) {
    _pilot.Ask("RemoteResurrectRequest", {{"state", static_cast<int32_t>(state)}});
    _client.Run(0.5f);
}

int Wingmate::Hears() {
    const RawPlayer::Json step = Awaits("RemoteResurrect");
    _pilot.Events.clear();
    return step.is_null() ? -1 : step.at("data").to_number<int32_t>();
}

RawPlayer::Json Wingmate::Awaits(std::string_view name) {
    for (const RawPlayer::Json& event : _pilot.Events)
        if (event.at("event").as_string() == name)
            return event;
    // Events of other names are passed over here without being kept, and a null message ends the
    // wait.
    for (;;) {
        RawPlayer::Json message = _pilot.ReadMessage();
        if (message.is_null())
            return nullptr;
        if (message.as_object().contains("event")) {
            _pilot.Cm = message.at("id").to_number<uint64_t>();
            if (message.at("event").as_string() == name)
                return message;
        }
    }
}

} // namespace corvane
