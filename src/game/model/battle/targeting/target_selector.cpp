/*
 * Turns a place and facing into a search on the game plane and lets each kind of selector choose
 * from it. GetTarget builds the search with From and passes it to the virtual Choose; the optimal
 * and random kinds hand it on to TargetHelper, while the player kind ignores it and asks the
 * battle's data. ValidateTarget builds its search in the same way to judge a target already held,
 * so it needs the same provider to judge from the same place.
 */
#include "game/model/battle/targeting/target_selector.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/ground/engine_utils/transform_provider.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/targeting/target_helper.h"

namespace corvane {

void TargetSelectorBase::Describe(Fields<TargetSelectorBase>& f) {
    f("Sector", &TargetSelectorBase::_sector);
    f("ValidateCachedTargetPosition", &TargetSelectorBase::_validateCachedTargetPosition);
    f("LimitByScreenRect", &TargetSelectorBase::_limitByScreenRect);
}

void OptimalTargetSelector::Describe(Fields<OptimalTargetSelector>& f) {
    f.Base<TargetSelectorBase>();
    f("AngleWeight", &OptimalTargetSelector::_angleWeight);
    f("TargetTags", &OptimalTargetSelector::_targetTags);
    f("TagMultiplier", &OptimalTargetSelector::_tagMultiplier);
}

void RandomTargetSelector::Describe(Fields<RandomTargetSelector>& f) {
    f.Base<TargetSelectorBase>();
}

void PlayerTargetSelector::Describe(Fields<PlayerTargetSelector>& f) {
    f.Base<TargetSelectorBase>();
}

// The facing is the rotated up axis, so an unrotated object looks along up. An empty screen means
// no limit; otherwise the rectangle is read anew for each search.
TargetSelectorBase::Search TargetSelectorBase::From(const ITransformProvider* transformProvider) const {
    const Vector3 position = transformProvider ? transformProvider->Position() : Node().Position();
    const Quaternion rotation = transformProvider ? transformProvider->Rotation() : Node().Rotation();
    return {MathUtils::ProjectToCamera(position, 0).XY(), rotation * Vector3::Up,
            _limitByScreenRect ? std::optional(GameCamera::ScreenRect()) : std::nullopt};
}

Ref<Body> TargetSelectorBase::GetTarget(BodyLayer currentLayer, TargetType targetType,
                                        const ITransformProvider* transformProvider) {
    return Choose(From(transformProvider), currentLayer, targetType);
}

bool TargetSelectorBase::ValidateTarget(const Body* target, const ITransformProvider* transformProvider) const {
    if (!TargetExtensions::IsValidTarget(target))
        return false;
    // Without the position check a target is kept for as long as it is valid, even once it has
    // left the sector or the screen.
    if (!_validateCachedTargetPosition)
        return true;
    const Search search = From(transformProvider);
    // The target is projected as the searcher was in From, so both are compared on one plane. No
    // distances are passed, so range does not end a hold.
    return TargetHelper::CheckTargetPosition(search.Position, search.Direction,
                                             MathUtils::ProjectToCamera(target->Position(), 0).XY(), _sector,
                                             search.Screen);
}

Ref<Body> OptimalTargetSelector::Choose(const Search& search, BodyLayer currentLayer, TargetType targetType) {
    // No body is excluded and no distance limits are set, so range affects the rating but rules
    // nobody out.
    return TargetHelper::GetBestTarget(search.Position, search.Direction, currentLayer, targetType, _angleWeight,
                                       _sector, _targetTags, _tagMultiplier, nullptr, {}, {}, search.Screen);
}

Ref<Body> RandomTargetSelector::Choose(const Search& search, BodyLayer currentLayer, TargetType targetType) {
    return TargetHelper::GetRandomTarget(search.Position, search.Direction, currentLayer, targetType, _sector,
                                         search.Screen);
}

Ref<Body> PlayerTargetSelector::Choose(const Search&, BodyLayer, TargetType) {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    // With no battle, or one without data, the empty data is asked instead, so the return below
    // needs no null case.
    const Ptr<GameplayData>& data = gameplay && gameplay->Data() ? gameplay->Data() : GameplayData::Empty();
    return data->AnyPlayerTarget();
}

const Registered<OptimalTargetSelector, RandomTargetSelector, PlayerTargetSelector> registered;

} // namespace corvane
