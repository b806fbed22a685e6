/*
 * Declares the answers of the game modes together with the small records they carry. The payloads
 * are either plain members, which can always be read, or optionals, which must be tested first.
 * Most types only hold data and describe it; GetHelpersByConditionsResponse and the team-up
 * ExtData also convert their own JSON. The read and reset answers of the universal event come in
 * pairs with equal members but no common base beyond RequestResponse.
 */
#pragma once

#include "game/ground/connection/data/mode_point_records.h"
#include "game/ground/connection/data/reward_records.h"
#include "game/ground/connection/data/server_data.h"

// The answers of the challenge, team-up, universal-event and game-board modes.

namespace corvane {

// Counting starts at 1, so Offline is 4 and 0 matches no enumerator.
enum class HelperStatus : int32_t { Ready = 1, InMission, UnAvailable, Offline };
CORVANE_ENUM(HelperStatus, Ready, InMission, UnAvailable, Offline)

// Today's slots, and tomorrow's in the same order.
struct GetChallengeInfoResponse : RequestResponse {
    struct Data {
        uint32_t Point = 0;
        ResourceId Ship;

        static void Describe(Fields<Data>& f);
    };

    // CurrentList and NextList pair up by index: element 0 of each is the same slot today and
    // tomorrow.
    struct ResponseData {
        WireArray<Data> CurrentList;
        DateTime Expire;
        WireArray<Data> NextList;

        static void Describe(Fields<ResponseData>& f);
    };

    // Held directly and not as an optional, so an unfilled answer shows default values instead of
    // an absent record.
    ResponseData Response;

    static void Describe(Fields<GetChallengeInfoResponse>& f);
};

// The slots after the reroll: tomorrow's if NextDay is set.
struct RerollChallengeShipResponse : RequestResponse {
    struct Data {
        uint32_t Point = 0;
        ResourceId Ship;

        static void Describe(Fields<Data>& f);
    };

    // False by default, in which case ShipsList replaces today's slots; check it before choosing
    // which list to update.
    bool NextDay = false;
    WireArray<Data> ShipsList;

    static void Describe(Fields<RerollChallengeShipResponse>& f);
};

struct GetHelpersByConditionsResponse : RequestResponse {
    struct PlayerHelper {
        int32_t Id = 0;
        // Starts at 0, which is not a named status, so an unfilled record is not mistaken for
        // Ready.
        HelperStatus Status = {};

        static void Describe(Fields<PlayerHelper>& f);
    };

    // The list to use after reading JSON: ReadJson fills it from records or builds it from plain
    // ids.
    WireArray<PlayerHelper> Response;
    // Filled by ReadJson only when plain ids arrive; it keeps the ids as received.
    WireArray<int32_t> oldResponse;

    static void Describe(Fields<GetHelpersByConditionsResponse>& f);
    void ReadJson(JsonView json);
    void WriteJson(JsonBuilder json) const;
};

struct GetModeUsedShipsResponse : RequestResponse {
    struct Data {
        WireArray<int32_t> Ships;

        static void Describe(Fields<Data>& f);
    };

    std::optional<Data> Response;

    static void Describe(Fields<GetModeUsedShipsResponse>& f);
};

// The points on offer, by the time until which they are offered.
struct GetTeamUpModePointsResponse : RequestResponse {
    struct TeamUpPoint {
        ResourceId modeId;
        int32_t number = 0;

        ResourceId ModeId() const { return modeId; }
        int32_t Number() const { return number; }
        static void Describe(Fields<TeamUpPoint>& f);
    };

    struct TeamUpComplexityPoint {
        int32_t complexity = 0;
        // A complexity can be listed without a point, so test this before using the mode and
        // number.
        std::optional<TeamUpPoint> point;

        int32_t Complexity() const { return complexity; }
        const std::optional<TeamUpPoint>& Point() const { return point; }
        static void Describe(Fields<TeamUpComplexityPoint>& f);
    };

    using Timetable = OrderedMap<DateTime, WireArray<TeamUpComplexityPoint>>;

    struct ExtData {
        // Absent until something sets it; ReadJson always does, even when the JSON has no
        // timetable.
        std::optional<Timetable> TeamUpModePoints;

        static void Describe(Fields<ExtData>& f);
        void ReadJson(JsonView json);
        void WriteJson(JsonBuilder json) const;
    };

    std::optional<ExtData> ResponseData;

    // Gives the member under the name the other answers use. The reference is only good while this
    // response lives.
    const std::optional<ExtData>& Response() const { return ResponseData; }
    static void Describe(Fields<GetTeamUpModePointsResponse>& f);
    // In plain JSON the keys are Unix seconds as text.
    static Timetable DeserializePoints(JsonView json);
    // Takes the optional itself, so the caller need not test whether a table exists.
    static void SerializePoints(const std::optional<Timetable>& points, JsonBuilder json);
};

struct RerollBonusShipsResponse : RequestResponse {
    std::optional<PointShipsData> Response;

    static void Describe(Fields<RerollBonusShipsResponse>& f);
};

struct RerollPointBonusShipsResponse : RequestResponse {
    std::optional<PointShipsData> Response;

    static void Describe(Fields<RerollPointBonusShipsResponse>& f);
};

struct GetUniversalEventModeInfoResponse : RequestResponse {
    DateTime GenerateTime;
    WireArray<PointModifierDataItem> Modifiers;
    WireArray<ChangedPointDataItem> Points;

    static void Describe(Fields<GetUniversalEventModeInfoResponse>& f);
};

// Same members as GetUniversalEventModeInfoResponse without sharing a type, so a field added to
// one has to be added to the other as well.
struct ResetUniversalEventModeResponse : RequestResponse {
    DateTime GenerateTime;
    WireArray<PointModifierDataItem> Modifiers;
    WireArray<ChangedPointDataItem> Points;

    static void Describe(Fields<ResetUniversalEventModeResponse>& f);
};

// Carries the modifiers alone, as one optional record, where the combined mode answer holds them
// as a list next to the points.
struct GetUniversalEventModifiersResponse : RequestResponse {
    std::optional<PointModifierData> Response;

    static void Describe(Fields<GetUniversalEventModifiersResponse>& f);
};

struct ResetUniversalEventModifiersResponse : RequestResponse {
    std::optional<PointModifierData> Response;

    static void Describe(Fields<ResetUniversalEventModifiersResponse>& f);
};

struct GetUniversalEventPointsResponse : RequestResponse {
    std::optional<ChangePointsData> Response;

    static void Describe(Fields<GetUniversalEventPointsResponse>& f);
};

struct ResetUniversalEventPointsResponse : RequestResponse {
    std::optional<ChangePointsData> Response;

    static void Describe(Fields<ResetUniversalEventPointsResponse>& f);
};

// What the die showed, and one result for each move.
struct RollGameBoardResponse : RequestResponse {
    // Stays 0 until a roll has been read.
    int32_t CubeNumber = 0;
    WireArray<ServerData::ClientMoveResult> Results;

    static void Describe(Fields<RollGameBoardResponse>& f);
};

// Being derived from the ordinary roll, it can be passed to code that takes a
// RollGameBoardResponse.
struct RollGameBoardCheatResponse : RollGameBoardResponse {};

} // namespace corvane
