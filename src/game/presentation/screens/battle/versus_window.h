#pragma once

#include "base/routine.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/presenter.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/missions/versus/versus_presenters.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/widgets/panels/blocks.h"

#include <string>

namespace corvane {

class AnimationClip;
class AnimationPlayer;

// The short splash before a boss or a raid: both sides face each other while a clip plays, then the window closes
// itself and the background music may change. It runs on game time and does not pause the battle.
class VersusWindow final : public WindowBehaviour, public IVersusView, public IWindowView {
public:
    static void Describe(Fields<VersusWindow>& f);

    void ActionClose() override { WindowBehaviour::ActionClose(); }

    void SetEnemy(std::string_view nickname, AssetId<Sprite> avatar) override;
    void SetEnemy(std::string_view nickname, AvatarId avatar, CountryId country) override;
    void HideEnemyScore() override;
    void ShowEnemyScore(AssetId<Sprite> icon, int32_t rating) override;
    void SetPlayer(std::string_view nickname, AvatarId avatar, CountryId country) override;
    void HidePlayerScore() override;
    void ShowPlayerScore(AssetId<Sprite> icon, int32_t rating) override;
    void SetCompanion(std::string_view nickname, AvatarId avatar, CountryId country) override;
    void HideCompanionScore() override;
    void ShowCompanionScore(AssetId<Sprite> icon, int32_t rating) override;
    void ChangeBackgroundMusic(AssetId<SoundEventsChain> music) override;

    // Gives a copy made ahead, in the place where its window will show it, what its showing does for the first time:
    // the presenter's texts shaped and laid out, its pictures meshed and their pages on the display, the clip that it
    // would play bound to its parts.
    // The showing then finds them made, and shapes again only a text that its own presenter has changed since. The copy
    // is left as it was in all else, for whichever showing takes it.
    void Rehearse(IWindowPresenter<IVersusView>& presenter);

    bool IsCoop() const { return _isCoop; }
    AssetId<SoundEventsChain> Music() const { return _music; }
    // The clip that this showing plays, by whether a partner was set.
    const Ptr<AnimationClip>& ShownClip() const { return _isCoop ? _coopClip : _singleClip; }

protected:
    void BeforeOpen() override;
    void AfterOpen() override;
    void AfterClose() override;

private:
    Ptr<WindowViewData<IVersusView>> Data() const { return GetData<WindowViewData<IVersusView>>(); }
    static Routine Show(Ref<VersusWindow> window);
    static Routine CloseNextFrame(Ref<VersusWindow> window);
    // Closes now, or once the window is open when it still opens.
    void CloseWhenOpen();

    UserBlock _enemy;
    UserBlock _player;
    UserBlock _companion;
    ScorePanel _enemyScore;
    ScorePanel _playerScore;
    ScorePanel _companionScore;
    Ptr<AnimationClip> _singleClip;
    Ptr<AnimationClip> _coopClip;
    Ref<AnimationPlayer> _animation;
    bool _isCoop = false;
    AssetId<SoundEventsChain> _music;
    SpriteLink _defaultEnemyAvatar;

    RoutineHandle _show;
    RoutineHandle _closeRoutine;
    bool _closeRequested = false;
};

} // namespace corvane
