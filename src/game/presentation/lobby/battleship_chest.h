#pragma once

#include "base/routine_runner.h"
#include "base/token.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"

#include <string>

namespace corvane {

class ChestConfig;
class ChestQueueConfig;
class IChestQueueManager;
class Label;

// The chest object beside the carrier: the time its chest has left, and a tap that opens the queue's chest screen.
class BattleshipChestController final : public Component {
public:
    static void Describe(Fields<BattleshipChestController>& f);

    void Initialize(Ptr<ChestQueueConfig> queue, Ptr<ChestConfig> chest);
    void ActionOpen();
    void OnSecond();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();

    SoundEventsChainLink _soundPressed;
    Ref<Label> _timer;
    std::string _timeFormat;
    Ptr<ChestQueueConfig> _chestQueue;
    Ptr<ChestConfig> _chest;
    bool _listening = false;
};

// A place beside the carrier that shows the current chest of a queue, and the next one once it ends.
class BattleshipChestElement final : public Component {
public:
    static void Describe(Fields<BattleshipChestElement>& f);

    const Ptr<ChestConfig>& Chest() const { return _chest; }
    const Ref<SceneObject>& Instance() const { return _instance; }
    void Evaluate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChestChanged(const Ptr<ChestQueueConfig>& queue);
    void Show(Ptr<ChestConfig> chest);
    void Hide();

    ChestQueueConfigLinkSafe _queue;
    Ptr<ChestConfig> _chest;
    Ref<SceneObject> _instance;
    RoutineHandle _loading;
    Token _expireTimer;
};

} // namespace corvane
