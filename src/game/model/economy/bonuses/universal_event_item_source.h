#pragma once

#include "game/model/economy/items/sources/i_item_source.h"

namespace corvane {

class BattlePassConfig;
class IGameEventData;
class IGameEventManager;

// The battle pass of an event, for one of its main items. The pass names two events: the full one, whose activation
// opens the pass, and the active one, whose period the source shows.
class UniversalEventItemSource final : public LimitedItemSource {
public:
    // How long the loading indicator waits for the full event to turn active. The server does not announce a
    // refused activation, so without an end the indicator would block the game.
    static constexpr float ActivationWait = 30; // Seconds.

    UniversalEventItemSource(Ptr<ItemConfig> item, Ptr<BattlePassConfig> battlePass, Ref<IGameEventManager> events);

    // Opens the battle pass presenter, with the current screen pushed.
    void ShowBattlePass() const;

    std::string ButtonTitle() const override;
    bool Available() const override;
    // To the active event's end; zero when unavailable.
    TimeSpan Remaining() const override;
    void Open() override;

private:
    Ref<IGameEventData> FullEvent() const;
    Ref<IGameEventData> ActiveEvent() const;
    void OpenNotAvailableBanner() const;
    // The wait belongs to no source: the craft window drops its source as soon as it has opened the place.
    static void ActivateAndShow(Ptr<BattlePassConfig> battlePass, const Ref<IGameEventData>& event);

    Ptr<BattlePassConfig> _battlePass;
    Ref<IGameEventManager> _events;
};

} // namespace corvane
