#pragma once

#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/data/server_data.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/rules/i_rule_manager.h"

namespace corvane {

class GameBoardConfig;

// The player's place on one board. Only a track of the rule's current run shows: one from an earlier run, or while
// the rule is not active, reads as empty.
class GameBoardData final : public Object {
public:
    static const std::vector<int32_t> EmptyTrack;

    GameBoardData(ConfigId<GameBoardConfig> config, Ref<IRuleData> activeRule)
        : _config(config), _activeRule(std::move(activeRule)) {}

    ConfigId<GameBoardConfig> Config() const { return _config; }
    const Ref<IRuleData>& ActiveRule() const { return _activeRule; }
    DateTime Created() const { return _created; }
    // The points reached, the current one last.
    const std::vector<int32_t>& Track() const;

    void SetData(const ServerData::PlayerGameBoard& board);

private:
    ConfigId<GameBoardConfig> _config;
    Ref<IRuleData> _activeRule;
    DateTime _created = DateTime::MinValue;
    std::optional<std::vector<int32_t>> _track;
};

// The dice boards: the server rolls, moves the token and grants; this asks it to and follows the track it pushes.
class IGameBoardManager : public IManager {
public:
    Signal<ConfigId<GameBoardConfig>> GameBoardChangedEvent;

    // Calls back with the die, the points reached in order and their rewards; with -1, nothing and null on a refusal.
    using RollCallback = Callback<void(int32_t, const std::vector<int32_t>&, const RewardResultBase::List*)>;
    virtual void RollDice(ConfigId<GameBoardConfig> gameBoard, int32_t priceIndex, RollCallback callback) = 0;
    // Made on first request for a board that the login did not bring; null for the invalid id.
    virtual Ptr<GameBoardData> GameBoard(ConfigId<GameBoardConfig> gameBoard) = 0;
};

} // namespace corvane
