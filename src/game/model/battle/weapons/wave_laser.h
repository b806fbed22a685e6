#pragma once

#include "game/model/battle/combat/collide_item.h"
#include "game/model/battle/targeting/target_helper.h"
#include "game/model/battle/weapons/laser.h"

#include <string>
#include <vector>

namespace corvane {

// A line laser whose beam splits when it keeps hitting something: after a delay, copies of it (reflections) start at
// the hit point and fire on toward other targets, or bounce off a screen border that the beam hits. Reflections are
// wave lasers too, one generation fewer each time, and are driven only by their parent.
class WaveLaser : public Laser {
public:
    // The hit point and the beam's rotation at the last update.
    struct CollideTransform {
        Vector3 Position;
        Quaternion Rotation;
    };

    static void Describe(Fields<WaveLaser>& f);

    static Vector3 GetBorderNormal(BorderType borderType);

    bool IsLastHitIsTarget() const;
    bool IsLastHitIsBorder() const;
    bool ReflectionsActive() const { return _active; }
    int32_t ReflectionNum() const { return _reflectionNum; }
    // Entries are made on demand and kept; an empty one was never needed.
    const std::vector<Ref<WaveLaser>>& Reflections() const { return _reflectObject; }

    // Authored.
    int32_t ReflectsCount = 1;
    int32_t ReflectsRaysCount = 3;
    float MinReflectDistance = 0.5f;
    float MaxReflectDistance = 30;
    float ReflectSector = 160;
    float DelayBeforeReflections = 1;
    float ChildsReflectionDelay = 0; // Negative: reflections keep theirs.
    std::vector<std::string> TargetTags;
    float TagMultiplier = 0;
    bool BorderMultiReflections = false;
    float BorderMultiReflectionsScale = 0.1f;
    bool DisableSoundInReflections = false;

protected:
    void OnWeaponDataChanged() override;
    void OnInit() override;
    void OnFireStop() override;
    void OnPauseChanged(bool value) override;
    void AfterCollisionsUpdate(float deltaTime) override;

private:
    static Ref<SceneObject> ReflectionsRoot();

    void CreateReflections();
    void RemoveReflections();
    void HideReflections();
    void ReaimReflections();
    bool ReaimOne(size_t index, Vector2 position, float angle);
    void StopAndHide(size_t index);

    bool _dontHitBorders = false;

    CollideTransform _collidePos;
    TargetHelper::BodySet _targetsFilter;
    bool _active = false;
    bool _dirty = false;
    std::vector<Ref<WaveLaser>> _reflectObject;
    Vector2 _lastPosition;
    Vector2 _touchPosition;
    Ref<Body> _ignoreTarget;
    float _reflectionsTimer = 0;
    Ref<CollideItem> _lastCollideItem;
    int32_t _reflectionNum = 0;
    std::string _originalName;
};

} // namespace corvane
