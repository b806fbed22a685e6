/*
 * Opens the story map on a requested chapter and runs its screen while it is open. A request
 * (chapter, point, markers, forced default) travels in the parameters: the factory gives the
 * presenter its own copy, DoOpen turns it into one chapter to load and leaves the selection part
 * in the lobby's parameters, where the chapter's nodes look for it. That hand-over has to come
 * before the chapter loads. The buttons of other activities get their presenters in DoOpen and
 * lose them in DoClose. Later chapter switches arrive as view signals and only swap the sub-scene.
 */
#include "game/presentation/screens/map/story_map_presenter.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/scenes/lobby_scene.h"
#include "game/presentation/screens/dice_board/dice_board_button.h"
#include "game/presentation/screens/map/story_map_nodes.h"
#include "game/presentation/screens/raid_briefing/pvp_button.h"
#include "game/presentation/screens/tournament/tournament_button.h"
#include "game/presentation/screens/universal_event/universal_event_button.h"

namespace corvane {

void StoryMapPresenterConfig::Describe(Fields<StoryMapPresenterConfig>& f) {
    f.With(ConfigTypeId{458});
    f("Chapters", &StoryMapPresenterConfig::Chapters);
    f("ChaptersPresenter", &StoryMapPresenterConfig::ChaptersPresenter);
    f("BattlePassPresenter", &StoryMapPresenterConfig::BattlePassPresenter);
    f("TournamentRatingPresenter", &StoryMapPresenterConfig::TournamentRatingPresenter);
    f("DedurazudGameBoardPresenter", &StoryMapPresenterConfig::DedurazudGameBoardPresenter);
    DescribePrefab(f);
}

// A const at namespace scope has internal linkage, so other source files can use this same name
// without a clash.
const Registered<StoryMapPresenterConfig> registeredConfig;

// Fills only what the config knows. Chapter, Point and the two flags keep their defaults, which
// stand for the mode's current chapter with nothing selected; OpenStoryMap overwrites them. An
// absent chapter list gives an empty one.
Ptr<StoryMapPresenterParameters> StoryMapPresenterConfig::Parameters() const {
    const Ptr<StoryMapPresenterParameters> parameters = Make<StoryMapPresenterParameters>();
    if (Chapters)
        for (const SceneConfigLinkSafe& chapter : *Chapters)
            parameters->Chapters.push_back(chapter.Id());
    parameters->ChaptersPresenter = ChaptersPresenter.Id();
    parameters->BattlePassPresenter = BattlePassPresenter.Id();
    parameters->TournamentRatingPresenter = TournamentRatingPresenter.Id();
    parameters->DedurazudGameBoardPresenter = DedurazudGameBoardPresenter.Id();
    return parameters;
}

void StoryMapPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_modeManager, "_modeManager");
    needs.Inject(_sceneManager, "_sceneManager");
    needs.Inject(_views, "_views");
}

// The presenter clears the point and flags and records chapter switches in its parameters, so it
// works on a copy and the caller's object stays as it was. The argument is dereferenced here and
// must not be null.
Ptr<StoryMapPresenter> StoryMapPresenterFactory::CreatePresenter(const Ptr<StoryMapPresenterParameters>& parameters) {
    return Make<StoryMapPresenter>(_modeManager, _sceneManager, Make<StoryMapPresenterParameters>(*parameters));
}

bool StoryMapPresenterFactory::Open(PrefabId prefab, const Ptr<StoryMapPresenterParameters>& parameters,
                                    bool pushCurrentToStack) {
    const Ptr<IWindowPresenter<IStoryMapView>> presenter = CreatePresenter(parameters);
    return _views->OpenScreen(prefab, presenter, pushCurrentToStack);
}

// Wraps a presenter as window data for a caller that does the opening itself; the parameters are
// copied just as for Open.
Ptr<WindowViewData<IStoryMapView>>
StoryMapPresenterFactory::CreateData(const Ptr<StoryMapPresenterParameters>& parameters) {
    return Make<WindowViewData<IStoryMapView>>(Ptr<IWindowPresenter<IStoryMapView>>(CreatePresenter(parameters)));
}

StoryMapPresenter::StoryMapPresenter(Ref<IModeManager> modeManager, Ref<ISceneManager> sceneManager,
                                     Ptr<StoryMapPresenterParameters> parameters)
    : _modeManager(std::move(modeManager)), _sceneManager(std::move(sceneManager)), _parameters(std::move(parameters)) {
    // Ids that do not load are dropped, so _chapters holds no null and FindChapter can read each
    // entry unchecked.
    for (const ConfigId<SceneConfig> id : _parameters->Chapters)
        if (const Ptr<SceneConfig> scene = id.Load())
            _chapters.push_back(scene);
}

