/*
 * Hands out render textures matched by exact size and depth, taking a spare before making a new
 * one. A texture leaves the list while it is out, and a spare that nobody takes ages with every
 * DropUnused call.
 */
#include "engine/graphics/drawing/render_texture_pool.h"

#include <algorithm>

namespace corvane {

Ptr<RenderTexture> RenderTexturePool::Take(int width, int height, bool hasDepth) {
    const Vector2Int size(std::max(width, 1), std::max(height, 1));
    const auto spare = std::ranges::find_if(_spares, [&](const Spare& candidate) {
        return candidate.Picture->Size() == size && candidate.Picture->HasDepth() == hasDepth;
    });
    if (spare == _spares.end())
        return Make<RenderTexture>(width, height, hasDepth);
    Ptr<RenderTexture> texture = std::move(spare->Picture);
    _spares.erase(spare);
    // The last user may have changed both, which the next one must not inherit.
    texture->Filter = FilterMode::Bilinear;
    texture->Wrap = WrapMode::Clamp;
    return texture;
}

void RenderTexturePool::Return(Ptr<RenderTexture> texture) {
    if (texture && std::ranges::none_of(_spares, [&](const Spare& spare) { return spare.Picture == texture; }))
        _spares.push_back({std::move(texture)});
}

void RenderTexturePool::DropUnused() {
    constexpr int maxIdleFrames = 15;
    for (Spare& spare : _spares)
        ++spare.IdleFrames;
    // Counted up first, so a spare outlasts 15 calls and goes at the 16th.
    std::erase_if(_spares, [](const Spare& spare) { return spare.IdleFrames > maxIdleFrames; });
}

} // namespace corvane
