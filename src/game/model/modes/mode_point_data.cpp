/*
 * Keeps the server's counters for one point and combines them with the point's config and its mode
 * to answer questions about results, locks, stars and modifiers. SetData stores new counters and
 * then signals the change. Reads of the counters pass through a check of the mode's generated
 * period, so the stored values stay but are hidden while that period is inactive. Methods that go
 * through Mode() dereference it, so HasMode() must be true before they are called.
 */
#include "game/model/modes/mode_point_data.h"

#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/missions/mission_complexity_helper.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_data.h"

namespace corvane {
const std::vector<Ptr<ModePointData>> ModePointData::EmptyArray;

ModePointData::ModePointData(Ref<IModeImplementation> mode, Ptr<ModePointConfig> point)
    : _mode(std::move(mode)), _config(std::move(point)) {}

// Hiding does not clear: if the period becomes active again before the next SetData, the old
// numbers show once more.
bool ModePointData::Counts() const {
    return Mode().GeneratedPeriod().IsActive();
}

int32_t ModePointData::PlayCount() const {
    return Counts() ? _playCount : 0;
}

MissionComplexity ModePointData::ComplexityResult() const {
    return Counts() ? _complexityResult : MissionComplexity::None;
}

int32_t ModePointData::ChallengeCount() const {
    return Counts() ? _challengeCount : 0;
}

// With a maximum of 3, one counted flight leaves 2 and four leave -1, so callers should compare
// with 0 by order and not by equality.
int32_t ModePointData::ChallengeLeft() const {
    const Ptr<ModePointOptionsConfig> options = _config->OptionsConfig.Load();
    if (!options || options->ChallengeMax <= 0)
        return 1;
    return options->ChallengeMax - ChallengeCount();
}

bool ModePointData::IsChallenge() const {
    return Mode().Config()->GameplayType == ModeGameplayType::Challenge;
}

bool ModePointData::IsTeamUp(MissionComplexity complexity) const {
    return !IsChallenge() && MissionComplexityHelper::IsTeamUp(complexity);
}

bool ModePointData::IsLockedByCoreLevel() const {
    return PlayerCoreLevel() < UnlockCoreLevel();
}

Ptr<ModePointData> ModePointData::LockPoint() const {
    const Ptr<LinkedModePoint>& lock = _config->LockPoint;
    if (!lock || !lock->Mode)
        return nullptr;
    // Each lookup may come back empty, and a missing manager or mode gives null just as an unset
    // lock does.
    const Ref<IModeManager> modes = AppContainerHolder::GetOptional<IModeManager>();
    const Ref<IModeData> mode = modes ? modes->Mode(lock->Mode.Id()) : nullptr;
    return mode ? mode->GetPointData(lock->PointNumber) : nullptr;
}

// The fewer complexity rewards a point has, the more each result is worth. With three entries
// Easy, Normal and Hard give 1, 2 and 3; with two, Easy gives 2 and Normal 3; with one or none,
// Easy already gives 3.
int32_t ModePointData::Stars() const {
    if (!Mode().Config()->IsForStars)
        return 0;
    const int32_t entries = _config->ComplexityRewardCount();
    switch (ComplexityResult()) {
    case MissionComplexity::Easy: return entries < 2 ? 3 : entries == 2 ? 2 : 1;
    case MissionComplexity::Normal: return entries < 3 ? 3 : 2;
    case MissionComplexity::Hard: return 3;
    default: return 0;
    }
}

// The cached number is not dropped by SetData, so it stays for the life of this object.
int32_t ModePointData::Chapter() const {
    if (!_chapter)
        _chapter = Mode().GetChapter(*this);
    return *_chapter;
}

std::vector<Ptr<ComplexityModifierBaseConfig>> ModePointData::GetModifiers(MissionComplexity complexity) const {
    std::vector<Ptr<ComplexityModifierBaseConfig>> modifiers;
    for (const ConfigId<ComplexityModifierBaseConfig> id : Mode().GetModifiers(*this, complexity))
        if (Ptr<ComplexityModifierBaseConfig> modifier = id.Load())
            modifiers.push_back(std::move(modifier));
    return modifiers;
}

void ModePointData::OpenBriefing(MissionComplexity complexity, bool pushCurrentToStack) {
    Mode().OpenBriefing(Ptr<ModePointData>(this), complexity, pushCurrentToStack);
}

// The signal comes last so that listeners reading this point find all three values already
// updated.
void ModePointData::SetData(const server_data::MapModePoint& point) {
    _complexityResult = MissionComplexityHelper::IntToComplexity(point.complexity);
    _playCount = point.count;
    _challengeCount = point.challengeCount;
    PointChangeEvent(*this);
}

} // namespace corvane
