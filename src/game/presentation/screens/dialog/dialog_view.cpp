#include "game/presentation/screens/dialog/dialog_view.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_background_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/presentation/kit/widgets/text/time_print.h"

namespace corvane {

void DialogView::Describe(Fields<DialogView>& f) {
    f.Base<WindowBehaviour>();
    f("Title", &DialogView::_title).Required();
    f("TextInvisible", &DialogView::_textInvisible);
    f("Description", &DialogView::_description).Required();
    f("LeftIcon", &DialogView::_leftIcon);
    f("RightIcon", &DialogView::_rightIcon);
    f("LeftPrefabContainer", &DialogView::_leftPrefabContainer);
    f("RightPrefabContainer", &DialogView::_rightPrefabContainer);
    f("ChangeMessageSound", &DialogView::_changeMessageSound);
    f("DialogMusic", &DialogView::_dialogMusic);
    f("IconTransitionTime", &DialogView::_iconTransitionTime);
    f("FadeTransitionTime", &DialogView::_fadeTransitionTime);
    f("CanvasGroup", &DialogView::_canvasGroup).Required();
    f.Method("ActionNext", &DialogView::ActionNext);
}

const Registered<DialogView> registered;

void DialogView::SetMessage(const DialogMessage& message) {
    const std::string words = Localized(message.Description);
    _title->SetText(Localized(message.Title));
    if (_textInvisible)
        _textInvisible->SetText(words);
    _description->SetData(words);

    for (const Ref<Image>& icon : {_leftIcon, _rightIcon}) {
        if (icon)
            icon->Node().SetActive(false);
    }
    const bool right = message.Position == DialogPosition::Right;
    _currentIcon = right ? _rightIcon : _leftIcon;
    const Ptr<Sprite> portrait = message.Visual ? message.Visual.Config() : nullptr;
    if (_currentIcon && portrait) {
        // A right speaker faces the other way, and a mirrored one turns round once more.
        const bool turned = right != message.IsMirrored;
        _currentIcon->Node().SetLocalRotation(Quaternion::Euler(0, turned ? -180.0f : 0.0f, 0));
        _currentIcon->Node().SetActive(true);
        Tweens::Fade(_currentIcon, 1, _iconTransitionTime)->SetUnscaled();
        _currentIcon->SetSprite(portrait);
    }

    ReturnPrefab();
    const Ref<SceneObject> parent = right ? _rightPrefabContainer : _leftPrefabContainer;
    const Ref<SceneObject> prefab = message.VisualPrefab ? message.VisualPrefab.Config() : nullptr;
    const Ref<IPoolManager> pools = AppController::Pool();
    if (parent && prefab && pools && pools->UIPool())
        _currentPrefab = pools->UIPool()->Spawn(prefab, parent);
}

void DialogView::ActionNext() {
    if (_ending)
        return;
    if (_description->IsPrinting()) {
        _description->SkipPrint();
        return;
    }
    if (_currentIcon)
        Tweens::Fade(_currentIcon, 0, _iconTransitionTime)->SetUnscaled();
    NextMessageEvent();
    if (_changeMessageSound && !_ending) {
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(_changeMessageSound.Config().Get(), nullptr);
    }
}

void DialogView::ChangeMusic(bool previous) {
    if (!_dialogMusic)
        return;
    const Ref<ISoundManager> sounds = AppController::Sound();
    const Ref<SoundBackgroundManager> background = sounds ? sounds->Background() : nullptr;
    if (!background)
        return;
    if (!previous) {
        if (!_musicPushed)
            _musicPushed = background->TransitionTo(_dialogMusic.Config());
    } else if (std::exchange(_musicPushed, false)) {
        background->TransitionToPrevious();
    }
}

void DialogView::PlayOpenAnimation() {
    _ending = false;
    _canvasGroup->Alpha = 0;
    Tweens::Fade(_canvasGroup, 1, _fadeTransitionTime)->SetUnscaled();
}

void DialogView::PlayCloseAnimation() {
    if (std::exchange(_ending, true))
        return;
    Tweens::Fade(_canvasGroup, 0, _fadeTransitionTime)->SetUnscaled()->OnComplete({this, [this] { ActionClose(); }});
}

void DialogView::AfterClose() {
    // However the window closed, the earlier music comes back once.
    ChangeMusic(true);
    ReturnPrefab();
    WindowView<IDialogView>::AfterClose();
}

void DialogView::ReturnPrefab() {
    const Ref<SceneObject> current = std::exchange(_currentPrefab, nullptr);
    if (!current)
        return;
    if (const Ref<PoolMarker> marker = current->GetComponent<PoolMarker>())
        marker->Despawn();
    else
        current->Destroy();
}

} // namespace corvane
