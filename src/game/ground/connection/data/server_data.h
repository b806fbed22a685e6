#pragma once

#include "game/ground/connection/data/chest_records.h"
#include "game/ground/connection/data/model/inventory_records.h"
#include "game/ground/connection/data/model/mail_records.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/connection/data/model/rule_records.h"
#include "game/ground/connection/data/tournament_records.h"
#include "game/ground/connection/protocol/response.h"

namespace corvane {

// The base of the model, which adds nothing to it on the wire.
struct ServerModel : Object {
    static void Describe(Fields<ServerModel>& f) {}

protected:
    ServerModel() = default;
};

// The player's state as the server reports it at a login. It is shared, and never changes once it is read: each
// manager copies its part at its start, and follows the server's events from then on. A later login brings a new one.
struct ServerData : ServerModel, IModelData {
    // The records go by these names. They are defined outside the class, so that each area has a file of its own.
    using Amulet = server_data::Amulet;
    using Attachment = server_data::Attachment;
    using BattlePass = server_data::BattlePass;
    using CarrierMissionDescription = server_data::CarrierMissionDescription;
    using CarrierMissionInfo = server_data::CarrierMissionInfo;
    using CarrierStuff = server_data::CarrierStuff;
    using ClientMoveResult = server_data::ClientMoveResult;
    using Coop = server_data::Coop;
    using Counter = server_data::Counter;
    using Currency = server_data::Currency;
    using CurrencyGenerator = server_data::CurrencyGenerator;
    using DailyBonus = server_data::DailyBonus;
    using DailyRewardGenerator = server_data::DailyRewardGenerator;
    using Interval = server_data::Interval;
    using Item = server_data::Item;
    using Limit = server_data::Limit;
    using Mail = server_data::Mail;
    using MapModePoint = server_data::MapModePoint;
    using Mode = server_data::Mode;
    using Offsets = server_data::Offsets;
    using PeriodDescription = server_data::PeriodDescription;
    using PlatformItem = server_data::PlatformItem;
    using Player = server_data::Player;
    using PlayerData = server_data::PlayerData;
    using PlayerGameBoard = server_data::PlayerGameBoard;
    using Quest = server_data::Quest;
    using ServerRule = server_data::ServerRule;
    using Slot = server_data::Slot;
    using StartMissionCarrierData = server_data::StartMissionCarrierData;
    using SyncGameEvent = server_data::SyncGameEvent;
    using Technology = server_data::Technology;
    using Week = server_data::Week;
    using YearDate = server_data::YearDate;
    using YearDays = server_data::YearDays;

    PlayerId uid;
    DateTime ts;
    int64_t lastEvent = 0;
    std::optional<Player> player;
    bool hasSystemMails = false;
    bool hasFriendMails = false;
    bool hasFrendsInvites = false;
    std::optional<AccountDeletion> accountDeletion;
    WireArray<Item> items;
    WireArray<Currency> currencies;
    WireArray<CurrencyGenerator> generators;
    WireArray<Slot> slots;
    WireArray<Quest> quests;
    WireArray<Mode> modes;
    WireArray<Ptr<ServerRule>> rules;
    WireArray<Limit> limits;
    WireArray<Ptr<Counter>> counters;
    WireArray<Chunk> Chunks;
    std::optional<CarrierStuff> carrier;
    WireArray<Technology> technologies;
    std::optional<TournamentData> tournament;
    WireArray<ChestQueue> chestQueues;
    WireArray<ChestOffers> chestOffers;
    WireArray<Amulet> amulets;
    WireArray<PlayerGameBoard> gameBoards;
    WireArray<SyncGameEvent> syncGameEvents;
    WireArray<DailyRewardGenerator> dailyRewardGenerators;
    WireArray<BattlePass> battlePasses;
    WireArray<BonusShipsData> bonusShips;
    WireArray<ModifiersData> modifiers;
    WireArray<ChangedModePointsData> changedModePoints;

    static void Describe(Fields<ServerData>& f);

    uint64_t LastEvent() const override { return static_cast<uint64_t>(lastEvent); }
    std::string ToString() const { return TextOf(*this); }
};

} // namespace corvane