namespace {

// Matches the number in the scene config, not the place in the list: with chapters 1, 2 and 4,
// asking for 4 finds the third entry and asking for 3 gives null. Of two scenes with the same
// number the first wins.
Ptr<SceneConfig> FindChapter(const std::vector<Ptr<SceneConfig>>& chapters, int32_t chapter) {
    for (const Ptr<SceneConfig>& scene : chapters)
        if (scene->Chapter == chapter)
            return scene;
    return nullptr;
}

} // namespace

void StoryMapPresenter::DoOpen(IStoryMapView& view) {
    // A point handed on by another screen, such as the first one behind a wall, wins and is taken.
    if (const Ref<LobbyManager> lobby = AppController::Lobby(); lobby && lobby->StoryMapPoint) {
        _parameters->Point = lobby->StoryMapPoint;
        lobby->StoryMapPoint = nullptr;
    }
    // A point decides the chapter even against an explicit one: a point of chapter 3 with Chapter
    // set to 5 opens 3. Only without both does the mode's current chapter count.
    int32_t chapter = _parameters->Point     ? _parameters->Point->Chapter()
                      : _parameters->Chapter ? *_parameters->Chapter
                                             : _modeManager->Chapter();
    // Chapters count from 1: one without a scene, such as the 0 that going back in the prologue asks for, shows the
    // player's current chapter rather than nothing.
    if (!FindChapter(_chapters, chapter))
        chapter = _modeManager->Chapter();
    const Ref<SceneController> controller = _sceneManager ? _sceneManager->Controller() : nullptr;
    // Must happen before LoadChapter, or the chapter could come up with the previous selection.
    // All three values are written on each opening, so nothing of an older request stays. Where
    // the scene has no lobby parameters, the request is dropped.
    if (const Ptr<LobbySceneParameters> lobby =
            controller ? controller->Parameters().As<LobbySceneParameters>() : nullptr) {
        lobby->StoryMapSelectedPoint = _parameters->Point;
        lobby->StoryMapForceDefault = _parameters->ForceDefault;
        lobby->StoryMapShowMarker = _parameters->ShowMarkers;
    }
    // The selection is good for one opening. Chapter is kept on purpose of the code below:
    // OnSwitchChapter stores into it, so a further DoOpen of this presenter returns to the chapter
    // last switched to.
    _parameters->Point = nullptr;
    _parameters->ShowMarkers = false;
    _parameters->ForceDefault = false;
    LoadChapter(view, chapter);
    // The same pattern serves the four buttons: a presenter is made only if the view supplies the
    // object and it carries the expected component. The component is remembered because OnClose
    // needs the very view that OnOpen was given.
    if (const Ref<SceneObject> button = view.PVPButtonView())
        if (const Ref<PVPButtonView> pvp = button->GetComponent<PVPButtonView>()) {
            _pvpButton = Make<PVPButtonPresenter>(AppController::Window());
            _pvpButton->OnOpen(*pvp);
            _pvpButtonView = pvp;
        }
    if (const Ref<SceneObject> button = view.DedurazudButtonView())
        if (const Ref<DedurazudButtonView> board = button->GetComponent<DedurazudButtonView>()) {
            _dedurazudButton = Make<DedurazudButtonPresenter>(AppController::GameEvent(), AppController::Time(),
                                                              _parameters->DedurazudGameBoardPresenter);
            _dedurazudButton->OnOpen(*board);
            _dedurazudButtonView = board;
        }
    if (const Ref<SceneObject> button = view.UniversalEventButtonView())
        if (const Ref<UniversalEventButtonView> survey = button->GetComponent<UniversalEventButtonView>()) {
            _universalEventButton = Make<UniversalEventButtonPresenter>(
                AppController::Time(), AppController::View(), AppController::GameEvent(),
                AppContainerHolder::GetOptional<IBattlePassManager>());
            _universalEventButton->OnOpen(*survey);
            _universalEventButtonView = survey;
        }
    if (const Ref<SceneObject> button = view.TournamentButtonView())
        if (const Ref<TournamentButtonView> tournament = button->GetComponent<TournamentButtonView>()) {
            _tournamentButton =
                Make<TournamentButtonPresenter>(AppContainerHolder::GetOptional<TournamentManager>(),
                                                AppController::Time(), _parameters->TournamentRatingPresenter);
            _tournamentButton->OnOpen(*tournament);
            _tournamentButtonView = tournament;
        }
    // Both handlers are registered under this presenter as owner, which is what lets DoClose
    // remove them with RemoveAll.
    view.SwitchChapterEvent.Add(this, &StoryMapPresenter::OnSwitchChapter);
    view.OpenChaptersEvent.Add(this, &StoryMapPresenter::OnOpenChapters);
}

