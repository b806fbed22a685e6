/*
 * Holds an editable copy of the carrier's stage layout and sends it to the server, normally one
 * request at a time. An edit checks its slots, writes them through InsertStage, sets _needSyncing
 * and calls Sync, which sends the whole layout or leaves the flag set for OnSynced to act on.
 * Server reports come in through OnUpdateStages and replace the draft only while that flag is
 * clear. The Build methods turn the draft into stage data or a full descriptor, finding each
 * platform through GetPlatform.
 */
#include "game/model/carrier/carrier_draft.h"

#include "base/log.h"
#include "base/math/scalar.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/economy/technologies/technology_config.h"

#include <cmath>

namespace corvane {
namespace {

constexpr std::string_view ClassName = "CarrierDraft";

// BuildDescriptor dereferences both the geometry and the stats, so a platform that lacks either is
// treated like an empty stage.
bool Whole(const Ptr<IPlatformData>& platform) {
    return platform && platform->Geometry() && platform->Stats();
}

CarrierStageData StageOf(const IPlatformData& platform) {
    return {.platformId = platform.Id(), .turrets = platform.Turrets()};
}

} // namespace

// Without the config there are no stages, and then InsertPlatform, SwitchPlatform and
// BuildFakeStages refuse any index.
int32_t CarrierDraft::StageCount() {
    const Ptr<CarrierMechanicsConfig> config = CarrierMechanicsConfig::Instance();
    return config ? config->MaxStageCount : 0;
}

void CarrierDraft::Reset() {
    UpdateStages(_carrierManager->Stages());
}

// The ids are wrapped as they come, so an empty stage arrives as an entry holding the invalid id,
// not as one without a value. Code that reads the draft has to handle both forms.
void CarrierDraft::UpdateStages(const std::vector<PlatformId>& stages) {
    _draftStages.assign(stages.begin(), stages.end());
}

void CarrierDraft::OnUpdateStages() {
    // Sync sends whatever the draft holds at that moment, so taking the report over unsent edits
    // would lose them.
    if (!_needSyncing)
        Reset();
}

std::optional<std::optional<PlatformId>> CarrierDraft::GetStage(int32_t slotIndex) const {
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= _draftStages.size())
        return std::nullopt;
    return _draftStages[static_cast<size_t>(slotIndex)];
}

// Null for an index outside the draft, an unfilled entry, an invalid id or an id that the platform
// manager does not have. The order matters: each test makes the next dereference possible.
Ptr<IPlatformData> CarrierDraft::GetPlatform(int32_t platformIndex) const {
    const std::optional<std::optional<PlatformId>> stage = GetStage(platformIndex);
    if (!stage || !*stage || !(*stage)->Valid())
        return nullptr;
    const Ref<IPlatformManager> platforms = _platformManager.GetOptional();
    return platforms && platforms->HasPlatform(**stage) ? platforms->GetPlatform(**stage) : nullptr;
}

// Unfilled entries are passed over; -1 means that no stage holds the id.
int32_t CarrierDraft::GetIndex(PlatformId platformId) const {
    for (size_t i = 0; i < _draftStages.size(); ++i)
        if (_draftStages[i] && *_draftStages[i] == platformId)
            return static_cast<int32_t>(i);
    return -1;
}

bool CarrierDraft::DraftIsInstalled(PlatformId platformId) const {
    return GetIndex(platformId) >= 0;
}

// The draft may be shorter than the stage count, for instance after Clear, so it grows on demand:
// with 2 entries and index 4 it becomes 5 long, and entries 2 and 3 hold no value. The index must
// not be negative, which both callers check first.
void CarrierDraft::InsertStage(int32_t index, PlatformId platformId) {
    if (_draftStages.size() < static_cast<size_t>(index) + 1)
        _draftStages.resize(static_cast<size_t>(index) + 1);
    _draftStages[static_cast<size_t>(index)] = platformId;
}

