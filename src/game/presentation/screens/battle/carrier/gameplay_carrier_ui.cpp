/*
 * Turns a carrier's arrival at its neutral position into an order of platforms, then sends the
 * carrier along that order. The shared state is _stages: while it is unset a choice can still be
 * made, and once set it is not replaced here. A tap, the end of the countdown, a lost partner or
 * the partner's message can set it, and each of these leads to NextStage. From there SetStage
 * waits for the markers' animation before SetCarrierStatus moves the carrier and hides the panel.
 */
#include "game/presentation/screens/battle/carrier/gameplay_carrier_ui.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/input/clickable_object.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/slots/platform_slot.h"

#include <algorithm>

namespace corvane {

namespace {

Ref<INetworkManager> Network() {
    return AppController::Network();
}

} // namespace

void GameplayCarrierUI::Describe(Fields<GameplayCarrierUI>& f) {
    f("_pvpInfoPanel", &GameplayCarrierUI::_pvpInfoPanel);
    f("_timer", &GameplayCarrierUI::_timer);
    f("_hostChooseKey", &GameplayCarrierUI::_hostChooseKey);
    f("_friendChooseKey", &GameplayCarrierUI::_friendChooseKey);
    f("_chooseText", &GameplayCarrierUI::_chooseText);
}

// The null test comes first because the others need the network. The answer is worked out on each
// call, so a partner who was waiting becomes the choosing player once the connection is gone.
bool GameplayCarrierUI::IsHost() const {
    const Ref<INetworkManager> network = Network();
    return !network || network->IsSinglePlayer() || network->IsPrimaryPlayer() || !network->IsConnected();
}

void GameplayCarrierUI::OnEnable() {
    GameplayBehaviour::OnEnable();
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->ShowNeutralPosition.Add(this, &GameplayCarrierUI::OnShowNeutralPosition);
        gameplay->CoopChangedPlatform.Add(this, &GameplayCarrierUI::OnCoopChangedPlatform);
    }
    if (const Ref<INetworkManager> network = Network()) {
        network->LeaveEvent.Add(this, &GameplayCarrierUI::OnLeave);
        network->RemoteRestoreEvent.Add(this, &GameplayCarrierUI::OnRemoteRestore);
        network->DisconnectedEvent.Add(this, &GameplayCarrierUI::OnDisconnected);
    }
}

// Mirrors OnEnable: each handler added there is removed here, and the base class is enabled first
// and disabled last. Either manager may be absent at either moment.
void GameplayCarrierUI::OnDisable() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->ShowNeutralPosition.Remove(this, &GameplayCarrierUI::OnShowNeutralPosition);
        gameplay->CoopChangedPlatform.Remove(this, &GameplayCarrierUI::OnCoopChangedPlatform);
    }
    if (const Ref<INetworkManager> network = Network()) {
        network->LeaveEvent.Remove(this, &GameplayCarrierUI::OnLeave);
        network->RemoteRestoreEvent.Remove(this, &GameplayCarrierUI::OnRemoteRestore);
        network->DisconnectedEvent.Remove(this, &GameplayCarrierUI::OnDisconnected);
    }
    GameplayBehaviour::OnDisable();
}

void GameplayCarrierUI::OnShowNeutralPosition(const Ref<CarrierBehaviour>& carrier) {
    if (!carrier)
        return;
    _carrier = carrier;
    std::vector<int32_t> alive;
    for (const Ref<PlatformSlot>& slot : carrier->Slots())
        if (slot && !slot->Dead())
            alive.push_back(slot->Index());
    if (alive.empty())
        return;
    // A fixed order is followed without asking again. With no order and slots 0, 1 and 2 of which
    // 1 is dead, two remain and the choice opens; with a single one left the carrier goes straight
    // there, and no order is fixed or sent.
    if (_stages)
        return NextStage();
    if (alive.size() == 1)
        return SetCarrierStatus(alive.front());
    ShowChoice();
}

