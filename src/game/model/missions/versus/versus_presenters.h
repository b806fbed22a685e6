#pragma once

#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/presenter.h"
#include "game/model/social/user_info.h"

#include <string>

namespace corvane {

class SoundEventsChain;

// What the versus splash shows: the opponent, the player, the partner of a co-operative battle, and the music that
// follows the splash.
class IVersusView {
public:
    virtual ~IVersusView() = default;
    // A boss: its name and its picture, with no flag.
    virtual void SetEnemy(std::string_view nickname, AssetId<Sprite> avatar) = 0;
    virtual void SetEnemy(std::string_view nickname, AvatarId avatar, CountryId country) = 0;
    virtual void HideEnemyScore() = 0;
    virtual void ShowEnemyScore(AssetId<Sprite> icon, int32_t rating) = 0;
    virtual void SetPlayer(std::string_view nickname, AvatarId avatar, CountryId country) = 0;
    virtual void HidePlayerScore() = 0;
    virtual void ShowPlayerScore(AssetId<Sprite> icon, int32_t rating) = 0;
    virtual void SetCompanion(std::string_view nickname, AvatarId avatar, CountryId country) = 0;
    virtual void HideCompanionScore() = 0;
    virtual void ShowCompanionScore(AssetId<Sprite> icon, int32_t rating) = 0;
    // Kept until the splash ends; an invalid id leaves the music as it is.
    virtual void ChangeBackgroundMusic(AssetId<SoundEventsChain> music) = 0;
};

// A boss arrives: its name and icon against the player and the partner, and the boss music when the stage asks.
class PVEVersusPresenter final : public Object, public IWindowPresenter<IVersusView> {
public:
    PVEVersusPresenter(std::string bossName, AssetId<Sprite> bossIcon, Ref<IUserInfo> player, Ref<IUserInfo> companion,
                       AssetId<SoundEventsChain> music)
        : _bossName(std::move(bossName)),
          _bossIcon(bossIcon),
          _player(std::move(player)),
          _companion(std::move(companion)),
          _soundEvent(music) {}

    void OnOpen(IVersusView& view) override;
    void OnClose(IVersusView&) override {}

private:
    std::string _bossName;
    AssetId<Sprite> _bossIcon;
    Ref<IUserInfo> _player;
    Ref<IUserInfo> _companion;
    AssetId<SoundEventsChain> _soundEvent;
};

// A raid on another player's carrier: the three carrier ratings.
class PVPVersusPresenter final : public Object, public IWindowPresenter<IVersusView> {
public:
    PVPVersusPresenter(Ref<IUserInfo> enemy, Ref<IUserInfo> player, Ref<IUserInfo> companion)
        : _enemy(std::move(enemy)), _player(std::move(player)), _companion(std::move(companion)) {}

    void OnOpen(IVersusView& view) override;
    void OnClose(IVersusView&) override {}

private:
    Ref<IUserInfo> _enemy;
    Ref<IUserInfo> _player;
    Ref<IUserInfo> _companion;
};

// A tournament raid: the two tournament ratings of the battle; the partner's is not shown.
class TournamentVersusPresenter final : public Object, public IWindowPresenter<IVersusView> {
public:
    TournamentVersusPresenter(Ref<IUserInfo> enemy, int32_t enemyScore, Ref<IUserInfo> player, int32_t playerScore,
                              Ref<IUserInfo> companion)
        : _enemy(std::move(enemy)),
          _enemyScore(enemyScore),
          _player(std::move(player)),
          _playerScore(playerScore),
          _companion(std::move(companion)) {}

    void OnOpen(IVersusView& view) override;
    void OnClose(IVersusView&) override {}

private:
    Ref<IUserInfo> _enemy;
    int32_t _enemyScore = 0;
    Ref<IUserInfo> _player;
    int32_t _playerScore = 0;
    Ref<IUserInfo> _companion;
};

// Opens the versus splash with a presenter; false when the battle has no template for it.
bool OpenVersusWindow(Ptr<IWindowPresenter<IVersusView>> presenter);

} // namespace corvane
