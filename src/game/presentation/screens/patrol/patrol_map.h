#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/presentation/screens/map/map_button.h"
#include "game/presentation/screens/map/mode_map_space.h"

#include <string>

namespace corvane {

class IModeData;
class Image;
class Label;
class Material;
class PatrolModeData;

// One point of the patrol on its map: besides its state, the player's best score there and the share of the league
// that the player beats on it.
class PatrolNode final : public ModeMapNode {
public:
    static void Describe(Fields<PatrolNode>& f);

    // The colour of a top share: the better the share, the greener.
    static std::string TopColor(int32_t percent);

    void OnEnable() override;
    void OnDisable() override;

    // The point has a score.
    bool IsPassed() const override;
    Ptr<ModePointData> PointData() const override;
    // The point's bonus ship, none for another mode.
    Ptr<ShipConfig> Ship() const override;

    int32_t PointNumber() const { return _pointNumber; }
    const Ref<corvane::Label>& ScoreText() const { return _scoreText; }
    const Ref<corvane::Label>& TopText() const { return _topText; }
    const Ref<SceneObject>& ScoreObject() const { return _scoreObj; }

protected:
    void DoRefresh() override;

private:
    PatrolModeData* Patrol() const;
    void OnModeDataChanged(IModeData&) { Refresh(); }

    int32_t _pointNumber = 0;
    Ref<corvane::Label> _scoreText;
    std::string _scoreFormat;
    Ref<corvane::Label> _topText;
    std::string _topFormat;
    Ref<SceneObject> _scoreObj;
    Ref<IModeData> _subscribedMode;
};

// The space of the patrol's map.
class PatrolSpace final : public ModeMapSpace<PatrolNode> {
public:
    static void Describe(Fields<PatrolSpace>& f) { f.Base<ModeMapSpace<PatrolNode>>(); }
};

// A tap on a patrol point opens its briefing.
class PatrolMapButton final : public MapButton<PatrolNode> {
public:
    static void Describe(Fields<PatrolMapButton>& f) { f.Base<MapButton<PatrolNode>>(); }

protected:
    void OnClick(const ClickData& data) override;
};

// The lobby's way into the patrol: its look while the patrol runs or not, and the time to its end or its next start.
class PatrolButton final : public Component {
public:
    static void Describe(Fields<PatrolButton>& f);

    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    void OnSecond();
    void OnButtonClick();

    const Ref<SceneObject>& TimerBlock() const { return _timerBlock; }
    const Ref<Label>& TimerText() const { return _timerText; }
    const Ref<Image>& TimerImage() const { return _timerImage; }

private:
    void OnModeChangeEvent(IModeData&) { Refresh(); }

    Ref<Image> _containerImage;
    Ref<Image> _buttonImage;
    Ptr<Material> _inactiveMaterial;
    SpriteLink _inactiveImage;
    SpriteLink _activeImage;
    ModeConfigLinkSafe _mode;
    Ref<SceneObject> _timerBlock;
    Ref<Label> _timerText;
    Ref<Image> _timerImage;
    SpriteLink _timerActiveSprite;
    SpriteLink _timerInactiveSprite;
    Ref<PatrolModeData> _modeData;
};

} // namespace corvane