// True means that the draft changed and a sync was asked for, not that the server agreed. Whatever
// stood on the stage is replaced.
bool CarrierDraft::InsertPlatform(int32_t platformIndex, PlatformId platformId) {
    if (platformIndex < 0 || platformIndex >= StageCount()) {
        Log::Error("{0}: Slot {1} is unavailable", ClassName, platformIndex);
        return false;
    }
    // A platform may stand on one stage only; to exchange two that are installed there is
    // SwitchPlatform.
    if (DraftIsInstalled(platformId)) {
        Log::Error("Platform {0} is already installed", platformId.ToString());
        return false;
    }
    if (_platformManager->IsSelling(platformId))
        return false;
    InsertStage(platformIndex, platformId);
    // Must come before Sync, which sends nothing while the flag is clear.
    _needSyncing = true;
    Sync();
    return true;
}

bool CarrierDraft::SwitchPlatform(int32_t firstIndex, int32_t secondIndex) {
    const int32_t count = StageCount();
    for (const int32_t index : {firstIndex, secondIndex})
        if (index < 0 || index >= count) {
            Log::Error("{0}: Slot {1} is unavailable", ClassName, index);
            return false;
        }
    // Moving a platform onto an empty stage is no switch.
    const Ptr<IPlatformData> first = GetPlatform(firstIndex);
    if (!first) {
        Log::Error("{0}: Slot {1} is unavailable data", ClassName, firstIndex);
        return false;
    }
    const Ptr<IPlatformData> second = GetPlatform(secondIndex);
    if (!second) {
        Log::Error("{0}: Slot {1} is unavailable data", ClassName, secondIndex);
        return false;
    }
    // Both platforms were fetched before the first write, so overwriting the first slot does not
    // lose its id.
    InsertStage(firstIndex, second->Id());
    InsertStage(secondIndex, first->Id());
    _needSyncing = true;
    Sync();
    return true;
}

// The result is as long as the stage count, whatever the length of the draft: with 5 stages and 3
// draft entries the last two are invalid ids, and draft entries past the count are dropped. The
// clamp keeps a negative count from turning into a huge size.
std::vector<PlatformId> CarrierDraft::GetStagePlatfroms() const {
    std::vector<PlatformId> stages(static_cast<size_t>(std::max(StageCount(), 0)), PlatformId::Invalid);
    for (size_t i = 0; i < stages.size() && i < _draftStages.size(); ++i)
        if (_draftStages[i])
            stages[i] = *_draftStages[i];
    return stages;
}

// Runs after each edit and each current answer. If it returns because a request is still out,
// _needSyncing stays set, so three edits made meanwhile lead to one further request with their
// combined result.
void CarrierDraft::Sync() {
    // The connection repeats a request after a lost link, so only one that the server never took stays unanswered:
    // after a minute the next edit goes anyway, and the old answer, should it come, is ignored.
    if (_syncing && (_timeManager->SystemTimeUTC() - _syncSent).TotalSeconds() <= LostSyncSeconds)
        return;
    if (!_needSyncing)
        return;
    // Cleared before the request goes, so an edit made while it is away sets the flag again and is
    // not taken as already sent.
    _needSyncing = false;
    _syncing = true;
    _syncSent = _timeManager->SystemTimeUTC();
    const uint64_t generation = ++_syncGeneration;
    _serverManager->CarrierUpdate(GetStagePlatfroms(), {this, [this, generation] { OnSynced(generation); }});
}

// If request 1 gets no answer and request 2 goes out after the timeout, a late answer to 1 finds
// generation 2 and is dropped. Otherwise it would clear _syncing while request 2 is still out.
void CarrierDraft::OnSynced(uint64_t generation) {
    if (generation != _syncGeneration)
        return;
    _syncing = false;
    Sync();
}

