#include "game/presentation/screens/battle/versus_window.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/drawing/render_device.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/texture.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/localization_text.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_background_manager.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"

#include <algorithm>
#include <ranges>
#include <vector>

namespace corvane {
namespace {

const Registered<VersusWindow> registered;

} // namespace

void VersusWindow::Describe(Fields<VersusWindow>& f) {
    f.Base<WindowBehaviour>();
    f("_enemy", &VersusWindow::_enemy);
    f("_player", &VersusWindow::_player);
    f("_companion", &VersusWindow::_companion);
    f("_enemyScore", &VersusWindow::_enemyScore);
    f("_playerScore", &VersusWindow::_playerScore);
    f("_companionScore", &VersusWindow::_companionScore);
    f("_singleClip", &VersusWindow::_singleClip);
    f("_coopClip", &VersusWindow::_coopClip);
    f("_animation", &VersusWindow::_animation);
    f("_music", &VersusWindow::_music);
    f("_defaultEnemyAvatar", &VersusWindow::_defaultEnemyAvatar);
}

void VersusWindow::SetEnemy(std::string_view nickname, AssetId<Sprite> avatar) {
    // A boss without a portrait of its own shows the template's, never an empty square.
    _enemy.SetData(nickname, avatar.Valid() ? avatar : _defaultEnemyAvatar.Id(), std::nullopt);
}

void VersusWindow::SetEnemy(std::string_view nickname, AvatarId avatar, CountryId country) {
    _enemy.SetData(nickname, avatar, country);
}

void VersusWindow::HideEnemyScore() {
    PanelExtensions::Hide(&_enemyScore);
}

void VersusWindow::ShowEnemyScore(AssetId<Sprite> icon, int32_t rating) {
    PanelExtensions::Show(&_enemyScore);
    _enemyScore.Content().SetData(icon, rating, 0, 0);
}

void VersusWindow::SetPlayer(std::string_view nickname, AvatarId avatar, CountryId country) {
    _player.SetData(nickname, avatar, country);
}

void VersusWindow::HidePlayerScore() {
    PanelExtensions::Hide(&_playerScore);
}

void VersusWindow::ShowPlayerScore(AssetId<Sprite> icon, int32_t rating) {
    PanelExtensions::Show(&_playerScore);
    _playerScore.Content().SetData(icon, rating, 0, 0);
}

void VersusWindow::SetCompanion(std::string_view nickname, AvatarId avatar, CountryId country) {
    _companion.SetData(nickname, avatar, country);
    _isCoop = true;
}

void VersusWindow::HideCompanionScore() {
    PanelExtensions::Hide(&_companionScore);
}

void VersusWindow::ShowCompanionScore(AssetId<Sprite> icon, int32_t rating) {
    PanelExtensions::Show(&_companionScore);
    _companionScore.Content().SetData(icon, rating, 0, 0);
}

void VersusWindow::ChangeBackgroundMusic(AssetId<SoundEventsChain> music) {
    _music = music;
}

void VersusWindow::Rehearse(IWindowPresenter<IVersusView>& presenter) {
    const bool coop = _isCoop;
    const AssetId<SoundEventsChain> music = _music;
    // Its own words first, which it would show as it starts, in the frame after it was taken from the pool.
    for (const Ref<LocalizationText>& words : Node().GetComponentsInChildren<LocalizationText>())
        words->ShowAuthored();
    presenter.OnOpen(*this);
    // What the clip brings on that the template keeps hidden, such as the partner's block in a flight together, is
    // laid out and meshed as well, and hidden again after.
    const Ptr<AnimationClip> clip = ShownClip();
    std::vector<Ref<SceneObject>> broughtOn;
    if (_animation && clip)
        for (const ClipTrack& track : clip->Tracks) {
            if (track.Field != "Active" ||
                std::ranges::none_of(track.Keys, [](const ClipKey<float>& key) { return key.Value >= 0.5f; }))
                continue;
            const Ref<SceneObject> part =
                track.Path.empty() ? Ref<SceneObject>(&_animation->Node()) : _animation->Node().Find(track.Path);
            if (part && !part->IsActive()) {
                part->SetActive(true);
                broughtOn.push_back(part);
            }
        }
    CanvasSystem::RebuildNow(RectTransform::Of(Node()));
    // The display takes its copies of the pages that the meshes draw from now, in the load, rather than in the frame of
    // play that first shows the splash: the players' pictures come from a page that nothing else in a battle draws.
    IRenderDevice* const device = Graphics::Get().Device();
    std::vector<const Texture*> prepared;
    for (const Ref<Graphic>& graphic : Node().GetComponentsInChildren<Graphic>())
        for (const GraphicMesh::Surface& surface : graphic->BuiltMesh().Surfaces) {
            const Texture* page = surface.Picture.Get();
            if (!device || !page || !page->IsResident() || !page->HasPixels() ||
                std::ranges::find(prepared, page) != prepared.end())
                continue;
            prepared.push_back(page);
            device->Prepare(*page);
        }
    if (_animation && clip)
        _animation->Bind(clip);
    for (const Ref<SceneObject>& part : std::views::reverse(broughtOn))
        if (part)
            part->SetActive(false);
    _isCoop = coop;
    _music = music;
}

void VersusWindow::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    _closeRequested = false;
    if (const Ptr<WindowViewData<IVersusView>> data = Data(); data && data->Presenter)
        data->Presenter->OnOpen(*this);
    _show = Global::Recursive(*this, Show(this));
}

void VersusWindow::AfterOpen() {
    WindowBehaviour::AfterOpen();
    // A close is ignored while the window opens, so one asked for then is carried out now.
    if (_closeRequested)
        _closeRoutine = StartRoutine(CloseNextFrame(this));
}

void VersusWindow::AfterClose() {
    _isCoop = false;
    if (const Ptr<WindowViewData<IVersusView>> data = Data(); data && data->Presenter)
        data->Presenter->OnClose(*this);
    Global::Stop(_show);
    StopRoutine(_closeRoutine);
    _closeRequested = false;
    WindowBehaviour::AfterClose();
}

void VersusWindow::CloseWhenOpen() {
    if (State() == WindowState::Opening)
        _closeRequested = true;
    else
        ActionClose();
}

Routine VersusWindow::CloseNextFrame(Ref<VersusWindow> window) {
    co_yield NextFrame{};
    if (window)
        window->ActionClose();
}

Routine VersusWindow::Show(Ref<VersusWindow> window) {
    if (const Ptr<AnimationClip> clip = window->ShownClip(); window->_animation && clip) {
        const Ref<AnimationPlayer> animation = window->_animation;
        if (animation->Play(clip)) {
            Ref<ClipState> state;
            for (const Ptr<ClipState>& each : animation->States())
                if (each->Clip() == clip)
                    state = each;
            // A time-sliced routine would run a plain frame wait within the same frame; this one waits for real.
            while (animation && state && state->IsPlaying())
                co_yield Global::ForceNextFrame();
        }
    }
    if (!window)
        co_return;
    window->CloseWhenOpen();
    const Ptr<SoundEventsChain> music = SoundEventsChainLink(window->_music).Config();
    if (!music)
        co_return;
    const Ref<ISoundManager> sounds = AppController::Sound();
    if (const Ref<SoundBackgroundManager> background = sounds ? sounds->Background() : nullptr)
        background->TransitionTo(music);
}

} // namespace corvane
