#pragma once

#include "game/ground/connection/data/server_data.h"
#include "game/ground/engine_utils/date_time_interval.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/limit_config.h"

namespace corvane {

class ITimeManager;

// One limit as the server last reported it, or as its config's defaults make it until the server has a record.
class LimitData final : public Object, public ILimitData {
public:
    LimitData(Ptr<LimitConfig> config, Ref<ITimeManager> timeManager);

    Ptr<LimitConfig> Config() const override { return _overridden ? _overridden : _config; }
    const Ptr<LimitConfig>& BaseConfig() const { return _config; }
    bool Available() const override;
    bool Available(DateTime date) const;
    int32_t Max() const override;
    int32_t Value() const override;
    int32_t ValueLeft() const override;
    int32_t ValueClearLeft() const override;
    DateTime ExpireDate() const override;

    bool Check(EqualType equalType, int32_t value) const;
    // A record for another config is ignored.
    void SetData(const ServerData::Limit& record);
    void SetDefaultData(DateTime expire);

    // The periods between from and to in which such a limit starts again, clamped to [from, to]; none for a type
    // without a calendar period.
    static std::optional<std::vector<DateTimeInterval>> ResetIntervals(DateTime from, DateTime to,
                                                                       const LimitConfig& config);

private:
    LimitType BaseType() const { return _config->Type; }

    Ptr<LimitConfig> _config;
    Ref<ITimeManager> _timeManager;
    DateTime _expireDate;
    Ptr<LimitConfig> _overridden;
    int32_t _value = 0;
};

} // namespace corvane