void GameplayCarrierUI::ShowChoice() {
    _showed = true;
    const bool host = IsHost();
    // Markers are gathered once, so a click handler is not added twice. The map is keyed by the
    // clickable's Id, which must equal the slot's index: the loop below looks markers up by slot,
    // and a tap passes its Id on as the stage.
    if (_infoList.empty())
        for (const Ref<PlatformComplexityInfo>& marker : _carrier->PlatformComplexityInfos()) {
            const Ref<ClickableObject> clickable = marker ? marker->ClickableObject() : nullptr;
            if (!clickable)
                continue;
            _infoList[clickable->Id] = marker;
            if (host)
                clickable->OnClickEvent.Add(this, &GameplayCarrierUI::OnMarkerClick);
        }
    for (const Ref<PlatformSlot>& slot : _carrier->Slots()) {
        if (!slot)
            continue;
        const auto found = _infoList.find(slot->Index());
        // Set on each showing, since platforms may have died since the markers were gathered. On
        // the waiting partner's side all the markers found here are disabled.
        if (found != _infoList.end() && found->second)
            found->second->SetEnabled(host && !slot->Dead());
    }
    if (_pvpInfoPanel)
        _pvpInfoPanel->SetActive(true);
    _carrier->SetActiveComplexityBlocks(true);
    if (_chooseText) {
        const Ptr<IStringManager>& strings = StringSystem::Strings;
        const std::string& key = host ? _hostChooseKey : _friendChooseKey;
        _chooseText->SetText(strings ? strings->GetValueByKey(key) : key);
    }
    StopRoutine(_autoPickRoutine);
    _autoPickRoutine = StartRoutine(AutoPick());
}

// Counts in unscaled time, so slowing or pausing the game's time scale does not stretch the
// choice. After 3 of 12 seconds the timer is filled to 0.25. With no carrier or a choosing time of
// zero the loop is skipped and the choice is made at once.
Routine GameplayCarrierUI::AutoPick() {
    const float choosing = _carrier ? static_cast<float>(_carrier->ChoosingTime()) : 0.0f;
    float elapsed = 0;
    while (elapsed < choosing) {
        co_yield NextFrame{};
        elapsed += Time::UnscaledDelta();
        if (_timer)
            _timer->SetFillAmount(choosing > 0 ? elapsed / choosing : 1);
    }
    // Cleared before the selection, so that a later StopRoutine on this handle does not aim at the
    // routine that is now finishing.
    _autoPickRoutine = nullptr;
    // The partner who waits keeps the panel until the order arrives.
    if (IsHost())
        OnStageSelect(-1);
}

void GameplayCarrierUI::OnMarkerClick(int id) {
    OnStageSelect(id);
}

void GameplayCarrierUI::OnStageSelect(int32_t stage) {
    // A tap, the countdown and a lost partner may come one after another; the first to arrive
    // fixes the order and the rest are ignored.
    if (_stages)
        return;
    _stages = RandomizeStages(stage);
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->SendPlatformChosedMessage(*_stages);
    NextStage();
}

// For platforms 0 to 3 and stage 2, platform 2 goes first and the rest are drawn one by one,
// giving for example 2, 1, 3, 0. With -1 no index matches and the whole order is random. Platforms
// without valid geometry are left out, even the chosen one. Without a context or carrier options
// the order is empty, and NextStage then falls back to the slots.
std::vector<int32_t> GameplayCarrierUI::RandomizeStages(int32_t stage) const {
    std::vector<int32_t> order;
    const IGameplayContext* context = Context();
    if (!context || !context->Options().Carrier)
        return order;
    const std::vector<PlatformDescriptor>& platforms = OrEmpty(context->Options().Carrier->Platforms);
    std::vector<const PlatformDescriptor*> rest;
    for (const PlatformDescriptor& platform : platforms) {
        if (platform.Index == stage) {
            if (platform.Geometry.Valid())
                order.push_back(platform.Index);
        } else {
            rest.push_back(&platform);
        }
    }
    while (!rest.empty()) {
        const auto at = static_cast<size_t>(Random::Current().Range(0, static_cast<int>(rest.size())));
        const PlatformDescriptor* taken = rest[at];
        // Taking the drawn platform out of the list lets each one appear at most once and makes
        // the loop end.
        rest.erase(rest.begin() + static_cast<ptrdiff_t>(at));
        if (taken->Geometry.Valid())
            order.push_back(taken->Index);
    }
    return order;
}

