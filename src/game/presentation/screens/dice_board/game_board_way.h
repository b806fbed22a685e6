#pragma once

#include "engine/scene/component.h"
#include "game/presentation/screens/map/map_way_block.h"

namespace corvane {

class Image;

// One end of a segment of the board's track; where the strip begins or ends is template data.
class DedurazudGameBoardWayTarget final : public Component {
public:
    static void Describe(Fields<DedurazudGameBoardWayTarget>& f);

    float WayOffset() const { return _wayOffset; }

private:
    float _wayOffset = 0;
};

// The segment of the track that the pawn's walk towards a node fills: the strip shows the way as far as Progress (0 to
// 1). The owning node sets the progress and runs the late step.
class DedurazudGameBoardWay final : public Component {
public:
    static void Describe(Fields<DedurazudGameBoardWay>& f);

    float Progress() const { return _progress; }
    void SetProgress(float value) { _progress = value; }

    void OnCreate() override;
    void OnLateUpdate();

private:
    void Refresh();

    Ref<DedurazudGameBoardWayTarget> _self;
    Ref<DedurazudGameBoardWayTarget> _target;
    MapWayBlock _way;
    // A strip drawn on the node's canvas: its fill is the part of the way that the pawn has covered.
    Ref<Image> _fill;
    float _progress = 0;
};

} // namespace corvane
