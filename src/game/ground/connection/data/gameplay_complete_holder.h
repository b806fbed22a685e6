#pragma once

#include "game/ground/connection/data/gameplay_complete_data.h"
#include "game/ground/connection/data/mission_result_data.h"

#include <typeindex>

namespace corvane {

class IMissionResult;
class RewardResultBase;

// How the lobby waits for the server's word on a finished mission: it is complete once the rewards have come.
class GameplayCompleteHolder final : public Object {
public:
    explicit GameplayCompleteHolder(MissionResultData localResult) : _localResult(std::move(localResult)) {}

    // The result as the client reported it.
    const MissionResultData& LocalResult() const { return _localResult; }
    const std::vector<Ptr<RewardResultBase>>& Rewards() const { return _rewards; }
    // The battle as the client played it, with its mode point; null for a result sent without one.
    const Ptr<IMissionResult>& Mission() const { return _mission; }
    void SetMission(Ptr<IMissionResult> mission) { _mission = std::move(mission); }
    bool KeepWaiting() const { return !_completed; }

    // The server's answer, or none for a battle that completes without it. Item rewards that cannot be shown are
    // left out, currencies are added up by currency and follow the rest, and a first victory in a star mode adds the
    // chapter's star before them.
    void Callback(std::vector<Ptr<RewardResultBase>> rewards);
    // A later one of the same kind takes the place of the first.
    void AddData(const Ptr<IGameplayCompleteData>& data) {
        const IGameplayCompleteData& kind = *data;
        _datas[std::type_index(typeid(kind))] = data;
    }

    template <class T>
    Ptr<T> TryGet() const {
        const auto found = _datas.find(std::type_index(typeid(T)));
        return found == _datas.end() ? nullptr : found->second.template As<T>();
    }

private:
    MissionResultData _localResult;
    Ptr<IMissionResult> _mission;
    std::vector<Ptr<RewardResultBase>> _rewards;
    std::map<std::type_index, Ptr<IGameplayCompleteData>> _datas;
    bool _completed = false;
};

} // namespace corvane
