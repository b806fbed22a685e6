#pragma once

#include "engine/canvas/graphics/graphic.h"

namespace corvane::ui {

// Redraws a rectangular graphic as a rounded rectangle, filled or as a frame, whose edges fade into their own colours.
// Each corner has its own share of the radius, and a share of 0 or less makes it sharp. The picture keeps its place:
// every point takes the texture coordinates that it had in the rectangle. The graphic's own colour does not reach the
// result; the three colours here are what is drawn.
//
//     ui::RoundCornerImage: {OuterRound: 24, Empty: true, InnerRound: 18, SolidColor: accent}
class RoundCornerImage final : public MeshEffect {
public:
    // One corner's part of the mesh while it is built. Entries list the rings outermost first.
    struct CornerInfo {
        std::vector<int> StartIndexes;
        std::vector<int> EndIndexes;
        int CenterIndex = -1;
        std::vector<Vector2> Points; // From the corner's centre.
        std::vector<Color> Colors;
        std::vector<int> Triangles;
        int LastIndex = 0;
        bool TopArkEmpty = false;    // The outer edge is a sharp corner.
        bool BottomArkEmpty = false; // The inner edge is a sharp corner.
    };

    static void Describe(Fields<RoundCornerImage>& f);

    float OuterRound() const { return _outerRound; }
    float OuterSoftness() const { return _outerSoftness; }

    void ModifyMesh(GraphicMesh& mesh) override;
    // Authored values that cannot be drawn are brought into range once the template is loaded.
    void OnPrepare() override;

private:
    bool FindExtremes(const GraphicMesh& mesh);
    CornerInfo BuildCorner(float startAngle, float outerSize, float innerSize) const;
    void BuildOuterEdge(CornerInfo& corner, float startAngle, float outerSize, std::vector<int>& ring) const;
    void BuildInnerEdge(CornerInfo& corner, float startAngle, float innerSize, std::vector<int>& ring) const;
    void Append(CornerInfo& corner, Vector2 center, GraphicMesh& target) const;
    static void Bridge(const CornerInfo& from, const CornerInfo& to, std::vector<uint32_t>& indices);

    int _roundSteps = 12;
    float _outerRound = 15;
    float _innerRound = 5;
    float _outerSoftness = 1;
    float _innerSoftness = 1;
    bool _empty = false;
    Color _solidColor{1, 1, 1, 1};
    Color _outerColor{1, 1, 1, 0};
    Color _innerColor{1, 1, 1, 0};
    float _leftTopOuterCornerSize = 1;
    float _rightTopOuterCornerSize = 1;
    float _rightBottomOuterCornerSize = 1;
    float _leftBottomOuterCornerSize = 1;
    float _leftTopInnerCornerSize = 1;
    float _rightTopInnerCornerSize = 1;
    float _rightBottomInnerCornerSize = 1;
    float _leftBottomInnerCornerSize = 1;

    // The extreme vertices of the mesh being rebuilt; rebuilds run one at a time, so all instances share them.
    static GraphicVertex _left;
    static GraphicVertex _right;
    static GraphicVertex _top;
    static GraphicVertex _bottom;
};

} // namespace corvane::ui
