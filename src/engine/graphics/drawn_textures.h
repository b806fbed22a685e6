#pragma once

namespace corvane {

class Texture;

// The textures that the frames of this thread have drawn with since it was last cleared: what a scene draws, so that it
// can be read again while that scene loads next time. It keeps no texture alive, and holds no more than a few dozen.
namespace DrawnTextures {

void Note(const Texture* texture);
bool Contains(const Texture& texture);
void Clear();

} // namespace DrawnTextures

} // namespace corvane
