#pragma once

#include "base/math/geometry.h"
#include "engine/scene/component.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/combat/target_type.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class Body;
class ITransformProvider;

// Picks the target of a weapon, a turning turret or a chasing AI from a place and facing: within a sector, on the
// screen if asked, by its kind's choice.
class TargetSelectorBase : public Component {
public:
    static void Describe(Fields<TargetSelectorBase>& f);

    // From the provider's place and facing, or the selector's own without one.
    Ref<Body> GetTarget(BodyLayer currentLayer, TargetType targetType, const ITransformProvider* transformProvider);
    // A target still worth keeping: valid and, if the selector checks it, still in the sector and on the screen.
    bool ValidateTarget(const Body* target, const ITransformProvider* transformProvider) const;
    float TargetSector() const { return _sector; }

protected:
    // The searcher on the game plane.
    struct Search {
        Vector2 Position;
        Vector3 Direction;
        std::optional<Rect> Screen;
    };

    virtual Ref<Body> Choose(const Search& search, BodyLayer currentLayer, TargetType targetType) = 0;

    float _sector = 180; // Degrees.
    bool _validateCachedTargetPosition = false;
    bool _limitByScreenRect = false;

private:
    Search From(const ITransformProvider* transformProvider) const;
};

// The best rated target: near and straight ahead, and more so with one of the tags.
class OptimalTargetSelector final : public TargetSelectorBase {
public:
    static void Describe(Fields<OptimalTargetSelector>& f);

protected:
    Ref<Body> Choose(const Search& search, BodyLayer currentLayer, TargetType targetType) override;

private:
    float _angleWeight = 0.1f;
    std::vector<std::string> _targetTags;
    float _tagMultiplier = 10;
};

class RandomTargetSelector final : public TargetSelectorBase {
public:
    static void Describe(Fields<RandomTargetSelector>& f);

protected:
    Ref<Body> Choose(const Search& search, BodyLayer currentLayer, TargetType targetType) override;
};

// Always the battle's current player target, whatever the layer, type, sector or screen.
class PlayerTargetSelector final : public TargetSelectorBase {
public:
    static void Describe(Fields<PlayerTargetSelector>& f);

protected:
    Ref<Body> Choose(const Search& search, BodyLayer currentLayer, TargetType targetType) override;
};

} // namespace corvane