// Undoes DoOpen. The exchange empties each view field before OnClose runs, so a repeated close
// finds nothing to do. OnClose needs both the view and its presenter; the presenter is released in
// either case.
void StoryMapPresenter::DoClose(IStoryMapView& view) {
    if (const Ref<PVPButtonView> pvp = std::exchange(_pvpButtonView, nullptr); pvp && _pvpButton)
        _pvpButton->OnClose(*pvp);
    _pvpButton = nullptr;
    if (const Ref<DedurazudButtonView> board = std::exchange(_dedurazudButtonView, nullptr); board && _dedurazudButton)
        _dedurazudButton->OnClose(*board);
    _dedurazudButton = nullptr;
    if (const Ref<UniversalEventButtonView> survey = std::exchange(_universalEventButtonView, nullptr);
        survey && _universalEventButton)
        _universalEventButton->OnClose(*survey);
    _universalEventButton = nullptr;
    if (const Ref<TournamentButtonView> tournament = std::exchange(_tournamentButtonView, nullptr);
        tournament && _tournamentButton)
        _tournamentButton->OnClose(*tournament);
    _tournamentButton = nullptr;
    view.SwitchChapterEvent.RemoveAll(this);
    view.OpenChaptersEvent.RemoveAll(this);
}

// An empty id goes to the view when no scene fits. That can happen only from DoOpen, when even the
// mode's current chapter has no scene, since OnSwitchChapter checks first. The callback is empty
// because the presenter needs nothing from the loaded chapter.
void StoryMapPresenter::LoadChapter(IStoryMapView& view, int32_t chapter) {
    const Ptr<SceneConfig> scene = FindChapter(_chapters, chapter);
    view.LoadChapter(scene ? ConfigId<SceneConfig>(scene->ConfigId()) : ConfigId<SceneConfig>(),
                     {this, [](IStoryMapChapterView*) {}});
}

// A chapter without a scene would show no map: such a switch does nothing.
void StoryMapPresenter::OnSwitchChapter(int32_t chapter) {
    if (!FindChapter(_chapters, chapter))
        return;
    // Recorded before the view is asked for, so the choice is kept even when there is no view to
    // load into. The selection in the lobby's parameters is not rewritten here; only DoOpen does
    // that.
    _parameters->Chapter = chapter;
    if (IStoryMapView* view = View())
        LoadChapter(*view, chapter);
}

void StoryMapPresenter::OnOpenChapters() {
    PresenterConfigExtensions::Open(_parameters->ChaptersPresenter, true);
}

// The view

void StoryMapWindow::Describe(Fields<StoryMapWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_pvpButtonView", &StoryMapWindow::_pvpButtonView);
    f("_tournamentButtonView", &StoryMapWindow::_tournamentButtonView);
    f("_universalEventButtonView", &StoryMapWindow::_universalEventButtonView);
    f("_dedurazudButtonView", &StoryMapWindow::_dedurazudButtonView);
    // The button handler is registered by its name as a string, so renaming the method means
    // keeping this string in step with whatever binds to it.
    f.Method("OnChaptersButtonClick", &StoryMapWindow::OnChaptersButtonClick);
}

const Registered<StoryMapWindow> registeredWindow;

// The callback is moved into the handler so that it lives until OpenSubScene reports back. It runs
// only if a scene arrived and implements IStoryMapChapterView; otherwise it is silently dropped,
// so a caller must not count on being called.
void StoryMapWindow::LoadChapter(ConfigId<SceneConfig> sceneId, Callback<void(IStoryMapChapterView*)> callback) {
    OpenSubScene(sceneId, {this, [callback = std::move(callback)](Ref<SubScene> scene) {
                               IStoryMapChapterView* chapter =
                                   scene ? dynamic_cast<IStoryMapChapterView*>(scene.Get()) : nullptr;
                               if (chapter && callback)
                                   callback(chapter);
                           }});
}

bool OpenStoryMap(std::optional<int32_t> chapter, Ptr<ModePointData> point, bool showMarker, bool forceDefault) {
    const Ptr<AbstractPresenterConfig> config =
        PresenterConfigExtensions::Load(UIPrefabConfig::Instance()->StoryMapPresenter.Id());
    Ptr<StoryMapPresenterParameters> parameters;
    PresenterConfigExtensions::TryGetParameters(config, parameters);
    // All four request fields are assigned, even when they are none, null or false, so no value
    // already in the parameters can leak into this opening.
    parameters->Chapter = chapter;
    parameters->Point = std::move(point);
    parameters->ShowMarkers = showMarker;
    parameters->ForceDefault = forceDefault;
    const Ref<IWindowManager> windows = AppController::Window();
    // Push is also false when there is no current screen, as there would be nothing to return to.
    const bool push = windows && windows->CurrentScreen() && !windows->CurrentScreen().Is<StoryMapWindow>();
    return config && config->Open(parameters, push);
}

} // namespace corvane
