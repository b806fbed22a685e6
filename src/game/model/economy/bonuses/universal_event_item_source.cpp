/*
 * Lets an item be obtained through an event's battle pass: it tells whether the pass can be
 * offered, for how long, and opens it. Availability and remaining time come from the active event,
 * while Open looks at the pass's two conditions and at the full event's status. If the full event
 * still has to be activated, Open starts the activation and shows the pass once the event reports
 * that it is active. The wait keeps its own state, so it can outlive the source that began it.
 */
#include "game/model/economy/bonuses/universal_event_item_source.h"

#include "base/token.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/mechanics/game_events/game_event_presenters.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"

namespace corvane {
namespace {

// A condition that is not set counts as not met, so a pass configured without one never takes that
// branch.
bool Holds(const Ptr<Condition>& condition) {
    return condition && condition->Check();
}

// One activation's wait: its handler goes with the first change of the event or with the indicator's end.
struct ActivationWaiter final : Object {
    Token Handler;
};

} // namespace

UniversalEventItemSource::UniversalEventItemSource(Ptr<ItemConfig> item, Ptr<BattlePassConfig> battlePass,
                                                   Ref<IGameEventManager> events)
    : LimitedItemSource(std::move(item)), _battlePass(std::move(battlePass)), _events(std::move(events)) {}

Ref<IGameEventData> UniversalEventItemSource::FullEvent() const {
    return _events->GameEvent(_battlePass->GameEvent.Id());
}

Ref<IGameEventData> UniversalEventItemSource::ActiveEvent() const {
    return _events->GameEvent(_battlePass->ActiveGameEvent.Id());
}

void UniversalEventItemSource::ShowBattlePass() const {
    if (const Ptr<AbstractPresenterConfig> presenter = _battlePass->BattlePassPresenter.Load())
        presenter->Open(true);
}

std::string UniversalEventItemSource::ButtonTitle() const {
    return Localized(_battlePass->BattlePassTitle);
}

bool UniversalEventItemSource::Available() const {
    const Ptr<AbstractPresenterConfig> presenter = _battlePass->BattlePassPresenter.Load();
    const Ref<IGameEventData> active = ActiveEvent();
    // The presenter and the event are both required first; no status or condition below can make
    // up for a missing one.
    if (!presenter || !presenter->CanOpen() || !active || !active->Available())
        return false;
    const GameEventStatus status = active->Status();
    if (status == GameEventStatus::Active || status == GameEventStatus::CanActivate ||
        Holds(_battlePass->AvailablePresenterCondition))
        return true;
    return Holds(_battlePass->NotAvailablePresenterCondition);
}

TimeSpan UniversalEventItemSource::Remaining() const {
    if (!Available())
        return TimeSpan::Zero;
    // Available has just found the active event, which is why the result is used here without a
    // null check.
    return ActiveEvent()->EndTime() - AppController::Time()->SystemTimeUTC();
}

void UniversalEventItemSource::Open() {
    // This condition is tested first and ends the method either way: when both conditions hold,
    // the banner is not shown, even if the full event is missing or in a status that opens
    // nothing.
    if (Holds(_battlePass->AvailablePresenterCondition)) {
        const Ref<IGameEventData> full = FullEvent();
        if (!full)
            return;
        if (full->Status() == GameEventStatus::Active)
            ShowBattlePass();
        else if (full->Status() == GameEventStatus::CanActivate)
            ActivateAndShow(_battlePass, full);
        return;
    }
    if (Holds(_battlePass->NotAvailablePresenterCondition))
        OpenNotAvailableBanner();
}

// The banner of the not-available presenter, over the active event: it tells when the pass can be opened.
void UniversalEventItemSource::OpenNotAvailableBanner() const {
    const Ptr<AbstractGameEventPresenterConfig> config = _battlePass->NotAvailablePresenter.Load();
    const Ref<IViewManager> views = AppContainerHolder::GetOptional<IViewManager>();
    if (!config || !views)
        return;
    // A config may make no presenter, and then no window opens.
    if (const Ptr<IGameEventPresenter> presenter = config->MakePresenter(ActiveEvent()))
        views->OpenWindow<IGameEventBannerView>(config->BannerPrefab.Id(),
                                                Ptr<IWindowPresenter<IGameEventBannerView>>(presenter), false);
}

void UniversalEventItemSource::ActivateAndShow(Ptr<BattlePassConfig> battlePass, const Ref<IGameEventData>& event) {
    const auto waiter = Make<ActivationWaiter>();
    // The handler captures the waiter and thereby keeps it alive after this static method returns.
    // The first change of any kind ends the wait and hides the indicator, but the pass opens only
    // if that change left the event active.
    waiter->Handler = event->ChangeEvent.Subscribe(Owner::None(), [waiter, battlePass](IGameEventData& changed) {
        waiter->Handler.Dispose();
        ISystemWindows::Current->HideSingleLoad();
        if (changed.Status() == GameEventStatus::Active)
            if (const Ptr<AbstractPresenterConfig> presenter = battlePass->BattlePassPresenter.Load())
                presenter->Open(true);
    });
    // The indicator hides itself at its end; the activation goes on, and one that arrives later opens nothing.
    ISystemWindows::Current->ShowSingleLoad(ActivationWait, {Owner::None(), [waiter] { waiter->Handler.Dispose(); }});
    // Comes last on purpose: if the event changes during this call, the handler is already
    // subscribed and the indicator is already up, so it can be hidden again.
    event->Activate();
}

} // namespace corvane
