/*
 * Holds the data of the progress events as plain structs derived from EventResponse. The payload
 * usually sits in an optional or a Ptr that starts out empty, so a listener has to test it before
 * use. The tutorial level and the patrol ratings are bare integers instead, and start at zero.
 * Each struct's static Describe ties its members to their serialized names, so a new member has to
 * be added there as well.
 */
#pragma once

#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/responses/mode_responses.h"

// The events about the player's progress, quests, schedules and modes.

namespace corvane {

struct CoreRewardTimeEventResponse : EventResponse {
    struct CoreRewardTimeData {
        DateTime LastCoreRewardTime;

        static void Describe(Fields<CoreRewardTimeData>& f);
    };

    std::optional<CoreRewardTimeData> Data;

    static void Describe(Fields<CoreRewardTimeEventResponse>& f);
};

struct TutorialLevelChangedEventResponse : EventResponse {
    // Starts at 0, so a zero may also mean that no level has been read into it.
    int32_t NewLevel = 0;

    static void Describe(Fields<TutorialLevelChangedEventResponse>& f);
};

struct BattlePassScoresChangedEventResponse : EventResponse {
    std::optional<ServerData::BattlePass> Data;

    static void Describe(Fields<BattlePassScoresChangedEventResponse>& f);
};

struct QuestChangedEventResponse : EventResponse {
    std::optional<ServerData::Quest> Data;

    static void Describe(Fields<QuestChangedEventResponse>& f);
};

struct RuleChangedEventResponse : EventResponse {
    Ptr<ServerData::ServerRule> Data;

    static void Describe(Fields<RuleChangedEventResponse>& f);
};

struct SyncGameEventActivatedEventResponse : EventResponse {
    std::optional<ServerData::SyncGameEvent> GameEvent;
    WireArray<Ptr<RewardResponse>> rewardResponse;

    static void Describe(Fields<SyncGameEventActivatedEventResponse>& f);
};

struct GameBoardChangedEventResponse : EventResponse {
    std::optional<ServerData::PlayerGameBoard> Data;

    static void Describe(Fields<GameBoardChangedEventResponse>& f);
};

struct ModeChangedEventResponse : EventResponse {
    struct ModeChangedData {
        ResourceId Config;
        DateTime Expire;

        static void Describe(Fields<ModeChangedData>& f);
    };

    std::optional<ModeChangedData> Data;

    static void Describe(Fields<ModeChangedEventResponse>& f);
};

struct ModePointChangedEventResponse : EventResponse {
    // Inherits the map point, so code that takes a MapModePoint can be given this payload
    // directly. Config comes on top of it.
    struct ModePointChangedData : ServerData::MapModePoint {
        ResourceId Config;

        static void Describe(Fields<ModePointChangedData>& f);
    };

    Ptr<ModePointChangedData> Data;

    static void Describe(Fields<ModePointChangedEventResponse>& f);
};

struct BonusShipsEventResponse : EventResponse {
    // The type is written with its namespace because the member has the same name, which would
    // otherwise hide the type inside this struct.
    std::optional<corvane::BonusShipsData> BonusShipsData;

    static void Describe(Fields<BonusShipsEventResponse>& f);
};

struct UpdatePatrolPointRatingsEventResponse : EventResponse {
    int32_t Point = 0;
    int32_t RatingPercent = 0;

    static void Describe(Fields<UpdatePatrolPointRatingsEventResponse>& f);
};

struct TeamUpModePointsChangedEventResponse : EventResponse {
    struct ExtData {
        uint32_t modeId = 0;
        std::optional<GetTeamUpModePointsResponse::Timetable> teamUpModePoints;

        uint32_t ModeId() const { return modeId; }
        // Returns a reference into this payload, which must not outlive it. The optional may be
        // empty.
        const std::optional<GetTeamUpModePointsResponse::Timetable>& TeamUpModePoints() const {
            return teamUpModePoints;
        }
        static void Describe(Fields<ExtData>& f);
        // Fills only teamUpModePoints. The mode's id is an ordinary described field and is not
        // touched here.
        void ReadJson(JsonView json);
        void WriteJson(JsonBuilder json) const;
    };

    std::optional<ExtData> data;

    const std::optional<ExtData>& Data() const { return data; }
    static void Describe(Fields<TeamUpModePointsChangedEventResponse>& f);
};

} // namespace corvane
