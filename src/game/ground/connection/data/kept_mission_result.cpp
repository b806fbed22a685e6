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
    std::string text(AsText(written.Content()));
    ByteDataPool::Release(written);
    const Ptr<KeptMissionResult> kept = Instance();
    // The battle's end keeps its result, and the request that sends it keeps the same again: that writes nothing
    // more, unless the first write failed, when it is the file's second chance.
    if (const std::string* before = kept->_results.Find(player.Id);
        before && *before == text && kept->_flights.GetOr(player.Id) == result.Flight && AppliedBehind())
        return;
    kept->_flights.Set(player.Id, result.Flight);
    kept->_results.Set(player.Id, std::move(text));
    kept->ApplyBehind();
}

void KeptMissionResult::WaitUntilKept() {
    FinishWritesBehind();
}

void KeptMissionResult::MakeReady() {
    StartWritingBehind();
}

void KeptMissionResult::Forget(PlayerId player, uint64_t flight) {
    const Ptr<KeptMissionResult> kept = Instance();
    if (flight == 0 || kept->_flights.GetOr(player.Id) != flight)
        return;
    kept->_flights.Remove(player.Id);
    kept->_results.Remove(player.Id);
    // Should the game go down first, the server refuses the result sent again, which lets it go.
    kept->ApplyBehind();
}

std::optional<MissionResultData> KeptMissionResult::Of(PlayerId player) {
    const Ptr<KeptMissionResult> kept = Instance();
    const uint64_t flight = kept->_flights.GetOr(player.Id);
    const std::string* result = kept->_results.Find(player.Id);
    if (flight == 0 && !result)
        return std::nullopt;
    try {
        if (result && !result->empty())
            if (const Ptr<CompleteMissionRequest> request =
                    Serializer().DeserializeRequest(AsBytes(*result)).As<CompleteMissionRequest>();
                request && request->result.Flight == flight && flight != 0)
                return request->result;
    } catch (const std::exception& error) {
        Log::Error("[KeptMissionResult] The kept result of flight {0} cannot be read: {1}", flight, error.what());
    }
    // Half of an entry, or one that does not read back as it was written, is let go, so that it is never sent again.
    kept->_flights.Remove(player.Id);
    kept->_results.Remove(player.Id);
    kept->Apply();
    return std::nullopt;
}

void KeptMissionResult::Describe(Fields<KeptMissionResult>& f) {
    f("_flights", &KeptMissionResult::_flights);
    f("_results", &KeptMissionResult::_results);
}

} // namespace corvane
