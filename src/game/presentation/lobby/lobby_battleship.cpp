/*
 * Drives the carrier shown in the lobby. Calls about a platform go through GetSlotByIndex() to the
 * slot at that index. The shield model follows the carrier manager's finish time through an event
 * and a timer, while its countdown is refreshed every second. Collecting tech points asks the
 * server first; the reply then starts an animation, a delayed counter change and a row of sounds.
 * OnEnable() subscribes to the events, and OnDisable() unsubscribes and stops whatever part of the
 * collection is still waiting or sounding.
 */
#include "game/presentation/lobby/lobby_battleship.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/kit/widgets/panels/panel.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/lobby/battleship_environment.h"

#include <algorithm>

namespace corvane {

const Registered<LobbyBattleship> registered;

namespace {

// Takes the action by value, because the coroutine outlives the call that passed it in.
Routine After(float seconds, Action action) {
    co_yield WaitSeconds(seconds);
    action();
}

} // namespace

void LobbyBattleship::Describe(Fields<LobbyBattleship>& f) {
    f("_leftBrobot", &LobbyBattleship::_leftBrobot);
    f("_rightBrobot", &LobbyBattleship::_rightBrobot);
    f("_slots", &LobbyBattleship::_slots);
    f("_collectTechPointsAnimation", &LobbyBattleship::_collectTechPointsAnimation);
    f("_techPointsChangeDelay", &LobbyBattleship::_techPointsChangeDelay);
    f("_shield", &LobbyBattleship::_shield);
    f("_environment", &LobbyBattleship::_environment);
    f("_shieldTimer", &LobbyBattleship::_shieldTimer);
    f("_shieldTimerText", &LobbyBattleship::_shieldTimerText);
    f("_techPointsSound", &LobbyBattleship::_techPointsSound);
    f("_techPointsSoundCount", &LobbyBattleship::_techPointsSoundCount);
    f("_techPointsSoundInterval", &LobbyBattleship::_techPointsSoundInterval);
}

void LobbyBattleship::OnCreate() {
    // A list that is already filled keeps its own order; just an empty one is gathered and sorted.
    if (_slots.empty())
        CollectSlots();
}

void LobbyBattleship::CollectSlots() {
    _slots = Node().GetComponentsInChildren<PlatformSlot>(Inactive::Include);
    // Empty references count as -1 and come first, and slots with equal indices keep the order in
    // which they were found.
    std::ranges::stable_sort(_slots, {}, [](const Ref<PlatformSlot>& slot) { return slot ? slot->Index() : -1; });
}

void LobbyBattleship::OnEnable() {
    if (const Ref<CarrierManager> carrier = AppController::Carrier())
        carrier->ShieldChangedEvent.Add(this, &LobbyBattleship::CheckShield);
    // Shield changes during a disabled spell were not heard, so the state is read afresh here.
    CheckShield();
    // Stops and rewinds the clip, so that a collection cut short by a disable does not leave it
    // standing partway.
    if (_collectTechPointsAnimation) {
        _collectTechPointsAnimation->Stop();
        if (const Ref<ClipState> clip = _collectTechPointsAnimation->State())
            clip->SetTime(0);
    }
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.Add(this, &LobbyBattleship::UpdateShieldTimer);
    // Fills the countdown at once instead of leaving the old text until the next second.
    UpdateShieldTimer();
}

void LobbyBattleship::OnDisable() {
    if (const Ref<CarrierManager> carrier = AppController::Carrier())
        carrier->ShieldChangedEvent.Remove(this, &LobbyBattleship::CheckShield);
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.Remove(this, &LobbyBattleship::UpdateShieldTimer);
    // Stops counter changes and sounds that still wait for their delay, so none of them fires on a
    // disabled carrier. The handles have no further use and are dropped.
    for (auto token = _techPointsTokens.rbegin(); token != _techPointsTokens.rend(); ++token)
        StopRoutine(*token);
    _techPointsTokens.clear();
    // Ends sounds that have already started; the scope matches the one given to Execute() when
    // they were played.
    if (const Ref<ISoundManager> sound = AppController::Sound())
        sound->Stop(SoundScope(this));
}

void LobbyBattleship::CheckShield() {
    if (!_shield)
        return;
    // Keeps at most one timer pending: the old one goes before the finish time is read again, also
    // when the shield has ended or been prolonged.
    _shieldTimeToken.Dispose();
    const Ref<CarrierManager> carrier = AppController::Carrier();
    const Ref<ITimeManager> time = AppController::Time();
    if (carrier && time && carrier->ShieldFinishTime() > time->SystemTimeUTC()) {
        _shield->SetActive(true);
        // Comes back here at the finish time, when the strict comparison above no longer holds and
        // the other branch hides the shield.
        _shieldTimeToken = time->AddTimer(carrier->ShieldFinishTime(), Action(this, &LobbyBattleship::CheckShield));
    } else if (_shield->IsActive()) {
        _shield->SetActive(false);
    }
}

void LobbyBattleship::UpdateShieldTimer() {
    if (!_shieldTimer)
        return;
    const Ref<CarrierManager> carrier = AppController::Carrier();
    const Ref<ITimeManager> time = AppController::Time();
    const TimeSpan remaining = carrier && time ? carrier->ShieldFinishTime() - time->SystemTimeUTC() : TimeSpan();
    // Missing managers leave remaining at zero, which would pass the time test alone, so they are
    // checked as well. Five seconds before the end the value is 5 and shown, at the end it is 0
    // and still shown, and a second later it is -1 and hidden.
    const bool shown = carrier && time && remaining.TotalSeconds() >= 0;
    _shieldTimer->SetActive(shown);
    if (shown)
        _shieldTimerText.Set(remaining);
}

void LobbyBattleship::RepaintStage(bool forced) {
    for (const Ref<PlatformSlot>& slot : _slots)
        if (slot)
            slot->UpdateView(nullptr, forced, true);
}

// The index is a place in _slots, not PlatformSlot::Index(); the two agree while the sorted
// indices run from 0 without gaps, repeats or empty references. With four slots, 0 to 3 are in
// range. An entry in range may itself be null, so callers test the result.
Ref<PlatformSlot> LobbyBattleship::GetSlotByIndex(int32_t platformIndex) const {
    if (platformIndex < 0 || static_cast<size_t>(platformIndex) >= _slots.size())
        return nullptr;
    return _slots[platformIndex];
}

// Like the other forwarding calls below, it silently does nothing when there is no slot at the
// index.
void LobbyBattleship::ChangeTurretState(int32_t platformIndex, int32_t turretIndex, bool state) {
    if (const Ref<PlatformSlot> slot = GetSlotByIndex(platformIndex))
        slot->ChangeTurretState(turretIndex, state);
}

void LobbyBattleship::ShowOutlines(int32_t platformIndex, bool state) {
    if (const Ref<PlatformSlot> slot = GetSlotByIndex(platformIndex))
        slot->ShowOutlines(state);
}

void LobbyBattleship::HoldObstacles(int32_t platformIndex, bool state) {
    if (const Ref<PlatformSlot> slot = GetSlotByIndex(platformIndex))
        slot->PauseRailSlots(state);
}

void LobbyBattleship::SetTurretsCallback(int32_t slotIndex, const Callback<void(int)>& callback) {
    if (const Ref<PlatformSlot> slot = GetSlotByIndex(slotIndex))
        slot->AddTurretsCallback(callback);
}

void LobbyBattleship::RemoveTurretsCallback(int32_t slotIndex, const Callback<void(int)>& callback) {
    if (const Ref<PlatformSlot> slot = GetSlotByIndex(slotIndex))
        slot->RemoveTurretsCallback(callback);
}

void LobbyBattleship::SetEnabledTurretButtons(int32_t slotIndex, bool value) {
    if (const Ref<PlatformSlot> slot = GetSlotByIndex(slotIndex))
        slot->SetEnabledTurretButtons(value);
}

void LobbyBattleship::PreviewTurretSpawn(int32_t slotIndex, int32_t turretIndex, const Ptr<TurretConfig>& config,
                                         const Ptr<Material>& material) {
    if (const Ref<PlatformSlot> slot = GetSlotByIndex(slotIndex))
        slot->PreviewTurretSpawn(turretIndex, config, material);
}

// Null data leads to the same UpdateView() call for this slot as RepaintStage(false) makes.
void LobbyBattleship::SetStagePreview(int32_t dataPlatformIndex, const IPlatformData* data) {
    if (dataPlatformIndex < 0 || _slots.empty())
        return;
    if (const Ref<PlatformSlot> slot = GetSlotByIndex(dataPlatformIndex))
        slot->UpdateView(data, false, true);
}

void LobbyBattleship::CollectTechPoints(Callback<void(bool)> callback) {
    const Ref<IInputManager> input = AppController::Input();
    const Ref<IServerManager> server = AppController::Server();
    // Must come before input is disabled, since the server's reply is what enables it again. The
    // callback is not called in this case.
    if (!server)
        return;
    if (input)
        input->SetBattleshipUIEnabled(false);
    // The callback is moved into the handler because the reply comes after this method's parameter
    // may be gone. The handler gives input back first, starts the animation whatever ok says, and
    // calls the callback last.
    server->TakeProduction({this, [this, callback = std::move(callback)](bool ok) {
                                if (const Ref<IInputManager> again = AppController::Input())
                                    again->SetBattleshipUIEnabled(true);
                                PlayCollectTechPointsAnimation();
                                if (callback)
                                    callback(ok);
                            }});
}

void LobbyBattleship::PlayCollectTechPointsAnimation() {
    // The generator elements of the battleship screen play their own part once they exist; the carrier plays its
    // clip, the counter changes and the sound follows. A carrier that is not shown only changes the counter.
    if (!Node().IsActiveInHierarchy()) {
        if (const Ptr<CurrencyConfig> currency = MechanicConfig::Instance()->TechnologyUpgradeCurrency.Config())
            UICurrencyItem::ChangeCurrency(currency, false);
        return;
    }
    if (_collectTechPointsAnimation)
        _collectTechPointsAnimation->Play();
    // The handle is stored so that OnDisable() can cancel the change while it is waiting.
    _techPointsTokens.push_back(StartRoutine(
        After(_techPointsChangeDelay, {this, [] {
                                           if (const Ptr<CurrencyConfig> currency =
                                                   MechanicConfig::Instance()->TechnologyUpgradeCurrency.Config())
                                               UICurrencyItem::ChangeCurrency(currency, false);
                                       }})));
    // The first sound falls due together with the counter change. With a delay of 0.5, an interval
    // of 0.2 and a count of 3, the sounds start at 0.5, 0.7 and 0.9 seconds; a count of zero gives
    // none.
    for (int32_t k = 0; k < _techPointsSoundCount; ++k)
        _techPointsTokens.push_back(
            StartRoutine(After(_techPointsChangeDelay + _techPointsSoundInterval * static_cast<float>(k),
                               {this, [this] {
                                    // The manager is looked up when the sound is due, not when it
                                    // is scheduled.
                                    const Ref<ISoundManager> sound = AppController::Sound();
                                    if (sound && _techPointsSound)
                                        sound->Execute(_techPointsSound.Config().Get(), SoundScope(this));
                                }})));
}

// The stage items come with the battleship screen's part of the scene; a carrier without them has nothing to show or
// hide, and the base menu asks on every opening.
void LobbyBattleship::SetEnvironmentItemsActive(bool value) {
    if (_environment)
        _environment->SetActiveItems(value);
}

} // namespace corvane
