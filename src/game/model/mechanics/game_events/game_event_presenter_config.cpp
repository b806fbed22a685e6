#include "game/model/mechanics/game_events/game_event_presenter_config.h"

#include "base/fields/fields.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/game_event_presenters.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"

#include <functional>
#include <optional>

namespace corvane {

void OpenWindowGameEventPresenterConfig::Describe(Fields<OpenWindowGameEventPresenterConfig>& f) {
    f.With(ConfigTypeId{103});
    f("GameEventConfig", &OpenWindowGameEventPresenterConfig::GameEventConfig).Required();
}

const Registered<OpenWindowGameEventPresenterConfig> registered;

namespace {

// What the presenter config of a game event gives its banner: the banner's template, and the opening of that window
// with the presenter made for the event. An event without a presenter config has none, so its banner is never due.
struct EventBanner {
    PrefabId Prefab;
    std::function<bool(const Ref<IGameEventData>& event)> Open;
};

std::optional<EventBanner> BannerOf(const AbstractGameEventConfig& event) {
    const Ptr<AbstractGameEventPresenterConfig> presenter = event.Presenter.Load();
    if (!presenter)
        return std::nullopt;
    const PrefabId prefab = presenter->BannerPrefab.Id();
    return EventBanner{prefab, [presenter, prefab](const Ref<IGameEventData>& run) {
                           const Ptr<IGameEventPresenter> made = presenter->MakePresenter(run);
                           const Ref<IViewManager> views = AppContainerHolder::GetOptional<IViewManager>();
                           return made && views &&
                                  views->OpenWindow<IGameEventBannerView>(
                                      prefab, Ptr<IWindowPresenter<IGameEventBannerView>>(made), false);
                       }};
}

// The event's run when its banner is due: the event runs with a start that the settings have not stored for it, its
// banner exists and the event is not inactive.
Ref<IGameEventData> DueRun(const AbstractGameEventConfig& event, const std::optional<EventBanner>& banner) {
    const Ref<IGameEventManager> events = AppContainerHolder::GetOptional<IGameEventManager>();
    const Ref<IGameEventData> run =
        events ? events->GameEvent(ConfigId<AbstractGameEventConfig>(event.ConfigId())) : nullptr;
    if (!run || run->StartTime() == Settings::Instance()->GetTimeByConfig(event.ConfigId()))
        return nullptr;
    if (!banner || run->Status() == GameEventStatus::Inactive)
        return nullptr;
    return run;
}

} // namespace

PrefabId OpenWindowGameEventPresenterConfig::ViewPrefab() const {
    const std::optional<EventBanner> banner = BannerOf(*GameEventConfig.Config());
    return banner ? banner->Prefab : PrefabId::Invalid;
}

bool OpenWindowGameEventPresenterConfig::CanOpen(const Ptr<IPresenterParameters>&) const {
    const Ptr<AbstractGameEventConfig> event = GameEventConfig.Config();
    const std::optional<EventBanner> banner = BannerOf(*event);
    return banner && banner->Prefab.Valid() && DueRun(*event, banner);
}

// Once per start of the event: the start is stored before the window opens, whatever the opening gives.
bool OpenWindowGameEventPresenterConfig::Open(const Ptr<IPresenterParameters>&, bool) const {
    const Ptr<AbstractGameEventConfig> event = GameEventConfig.Config();
    const std::optional<EventBanner> banner = BannerOf(*event);
    const Ref<IGameEventData> run = DueRun(*event, banner);
    if (!run)
        return false;
    Settings::Instance()->SetTimeByConfig(event->ConfigId(), run->StartTime());
    return banner->Open(run);
}

} // namespace corvane
