#pragma once

#include "engine/graphics/texture.h"

#include <vector>

namespace corvane {

// Keeps render textures that were given back, for a few frames, so that passes which need one in every frame make none.
class RenderTexturePool {
public:
    Ptr<RenderTexture> Take(int width, int height, bool hasDepth);
    // Null, and a texture that is here already, are ignored.
    void Return(Ptr<RenderTexture> texture);
    // Once a frame.
    void DropUnused();

private:
    struct Spare {
        Ptr<RenderTexture> Picture;
        int IdleFrames = 0;
    };

    std::vector<Spare> _spares;
};

} // namespace corvane
