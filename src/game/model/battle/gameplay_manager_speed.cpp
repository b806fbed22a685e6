/*
 * Turns the configured stage speed and two kinds of multiplier into the battle's base speed, and
 * reports the result. Per-holder multipliers go through RecalculateRawSpeed, extra ones change a
 * running product, and both end in SetBaseSpeed. That writes the speed at once or starts a ramp,
 * and does nothing unless the battle is Started.
 */
#include "engine/scene/time.h"
#include "game/ground/app/loop/global.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/mechanics/mechanic_config.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {

void GameplayManager::ReportSpeedChange() {
    if (!_data)
        return;
    const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
    const float base = _data->BaseSpeed();
    const float background = _data->BackgroundSpeed ? _data->BackgroundSpeed->Value() : 0;
    SpeedChangeEvent(mechanic->StageBaseSpeed > 0 ? base / mechanic->StageBaseSpeed : 0, base, base * background,
                     base * mechanic->PlayerSpeed);
}

void GameplayManager::RecalculateRawSpeed(float transitionTime) {
    float raw = 1;
    // The largest entry wins, not the product: holders at 0.5 and 2 give 2, a lone 0.5 gives 0.5,
    // and no holders give 1.
    if (!_speedMultiplier.empty()) {
        raw = 0;
        for (const auto& [holder, value] : _speedMultiplier)
            raw = std::max(raw, value);
    }
    if (std::abs(raw - _rawSpeedMultiplier) <= 1e-6f * std::max(1.0f, std::abs(raw)))
        return;
    _rawSpeedMultiplier = raw;
    SetBaseSpeed(MechanicConfig::Instance()->StageBaseSpeed * SpeedMultiplier(), transitionTime);
}

void GameplayManager::SetSpeedMultiplier(const Object& holder, float speed, float transitionTime) {
    // Entries are keyed by the holder's address, so a second call replaces the first; a negative
    // speed becomes 0.
    _speedMultiplier[&holder] = std::clamp(speed, 0.0f, std::numeric_limits<float>::max());
    RecalculateRawSpeed(transitionTime);
}

void GameplayManager::RemoveSpeedMultiplier(const Object& holder, float transitionTime) {
    _speedMultiplier.erase(&holder);
    RecalculateRawSpeed(transitionTime);
}

void GameplayManager::AddExtraSpeedMultiplier(float multiplier, float transitionTime) {
    _additionalSpeedMultiplier *= std::clamp(multiplier, 0.0f, std::numeric_limits<float>::max());
    SetBaseSpeed(MechanicConfig::Instance()->StageBaseSpeed * SpeedMultiplier(), transitionTime);
}

void GameplayManager::RemoveExtraSpeedMultiplier(float multiplier, float transitionTime) {
    // Division undoes the matching add; a factor of 0 cannot be divided out, so it resets the
    // product to 1.
    if (multiplier <= 0)
        _additionalSpeedMultiplier = 1;
    else
        _additionalSpeedMultiplier /= multiplier;
    SetBaseSpeed(MechanicConfig::Instance()->StageBaseSpeed * SpeedMultiplier(), transitionTime);
}

void GameplayManager::SetBaseSpeed(float speed, float transitionTime) {
    if (!_data || _data->State != GameplayState::Started)
        return;
    // A ramp still running would keep overwriting the new speed.
    Global::Stop(_accelerateRoutine);
    if (transitionTime > 0) {
        _accelerateRoutine = Global::Launch(AccelerateBaseSpeedRoutine(speed, transitionTime));
        return;
    }
    _data->SetBaseSpeed(speed);
    ReportSpeedChange();
}

Routine GameplayManager::AccelerateBaseSpeedRoutine(float targetSpeed, float time) {
    const Ref<GameplayManager> self = this;
    const Ptr<GameplayData> data = _data;
    const float start = Time::Now();
    const float from = data->BaseSpeed();
    while (self && data->State == GameplayState::Started && Time::Now() < start + time) {
        // From 10 to 20 over 2 seconds, the speed after 0.5 seconds is 12.5.
        data->SetBaseSpeed(from + (targetSpeed - from) * ((Time::Now() - start) / time));
        self->ReportSpeedChange();
        co_yield NextFrame();
    }
    data->SetBaseSpeed(targetSpeed);
    if (self) {
        self->ReportSpeedChange();
        self->_accelerateRoutine = nullptr;
    }
}

} // namespace corvane
