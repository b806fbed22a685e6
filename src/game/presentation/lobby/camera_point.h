#pragma once

#include "engine/scene/component.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/battleship_menu_type.h"

namespace corvane {

class CameraSpace;
class TagConfig;

// A place of a camera space where the lobby camera stands. Its position may lean towards a helper on screens narrower
// than 9:16 and lower itself under a top cut-out.
class CameraPoint : public Component {
public:
    static void Describe(Fields<CameraPoint>& f);

    virtual bool IsDefault() const { return _isDefault; }

    Vector3 Position() const;
    Vector3 Offset() const;
    float ReturnTime() const;
    const Ref<CameraSpace>& Space() const { return _space; }
    bool IsAnchor() const { return _isAnchor; }
    void SetIsAnchor(bool value) { _isAnchor = value; }

    Vector3 Clamp(Vector3 p) const;
    Vector3 ClampMax(Vector3 p) const;
    bool ContainsMax(Vector3 p) const;
    Vector3 Project(Vector3 p) const;

    void OnCreate() override;

protected:
    virtual void FindSpace();

    Ref<CameraSpace> _space;
    bool _isAnchor = false;
    bool _lockOnAnchor = true;
    bool _offsetOverride = false;
    Vector3 _offset;
    bool _returnTimeOverride = false;
    float _returnTime = 0;
    bool _isDefault = false;
    float _helperAspect = 0;
    Ref<SceneObject> _helper;
    float _safeAreaOffset = 0;
    Vector3 _safeAreaHelperOffset;

private:
    bool Pinned() const { return _isAnchor && _lockOnAnchor; }
};

// A point of the battleship, picked by a lobby menu or by a tag.
class BattleshipCameraPoint final : public CameraPoint {
public:
    static void Describe(Fields<BattleshipCameraPoint>& f);

    BattleshipMenuType MenuType() const { return _menuType; }
    const TagConfigLink& Tag() const { return _tag; }

private:
    BattleshipMenuType _menuType = BattleshipMenuType::None;
    TagConfigLink _tag;
};

} // namespace corvane
