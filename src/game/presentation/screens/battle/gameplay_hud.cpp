/*
 * Sets up the frame of the battle's heads-up display and opens the pause window from it. The
 * selector spawns one of two prefabs under its own node at creation, picked by a player setting.
 * The frame, each time it is enabled, chooses the icon of the pause button, shows the enemy's
 * nickname if there is an enemy, and registers itself until it is disabled. A click on the button
 * and a pause of the application both end in OnPauseClick, which holds the checks for opening the
 * popup.
 */
#include "game/presentation/screens/battle/gameplay_hud.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/gameplay_options.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/utility/player_names.h"

namespace corvane {
namespace {

const Registered<GameplayHUDSelector, GameplayHUD> registered;

// A missing network manager counts as single player, so the pause icon and the popup on an
// application pause do not depend on one.
bool IsSinglePlayer() {
    const Ref<INetworkManager> network = AppController::Network();
    return !network || network->IsSinglePlayer();
}

} // namespace

void GameplayHUDSelector::Describe(Fields<GameplayHUDSelector>& f) {
    f("_leftPrefab", &GameplayHUDSelector::_leftPrefab);
    f("_rightPrefab", &GameplayHUDSelector::_rightPrefab);
}

void GameplayHUDSelector::OnCreate() {
    ScreenBehaviour::OnCreate();
    // A display that is already there is kept, so a repeated call does not spawn a second one.
    if (_hud)
        return;
    const Ptr<Settings> settings = Settings::Instance();
    // Without settings the left layout is used.
    const SceneObjectLink& link = settings && settings->AltGameplayControlsPosition() ? _rightPrefab : _leftPrefab;
    const Ref<SceneObject> prefab = link.Config();
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    if (!prefab || !pool)
        return;
    _hud = pool->Spawn(prefab, prefab->LocalPosition(), Quaternion::Identity, &Node());
}

void GameplayHUD::Describe(Fields<GameplayHUD>& f) {
    f("ExitSprite", &GameplayHUD::ExitSprite);
    f("PauseSprite", &GameplayHUD::PauseSprite);
    f("_playerInfo", &GameplayHUD::_playerInfo);
    f("_playerInfoName", &GameplayHUD::_playerInfoName);
    f("PauseButton", &GameplayHUD::PauseButton);
    f("PauseButtonIcon", &GameplayHUD::PauseButtonIcon);
    f.Method("OnPauseClick", &GameplayHUD::OnPauseClick);
}

void GameplayHUD::OnEnable() {
    if (PauseButton)
        PauseButton->SetActive(true);
    const IGameplayContext* context = Context();
    if (PauseButtonIcon) {
        const GameplayOptions* options = context ? &context->Options() : nullptr;
        // Each link of this chain may be absent, and a battle without a mode point counts as not
        // being on a carrier.
        const bool carrier = options && options->Point && options->Point->Config() &&
                             options->Point->Config()->PointType == ModePointType::Carrier;
        // The pause icon needs both conditions: a single-player battle at a carrier point still
        // gets the exit icon. Only the picture differs, as the click does the same in either case.
        PauseButtonIcon->SetSprite(IsSinglePlayer() && !carrier ? PauseSprite : ExitSprite);
    }
    const Ref<IGameplaySocialSystem> social = context ? context->Social() : nullptr;
    const Ref<IUserInfo> enemy = social ? social->Enemy() : nullptr;
    ShowEnemy(enemy.Get());
    Global::Register(this);
}

void GameplayHUD::ShowEnemy(IUserInfo* enemy) {
    if (!_playerInfo)
        return;
    // The nickname for now; the avatar and the flag come with the shared player info panel.
    _playerInfo->SetActive(enemy != nullptr);
    if (enemy && _playerInfoName)
        PlayerNames::Show(*_playerInfoName, enemy->Nickname());
}

void GameplayHUD::OnDisable() {
    Global::Unregister(this);
}

void GameplayHUD::OnPauseClick() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ptr<GameplayData> data = gameplay ? gameplay->Data() : nullptr;
    // Without a ship the popup stays closed, except for a spectator, who has none to wait for.
    if (!data || (!data->PlayerShip && !data->IsSpectator))
        return;
    const Ref<IWindowManager> windows = AppController::Window();
    const UIPrefabConfig* prefabs = UIPrefabConfig::Instance().Get();
    if (!windows || !prefabs || !prefabs->PausePopup)
        return;
    const PrefabId popup = prefabs->PausePopup.Id();
    // The button and OnPause can both ask for the popup, so one that is already open is left
    // alone.
    if (windows->GetOrphanWindow(popup))
        return;
    windows->OpenWindow(popup, nullptr, false, false);
}

// Only the start of a pause matters: on return the popup stays open until the player deals with
// it. A networked battle is not interrupted.
void GameplayHUD::OnPause(bool status) {
    if (!status || !IsSinglePlayer())
        return;
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    // A battle that records video gets no popup from an application pause, though a click on the
    // button still opens it.
    if (gameplay && gameplay->Data() && gameplay->Data()->RecordVideo)
        return;
    OnPauseClick();
}

} // namespace corvane
