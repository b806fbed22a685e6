#pragma once

#include "engine/canvas/graphics/image.h"

namespace corvane {

// Stars at one distance. Nearer ones are fewer, larger and faster.
struct StarLayer {
    int Count = 0;
    float Size = 8;
    float Speed = 0; // Downward, in canvas units a second.
    float Alpha = 1;

    static void Describe(Fields<StarLayer>& f);
};

// Layers of stars that drift and twinkle. The picture depends only on the time, so it carries on unbroken from one
// screen to the next.
class StarField final : public Graphic {
public:
    Ptr<corvane::Sprite> Sprite;
    std::vector<corvane::Color> Tints;
    std::vector<StarLayer> Layers;

    static void Describe(Fields<StarField>& f);

    void OnTick() override { MarkMesh(); }

private:
    void BuildMesh(GraphicMesh& mesh) override;
};

} // namespace corvane
