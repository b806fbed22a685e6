#pragma once

#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/presentation/kit/widgets/panels/panel.h"

namespace corvane {

class ButtonController;
class ChapterData;
class IModeManager;
class IViewManager;
class Label;

// What the chapters presenter sees of its screen.
class IChaptersView : public IWindowView {
public:
    Signal<int32_t> OpenChapterEvent;

    virtual void SetChapters(const std::vector<Ptr<ChapterData>>& chapters) = 0;
};

// One chapter of the list, as the template lays it out. Its stars text may lie outside the stars panel's object, so
// that the unavailable text shows while the panel is hidden.
struct ChapterItemBlock {
    int32_t _chapter = 0;
    SimplePanel _lockIcon;
    TextMeshPanel _starsPanel;
    Ref<ButtonController> _button;

    static void Describe(Fields<ChapterItemBlock>& f);

    int32_t Chapter() const { return _chapter; }
    void SetLocked(bool locked) const;
    void SetStars(int32_t count, int32_t maxCount) const;
    void SetUnavailableText(std::string_view text) const;
};

class ChapterItemPanel final : public PanelBlock<ChapterItemBlock> {
public:
    using PanelBlock::PanelBlock;
};

struct ChaptersPresenterParameters : Object, IPresenterParameters {
    ConfigId<AbstractPresenterConfig> StoryMap;
};

// The list of the story's chapters, each with its lock and stars; a chosen one opens the story map on it.
class ChaptersPresenter final : public AbstractPresenter<IChaptersView> {
public:
    ChaptersPresenter(Ref<IModeManager> modeManager, Ptr<ChaptersPresenterParameters> parameters)
        : _modeManager(std::move(modeManager)), _parameters(std::move(parameters)) {}

protected:
    void DoOpen(IChaptersView& view) override;
    void DoClose(IChaptersView& view) override;

private:
    void OnOpenChapter(int32_t chapter);

    Ref<IModeManager> _modeManager;
    Ptr<ChaptersPresenterParameters> _parameters;
};

class ChaptersPresenterFactory final : public Object, public IPresenterFactory<ChaptersPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<ChaptersPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<ChaptersPresenterParameters>& parameters, bool pushCurrentToStack) override;

private:
    Ref<IModeManager> _modeManager;
    Ref<IViewManager> _views;
};

class ChaptersPresenterConfig final : public PresenterConfig<ChaptersPresenterParameters, ChaptersPresenterFactory> {
public:
    PresenterConfigLinkSafe StoryMap;

    static void Describe(Fields<ChaptersPresenterConfig>& f);

protected:
    Ptr<ChaptersPresenterParameters> Parameters() const override;
};

class ChaptersWindow final : public ScreenView<IChaptersView> {
public:
    static void Describe(Fields<ChaptersWindow>& f);

    void ActionOpenChapter(int32_t chapter) { OpenChapterEvent(chapter); }
    void SetChapters(const std::vector<Ptr<ChapterData>>& chapters) override;

private:
    std::vector<ChapterItemPanel> _chapterPanels;
    std::string _chapterUnavailableKey;
};

} // namespace corvane
