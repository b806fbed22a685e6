/*
 * Keeps one GameBoardData per board config and brings it up to date from server events. Init fills
 * the map from the received data and then starts listening; a change event rewrites the board
 * before subscribers are told. RollDice only sends a request and passes the answer on, so a new
 * track shows up through the event and not through the roll.
 */
#include "game/model/mechanics/game_board/game_board_manager.h"

#include "base/log.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/requests/economy_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/model/mechanics/game_board/game_board_config.h"

namespace corvane {

const std::vector<int32_t> GameBoardData::EmptyTrack;

// The result refers either to the shared empty track or to this board's own, which the next
// SetData overwrites, so copy it to keep it. If the run starts at 12:00, a track created at 11:59
// reads as empty and one created at 12:00 shows.
const std::vector<int32_t>& GameBoardData::Track() const {
    // A board without a rule has nothing to show.
    if (!_activeRule || !_track || _activeRule->State() != RuleState::Active ||
        _created < _activeRule->Period().ActiveInterval.Start)
        return EmptyTrack;
    return *_track;
}

// Both values change together, because Track() judges the track by its creation time.
void GameBoardData::SetData(const ServerData::PlayerGameBoard& board) {
    _created = board.Created;
    _track = board.Track;
}

void GameBoardManager::Declare(Dependencies& needs) {
    needs.Inject(_connectionManager, "_connectionManager");
    needs.Inject(_ruleManager, "_ruleManager");
}

void GameBoardManager::Init(IContainer&, Action ready) {
    _boards.clear();
    const Ptr<ServerData>& model = _connectionManager->Data();
    if (model && model->gameBoards) {
        for (const ServerData::PlayerGameBoard& record : *model->gameBoards) {
            const ConfigId<GameBoardConfig> id(record.Config);
            if (!id.Load())
                continue;
            const Ptr<GameBoardData> board = Create(id);
            board->SetData(record);
            // If two records name the same board, the later one replaces the earlier.
            _boards.insert_or_assign(id.Id, board);
        }
    } else {
        Log::Error("Not received game boards.");
    }
    _eventToken = _connectionManager->AddEventListener<GameBoardChangedEventResponse>(
        {this, [this](const GameBoardChangedEventResponse& event) { OnGameBoardChanged(event); }});
    ready();
}

void GameBoardManager::OnShutdown() {
    GameBoardChangedEvent.Clear();
    _eventToken.Dispose();
    _boards.clear();
}

// The rule is looked up once, here, and the board keeps that handle. With no config there is no
// rule, and Track() then stays empty.
Ptr<GameBoardData> GameBoardManager::Create(ConfigId<GameBoardConfig> gameBoard) {
    const Ptr<GameBoardConfig> config = gameBoard.Load();
    return Make<GameBoardData>(gameBoard, config ? _ruleManager->Rule(config->Rule.Id()) : nullptr);
}

Ptr<GameBoardData> GameBoardManager::GameBoard(ConfigId<GameBoardConfig> gameBoard) {
    if (const auto found = _boards.find(gameBoard.Id); found != _boards.end())
        return found->second;
    if (!gameBoard.Valid() || !gameBoard.Load())
        return nullptr;
    // Storing the new board means that a later event updates the same object that the caller
    // already holds.
    return _boards.emplace(gameBoard.Id, Create(gameBoard)).first->second;
}

void GameBoardManager::RollDice(ConfigId<GameBoardConfig> gameBoard, int32_t priceIndex, RollCallback callback) {
    _connectionManager->SendRequest(Make<RollGameBoardRequest>(
        ResourceId(gameBoard), priceIndex,
        RollGameBoardRequest::Reply(
            this, [callback](const Ptr<RollGameBoardResponse>& answer) { Answer(answer, callback); })));
}

void GameBoardManager::Answer(const Ptr<RollGameBoardResponse>& answer, const RollCallback& callback) {
    if (!answer || answer->Status != StatusCode::Ok) {
        callback(-1, {}, nullptr);
        return;
    }
    std::vector<int32_t> numbers;
    RewardResultBase::List rewards;
    // Moves to 5 and then 9 give numbers {5, 9}, with the rewards of 5 ahead of those of 9; the
    // move's number is passed along with its rewards.
    for (const ServerData::ClientMoveResult& move : OrEmpty(answer->Results)) {
        numbers.push_back(move.Number);
        for (Ptr<RewardResultBase>& reward :
             RewardResultBase::RewardResponseToRewardResultBase(move.Results, false, move.Number))
            rewards.push_back(std::move(reward));
    }
    // The list is local to this call, so the callback must copy whatever it wants to keep.
    callback(answer->CubeNumber, numbers, &rewards);
}

void GameBoardManager::OnGameBoardChanged(const GameBoardChangedEventResponse& event) {
    // An event without data falls back to a default id. The dereference of event.Data further down
    // relies on that id loading nothing.
    const ConfigId<GameBoardConfig> id(event.Data ? event.Data->Config : ResourceId());
    if (!id.Load()) {
        Log::Error("[OnGameBoardChanged] GameBoard is null");
        return;
    }
    // The data goes in first, so a subscriber that reads the board during the event sees the new
    // track.
    GameBoard(id)->SetData(*event.Data);
    GameBoardChangedEvent(id);
}

} // namespace corvane
