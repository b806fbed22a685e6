#pragma once

#include "engine/graphics/texture.h"

namespace corvane {

class Image;

// A screen's page (Texture::LoadedWithScreens) that code gives an image, beyond what the template of the window that
// the image lies in reaches: the windows hold it for that window while it is open, as they hold the pages of its
// template, so that it goes with the window into the room for closed screens' pages rather than staying on the display,
// held by nothing, until the next change of scene. The canvas knows no windows: the game sets the hook.
namespace ScreenPagesShown {

using Hook = void (*)(Image& image, const Ptr<Texture>& page);

void SetHook(Hook hook);
void Note(Image& image, const Ptr<Texture>& page);

} // namespace ScreenPagesShown

} // namespace corvane
