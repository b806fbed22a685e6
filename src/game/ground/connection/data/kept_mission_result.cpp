#include "game/ground/connection/data/kept_mission_result.h"

#include "base/log.h"
#include "base/stream/byte_data.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/serialization/request_serializer.h"

namespace corvane {
namespace {

const IRequestSerializer& Serializer() {
    static const std::unique_ptr<IRequestSerializer> serializer = MakeRequestSerializer(RequestSerializer::Json);
    return *serializer;
}

} // namespace

void KeptMissionResult::Keep(PlayerId player, const MissionResultData& result) {
    if (result.Flight == 0 || !player.IsReal())
        return;
    ByteData written = Serializer().Serialize(CompleteMissionRequest(result));
    const Ptr<KeptMissionResult> kept = Instance();
    kept->_player = player.Id;
    kept->_flight = result.Flight;
    kept->_result = std::string(AsText(written.Content()));
    ByteDataPool::Release(written);
    kept->Apply();
}

void KeptMissionResult::Forget(uint64_t flight) {
    const Ptr<KeptMissionResult> kept = Instance();
    if (flight == 0 || kept->_flight != flight)
        return;
    kept->_player = 0;
    kept->_flight = 0;
    kept->_result.clear();
    kept->Apply();
}

std::optional<MissionResultData> KeptMissionResult::Of(PlayerId player) {
    const Ptr<KeptMissionResult> kept = Instance();
    if (kept->_flight == 0 || kept->_player != player.Id || kept->_result.empty())
        return std::nullopt;
    try {
        if (const Ptr<CompleteMissionRequest> request =
                Serializer().DeserializeRequest(AsBytes(kept->_result)).As<CompleteMissionRequest>();
            request && request->result.Flight == kept->_flight)
            return request->result;
    } catch (const std::exception& error) {
        Log::Error("[KeptMissionResult] The kept result of flight {0} cannot be read: {1}", kept->_flight,
                   error.what());
    }
    Forget(kept->_flight);
    return std::nullopt;
}

void KeptMissionResult::Describe(Fields<KeptMissionResult>& f) {
    f("_player", &KeptMissionResult::_player);
    f("_flight", &KeptMissionResult::_flight);
    f("_result", &KeptMissionResult::_result);
}

} // namespace corvane