// Entry i stands for stage i, so a stage without a usable platform keeps an empty entry instead of
// shifting the later ones. A count of zero gives an empty list, not a null result.
std::optional<std::vector<std::optional<CarrierStageData>>> CarrierDraft::BuildStages() const {
    const int32_t count = StageCount();
    if (count < 0)
        return std::nullopt;
    std::vector<std::optional<CarrierStageData>> stages(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        if (const Ptr<IPlatformData> platform = GetPlatform(i); Whole(platform))
            stages[static_cast<size_t>(i)] = StageOf(*platform);
    return stages;
}

// Shows a single platform alone on the given stage. The draft is neither read nor changed, so the
// platform need not be installed.
std::optional<std::vector<std::optional<CarrierStageData>>> CarrierDraft::BuildFakeStages(int32_t platformIndex,
                                                                                          PlatformId platformId) const {
    const int32_t count = StageCount();
    if (platformIndex < 0 || platformIndex >= count)
        return std::nullopt;
    const Ref<IPlatformManager> platforms = _platformManager.GetOptional();
    const Ptr<IPlatformData> platform =
        platforms && platforms->HasPlatform(platformId) ? platforms->GetPlatform(platformId) : nullptr;
    if (!Whole(platform))
        return std::nullopt;
    std::vector<std::optional<CarrierStageData>> stages(static_cast<size_t>(count));
    stages[static_cast<size_t>(platformIndex)] = StageOf(*platform);
    return stages;
}

std::optional<CarrierDescriptor> CarrierDraft::BuildDescriptor() const {
    const std::optional<std::vector<std::optional<CarrierStageData>>> stages = BuildStages();
    if (!stages)
        return std::nullopt;
    CarrierDescriptor descriptor;
    // Created up front, so the list is present even when no stage has a platform.
    descriptor.Platforms.emplace();
    for (size_t i = 0; i < stages->size(); ++i) {
        if (!(*stages)[i])
            continue;
        // The stage data carries only the id and the turrets, so the platform is looked up again
        // for its geometry, stats and levels.
        const Ptr<IPlatformData> platform = GetPlatform(static_cast<int32_t>(i));
        if (!Whole(platform))
            continue;
        // Empty stages are skipped, so the position in this list is not the stage; Index is.
        // Platforms on stages 0 and 2 give two records, with Index 0 and 2.
        descriptor.Platforms->push_back(PlatformDescriptor{
            .Geometry = platform->Geometry()->ToResourceId(),
            .Stats = platform->Stats()->ToResourceId(),
            .Turrets = platform->Turrets(),
            .Index = static_cast<int16_t>(i),
            .Level = platform->Level(),
            .EnergyLevel = platform->EnergyLevel(),
        });
    }
    descriptor.Technologies.emplace();
    if (const Ref<ITechnologyManager> technologies = _technologyManager.GetOptional())
        for (const Ptr<TechnologyData>& technology : technologies->Technologies())
            if (technology && technology->Config)
                descriptor.Technologies->push_back(
                    {.Config = technology->Config->ToResourceId(), .Value = technology->Value});
    if (const Ref<ITurretManager> turrets = _turretManager.GetOptional())
        descriptor.CoreLevel = turrets->CoreLevel();
    return descriptor;
}

// One platform below the best hitpoints is enough: with a best of 200, platforms at 200 and 150
// give true. A best of about zero leaves nothing to compare with and gives false.
bool CarrierDraft::NeedsUpgrade() const {
    const float best = _platformManager->GetNewMaxHitpoints();
    if (Math::Approximately(best, 0.0f))
        return false;
    for (int32_t i = 0; i < static_cast<int32_t>(_draftStages.size()); ++i)
        if (const Ptr<IPlatformData> platform = GetPlatform(i); platform && platform->HitPoints() < best)
            return true;
    return false;
}

// Strictly below, so a platform that equals the best needs no upgrade, and neither does an empty
// stage.
bool CarrierDraft::NeedsUpgrade(int32_t stage) const {
    const Ptr<IPlatformData> platform = GetPlatform(stage);
    return platform && platform->HitPoints() < _platformManager->GetNewMaxHitpoints();
}

} // namespace corvane
