/*
 * Picks a ship's route on init and chains its legs through MoveCompletedEvent: starting a spline
 * or path subscribes a handler, which drops its subscription and starts the next leg. The entry
 * spline leads to the main spline if there is one; after the last leg the ship flies straight on.
 * Swapped settings and paused weapons are put back when their leg completes or, if the pilot goes
 * earlier, in DoRelease.
 */
#include "game/model/battle/ai/pilot_ai.h"

#include "base/fields/fields.h"
#include "game/ground/engine_utils/curves/spline_data.h"
#include "game/model/battle/ai/path_config.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_shadow.h"

namespace corvane {
namespace {

// Every mount of the ship.
const auto AllMounts = static_cast<SlotPointMask>(-1);

// A null spline and one of zero length count the same, so either falls through to the next kind of
// route.
bool HasLength(const Ptr<SplineData>& spline) {
    return spline && spline->Length() > 0;
}

} // namespace

void PilotAI::Describe(Fields<PilotAI>& f) {
    f.Base<AIBase>();
    f("AllowOffscreenOnSplines", &PilotAI::_allowOffscreenOnSplines);
    f("MoveDirection", &PilotAI::MoveDirection);
    f("DirectionAngle", &PilotAI::DirectionAngle);
}

void PilotAI::DoInit() {
    const Ptr<AIData>& data = Data();
    if (!data || !data->Ship)
        return;
    if (HasLength(data->EntrySpline))
        RunOnEntrySpline();
    else if (HasLength(data->Spline))
        RunOnSpline();
    else if (data->Path && !data->Path->EnsureScaledPath().empty())
        RunOnPath();
    else
        RunToDirection();
}

void PilotAI::DoRelease() {
    // With the subscriptions gone first, a move that completes later cannot start another leg.
    _entrySplineCompleted.Dispose();
    _splineCompleted.Dispose();
    _pathCompleted.Dispose();
    const Ptr<AIData>& data = Data();
    if (data && data->Ship) {
        data->Ship->NoCollide(false);
        ResumeWeapons();
    }
    // A pooled pilot must not think that it paused the next ship's weapons.
    _paused = false;
    RestoreSettings();
}

void PilotAI::UseSplineAISettings() {
    const Ptr<AIData>& data = Data();
    if (!data->SplineAI)
        return;
    data->BeforeSplineAISettings = Settings();
    SetSettings(data->SplineAI->DefaultSettings());
}

void PilotAI::RestoreSettings() {
    const Ptr<AIData>& data = Data();
    if (!data || !data->BeforeSplineAISettings)
        return;
    SetSettings(*data->BeforeSplineAISettings);
    // Clearing the copy makes a second call do nothing, so both a completed leg and DoRelease may
    // call this.
    data->BeforeSplineAISettings.reset();
}

void PilotAI::ResumeWeapons() {
    // Only the pause set in RunOnEntrySpline is lifted; weapons this pilot did not pause are left
    // as they are.
    if (!_paused)
        return;
    _paused = false;
    Data()->Ship->PauseWeapons(false, AllMounts, false);
}

void PilotAI::RunOnEntrySpline() {
    const Ptr<AIData>& data = Data();
    Ship& ship = *data->Ship;
    _entrySplineCompleted.Dispose();
    _entrySplineCompleted = MoveCompletedEvent.Subscribe(this, [this] { PilotAI_EntrySplineCompletedEvent(); });
    // Must come before MoveOnSpline below, which is given the base speed of the settings then in
    // force.
    UseSplineAISettings();
    // The entry spline starts at the ship and ends where it was spawned.
    ship.SetPosition(ship.Position() - data->EntrySpline->Last().Position);
    ship.NoCollide(!data->EnabledColliderOnEntrySpline);
    ship.PauseWeapons(true, AllMounts, false);
    _paused = true;
    for (const Ref<ShipShadow>& shadow : ship.Shadows())
        if (shadow)
            shadow->ResetProjection();
    MoveOnSpline(data->EntrySpline, Settings().BaseMoveSpeed);
}

void PilotAI::RunOnSpline() {
    const Ptr<AIData>& data = Data();
    // After an entry spline the swap is already in effect; a second one would save the spline AI's
    // settings as the pilot's own.
    if (data->SplineAI && !data->BeforeSplineAISettings)
        UseSplineAISettings();
    _splineCompleted.Dispose();
    _splineCompleted = MoveCompletedEvent.Subscribe(this, [this] { PilotAI_SplineCompletedEvent(); });
    MoveOnSpline(data->Spline, Settings().BaseMoveSpeed);
}

void PilotAI::RunOnPath() {
    _pathCompleted.Dispose();
    _pathCompleted = MoveCompletedEvent.Subscribe(this, [this] { PilotAI_PathCompletedEvent(); });
    MoveOnPath(Settings().BaseMoveSpeed);
}

void PilotAI::RunToDirection() {
    Vector3 direction;
    // Auto needs its own branch, as its entry in Directions is the zero vector.
    if (MoveDirection == PilotAIDirection::Auto) {
        direction = ToCenterDirection();
    } else {
        const Vector3 euler = Data()->Ship->Rotation().EulerAngles();
        // The angle adds to the ship's own turn about z: an unrotated ship with Down and 180
        // degrees flies up.
        const Quaternion turn = Quaternion::Euler(euler.x, euler.y, euler.z + DirectionAngle);
        direction = turn * Directions[static_cast<size_t>(MoveDirection)];
    }
    MoveIn(direction, Settings().BaseMoveSpeed);
}

void PilotAI::PilotAI_EntrySplineCompletedEvent() {
    // Both splines end with the same event, so a subscription kept here would run this handler
    // again at the end of the main spline.
    _entrySplineCompleted.Dispose();
    const Ptr<AIData>& data = Data();
    data->Ship->NoCollide(false);
    ResumeWeapons();
    if (HasLength(data->Spline)) {
        RunOnSpline();
        return;
    }
    // Before MoveIn, so that the straight flight has the pilot's own base speed.
    RestoreSettings();
    MoveIn(data->Direction, Settings().BaseMoveSpeed);
}

void PilotAI::PilotAI_SplineCompletedEvent() {
    _splineCompleted.Dispose();
    RestoreSettings();
    MoveIn(Data()->Direction, Settings().BaseMoveSpeed);
}

// RunOnPath swaps no settings, so there are none to restore.
void PilotAI::PilotAI_PathCompletedEvent() {
    _pathCompleted.Dispose();
    MoveIn(Data()->Direction, Settings().BaseMoveSpeed);
}

const Registered<PilotAI, DummyAI> registered;

} // namespace corvane
