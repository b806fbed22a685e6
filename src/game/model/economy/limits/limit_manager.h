#pragma once

#include "base/token.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_data.h"

#include <unordered_map>

namespace corvane {

class IServerManager;
struct LimitChangedEventResponse;

// Makes a limit's data when it is first asked for. A limit that the server has no record of starts from its config
// and renews itself once, at its local expiry; after that the server's records rule.
class LimitManager final : public Object, public ILimitManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    const std::vector<Ptr<ILimitData>>& Limits() const override { return _limits; }
    Ptr<ILimitData> Limit(ConfigId<LimitConfig> id) override;
    bool Available(ConfigId<LimitConfig> id) override;
    bool Check(const LimitCondition* condition) override;

    // False for none.
    static bool Available(const ILimitData* limit) { return limit && limit->Available(); }

private:
    Ptr<LimitData> Find(ConfigId<LimitConfig> id) const;
    Ptr<LimitData> GetOrCreate(ConfigId<LimitConfig> id);
    void SetDefaultLimitData(LimitData& limit);
    void ArmReset(const Ptr<LimitData>& limit);
    void OnLimitChanged(const LimitChangedEventResponse& event);

    Ref<IServerManager> _serverManager;
    Ref<ITimeManager> _timeManager;
    std::vector<Ptr<ILimitData>> _limits;
    std::unordered_map<ConfigId<LimitConfig>, Ptr<LimitData>> _byConfig;
    // The one reset of a limit made from defaults; a server record cancels it.
    std::unordered_map<const LimitData*, Token> _tokens;
    Token _events;
};

} // namespace corvane
