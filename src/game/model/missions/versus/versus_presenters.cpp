/*
 * Fills the versus splash for a boss fight, a carrier raid or a tournament raid, and opens its
 * window. A presenter keeps the users and scores it was built with and pushes them into the view
 * in OnOpen. OpenVersusWindow hands such a presenter to the window manager together with the
 * shared splash template.
 */
#include "game/model/missions/versus/versus_presenters.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"

namespace corvane {
namespace {

// A null user leaves the view untouched, so the boss presenter can pass its player unchecked.
// Callers that also read a rating from the user have to test it themselves first.
void SetUser(IVersusView& view, const Ref<IUserInfo>& user, bool companion) {
    if (!user)
        return;
    if (companion)
        view.SetCompanion(user->Nickname(), user->Avatar(), user->Country());
    else
        view.SetPlayer(user->Nickname(), user->Avatar(), user->Country());
}

} // namespace

void PVEVersusPresenter::OnOpen(IVersusView& view) {
    view.SetEnemy(_bossName, _bossIcon);
    view.HideEnemyScore();
    SetUser(view, _player, false);
    view.HidePlayerScore();
    if (_companion) {
        SetUser(view, _companion, true);
        view.HideCompanionScore();
    }
    view.ChangeBackgroundMusic(_soundEvent);
}

void PVPVersusPresenter::OnOpen(IVersusView& view) {
    const CarrierMechanicsConfig* carrier = CarrierMechanicsConfig::Instance().Get();
    // Without the config the ratings are still shown, with an invalid icon id.
    const AssetId<Sprite> icon = carrier ? carrier->RatingIcon.Id() : AssetId<Sprite>::Invalid;
    if (_enemy) {
        view.SetEnemy(_enemy->Nickname(), _enemy->Avatar(), _enemy->Country());
        view.ShowEnemyScore(icon, _enemy->CarrierRating());
    }
    if (_player) {
        SetUser(view, _player, false);
        view.ShowPlayerScore(icon, _player->CarrierRating());
    }
    if (_companion) {
        SetUser(view, _companion, true);
        view.ShowCompanionScore(icon, _companion->CarrierRating());
    }
}

void TournamentVersusPresenter::OnOpen(IVersusView& view) {
    const TournamentManagerConfig* tournament = TournamentManagerConfig::Instance().Get();
    const AssetId<Sprite> icon = tournament ? tournament->RatingIcon.Id() : AssetId<Sprite>::Invalid;
    if (_enemy) {
        view.SetEnemy(_enemy->Nickname(), _enemy->Avatar(), _enemy->Country());
        // The score comes from the constructor and not from the user, whose CarrierRating belongs
        // to the carrier raid.
        view.ShowEnemyScore(icon, _enemyScore);
    }
    if (_player) {
        SetUser(view, _player, false);
        view.ShowPlayerScore(icon, _playerScore);
    }
    if (_companion) {
        SetUser(view, _companion, true);
        view.HideCompanionScore();
    }
}

bool OpenVersusWindow(Ptr<IWindowPresenter<IVersusView>> presenter) {
    const Ref<IWindowManager> windows = AppController::Window();
    const UIPrefabConfig* prefabs = UIPrefabConfig::Instance().Get();
    // Prefabs is tested before its VersusWindow link is read. False can therefore also mean that
    // the window manager or the prefab config is absent.
    if (!windows || !prefabs || !prefabs->VersusWindow)
        return false;
    return windows->OpenWindow(prefabs->VersusWindow.Id(), Make<WindowViewData<IVersusView>>(std::move(presenter)),
                               false, false);
}

} // namespace corvane
