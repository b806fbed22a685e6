/*
 * Fills the chapter list screen and moves on to the story map when a chapter is chosen. A config
 * yields parameters carrying the story map's id, the factory wraps them with the mode manager in a
 * presenter, and the presenter hands the manager's chapters to the window. A tap travels the other
 * way: the window raises its signal with a chapter number, and the presenter loads the story map
 * config and opens it on that number.
 */
#include "game/presentation/screens/map/chapters_presenter.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/map/story_map_presenter.h"

namespace corvane {

void ChapterItemBlock::Describe(Fields<ChapterItemBlock>& f) {
    f("_chapter", &ChapterItemBlock::_chapter);
    f("_lockIcon", &ChapterItemBlock::_lockIcon);
    f("_starsPanel", &ChapterItemBlock::_starsPanel);
    f("_button", &ChapterItemBlock::_button);
}

// Lock icon and stars panel are switched oppositely, so one call brings the block to either state
// whatever it showed before. A part the template leaves out is skipped. The method is const
// because it changes the linked objects, not the block's own fields.
void ChapterItemBlock::SetLocked(bool locked) const {
    if (const Ref<SceneObject> icon = _lockIcon.Panel())
        icon->SetActive(locked);
    if (const Ref<SceneObject> stars = _starsPanel.Panel())
        stars->SetActive(!locked);
    if (_button)
        _button->SetEnabled(!locked, true, true);
}

// With 7 of 30 stars the label reads "7 / 30". SetUnavailableText writes to the same label, so
// whichever of the two runs last decides the text.
void ChapterItemBlock::SetStars(int32_t count, int32_t maxCount) const {
    if (const Ref<Label>& text = _starsPanel.Content())
        text->SetText(Args("{0} / {1}", count, maxCount));
}

void ChapterItemBlock::SetUnavailableText(std::string_view text) const {
    if (const Ref<Label>& label = _starsPanel.Content())
        label->SetText(text);
}

void ChaptersPresenterConfig::Describe(Fields<ChaptersPresenterConfig>& f) {
    f.With(ConfigTypeId{457});
    f("StoryMap", &ChaptersPresenterConfig::StoryMap);
    DescribePrefab(f);
}

const Registered<ChaptersPresenterConfig> registeredConfig;

// Copies the link's id without loading the story map config, which waits until a chapter is
// chosen.
Ptr<ChaptersPresenterParameters> ChaptersPresenterConfig::Parameters() const {
    const Ptr<ChaptersPresenterParameters> parameters = Make<ChaptersPresenterParameters>();
    parameters->StoryMap = StoryMap.Id();
    return parameters;
}

void ChaptersPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_modeManager, "_modeManager");
    needs.Inject(_views, "_views");
}

// Makes a new presenter per opening, so no state carries over from an earlier one.
bool ChaptersPresenterFactory::Open(PrefabId prefab, const Ptr<ChaptersPresenterParameters>& parameters,
                                    bool pushCurrentToStack) {
    const Ptr<IWindowPresenter<IChaptersView>> presenter = Make<ChaptersPresenter>(_modeManager, parameters);
    return _views->OpenScreen(prefab, presenter, pushCurrentToStack);
}

void ChaptersPresenter::DoOpen(IChaptersView& view) {
    view.OpenChapterEvent.Add(this, &ChaptersPresenter::OnOpenChapter);
    // The chapters are read here, on opening; nothing in this presenter refreshes them while the
    // screen stays open.
    view.SetChapters(_modeManager->Chapters());
}

void ChaptersPresenter::DoClose(IChaptersView& view) {
    // Undoes the subscription of DoOpen; without it the view's signal would keep a handler bound
    // to a presenter that has closed.
    view.OpenChapterEvent.RemoveAll(this);
}

// The chosen chapter replaces this list rather than stacking on it.
void ChaptersPresenter::OnOpenChapter(int32_t chapter) {
    const Ptr<AbstractPresenterConfig> config = PresenterConfigExtensions::Load(_parameters->StoryMap);
    Ptr<StoryMapPresenterParameters> parameters;
    PresenterConfigExtensions::TryGetParameters(config, parameters);
    parameters->Chapter = chapter;
    if (config)
        config->Open(parameters, false);
}

void ChaptersWindow::Describe(Fields<ChaptersWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_chapterPanels", &ChaptersWindow::_chapterPanels);
    f("_chapterUnavailableKey", &ChaptersWindow::_chapterUnavailableKey);
    f.Method("ActionOpenChapter", &ChaptersWindow::ActionOpenChapter);
}

const Registered<ChaptersWindow> registeredWindow;

// Matches by chapter number, not by position, so panels may be laid out in any order. A panel
// whose number is absent from the data keeps the look it had.
void ChaptersWindow::SetChapters(const std::vector<Ptr<ChapterData>>& chapters) {
    for (const Ptr<ChapterData>& chapter : chapters) {
        // Takes the first panel with the number; a second one with the same number would stay
        // untouched.
        const auto found = std::ranges::find_if(
            _chapterPanels, [&](const ChapterItemPanel& item) { return item.Content().Chapter() == chapter->Chapter; });
        // A chapter the layout has no panel for is passed over, and the rest are still filled.
        if (found == _chapterPanels.end())
            continue;
        const ChapterItemBlock* panel = &found->Content();
        panel->SetLocked(chapter->Locked());
        if (chapter->Locked())
            panel->SetUnavailableText(Localized(_chapterUnavailableKey));
        else
            panel->SetStars(chapter->Stars(), chapter->MaxStars());
    }
}

} // namespace corvane