void GameplayCarrierUI::NextStage() {
    if (!_carrier || !_stages)
        return;
    // The search starts from the front each time instead of keeping a position. With the order 2,
    // 0, 1 it gives 2 until that platform is dead, then 0, so a repeated call does not skip a
    // platform.
    const auto first = std::ranges::find_if(*_stages, [this](int32_t stage) { return _carrier->IsStageAlive(stage); });
    int32_t stage = first != _stages->end() ? *first : -1;
    // An order that names no living platform, as a partner's may: the living one with the lowest index. The order
    // stays as it came.
    if (stage < 0)
        for (const Ref<PlatformSlot>& slot : _carrier->Slots())
            if (slot && !slot->Dead() && (stage < 0 || slot->Index() < stage))
                stage = slot->Index();
    if (stage < 0)
        return;
    StopRoutine(_setStageRoutine);
    _setStageRoutine = StartRoutine(SetStage(stage));
}

Routine GameplayCarrierUI::SetStage(int32_t stage) {
    if (_showed) {
        const auto found = _infoList.find(stage);
        if (found != _infoList.end() && found->second)
            found->second->Select();
        StopListeningToMarkers();
    }
    // The carrier must not move before the markers' animation is over. It is tested again on each
    // frame because it may disappear during the wait.
    while (_carrier && !_carrier->ComplexityAnimationFinished())
        co_yield NextFrame{};
    _setStageRoutine = nullptr;
    SetCarrierStatus(stage);
}

void GameplayCarrierUI::StopListeningToMarkers() {
    for (const auto& [id, marker] : _infoList)
        if (const Ref<ClickableObject> clickable = marker ? marker->ClickableObject() : nullptr)
            clickable->OnClickEvent.Remove(this, &GameplayCarrierUI::OnMarkerClick);
}

void GameplayCarrierUI::SetCarrierStatus(int32_t stage) {
    // The countdown may still run while SetStage waits. Should it expire then, OnStageSelect
    // ignores it because the order is already fixed.
    StopRoutine(_autoPickRoutine);
    if (_carrier)
        _carrier->NextStage(stage);
    if (_showed)
        HidePanel();
}

void GameplayCarrierUI::HidePanel() {
    _showed = false;
    if (_pvpInfoPanel)
        _pvpInfoPanel->SetActive(false);
    if (_carrier)
        _carrier->SetActiveComplexityBlocks(false);
}

// The first order received is adopted without being sent back. Later ones are compared in full, so
// 2, 0, 1 against 2, 1, 0 is a mismatch although both begin with 2.
void GameplayCarrierUI::OnCoopChangedPlatform(const std::vector<int32_t>& stages) {
    if (!_stages) {
        _stages = stages;
        return NextStage();
    }
    // Both sides must fight the same order; two orders end the co-operative link.
    if (*_stages != stages)
        if (const Ref<INetworkManager> network = Network())
            network->ForceDisconnect();
}

// Sends the fixed order again so that a partner who has come back can adopt it. A partner who
// already holds the same order changes nothing, and before a choice there is nothing to send.
void GameplayCarrierUI::OnRemoteRestore() {
    if (_stages)
        if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
            gameplay->SendPlatformChosedMessage(*_stages);
}

// An open panel means the choice is still pending or its stage is just starting. In the first case
// the remaining player gets a random order, host or not; in the second the call has no effect.
void GameplayCarrierUI::OnLeave(bool) {
    if (_showed)
        OnStageSelect(-1);
}

void GameplayCarrierUI::OnDisconnected(DisconnectReason) {
    if (_showed)
        OnStageSelect(-1);
}

namespace {
const Registered<GameplayCarrierUI> registered;
}

} // namespace corvane
