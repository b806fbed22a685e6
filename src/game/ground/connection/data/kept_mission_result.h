#pragma once

#include "base/ordered_map.h"
#include "game/ground/app/storage/local_storage.h"
#include "game/ground/connection/data/mission_result_data.h"
#include "game/ground/connection/player_id.h"

namespace corvane {

// A battle's result from the moment that its end is decided until the server has answered it, kept on the device: a
// game that is killed or cut off in between sends it again at its next start, so that the battle's pay is never lost.
// It holds one result for each player, that player's last, so that another account signing in on the device neither
// sends it nor writes over it; the server takes a flight's result once however often it comes.
class KeptMissionResult final : public LocalStorage<KeptMissionResult> {
public:
    static constexpr std::string_view FileName = "KeptMissionResult";

    // In place of what was kept for the player. A result without a flight is nobody's business but the battle's. The
    // file is written behind the frame (ApplyBehind), and not again when it holds that already, which waits for the
    // write before: whoever sends the result waits for it with WaitUntilKept first.
    static void Keep(PlayerId player, const MissionResultData& result);
    // Returns once what Keep and Forget asked for is in the file.
    static void WaitUntilKept();
    // Starts the thread that writes behind, so that the battle's end, which keeps its result, does not start it in its
    // frame: a battle's load calls it. The file itself is read at the start, which sends again what it kept.
    static void MakeReady();
    // The server has answered the player's result of the flight, or the result can never be taken.
    static void Forget(PlayerId player, uint64_t flight);
    // The player's kept result, if there is one.
    static std::optional<MissionResultData> Of(PlayerId player);

    static void Describe(Fields<KeptMissionResult>& f);

private:
    // By player id: the flight, and the result request as the JSON serializer writes it, so that every field keeps
    // its form.
    OrderedMap<int32_t, uint64_t> _flights;
    OrderedMap<int32_t, std::string> _results;
};

} // namespace corvane
