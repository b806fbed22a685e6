/*
 * Declares the manager that holds the battle passes as shared data objects, reachable both by id
 * and in config order.
 */
#pragma once

#include "base/token.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"

#include <unordered_map>

namespace corvane {

class IConnectionManager;
class IGameEventManager;

class BattlePassManager final : public Object, public IBattlePassManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    ConfigId<BattlePassConfig> ActiveBattlePassConfig() const override;
    Ptr<BattlePassData> ActiveBattlePassData() const override;
    Ptr<BattlePassData> Get(ConfigId<BattlePassConfig> battlePass) const override;
    // The vector is a copy but its pointers are shared, so callers see later score updates.
    std::vector<Ptr<BattlePassData>> GetAll() const override { return _order; }
    Ptr<IItemSource> GetItemSource(const Ptr<ItemConfig>& config) const override;
    void RequestRewards(ConfigId<BattlePassConfig> config,
                        Callback<void(const RewardResultBase::List&)> callback) override;

private:
    Ref<IConnectionManager> _connectionManager;
    Ref<IGameEventManager> _gameEventManager;
    // Holds the same objects as the list below; both are filled in Init and emptied in OnShutdown.
    std::unordered_map<ConfigId<BattlePassConfig>, Ptr<BattlePassData>> _data;
    std::vector<Ptr<BattlePassData>> _order;
    // Keeps the score listener, whose handler uses this object, until shutdown disposes of it.
    Token _scoresEvents;
};

} // namespace corvane
