#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/window_views.h"
#include "game/presentation/screens/dialog/dialog_presenter.h"

namespace corvane {

class CanvasGroup;
class Image;
class Label;
class TimePrint;

// The dialog window: the speaker's name, the words typed out, and a portrait or a small model on the speaker's side.
// A tap finishes the typing, or else asks for the next line. The dialog's music plays from the opening on and gives
// way to the earlier music once, however the window closes.
class DialogView final : public WindowView<IDialogView> {
public:
    static void Describe(Fields<DialogView>& f);

    void SetMessage(const DialogMessage& message) override;
    void ChangeMusic(bool previous) override;
    void PlayOpenAnimation() override;
    void PlayCloseAnimation() override;

    // A tap anywhere on the dialog. Ignored once the dialog is ending.
    void ActionNext();

protected:
    void AfterClose() override;

private:
    void ReturnPrefab();

    Ref<Label> _title;
    Ref<Label> _textInvisible; // The whole text, which sizes the box while the rest is typed.
    Ref<TimePrint> _description;
    Ref<Image> _leftIcon;
    Ref<Image> _rightIcon;
    Ref<SceneObject> _leftPrefabContainer;
    Ref<SceneObject> _rightPrefabContainer;
    SoundEventsChainLink _changeMessageSound;
    SoundEventsChainLink _dialogMusic;
    float _iconTransitionTime = 0.2f; // Seconds.
    float _fadeTransitionTime = 0.3f;
    Ref<CanvasGroup> _canvasGroup;

    Ref<Image> _currentIcon;
    Ref<SceneObject> _currentPrefab;
    bool _musicPushed = false;
    bool _ending = false;
};

} // namespace corvane
