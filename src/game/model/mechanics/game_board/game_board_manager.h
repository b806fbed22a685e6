/*
 * Declares the manager that caches boards by config id, sends rolls and follows the server's
 * change events. Declare must supply both references before Init, which uses them at once.
 */
#pragma once

#include "game/model/mechanics/game_board/i_game_board_manager.h"

#include <map>

namespace corvane {

class IConnectionManager;
struct GameBoardChangedEventResponse;
struct RollGameBoardResponse;

class GameBoardManager final : public Object, public IGameBoardManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    void RollDice(ConfigId<GameBoardConfig> gameBoard, int32_t priceIndex, RollCallback callback) override;
    Ptr<GameBoardData> GameBoard(ConfigId<GameBoardConfig> gameBoard) override;

    // What a roll's answer gives its caller: the points reached, and their rewards grouped by point.
    static void Answer(const Ptr<RollGameBoardResponse>& answer, const RollCallback& callback);

private:
    void OnGameBoardChanged(const GameBoardChangedEventResponse& event);
    Ptr<GameBoardData> Create(ConfigId<GameBoardConfig> gameBoard);

    Ref<IConnectionManager> _connectionManager;
    Ref<IRuleManager> _ruleManager;
    // Keyed by config id. Boards are added on demand and updated in place; they are dropped all
    // together, by Init and OnShutdown.
    std::map<uint32_t, Ptr<GameBoardData>> _boards;
    // Holds the subscription made in Init until OnShutdown disposes it.
    Token _eventToken;
};

} // namespace corvane
