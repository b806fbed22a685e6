#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"

#include <optional>

namespace corvane {

class IModeManager;
class DedurazudButtonPresenter;
class DedurazudButtonView;
class ISceneManager;
class IViewManager;
class ModePointData;
class PVPButtonPresenter;
class PVPButtonView;
class SceneConfig;
class SubScene;
class TournamentButtonPresenter;
class TournamentButtonView;
class UniversalEventButtonPresenter;
class UniversalEventButtonView;

// A chapter sub-scene that wants to be handed to whoever loaded it.
class IStoryMapChapterView {
public:
    virtual ~IStoryMapChapterView() = default;
};

// What the story map's presenter sees of its screen.
class IStoryMapView : public IWindowView {
public:
    Signal<int32_t> SwitchChapterEvent;
    Signal<> OpenChaptersEvent;

    virtual void LoadChapter(ConfigId<SceneConfig> sceneId, Callback<void(IStoryMapChapterView*)> callback) = 0;
    // The lobby buttons of other activities; empty until their presenters exist.
    virtual Ref<SceneObject> PVPButtonView() const = 0;
    virtual Ref<SceneObject> TournamentButtonView() const = 0;
    virtual Ref<SceneObject> UniversalEventButtonView() const = 0;
    virtual Ref<SceneObject> DedurazudButtonView() const = 0;
};

struct StoryMapPresenterParameters : Object, IPresenterParameters {
    std::optional<int32_t> Chapter; // None for the mode's current chapter.
    Ptr<ModePointData> Point;       // A point to select.
    bool ShowMarkers = false;
    bool ForceDefault = false;
    std::vector<ConfigId<SceneConfig>> Chapters;
    ConfigId<AbstractPresenterConfig> ChaptersPresenter;
    ConfigId<AbstractPresenterConfig> BattlePassPresenter;
    ConfigId<AbstractPresenterConfig> TournamentRatingPresenter;
    ConfigId<AbstractPresenterConfig> DedurazudGameBoardPresenter;
};

// The story map: one chapter sub-scene at a time, and the way to the chapters list.
class StoryMapPresenter final : public AbstractPresenter<IStoryMapView> {
public:
    StoryMapPresenter(Ref<IModeManager> modeManager, Ref<ISceneManager> sceneManager,
                      Ptr<StoryMapPresenterParameters> parameters);

    const StoryMapPresenterParameters& Parameters() const { return *_parameters; }

protected:
    void DoOpen(IStoryMapView& view) override;
    void DoClose(IStoryMapView& view) override;

private:
    void OnSwitchChapter(int32_t chapter);
    void OnOpenChapters();
    void LoadChapter(IStoryMapView& view, int32_t chapter);

    Ref<IModeManager> _modeManager;
    Ref<ISceneManager> _sceneManager;
    std::vector<Ptr<SceneConfig>> _chapters;
    Ptr<PVPButtonPresenter> _pvpButton;
    Ref<PVPButtonView> _pvpButtonView;
    Ptr<DedurazudButtonPresenter> _dedurazudButton;
    Ref<DedurazudButtonView> _dedurazudButtonView;
    Ptr<UniversalEventButtonPresenter> _universalEventButton;
    Ref<UniversalEventButtonView> _universalEventButtonView;
    Ptr<TournamentButtonPresenter> _tournamentButton;
    Ref<TournamentButtonView> _tournamentButtonView;
    Ptr<StoryMapPresenterParameters> _parameters;
};

class StoryMapPresenterFactory final : public Object, public IPresenterFactory<StoryMapPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<StoryMapPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<StoryMapPresenterParameters>& parameters, bool pushCurrentToStack) override;
    Ptr<WindowViewData<IStoryMapView>> CreateData(const Ptr<StoryMapPresenterParameters>& parameters);

private:
    Ptr<StoryMapPresenter> CreatePresenter(const Ptr<StoryMapPresenterParameters>& parameters);

    Ref<IModeManager> _modeManager;
    Ref<ISceneManager> _sceneManager;
    Ref<IViewManager> _views;
};

class StoryMapPresenterConfig final : public PresenterConfig<StoryMapPresenterParameters, StoryMapPresenterFactory> {
public:
    std::optional<std::vector<SceneConfigLinkSafe>> Chapters;
    PresenterConfigLinkSafe ChaptersPresenter;
    // Their buttons come later, so these three may stay empty.
    PresenterConfigLink BattlePassPresenter;
    PresenterConfigLink TournamentRatingPresenter;
    PresenterConfigLink DedurazudGameBoardPresenter;

    static void Describe(Fields<StoryMapPresenterConfig>& f);

protected:
    Ptr<StoryMapPresenterParameters> Parameters() const override;
};

// The screen of the story map. Its chapters button raises OpenChaptersEvent.
class StoryMapWindow final : public ScreenView<IStoryMapView> {
public:
    static void Describe(Fields<StoryMapWindow>& f);

    void SwitchChapter(int32_t chapter) { SwitchChapterEvent(chapter); }
    void OnChaptersButtonClick() { OpenChaptersEvent(); }
    void LoadChapter(ConfigId<SceneConfig> sceneId, Callback<void(IStoryMapChapterView*)> callback) override;
    Ref<SceneObject> PVPButtonView() const override { return _pvpButtonView; }
    Ref<SceneObject> TournamentButtonView() const override { return _tournamentButtonView; }
    Ref<SceneObject> UniversalEventButtonView() const override { return _universalEventButtonView; }
    Ref<SceneObject> DedurazudButtonView() const override { return _dedurazudButtonView; }

private:
    Ref<SceneObject> _pvpButtonView;
    Ref<SceneObject> _tournamentButtonView;
    Ref<SceneObject> _universalEventButtonView;
    Ref<SceneObject> _dedurazudButtonView;
};

// Opens the story map on a chapter (none for the configured one) through the configured presenter, selecting a point
// when one is given. It pushes the current screen unless that would stack the map on itself.
bool OpenStoryMap(std::optional<int32_t> chapter, Ptr<ModePointData> point, bool showMarker, bool forceDefault);

} // namespace corvane
