#pragma once

#include "base/token.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/services/app_events/fb_event_data.h"

namespace corvane {

class IServerManager;

// Which of its values a metric carries.
enum class StatEventType { Id = 0, IdValue = 1, IdValueLevel = 2, IdValueLevelObject = 3, Disabled = 255 };
CORVANE_ENUM(StatEventType, Id, IdValue, IdValueLevel, IdValueLevelObject, Disabled)

// One metric for the services SDK.
struct NuvraEventData {
    bool Enabled = false;
    StatEventType Type = StatEventType::Id;
    int EventId = 0;
    int EventValue = 0;
    int EventLevel = 0;
    int EventObjectId = 0;

    static void Describe(Fields<NuvraEventData>& f);
    void Dispatch() const;
};

// What the client reports to the analytics when the server names this record.
class MetricsConfig final : public ConfigBase {
public:
    std::optional<NuvraEventData> NuvraEvent;
    FbEventData FacebookEvent;

    static void Describe(Fields<MetricsConfig>& f);
    void Dispatch() const;
};

class IMetricsManager : public IManager {};

class MetricsManager final : public Object, public IMetricsManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override { _eventToken.Dispose(); }

private:
    Ref<IServerManager> _serverManager;
    Token _eventToken;
};

} // namespace corvane
